/*
 * Drives the built menu scene with clicks, posted keys and simulated time, and checks the sliding
 * screens, the upgrades, the chase, the changing arrangements and the keyboard focus. A test calls
 * Load, sets something off, steps past the slide and then looks at the Menu's transforms, the
 * focused widget or the quit request. The fixture resets the Controller before and after each
 * test, since its static values outlive the world, and registers a bare game scene that counts its
 * loads.
 */
#include <gtest/gtest.h>

#include "content/scenes/MenuSceneBuilder.h"
#include "menu/LiveSceneHandler.h"
#include "menu/Menu.h"
#include "menu/MenuAvatar.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/UIInput.h"
#include "progress/Controller.h"
#include "support/TestWorld.h"
#include "support/FocusWalk.h"
#include "ui/Popup.h"

namespace {

using platform::FindWidget;

class MenuSceneTest : public ::testing::Test {
 protected:
  // Scenes are only registered here, not loaded, so a test can set Controller values first and let
  // Load find them.
  MenuSceneTest() {
    Controller::ResetClassValues();
    world.RegisterScene("MenuScene", BuildMenuScene);
    world.RegisterScene("GamePlayScene", [this] {
      ++gameLoads;
      platform::GameObject::Create("Game");
    });
  }
  ~MenuSceneTest() override { Controller::ResetClassValues(); }
  // The menu belongs to the scene just loaded, so it is looked up again on each call. The frame
  // lets the scene start before a test looks at it.
  void Load() {
    world.LoadSceneNow("MenuScene");
    menu = FindWidget<Menu>("MenuCanvas");
    tw.StepFrames(1);
  }
  void Click(const std::string& name) {
    auto* b = FindWidget<platform::Button>(name);
    // A failed ASSERT returns from this helper only, not from the test that called it, but it does
    // keep a missing button from being used.
    ASSERT_NE(b, nullptr) << name;
    b->Click();
  }
  // Press and release get a frame each, so the press is seen before the key goes up and the same
  // key can be pressed again at once.
  void Key(platform::KeyCode key) {
    platform::Input::PostKey(key, true);
    tw.StepFrames(1);
    platform::Input::PostKey(key, false);
    tw.StepFrames(1);
  }
  std::string Focused() {
    platform::Selectable* s = world.Module<platform::FocusNavigator>().focused();
    return s ? s->gameObject()->name() : "";
  }
  testing_support::TestWorld tw;
  // Refers into tw, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  platform::World& world = tw.world();
  Menu* menu = nullptr;
  int gameLoads = 0;
};

// The loading screen moves from YNegValue up to 0, and the game loads only once it has arrived.
// After 0.25 s it is still between the two; by 0.55 s the load has happened, and the extra second
// shows that the second press adds none.
TEST_F(MenuSceneTest, PlaySlidesTheLoadingScreenInAndLoadsTheGameOnceWhenItEnds) {
  Load();
  Click("MenuPlayButton");
  Click("MenuPlayButton");  // a second press on the way does not load twice
  tw.Step(0.25);
  EXPECT_EQ(gameLoads, 0);
  EXPECT_GT(menu->loadingMenuTransform->anchoredPosition.y, menu->YNegValue);
  EXPECT_LT(menu->loadingMenuTransform->anchoredPosition.y, 0.0f);
  tw.Step(0.3);
  EXPECT_EQ(gameLoads, 1);
  EXPECT_EQ(world.activeSceneName(), "GamePlayScene");
  tw.Step(1.0);
  EXPECT_EQ(gameLoads, 1);
}

TEST_F(MenuSceneTest, ScreensSlideBackWhereTheyCameFromAndNotWhileAMessageIsOpen) {
  Load();
  Click("MenuUpgradesButton");
  tw.Step(0.6);
  // A screen in view stands at position zero, and the one it replaced is switched off.
  EXPECT_EQ(menu->upgradesMenuTransform->anchoredPosition, platform::Vector2(0.0f));
  EXPECT_FALSE(menu->mainMenuTransform->gameObject()->activeSelf());
  Click("UpgradesPointsButton");
  tw.Step(0.6);
  Click("PointsBackButton");
  tw.Step(0.6);
  // The points screen was opened from the upgrades, so Back leads there and not to the main
  // screen.
  EXPECT_EQ(menu->upgradesMenuTransform->anchoredPosition, platform::Vector2(0.0f));
  EXPECT_FALSE(menu->adventurePointsMenuTransform->gameObject()->activeSelf());

  // Too few points: the message, and no screen moves until it is closed.
  Click("MenuUpgradeStrengthButton");
  EXPECT_TRUE(menu->popup->IsPopupActive());
  EXPECT_EQ(menu->popup->messageLabel->text, "Not enough Adventure\nPoints to Upgrade.");
  // Called directly, without a button, to show that the method itself does nothing while the
  // message is open.
  menu->HideUpgradesMenu();
  tw.Step(0.6);
  EXPECT_EQ(menu->upgradesMenuTransform->anchoredPosition, platform::Vector2(0.0f));
  Click("MenuPopupOkButton");
  EXPECT_FALSE(menu->popup->IsPopupActive());

  // Exactly the price of the first step: the balance drops to 0, the slider goes to 2 and the next
  // step is shown at 200.
  Controller::UpdateCurrency(100);
  Click("MenuUpgradeStrengthButton");
  EXPECT_EQ(Controller::GetCurrency(), 0);
  EXPECT_EQ(menu->strengthSlider->value(), 2.0f);
  EXPECT_EQ(menu->strengthUpgradeText->text, "200");
}

// The flag works once: it is set before Load and cleared by it, so a later load would not open on
// the upgrades again.
TEST_F(MenuSceneTest, TheUpgradesButtonOfTheGameOpensOnTheUpgradesAndBackGoesBackThenQuits) {
  Controller::shouldSwitchToUpgrades = true;
  Load();
  EXPECT_FALSE(Controller::shouldSwitchToUpgrades);
  tw.Step(0.6);
  EXPECT_EQ(menu->upgradesMenuTransform->anchoredPosition, platform::Vector2(0.0f));
  // The quit request is static, so an old one is cleared before the Escape presses are judged, and
  // the test's own one at the end.
  platform::Application::ClearQuit();
  // The back key leaves the upgrades for the main screen first, and quits from there.
  Key(platform::KeyCode::kEscape);
  tw.Step(0.6);
  EXPECT_FALSE(platform::Application::quitRequested());
  EXPECT_EQ(menu->mainMenuTransform->anchoredPosition, platform::Vector2(0.0f));
  Key(platform::KeyCode::kEscape);
  EXPECT_TRUE(platform::Application::quitRequested());
  platform::Application::ClearQuit();
}

// Counted from Load, the checks fall at 0.4 and 0.6 s for the runner and at 3.4 and 3.7 s for the
// pursuer, on either side of 0.5 and 3.5 s.
TEST_F(MenuSceneTest, TheChaseStartsAfterHalfASecondAndThePursuerThreeSecondsLater) {
  Load();
  platform::Animation* runner = nullptr;
  platform::Animation* pursuer = nullptr;
  for (auto& o : world.objects()) {
    if (o->name() == "MenuSpider") pursuer = o->GetComponentInChildren<platform::Animation>(true);
    if (o->name() == "MenuMoonpixy") runner = o->GetComponentInChildren<platform::Animation>(true);
  }
  ASSERT_TRUE(runner && pursuer);
  tw.Step(0.4);
  EXPECT_FALSE(runner->IsPlaying("Run"));
  tw.Step(0.2);
  EXPECT_TRUE(runner->IsPlaying("Run"));
  tw.Step(2.8);
  EXPECT_FALSE(pursuer->IsPlaying("Run"));
  tw.Step(0.3);
  EXPECT_TRUE(pursuer->IsPlaying("Run"));
}

TEST_F(MenuSceneTest, ArrangementsAlternateFromLoadToLoadAndADamagedValueShowsTheFirst) {
  std::vector<int> shown;
  for (int load = 0; load < 3; ++load) {
    Load();
    for (int a = 0; a < 2; ++a) {
      for (auto& o : world.objects()) {
        // Records every active arrangement, so a load that showed both, or neither, would spoil
        // the expected 0, 1, 0.
        if (o->name() == "Arrangement" + std::to_string(a) && o->activeSelf()) shown.push_back(a);
      }
    }
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 0}));
  // A value out of range gives the first arrangement and is not wrapped: 7 with two arrangements
  // is 0, where a remainder would give 1.
  EXPECT_EQ(LiveSceneHandler::ArrangementIndex(7, 2), 0);
  EXPECT_EQ(LiveSceneHandler::ArrangementIndex(-1, 2), 0);
}

