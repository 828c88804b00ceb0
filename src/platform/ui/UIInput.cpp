/*
 * Turns input into widget presses. ReadDevices feeds touches and the mouse into the pointer
 * operations; a press looks for its widget by position, and pointers_ then ties the pointer to
 * that widget, so drags and the release reach it wherever the pointer has moved. Canvases and
 * pressed widgets are kept as handles and checked before use, because they can be destroyed while
 * still listed. Hit testing walks widgets in draw order and keeps the last match.
 */
#include "platform/ui/UIInput.h"

#include <algorithm>
#include <functional>

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// A disabled component does not make its object a target, but an enabled Selectable counts even
// when not interactable, so it still covers what lies below.
bool IsRaycastTarget(const GameObject& o) {
  for (auto& c : o.components()) {
    if (!c->IsAlive() || !c->enabled()) continue;
    if (dynamic_cast<const Selectable*>(c.get())) return true;
    auto* g = dynamic_cast<const Graphic*>(c.get());
    if (g && g->raycastTarget) return true;
  }
  return false;
}

Selectable* EnabledSelectableOn(const GameObject& o) {
  for (auto& c : o.components()) {
    auto* s = dynamic_cast<Selectable*>(c.get());
    if (s && s->IsAlive() && s->enabled()) return s;
  }
  return nullptr;
}

// Parents before children, children in order: the order in which widgets are drawn.
void VisitActive(GameObject* o, const std::function<void(GameObject*)>& visit) {
  if (!o->activeSelf() || o->isBeingDestroyed()) return;
  visit(o);
  for (Transform* child : o->transform()->children()) VisitActive(child->gameObject(), visit);
}

}  // namespace

void UIInput::AddCanvas(Canvas* canvas) {
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                 [](const Handle<Canvas>& c) { return !c; }),
                  canvases_.end());
  canvases_.emplace_back(canvas);
}

std::vector<Canvas*> UIInput::RootCanvasesInDrawOrder() const {
  std::vector<Canvas*> out;
  for (auto& h : canvases_) {
    Canvas* c = h.Get();
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  }
  // Stable, so canvases with equal sortingOrder keep the order in which they were added, and the
  // later one wins a hit.
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

GameObject* UIInput::RaycastTarget(Vector2 p) const {
  GameObject* top = nullptr;
  for (Canvas* canvas : RootCanvasesInDrawOrder()) {
    VisitActive(canvas->gameObject(), [&](GameObject* o) {
      if (!IsRaycastTarget(*o)) return;
      auto* rt = o->GetComponent<RectTransform>();
      // No early exit: a later visit is drawn on top, so each new hit replaces the one before.
      if (rt && rt->GetScreenRect().Contains(p)) top = o;
    });
  }
  return top;
}

Selectable* UIInput::WidgetAt(Vector2 p) const {
  // Like a label inside a button, a hit passes up to the nearest widget that holds it.
  for (GameObject* o = RaycastTarget(p); o;) {
    if (Selectable* s = EnabledSelectableOn(*o)) return s;
    Transform* parent = o->transform()->parent();
    o = parent ? parent->gameObject() : nullptr;
  }
  return nullptr;
}

Selectable* UIInput::pressedWidget(int pointerId) const {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return nullptr;
  Selectable* s = it->second.widget.Get();
  // The entry can outlast the press, since Selectable::OnDisable clears the count without touching
  // pointers_.
  return s && s->isPressed() ? s : nullptr;
}

void UIInput::UnfocusFieldsExcept(const Selectable* keep) {
  // Fields are gathered first and let go after the walk, so the hierarchy is not being iterated
  // while DeactivateInputField runs; the handle check skips a field destroyed in between.
  std::vector<Handle<InputField>> fields;
  for (Canvas* canvas : RootCanvasesInDrawOrder()) {
    VisitActive(canvas->gameObject(), [&](GameObject* o) {
      for (InputField* f : o->GetComponents<InputField>()) {
        if (f != keep && f->isFocused()) fields.emplace_back(f);
      }
    });
  }
  for (auto& f : fields) {
    if (f) f->DeactivateInputField();
  }
}

void UIInput::PointerDown(int pointerId, Vector2 p) {
  // A pointer that goes down twice lost its lift on the way: let the first press go.
  if (pointers_.count(pointerId)) PointerCancel(pointerId);
  Selectable* widget = WidgetAt(p);
  // Comes before the null check, so a press on empty space also ends an edit.
  UnfocusFieldsExcept(widget);
  if (!widget) return;
  Selectable::PointerEvent e{pointerId, p, p};
  Handle<Selectable> held(widget);
  // The press hook may destroy the widget, so the handle is tested again before the pointer is
  // recorded.
  if (held->PointerDown(e) && held) pointers_[pointerId] = Pointer{held, p};
}

void UIInput::PointerMove(int pointerId, Vector2 p) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  Selectable* s = it->second.widget.Get();
  if (s) s->PointerMove({pointerId, p, it->second.pressPosition});
}

void UIInput::PointerUp(int pointerId, Vector2 p) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  Pointer ptr = it->second;
  // Erased before the release runs, so a hook that uses this pointer id again does not meet the
  // old entry; ptr is a copy for that reason.
  pointers_.erase(it);
  Selectable* s = ptr.widget.Get();
  if (!s) return;
  // Tested afresh at the lift point: a pointer that slid onto another widget releases the first
  // one with over false.
  bool over = WidgetAt(p) == s;
  s->PointerUp({pointerId, p, ptr.pressPosition}, over);
}

void UIInput::PointerCancel(int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  Pointer ptr = it->second;
  pointers_.erase(it);
  if (Selectable* s = ptr.widget.Get())
    s->PointerUp({pointerId, ptr.pressPosition, ptr.pressPosition}, false);
}

void UIInput::BeginFrame() {
  if (readsDeviceInput_) ReadDevices();
}

void UIInput::ReadDevices() {
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    switch (t.phase) {
      case TouchPhase::kBegan:
        touchesDown_.insert(t.fingerId);
        PointerDown(t.fingerId, t.position);
        break;
      case TouchPhase::kMoved:
        PointerMove(t.fingerId, t.position);
        break;
      case TouchPhase::kStationary:
        break;
      case TouchPhase::kEnded:
        // A tap that began and ended within one frame arrives as an end only.
        if (!touchesDown_.erase(t.fingerId)) PointerDown(t.fingerId, t.position);
        PointerUp(t.fingerId, t.position);
        break;
      case TouchPhase::kCanceled:
        touchesDown_.erase(t.fingerId);
        PointerCancel(t.fingerId);
        break;
    }
  }
  Vector2 mouse = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) {
    mouseHeld_ = true;
    PointerDown(kMousePointer, mouse);
  } else if (mouseHeld_ && mouse != lastMouse_) {
    PointerMove(kMousePointer, mouse);
  }
  // Not an else branch: when down and up fall in one frame, the press above and this release both
  // run, in that order.
  if (Input::GetMouseButtonUp(0) && mouseHeld_) {
    mouseHeld_ = false;
    PointerUp(kMousePointer, mouse);
  }
  lastMouse_ = mouse;
}

void UIInput::OnSceneUnloaded() {
  // Presses are forgotten without a release. touchesDown_ stays, so a finger held across the
  // unload is not mistaken for a new tap when it lifts.
  pointers_.clear();
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                 [](const Handle<Canvas>& c) { return !c; }),
                  canvases_.end());
}

}  // namespace platform
