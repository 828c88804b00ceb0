/*
 * Drives the UI with made-up pointers and checks which widget each one reaches, where rectangles
 * land on the screen and which events follow. The fixture holds a world with one canvas, and its
 * buttons write press, release and click into a shared journal, so one expected list checks both
 * the events and their order. The tests call UIInput directly, except for one that posts touches
 * and mouse events to Input and steps frames to have them delivered. Coordinates are screen pixels
 * with y pointing up, and the numbers rest on a 1280x720 screen unless a test sets another size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIInput.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

class PointerRoutingTest : public ::testing::Test {
 protected:
  // The body runs after all members are initialised, so the world already exists when the canvas
  // is created in it.
  PointerRoutingTest() {
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }

  // A button whose clicks, presses and releases go to the journal under its name.
  Button* MakeButton(const std::string& name, Vector2 anchor, Vector2 pivot, Vector2 position,
                     Vector2 size, GameObject* parent = nullptr) {
    // Siblings created later lie on top, so a test sets the stacking by the order in which it
    // makes its widgets.
    auto* o = GameObject::Create(name, parent ? parent : canvas);
    auto* rt = o->AddComponent<RectTransform>();
    // Equal anchors pin the rectangle to a single point of its parent, which makes sizeDelta its
    // plain size. With anchors apart, as on the panels below, sizeDelta is added to the stretched
    // size instead.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    auto* b = o->AddComponent<Button>();
    // The name is captured by value because the listeners outlive the reference parameter.
    b->onPress.AddListener([this, name] { journal.push_back(name + " press"); });
    b->onRelease.AddListener([this, name] { journal.push_back(name + " release"); });
    b->AddListener([this, name] { journal.push_back(name + " click"); });
    return b;
  }

  // Press and release at the same point with no frame between them; the journal is filled by the
  // time this returns.
  void Tap(Vector2 p, int id = 0) {
    ui.PointerDown(id, p);
    ui.PointerUp(id, p);
  }

  // Declared before the world and so destroyed after it: the button listeners write here through
  // the fixture.
  std::vector<std::string> journal;
  testing_support::TestWorld tw;
  // Must stay below tw, since members are initialised in declaration order and this reference is
  // taken from the world.
  UIInput& ui = tw.world().Module<UIInput>();
  GameObject* canvas = nullptr;
};

TEST_F(PointerRoutingTest, RectsFollowAnchorsPivotAndScreenSize) {
  // Top right corner, 20 units in from both edges.
  Button* corner = MakeButton("pause", {1, 1}, {1, 1}, {-20, -20}, {100, 50});
  // Centred in a panel that fills the lower half of the screen.
  auto* panel = GameObject::Create("panel", canvas);
  auto* prt = panel->AddComponent<RectTransform>();
  prt->anchorMin = {0, 0};
  prt->anchorMax = {1, 0.5f};
  // Zero adds nothing to the anchored area, so the panel is exactly the lower half: 1280 x 360 in
  // the first case, with its middle at (640, 180).
  prt->sizeDelta = {0, 0};
  Button* middle = MakeButton("eat", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 40}, panel);

  struct Case {
    int w, h;
    Rect corner, middle;
  };
  // First row: the corner button's top right is (1280 - 20, 720 - 20), and taking off 100 x 50
  // gives (1160, 650). The middle button is centred on (640, 180), so it starts at (600, 160). In
  // the third row the scale stays 1, but the panel is 512 high, so the middle moves up to 256 - 20
  // = 236.
  const Case cases[] = {
      {1280, 720, {1160, 650, 100, 50}, {600, 160, 80, 40}},
      {2560, 1440, {2320, 1300, 200, 100}, {1200, 320, 160, 80}},  // scale 2
      {1280, 1024, {1160, 954, 100, 50}, {600, 236, 80, 40}},      // matched by width: taller
  };
  for (const auto& c : cases) {
    Screen::SetWindowSize(c.w, c.h);
    Rect r = corner->rectTransform()->GetScreenRect();
    EXPECT_FLOAT_EQ(r.x, c.corner.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(r.y, c.corner.y) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(r.width, c.corner.width) << c.w << "x" << c.h;
    Rect m = middle->rectTransform()->GetScreenRect();
    EXPECT_FLOAT_EQ(m.x, c.middle.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(m.y, c.middle.y) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(m.height, c.middle.height) << c.w << "x" << c.h;

    // The taps are aimed at the expected rectangles, not the reported ones, so hit testing is
    // checked apart from GetScreenRect. The third tap misses and must add nothing to the list.
    journal.clear();
    Tap(c.corner.center());
    Tap(c.middle.center());
    Tap({c.corner.x - 2, c.corner.y + 5});  // just left of the corner button
    EXPECT_EQ(journal, (std::vector<std::string>{"pause press", "pause release", "pause click",
                                                 "eat press", "eat release", "eat click"}))
        << c.w << "x" << c.h;
  }

  // Matching the height on a wide screen: scale from 1440 / 720.
  canvas->GetComponent<Canvas>()->matchWidthOrHeight = 1;
  Screen::SetWindowSize(3440, 1440);
  // Matching the width would give 3440 / 1280 = 2.6875 here, so a factor of 2 shows that the
  // height now decides.
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->ScaleFactor(), 2.0f);
  EXPECT_FLOAT_EQ(corner->rectTransform()->GetScreenRect().x, 3440 - 40 - 200);
}

TEST_F(PointerRoutingTest, TopMostTargetTakesThePointerAndCoversWhatLiesBelow) {
  MakeButton("below", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  // The lower button spans x 540 to 740 and this one 590 to 790. So 640 and 700 lie in both, and
  // 560 lies in the lower one alone.
  Button* above = MakeButton("above", {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {200, 200});
  // A label inside the upper button passes its pointer on to the button.
  auto* label = GameObject::Create("label", above->gameObject());
  label->AddComponent<Text>()->text = "Buy";
  Tap({640, 360});
  Tap({560, 360});  // only the lower button is here
  EXPECT_EQ(journal, (std::vector<std::string>{"above press", "above release", "above click",
                                               "below press", "below release", "below click"}));

  // A panel drawn over everything swallows pointers, unless it is no raycast target.
  auto* popup = GameObject::Create("popup", canvas);
  auto* back = popup->AddComponent<Image>();
  back->rectTransform()->anchorMin = {0, 0};
  back->rectTransform()->anchorMax = {1, 1};
  back->rectTransform()->sizeDelta = {0, 0};
  journal.clear();
  Tap({640, 360});
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(ui.RaycastTarget({640, 360}), popup);
  // The image stays in place and visible to the layout but no longer stops the ray, so the upper
  // button gets its three events again.
  back->raycastTarget = false;
  Tap({640, 360});
  EXPECT_EQ(journal.size(), 3u);

  // A non-interactable widget takes nothing but still covers; an inactive one is not there.
  journal.clear();
  // The tap at 700 must not fall through to the lower button while the upper one is merely
  // non-interactable. Once the upper one is inactive, the same tap reaches the lower one.
  above->SetInteractable(false);
  Tap({700, 360});
  EXPECT_TRUE(journal.empty());
  above->SetInteractable(true);
  above->gameObject()->SetActive(false);
  Tap({700, 360});
  EXPECT_EQ(journal, (std::vector<std::string>{"below press", "below release", "below click"}));
}

TEST_F(PointerRoutingTest, ReleaseAwayFromTheButtonLetsGoWithoutAClick) {
  MakeButton("fly", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  ui.PointerDown(3, {640, 360});
  EXPECT_NE(ui.pressedWidget(3), nullptr);
  // The button ends at x = 690, so the pointer is well outside when it lifts. The button that took
  // the press still gets the release, which keeps presses and releases paired; only the click
  // depends on where the pointer is.
  ui.PointerMove(3, {900, 360});
  ui.PointerUp(3, {900, 360});
  EXPECT_EQ(journal, (std::vector<std::string>{"fly press", "fly release"}));
  EXPECT_EQ(ui.pressedWidget(3), nullptr);
}

TEST_F(PointerRoutingTest, SeveralPointersHoldDragAndClickAtOnce) {
  auto* o = GameObject::Create("volume", canvas);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  // With anchors and pivot at zero the bar covers x 100 to 300, so a pointer's share of the bar is
  // (x - 100) / 200.
  rt->pivot = {0, 0};
  rt->anchoredPosition = {100, 100};
  rt->sizeDelta = {200, 20};
  auto* slider = o->AddComponent<Slider>();
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  MakeButton("attack", {1, 0}, {1, 0}, {-50, 50}, {100, 100});

  ui.PointerDown(0, {150, 110});        // a quarter along the bar
  EXPECT_FLOAT_EQ(slider->value(), 3);  // 2.5 rounds away from zero
  // Pointer 1 presses the attack button, which spans x 1130 to 1230, while pointer 0 still holds
  // the slider. Each id keeps its own pressed widget.
  ui.PointerDown(1, {1180, 100});
  ui.PointerMove(0, {250, 500});  // drags follow the pointer's x, anywhere on the screen
  // (250 - 100) / 200 is 0.75, which makes 7.5 of 10 and rounds to 8, although y = 500 is far
  // above the bar.
  EXPECT_FLOAT_EQ(slider->value(), 8);
  ui.PointerUp(1, {1180, 100});
  ui.PointerMove(0, {0, 110});
  EXPECT_FLOAT_EQ(slider->value(), 0);
  ui.PointerUp(0, {0, 110});
  // A drag still in force would set the value to 10 here.
  ui.PointerMove(0, {300, 110});  // lifted: no more dragging
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"attack press", "attack release", "attack click"}));
}

TEST_F(PointerRoutingTest, TouchesAndTheMouseReachWidgetsThroughInput) {
  MakeButton("call", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  // Posted events reach the widgets when a frame is stepped, so each check comes after StepFrames.
  Input::PostTouch(7, {640, 360}, TouchPhase::kBegan);
  tw.StepFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"call press"}));
  Input::PostTouch(7, {645, 365}, TouchPhase::kEnded);
  tw.StepFrames(1);
  EXPECT_EQ(journal.back(), "call click");

  // A tap inside one frame still clicks; a drag that starts on the world and ends on the button
  // does not.
  journal.clear();
  Input::PostTouch(8, {640, 360}, TouchPhase::kBegan);
  Input::PostTouch(8, {640, 360}, TouchPhase::kEnded);
  tw.StepFrames(1);
  // Touch 9 begins where there is no widget, so it has nothing pressed to click when it ends over
  // the button. The journal then holds the three events of touch 8 alone.
  Input::PostTouch(9, {100, 100}, TouchPhase::kBegan);
  tw.StepFrames(1);
  Input::PostTouch(9, {640, 360}, TouchPhase::kMoved);
  tw.StepFrames(1);
  Input::PostTouch(9, {640, 360}, TouchPhase::kEnded);
  tw.StepFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"call press", "call release", "call click"}));

  journal.clear();
  // The motion comes first because the button event carries no position of its own.
  Input::PostMouseMotion({640, 360}, {0, 0});
  Input::PostMouseButton(0, true);
  tw.StepFrames(1);
  Input::PostMouseButton(0, false);
  tw.StepFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"call press", "call release", "call click"}));
}

TEST_F(PointerRoutingTest, PressElsewhereEndsTheEditAndWidgetsAreFoundByName) {
  auto* o = GameObject::Create("NameField", canvas);
  auto* field = o->AddComponent<InputField>();
  field->rectTransform()->sizeDelta = {300, 40};
  std::vector<std::string> ends;
  field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  Tap({640, 360});
  EXPECT_TRUE(field->isFocused());
  field->SetText("Quilly");
  // A press on empty screen is enough to take the focus away; no release is needed. The listener
  // gets the text as it stands at that moment.
  ui.PointerDown(0, {10, 10});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Quilly"}));

  o->SetActive(false);
  EXPECT_EQ(FindWidget<InputField>("NameField"), field);  // hidden panels are found too
  // The object exists but carries no Button, so the name alone is not enough for a match.
  EXPECT_EQ(FindWidget<Button>("NameField"), nullptr);
  EXPECT_EQ(FindWidget<InputField>("Nobody"), nullptr);
}

}  // namespace
