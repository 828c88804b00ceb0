/*
 * Gives keyboard and gamepad one focus among the widgets of the front-most scope. BeginFrame first
 * hands input to a field being edited; otherwise it picks the scope, follows a mouse press, fills
 * a missing focus, and then turns keys, pad and stick into moves, slider nudges, tab steps,
 * activation and back. Scopes and focus are held as handles and checked on use, since panels and
 * widgets can go away between frames. Key and button presses it acts on are marked used, so later
 * readers no longer see them.
 */
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIInput.h"

namespace platform {
namespace {

// The gamepad's buttons, in SDL's numbering.
constexpr int kPadA = 0, kPadB = 1, kPadLeftShoulder = 9, kPadRightShoulder = 10;
constexpr int kPadUp = 11, kPadDown = 12, kPadLeft = 13, kPadRight = 14;
// The stick steps the focus once past this, and again only after it came back inside the rest.
constexpr float kStickPush = 0.6f, kStickRest = 0.3f;

bool KeyOrPad(KeyCode key, int pad) {
  return Input::GetKeyDown(key) || Input::GetGamepadButtonDown(pad);
}

// Marks both as used, whichever fired, so neither of a pair pressed together is left for the game.
void UseKeyAndPad(KeyCode key, int pad) {
  Input::UseKeyDown(key);
  Input::UseGamepadButtonDown(pad);
}

// The walk starts at the object itself, so an object counts as under itself.
bool IsUnder(const GameObject* o, const GameObject* root) {
  for (const Transform* t = o->transform(); t; t = t->parent()) {
    if (t->gameObject() == root) return true;
  }
  return false;
}

// Each canvas met on the way up overwrites the last, so the outermost one decides; without a
// canvas the order is 0.
int CanvasOrder(const GameObject* o) {
  int order = 0;
  for (const Transform* t = o->transform(); t; t = t->parent()) {
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) order = c->sortingOrder;
  }
  return order;
}

// Parents are visited before their children, and an inactive or dying object hides its whole
// subtree.
void VisitActive(GameObject* o, const std::function<void(GameObject*)>& visit) {
  if (!o->activeSelf() || o->isBeingDestroyed()) return;
  visit(o);
  for (Transform* child : o->transform()->children()) VisitActive(child->gameObject(), visit);
}

}  // namespace

// Dead handles are dropped here so the list does not keep growing. The order of the rest is
// preserved, as FrontScope breaks ties by it.
void FocusNavigator::AddScope(FocusScope* scope) {
  scopes_.erase(std::remove_if(scopes_.begin(), scopes_.end(),
                               [](const Handle<FocusScope>& s) { return !s; }),
                scopes_.end());
  scopes_.emplace_back(scope);
}

// Scopes that outlive the scene stay listed. With active_ and focus_ cleared, the next BeginFrame
// chooses both afresh.
void FocusNavigator::OnSceneUnloaded() {
  scopes_.erase(std::remove_if(scopes_.begin(), scopes_.end(),
                               [](const Handle<FocusScope>& s) { return !s; }),
                scopes_.end());
  active_.Reset();
  focus_.Reset();
}

FocusScope* FocusNavigator::FrontScope() const {
  const Vector2 middle(Screen::width() * 0.5f, Screen::height() * 0.5f);
  FocusScope* best = nullptr;
  int bestCanvas = 0;
  for (const auto& h : scopes_) {
    FocusScope* s = h.Get();
    if (!s || !s->isActiveAndEnabled()) continue;
    // A panel sliding in or out is on screen only once it holds the middle.
    auto* rt = s->GetComponent<RectTransform>();
    // A scope without a RectTransform skips this test and counts as on screen.
    if (rt && !rt->GetScreenRect().Contains(middle)) continue;
    // Canvas order is compared first and the scope's own order only between equal canvases: canvas
    // 1 with order 0 beats canvas 0 with order 5.
    const int canvas = CanvasOrder(s->gameObject());
    // Later in the list is later made: in front at the same orders.
    if (!best || canvas > bestCanvas || (canvas == bestCanvas && s->order >= best->order)) {
      best = s;
      bestCanvas = canvas;
    }
  }
  return best;
}

std::vector<Selectable*> FocusNavigator::Selectables(FocusScope* scope) const {
  std::vector<Selectable*> out;
  if (!scope) return out;
  VisitActive(scope->gameObject(), [&](GameObject* o) {
    for (auto& c : o->components()) {
      auto* s = dynamic_cast<Selectable*>(c.get());
      if (s && s->IsAlive() && s->IsInteractable()) out.push_back(s);
    }
  });
  return out;
}

// Checks the stored focus on every call: a widget that is gone, not interactable or outside the
// active scope reads as none, which makes BeginFrame refocus.
Selectable* FocusNavigator::focused() const {
  Selectable* s = focus_.Get();
  FocusScope* scope = active_.Get();
  if (!s || !scope || !s->IsInteractable() || !IsUnder(s->gameObject(), scope->gameObject()))
    return nullptr;
  return s;
}