// The index names the entry to be played next, not the one playing. A lasts 2 s and plays three
// times, so B is due at 6 s; B plays once for 1 s, so A returns at 7 s.
TEST_F(MenuSceneTest, AnAvatarPlaysEachClipAsManyTimesAsItsCountSays) {
  Load();
  auto* figure = platform::GameObject::Create("Figure");
  auto* clips = figure->AddComponent<platform::Animation>();
  // Off, so that the avatar alone decides what plays.
  clips->playAutomatically = false;
  for (auto [name, length] : {std::pair{"A", 2.0f}, {"B", 1.0f}}) {
    clips->AddClip(std::make_shared<platform::AnimationClip>(name, length, true));
  }
  auto* avatar = figure->AddComponent<MenuAvatar>();
  avatar->myAnimation = clips;
  avatar->anims = {"A", "B"};
  avatar->animTimes = {3, 1};
  tw.StepFrames(1);
  EXPECT_EQ(avatar->index, 1);  // A plays, B is next
  tw.Step(5.9);
  EXPECT_EQ(avatar->index, 1);
  tw.Step(0.2);
  EXPECT_EQ(avatar->index, 0);  // B came at 6 s
  tw.Step(1.0);
  EXPECT_EQ(avatar->index, 1);  // and A again at 7 s
}

