/*
 * Drives keyboard, gamepad, mouse and text input through a small menu and checks where
 * FocusNavigator puts the focus, which widgets react, and which keys are left for the game. The
 * fixture builds the panel and a hidden popup in a test world. Each test posts input and then
 * steps frames, because posted input takes effect when a frame runs. Clicks and finished edits are
 * collected in lists by listeners, while KeyWatcher counts the key presses that the menu did not
 * use up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIInput.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// Counts the key presses that reach the game, after the menus had their pick.
class KeyWatcher : public Component {
 public:
  std::vector<KeyCode> watched;
  int seen = 0;
  void Update() override {
    // A held key counts once, since GetKeyDown is true only in the frame where the press arrives.
    for (KeyCode k : watched) seen += Input::GetKeyDown(k) ? 1 : 0;
  }
};

// A panel of three rows: two buttons, a slider, a toggle and a name field; tabs above; and a
// popup that can come up over it.
class FocusNavigatorTest : public ::testing::Test {
 protected:
  FocusNavigatorTest() {
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    panel = Box("Panel", canvas, {0, 0}, {1000, 600});
    scope = panel->AddComponent<FocusScope>();
    tab1 = Widget<Toggle>("Tab1", panel, {-100, 250}, {150, 40});
    tab2 = Widget<Toggle>("Tab2", panel, {100, 250}, {150, 40});
    // Both toggles start on. The second is switched off silently, before the listeners exist, so
    // that exactly one tab is on when the navigator first looks for a place to focus.
    tab2->SetIsOnWithoutNotify(false);
    // The two listeners make the tabs exclusive. Switching one on switches the other off, and the
    // second callback then gets false and does nothing, so they do not call each other endlessly.
    tab1->onValueChanged.AddListener([this](bool on) {
      if (on) tab2->SetIsOn(false);
    });
    tab2->onValueChanged.AddListener([this](bool on) {
      if (on) tab1->SetIsOn(false);
    });
    left = Clicky("Left", panel, {-200, 100});
    right = Clicky("Right", panel, {200, 100});
    slider = Widget<Slider>("Volume", panel, {-200, 0}, {240, 30});
    slider->SetValue(0.5f);
    option = Widget<Toggle>("Option", panel, {200, 0}, {160, 40});
    field = Widget<InputField>("Name", panel, {0, -100}, {300, 40});
    field->SetCharacterLimit(5);
    field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
    back = Clicky("Back", panel, {0, -220});
    scope->backButton = back;
    scope->tabs = {tab1, tab2};

    popup = Box("Popup", canvas, {0, 0}, {1280, 720});
    auto* popupScope = popup->AddComponent<FocusScope>();
    ok = Clicky("Ok", popup, {0, 0});
    popupScope->backButton = ok;
    // The higher order puts the popup in front of the panel's scope when both are active.
    popupScope->order = 10;
    popup->SetActive(false);

    watcher = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
    // Only these four keys are counted, so `seen` says nothing about Tab, Space or the other
    // arrows. A test that cares about another key has to add it here.
    watcher->watched = {KeyCode::kReturn, KeyCode::kEscape, KeyCode::kUp, KeyCode::kP};
    // One frame lets the navigator find the panel and choose its first focus before a test body
    // begins.
    tw.StepFrames(1);
  }

  GameObject* Box(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
    auto* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return o;
  }
  template <class T>
  T* Widget(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
    return Box(name, parent, at, size)->AddComponent<T>();
  }
  Button* Clicky(const std::string& name, GameObject* parent, Vector2 at) {
    auto* b = Widget<Button>(name, parent, at, {160, 50});
    b->AddListener([this, name] { clicks.push_back(name); });
    return b;
  }

  void Key(KeyCode key) {
    // Press and release go into separate frames, so the press is seen as a full key stroke and the
    // next call starts with the key up.
    Input::PostKey(key, true);
    tw.StepFrames(1);
    Input::PostKey(key, false);
    tw.StepFrames(1);
  }
  void Pad(int button) {
    Input::PostGamepadButton(button, true);
    tw.StepFrames(1);
    Input::PostGamepadButton(button, false);
    tw.StepFrames(1);
  }
  std::string Focused() {
    Selectable* s = nav.focused();
    return s ? s->gameObject()->name() : "";
  }

  testing_support::TestWorld tw;
  // Members are initialised in the order of their declaration, so `tw` must stay above `nav`,
  // which refers to a module inside its world.
  FocusNavigator& nav = tw.world().Module<FocusNavigator>();
  GameObject *canvas, *panel, *popup;
  FocusScope* scope;
  Toggle *tab1, *tab2, *option;
  Button *left, *right, *back, *ok;
  Slider* slider;
  InputField* field;
  KeyWatcher* watcher;
  std::vector<std::string> clicks, ended;
};

TEST_F(FocusNavigatorTest, ArrowsMoveToTheNearestWidgetThatWay) {
  EXPECT_EQ(Focused(), "Tab1") << "the tab that is on has the focus first";
  struct Case {
    const char* from;
    KeyCode key;
    const char* to;
  };
  // The positions in the fixture decide the targets. Down from Tab2 at x 100 reaches Right at x
  // 200, which is 100 away sideways, and not Left at x -200, which is 300 away.
  const Case cases[] = {
      {"Tab1", KeyCode::kRight, "Tab2"},  {"Tab2", KeyCode::kDown, "Right"},
      {"Right", KeyCode::kLeft, "Left"},  {"Left", KeyCode::kDown, "Volume"},
      {"Option", KeyCode::kDown, "Name"}, {"Name", KeyCode::kDown, "Back"},
      {"Back", KeyCode::kUp, "Name"},     {"Left", KeyCode::kLeft, "Left"},  // nothing there
      {"Tab1", KeyCode::kUp, "Tab1"},
  };
  for (const Case& c : cases) {
    // The focus is set afresh for each case, so a wrong move in one does not upset the next.
    nav.Focus(platform::FindWidget<Selectable>(c.from));
    Key(c.key);
    EXPECT_EQ(Focused(), c.to) << c.from << " " << KeyName(c.key);
  }
  EXPECT_EQ(watcher->seen, 0) << "the arrows were the menu's";
}

TEST_F(FocusNavigatorTest, EnterAndSpaceUseTheWidgetInFocusAndLeftRightMoveASlider) {
  nav.Focus(right);
  Key(KeyCode::kReturn);
  nav.Focus(option);
  Key(KeyCode::kSpace);
  EXPECT_EQ(clicks, std::vector<std::string>{"Right"});
  EXPECT_FALSE(option->isOn());
  nav.Focus(slider);
  Key(KeyCode::kRight);
  // One step is a tenth: 0.5 goes to 0.6 here, and the two steps left below bring it to 0.4.
  EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
  Key(KeyCode::kLeft);
  Key(KeyCode::kLeft);
  EXPECT_NEAR(slider->value(), 0.4f, 1e-5f);
  EXPECT_EQ(Focused(), "Volume") << "left and right stay on the slider";
  EXPECT_EQ(watcher->seen, 0);
}

TEST_F(FocusNavigatorTest, TabAndTheShouldersStepThroughTheTabs) {
  nav.Focus(left);
  // Tab changes the tab although the focus is on a button, and takes the focus along to the new
  // tab.
  Key(KeyCode::kTab);
  EXPECT_TRUE(tab2->isOn());
  EXPECT_FALSE(tab1->isOn());
  EXPECT_EQ(Focused(), "Tab2");
  Key(KeyCode::kTab);  // round to the first again
  EXPECT_TRUE(tab1->isOn());
  Pad(9);  // left shoulder: back one, round to the last
  EXPECT_TRUE(tab2->isOn());
  // Shift is posted without a frame of its own and stays down until Key has returned, so it is
  // held for both the press and the release of Tab.
  Input::PostKey(KeyCode::kLeftShift, true);
  Key(KeyCode::kTab);
  Input::PostKey(KeyCode::kLeftShift, false);
  EXPECT_TRUE(tab1->isOn());
}

TEST_F(FocusNavigatorTest, ThePopupInFrontTakesTheKeysAndEscapePressesItsBackButton) {
  nav.Focus(right);
  popup->SetActive(true);
  // The navigator notices the popup when a frame runs, not at the moment of SetActive.
  tw.StepFrames(1);
  EXPECT_EQ(Focused(), "Ok");
  Key(KeyCode::kEscape);
  EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
  EXPECT_EQ(watcher->seen, 0) << "Escape answered the popup and went no further";
  // With the popup gone the panel has the keys again, from its first place.
  popup->SetActive(false);
  tw.StepFrames(1);
  EXPECT_EQ(Focused(), "Tab1");
  Key(KeyCode::kEscape);
  EXPECT_EQ(clicks.back(), "Back");

  // A panel without a back button leaves Escape to the game.
  scope->backButton = nullptr;
  Key(KeyCode::kEscape);
  // This is the first press to reach the watcher; the two earlier Escapes were used up by the back
  // buttons of the popup and the panel.
  EXPECT_EQ(watcher->seen, 1);
}

TEST_F(FocusNavigatorTest, AGamepadWorksThePanelAsTheKeysDo) {
  EXPECT_EQ(Focused(), "Tab1");
  Pad(12);  // down
  EXPECT_EQ(Focused(), "Left");
  Pad(14);  // right
  EXPECT_EQ(Focused(), "Right");
  Pad(0);  // A
  EXPECT_EQ(clicks, std::vector<std::string>{"Right"});
  Pad(1);  // B
  EXPECT_EQ(clicks.back(), "Back");

  // The stick steps once each time it is pushed out, however long it is held.
  nav.Focus(left);
  Input::PostGamepadStick({0, -1});
  // Ten frames with the stick held down move the focus one place, from Left to Volume, and not
  // further on to Name.
  tw.StepFrames(10);
  EXPECT_EQ(Focused(), "Volume");
  // The stick has to return to the centre before a new push counts as another step.
  Input::PostGamepadStick({0, 0});
  tw.StepFrames(1);
  // The sideways part outweighs the slight upward one, so this counts as right and moves the
  // slider from 0.5 to 0.6.
  Input::PostGamepadStick({0.9f, 0.1f});
  tw.StepFrames(1);
  EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
}

TEST_F(FocusNavigatorTest, TypingWritesIntoTheFieldUpToItsLimitAndEnterEndsTheEdit) {
  nav.Focus(field);
  Key(KeyCode::kReturn);
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(InputField::editing(), field);
  // Text and key presses are posted separately. These are three letters in four UTF-8 bytes,
  // leaving room for two more under the limit of five.
  Input::PostText("Kiä");
  Input::PostKey(KeyCode::kP, true);  // P resumes the game elsewhere: not while typing
  tw.StepFrames(1);
  Input::PostKey(KeyCode::kP, false);
  // Only "px" still fits; "yz" is dropped.
  Input::PostText("pxyz");
  tw.StepFrames(1);
  EXPECT_EQ(field->text(), "Kiäpx") << "five letters, the two-byte one counted once";
  // The three strokes remove x, p and then the whole two-byte letter. Removing single bytes would
  // leave a broken character behind.
  Key(KeyCode::kBackspace);
  Key(KeyCode::kBackspace);
  Key(KeyCode::kBackspace);
  EXPECT_EQ(field->text(), "Ki");
  Key(KeyCode::kUp);
  EXPECT_EQ(Focused(), "Name") << "the arrows do not leave a field being edited";
  Key(KeyCode::kReturn);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Ki"});
  EXPECT_EQ(watcher->seen, 0) << "no key of the edit reached the game";

  // Escape gives the old text back; a field clicked with the mouse takes typing too.
  const Vector2 at = field->rectTransform()->GetScreenRect().center();
  // The click lands at the centre of the field and starts an edit that keeps the present text, so
  // "Zed" is added after "Ki" and exactly fills the five places.
  tw.world().Module<UIInput>().PointerDown(UIInput::kMousePointer, at);
  tw.world().Module<UIInput>().PointerUp(UIInput::kMousePointer, at);
  tw.StepFrames(1);
  Input::PostText("Zed");
  tw.StepFrames(1);
  EXPECT_EQ(field->text(), "KiZed");
  Key(KeyCode::kEscape);
  EXPECT_EQ(field->text(), "Ki");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(clicks.size(), 0u) << "Escape ended the edit, not the panel";
}

TEST_F(FocusNavigatorTest, WithNoPanelUpNothingHasTheFocusAndEveryKeyIsTheGames) {
  panel->SetActive(false);
  tw.StepFrames(1);
  EXPECT_EQ(nav.focused(), nullptr);
  Key(KeyCode::kReturn);
  Key(KeyCode::kUp);
  Key(KeyCode::kEscape);
  // Return, Up and Escape are all watched keys, and with the panel inactive each one gets through.
  EXPECT_EQ(watcher->seen, 3);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusNavigatorTest, WhileAKeyIsBeingChosenTheMenuLeavesEveryKeyAlone) {
  nav.Focus(left);
  FocusNavigator::HoldKeys(true);
  Key(KeyCode::kUp);
  Key(KeyCode::kReturn);
  // HoldKeys is static and so is not bound to this navigator object; the hold has to be ended
  // explicitly.
  FocusNavigator::HoldKeys(false);
  EXPECT_EQ(Focused(), "Left");
  EXPECT_TRUE(clicks.empty());
  // Up and Return each reached the game once, while the focus stayed and no button was pressed.
  EXPECT_EQ(watcher->seen, 2);
}

}  // namespace