void FocusNavigator::Focus(Selectable* widget) { focus_ = Handle<Selectable>(widget); }

// Tries the tab that is on, then firstSelected, then the first reachable widget. If none qualifies
// the focus stays empty, and BeginFrame tries again next frame.
void FocusNavigator::Refocus(FocusScope* scope) {
  focus_.Reset();
  for (const auto& tab : scope->tabs) {
    if (tab && tab->isOn() && tab->IsInteractable()) {
      Focus(tab.Get());
      return;
    }
  }
  Selectable* first = scope->firstSelected.Get();
  if (first && first->IsInteractable() && IsUnder(first->gameObject(), scope->gameObject())) {
    Focus(first);
    return;
  }
  std::vector<Selectable*> all = Selectables(scope);
  if (!all.empty()) Focus(all.front());
}

bool FocusNavigator::Move(Direction d) {
  Selectable* from = focused();
  if (!from) return false;
  const Rect a = from->rectTransform()->GetScreenRect();
  const bool vertical = d == Direction::kUp || d == Direction::kDown;
  const float sign = (d == Direction::kUp || d == Direction::kRight) ? 1.0f : -1.0f;
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* s : Selectables(active_.Get())) {
    if (s == from) continue;
    const Rect b = s->rectTransform()->GetScreenRect();
    const Vector2 v = b.center() - a.center();
    const float along = (vertical ? v.y : v.x) * sign;
    // Centres less than one pixel ahead count as level or behind, so Up and Down do not hop along
    // a row of aligned widgets.
    if (along < 1.0f) continue;
    // Sideways, what counts is the gap between the two: widgets side by side in a row (or one
    // above the other in a column) are straight ahead of each other.
    const float gap = vertical ? std::max({0.0f, b.x - (a.x + a.width), a.x - (b.x + b.width)})
                               : std::max({0.0f, b.y - (a.y + a.height), a.y - (b.y + b.height)});
    // A pixel of sideways gap costs as much as three ahead: a widget 100 ahead with a gap of 20
    // scores 160 and loses to one 150 ahead with no gap.
    const float score = along + 3.0f * gap;
    if (score < bestScore) {
      bestScore = score;
      best = s;
    }
  }
  if (best) Focus(best);
  return best != nullptr;
}

void FocusNavigator::Activate() {
  Selectable* s = focused();
  if (!s) return;
  if (auto* b = dynamic_cast<Button*>(s)) {
    b->Click();
  } else if (auto* t = dynamic_cast<Toggle*>(s)) {
    t->Click();
  } else if (auto* f = dynamic_cast<InputField*>(s)) {
    f->ActivateInputField();
  }
}

void FocusNavigator::Back() {
  FocusScope* scope = active_.Get();
  if (scope && scope->backButton && scope->backButton->IsInteractable()) scope->backButton->Click();
}

void FocusNavigator::StepTab(int step) {
  FocusScope* scope = active_.Get();
  if (!scope || scope->tabs.empty()) return;
  const int n = static_cast<int>(scope->tabs.size());
  int current = 0;
  for (int i = 0; i < n; ++i) {
    if (scope->tabs[i] && scope->tabs[i]->isOn()) current = i;
  }
  // Stopping before n means the current tab is not tried again; destroyed or non-interactable tabs
  // are stepped over.
  for (int k = 1; k < n; ++k) {
    // Adding n keeps the index in range when stepping back: with n = 3, current = 0, step = -1 and
    // k = 1, -1 becomes 2, the last tab.
    Toggle* next = scope->tabs[((current + step * k) % n + n) % n].Get();
    if (!next || !next->IsInteractable()) continue;
    next->SetIsOn(true);
    Focus(next);
    return;
  }
}

void FocusNavigator::Nudge(Selectable* widget, int step) {
  auto* slider = dynamic_cast<Slider*>(widget);
  if (!slider) return;
  // A step is a tenth of the range, so a slider from 0 to 5 moves by 0.5, or exactly 1 for whole
  // numbers.
  const float unit =
      slider->wholeNumbers() ? 1.0f : (slider->maxValue() - slider->minValue()) / 10.0f;
  slider->SetValue(slider->value() + unit * static_cast<float>(step));
}

// Writes *d only when it returns true. A push to 0.7 steps once; easing to 0.5 and pushing again
// does nothing, as only a length below 0.3 arms it again.
bool FocusNavigator::StickStep(Direction* d) {
  const Vector2 stick = Input::gamepadStick();
  const float len = glm::length(stick);
  if (len < kStickRest) stickCentred_ = true;
  if (!stickCentred_ || len < kStickPush) return false;
  stickCentred_ = false;
  if (std::abs(stick.x) > std::abs(stick.y)) {
    *d = stick.x > 0 ? Direction::kRight : Direction::kLeft;
  } else {
    *d = stick.y > 0 ? Direction::kUp : Direction::kDown;
  }
  return true;
}