TEST_F(MenuSceneTest, TheKeysReachEveryButtonOfEveryScreenAndEscapeGoesBack) {
  Controller::UpdateCurrency(12345);
  Load();
  EXPECT_EQ(menu->adventurePointsText->text, "12,345");
  // Taken back once the label has been checked, so that the upgrade asked for near the end lacks
  // points and opens the message.
  Controller::UpdateCurrency(-12345);
  auto& nav = world.Module<platform::FocusNavigator>();
  EXPECT_EQ(Focused(), "MenuPlayButton");
  EXPECT_EQ(testing_support::WidgetsTheArrowsMiss(nav), std::vector<std::string>{});
  // Each screen from the main one: its first widget has the focus once it is in, every widget
  // is reached, and Escape slides it back out.
  struct Screen {
    const char* button;
    // Presses of Right needed from the play button. This only works if Escape has put the focus
    // back there, which the loop asserts at the start of each round.
    int rightsFromPlay;
  };
  const Screen screens[] = {{"MenuUpgradesButton", 1}, {"MenuPointsButton", 2},
                            {"MenuMyClanButton", 3},   {"MenuRivalClanButton", 4},
                            {"MenuSettingsButton", 5}};
  for (const Screen& screen : screens) {
    ASSERT_EQ(Focused(), "MenuPlayButton");
    for (int i = 0; i < screen.rightsFromPlay; ++i) Key(platform::KeyCode::kRight);
    ASSERT_EQ(Focused(), screen.button);
    Key(platform::KeyCode::kReturn);
    // Uses the menu's own slide time plus a margin, because the focus is checked once the screen
    // is in.
    tw.Step(Menu::kSlideSeconds + 0.1);
    EXPECT_NE(Focused(), "") << screen.button;
    EXPECT_EQ(testing_support::WidgetsTheArrowsMiss(nav), std::vector<std::string>{})
        << screen.button;
    Key(platform::KeyCode::kEscape);
    tw.Step(Menu::kSlideSeconds + 0.1);
    EXPECT_FALSE(platform::Application::quitRequested()) << screen.button;
  }
  // The message over a screen takes the keys; Escape answers it.
  menu->UpgradeStength();
  // The focus moves to the message's button on the next frame, not within the call.
  tw.StepFrames(1);
  EXPECT_EQ(Focused(), "MenuPopupOkButton");
  Key(platform::KeyCode::kEscape);
  EXPECT_FALSE(menu->popup->IsPopupActive());
  EXPECT_FALSE(platform::Application::quitRequested());
  // On the main screen Escape quits, as before.
  Key(platform::KeyCode::kEscape);
  EXPECT_TRUE(platform::Application::quitRequested());
  platform::Application::ClearQuit();
}

}  // namespace