void FocusNavigator::ReadTyping() {
  InputField* field = InputField::editing();
  if (!field) return;
  // Typed text goes in before Enter is looked at, so letters arriving in the same frame are part
  // of the final text.
  if (!Input::inputString().empty()) field->Type(Input::inputString());
  if (Input::GetKeyDown(KeyCode::kBackspace)) field->Backspace();
  if (Input::GetKeyDown(KeyCode::kReturn) || Input::GetGamepadButtonDown(kPadA)) {
    field->DeactivateInputField();
  } else if (Input::GetKeyDown(KeyCode::kEscape) || Input::GetGamepadButtonDown(kPadB)) {
    field->CancelEdit();
  }
  // The letters of a name never fly, bite or resume the game.
  Input::UseAllKeysDown();
  Input::UseGamepadButtonDown(kPadA);
  Input::UseGamepadButtonDown(kPadB);
}

void FocusNavigator::BeginFrame() {
  // Typing goes to the field being edited, whether the keys or the mouse chose it.
  if (InputField::editing()) {
    ReadTyping();
    // Scope and focus stay as they were while a field is edited.
    return;
  }
  FocusScope* scope = FrontScope();
  // A change of scope drops the old focus; unless a mouse press sets a new one below, Refocus
  // picks the default.
  if (scope != active_.Get()) {
    active_ = Handle<FocusScope>(scope);
    focus_.Reset();
  }
  if (!scope) return;
  // A click puts the focus where the pointer went.
  if (Selectable* pressed =
          World::Current().Module<UIInput>().pressedWidget(UIInput::kMousePointer);
      pressed && IsUnder(pressed->gameObject(), scope->gameObject()))
    Focus(pressed);
  if (!focused()) Refocus(scope);
  // Holding stops only the keys: the scope and focus above are still kept current.
  if (held_) return;

  struct Step {
    KeyCode key;
    int pad;
    Direction direction;
  };
  const Step steps[] = {{KeyCode::kUp, kPadUp, Direction::kUp},
                        {KeyCode::kDown, kPadDown, Direction::kDown},
                        {KeyCode::kLeft, kPadLeft, Direction::kLeft},
                        {KeyCode::kRight, kPadRight, Direction::kRight}};
  for (const Step& s : steps) {
    if (!KeyOrPad(s.key, s.pad)) continue;
    UseKeyAndPad(s.key, s.pad);
    const bool sideways = s.direction == Direction::kLeft || s.direction == Direction::kRight;
    // focused() is read anew for each step, since a Move earlier in this loop may have changed it.
    if (sideways && dynamic_cast<Slider*>(focused())) {
      Nudge(focused(), s.direction == Direction::kRight ? 1 : -1);
    } else {
      Move(s.direction);
    }
  }
  Direction pushed;
  if (StickStep(&pushed)) {
    const bool sideways = pushed == Direction::kLeft || pushed == Direction::kRight;
    if (sideways && dynamic_cast<Slider*>(focused())) {
      Nudge(focused(), pushed == Direction::kRight ? 1 : -1);
    } else {
      Move(pushed);
    }
  }
  if (Input::GetKeyDown(KeyCode::kTab) || Input::GetGamepadButtonDown(kPadRightShoulder) ||
      Input::GetGamepadButtonDown(kPadLeftShoulder)) {
    // The direction must be read before the presses are marked used, because a used key reads as
    // not pressed.
    const bool backwards =
        Input::GetGamepadButtonDown(kPadLeftShoulder) ||
        (Input::GetKeyDown(KeyCode::kTab) &&
         (Input::GetKey(KeyCode::kLeftShift) || Input::GetKey(KeyCode::kRightShift)));
    UseKeyAndPad(KeyCode::kTab, kPadRightShoulder);
    Input::UseGamepadButtonDown(kPadLeftShoulder);
    StepTab(backwards ? -1 : 1);
  }
  if (Input::GetKeyDown(KeyCode::kReturn) || Input::GetKeyDown(KeyCode::kSpace) ||
      Input::GetGamepadButtonDown(kPadA)) {
    // Marked used before Activate, so the handlers it runs do not see the same press.
    UseKeyAndPad(KeyCode::kReturn, kPadA);
    Input::UseKeyDown(KeyCode::kSpace);
    Activate();
  }
  if (Input::GetKeyDown(KeyCode::kEscape) || Input::GetGamepadButtonDown(kPadB)) {
    // Without a back button Escape is the game's (the pause menu quits on it).
    Input::UseGamepadButtonDown(kPadB);
    if (scope->backButton) {
      Input::UseKeyDown(KeyCode::kEscape);
      Back();
    }
  }
}

}  // namespace platform
