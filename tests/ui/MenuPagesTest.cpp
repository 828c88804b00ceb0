/*
 * Drives the pages of the in-game menu through clicks and key presses, then checks the widgets,
 * the stored values in Controller and DesktopSettings, and the process-wide state of the platform.
 * The fixture takes its world and its widget pointers from the gameplay scene it inherits, so a
 * scene has to be loaded before the first pointer is used, and each further load replaces them.
 * Widgets without a pointer are found by object name. Controller values set before a load are
 * still there after it, which lets a test prepare points or kills first. Tests that change static
 * state, such as the video service or the interface scale, put it back at their end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ButtonKey.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/FocusScope.h"
#include "progress/DesktopSettings.h"
#include "progress/RemoteServices.h"
#include "ui/GameplayClickHandler.h"
#include "ui/HudScene.h"
#include "ui/PageToggleGroup.h"
#include "ui/Popup.h"
#include "ui/TwoButtonPopup.h"
#include "support/FocusWalk.h"

namespace {

using platform::FindWidget;

class MenuPagesTest : public hud::HudTest {
 protected:
  // Buttons are tried first and toggles second, so one helper serves both the tabs and the page
  // buttons. The assertion leaves only this helper when the name is unknown; the calling test goes
  // on with its next line.
  void Click(const std::string& name) {
    if (auto* b = FindWidget<platform::Button>(name)) {
      b->Click();
      return;
    }
    auto* t = FindWidget<platform::Toggle>(name);
    ASSERT_NE(t, nullptr) << name;
    t->Click();
  }
  // Asks for the state in the hierarchy, so a widget on a hidden page counts as not shown even if
  // its own flag is on. A name that finds nothing also gives false, so a renamed widget must be
  // renamed in the negative checks too.
  bool Shown(const std::string& name) {
    auto* o = FindWidget<platform::RectTransform>(name);
    return o && o->gameObject()->activeInHierarchy();
  }
  // The popup has to be open as well, because a closed one may still hold the text of its last
  // message.
  bool PopupSays(const std::string& text) {
    return ui->popup->IsPopupActive() && ui->popup->messageLabel->text == text;
  }
  // A key pressed and let go, a frame each.
  void Key(platform::KeyCode key) {
    platform::Input::PostKey(key, true);
    tw.StepFrames(1);
    platform::Input::PostKey(key, false);
    tw.StepFrames(1);
  }
  // No focus gives an empty name, so a comparison fails with a readable message and no null
  // pointer is followed.
  std::string Focused() {
    platform::Selectable* s = nav().focused();
    return s ? s->gameObject()->name() : "";
  }
  platform::FocusNavigator& nav() { return world.Module<platform::FocusNavigator>(); }
  // Loads a new scene each time, so values the pages should show on opening are set in Controller
  // before this call, and widget pointers are read after it.
  void OpenMenu(const std::string& tab = "TabShop") {
    Load();
    gc->MenuPressed();
    Step(0.02);  // the menu's parts start before the player's first click
    Click(tab);
  }
};

// Every purchase of the shop: its price and what it gives, bought with exactly its price and
// refused one point short.
struct ShopCase {
  // Also becomes the name of the generated test, so it must be unique and hold only letters and
  // digits.
  std::string button;
  int price;
  // A function and not a number, because the stock is read twice, before and after the purchase,
  // and only once the test is running.
  std::function<int()> stock;
  int gain;
};

// The fixture already derives from Test through HudTest, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ShopTable : public MenuPagesTest, public ::testing::WithParamInterface<ShopCase> {};

// Both halves run in one scene. For a price of 2000 the player first holds 1999 and is refused
// with points and stock unchanged, then gets 1 more and is left with 0, while the total earned
// stays at 2000.
TEST_P(ShopTable, ExactPriceBuysAndOneShortShowsTheLowPointsPopup) {
  const ShopCase& c = GetParam();
  OpenMenu();
  Controller::UpdateCurrency(c.price - 1);
  const int before = c.stock();
  Click(c.button);
  EXPECT_TRUE(PopupSays("Not enough Adventure\nPoints to purchase this item."));
  EXPECT_EQ(Controller::GetCurrency(), c.price - 1);
  EXPECT_EQ(c.stock(), before);
  // The refusal is closed first, so that the check after the second click speaks of that purchase
  // alone.
  Click("PopupOkButton");
  EXPECT_FALSE(ui->popup->IsPopupActive());

  // UpdateCurrency adds to what is there: price - 1 and 1 make exactly the price.
  Controller::UpdateCurrency(1);
  Click(c.button);
  EXPECT_FALSE(ui->popup->IsPopupActive());
  EXPECT_EQ(Controller::GetCurrency(), 0);
  EXPECT_EQ(c.stock(), before + c.gain);
  // The total earned is not what pays.
  EXPECT_EQ(Controller::GetTotalCurrency(), c.price);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ShopTable,
    ::testing::Values(
        ShopCase{"BuyInvincibilityButton", 2000, [] { return Controller::GetInvincibilites(); }, 1},
        ShopCase{"BuyHealingButton", 2000, [] { return Controller::GetHealings(); }, 1},
        ShopCase{"BuyFireballButton", 4000, [] { return Controller::GetFireballs(); }, 3},
        ShopCase{"BuyLighteningButton", 2000, [] { return Controller::GetLightenings(); }, 3},
        ShopCase{"UpgradeStrengthButton", 100, [] { return Controller::GetStrength(); }, 20},
        ShopCase{"UpgradeAttackButton", 100, [] { return Controller::GetAttack(); }, 10},
        ShopCase{"UpgradeMagicButton", 100, [] { return Controller::GetMagic(); }, 2}),
    [](const auto& info) { return info.param.button; });

// The upgrade costs 100 and the next one is then offered at 200. The slider counts the starting
// strength as its first point, so one upgrade brings it to 2.
TEST_F(MenuPagesTest, StrengthUpgradeDoublesThePriceAndFillsALargerEnergyBar) {
  OpenMenu();
  // The damage comes first so that the last check proves a refill: a larger maximum alone would
  // leave the bar short of 270.
  ui->ReduceHealth(100);
  Controller::UpdateCurrency(100);
  Click("UpgradeStrengthButton");
  EXPECT_EQ(ui->strengthUpgradeText->text, "200");
  EXPECT_EQ(ui->strengthSlider->value(), 2.0f);
  EXPECT_EQ(health->slider->maxValue(), 270.0f);
  EXPECT_EQ(health->value(), 270.0f);
}

TEST_F(MenuPagesTest, BuyButtonLeavesForGoodAtTenPoints) {
  OpenMenu();
  EXPECT_TRUE(Shown("UpgradeStrengthButton"));
  // The starting value counts as point one, so nine increases on top of it make the ten points at
  // which the button goes.
  Controller::SetStrength(Controller::strengthStartingValue + 9 * Controller::strengthIncreaseValue);
  ui->UpdateMenuUI();
  EXPECT_FALSE(Shown("UpgradeStrengthButton"));
  EXPECT_TRUE(Shown("UpgradeAttackButton"));
  // Strength falls back to its start, yet the button stays hidden: within a scene the hiding goes
  // one way only.
  Controller::SetStrength(Controller::strengthStartingValue);
  ui->UpdateMenuUI();
  EXPECT_FALSE(Shown("UpgradeStrengthButton"));
}

TEST_F(MenuPagesTest, PointsBooksAndStocksAsThePagesShowThem) {
  Controller::UpdateCurrency(1234567);
  Controller::BookPicked(Constants::BookType::kBookLight);
  Controller::BookPicked(Constants::BookType::kBookEarth);
  Controller::UpdateFireballs(3);
  OpenMenu();
  // An assertion, because the loop below would pass without checking anything if the list were
  // empty.
  ASSERT_EQ(ui->adventurePointsText.size(), 2u);
  for (const auto& t : ui->adventurePointsText) EXPECT_EQ(t->text, "1,234,567");
  EXPECT_EQ(ui->booksText->text, "Light Book, Earth Book");
  EXPECT_EQ(ui->freeVideoBonusPointsText->text, "800 AP");
  EXPECT_TRUE(Shown("FireballStockBadge"));
  EXPECT_EQ(ui->currentFireballsText->text, "3");
  EXPECT_FALSE(Shown("HealingStockBadge"));
  // The separator starts at four digits, and the minus sign does not count as one: -4500 becomes
  // -4,500 and 999 stays as it is.
  for (auto [n, s] : {std::pair{0, "0"}, {999, "999"}, {1000, "1,000"}, {-4500, "-4,500"}})
    EXPECT_EQ(UIController::FormatPoints(n), s);
}

TEST_F(MenuPagesTest, NoVideoOnADesktopSaysSoAndGivesNothing) {
  OpenMenu("TabFreePoints");
  Click("WatchVideoButton");
  EXPECT_TRUE(PopupSays("No Video Available\nTry Again Later."));
  // Availability is settled before the question is asked, so the player never confirms a video
  // that cannot be played.
  EXPECT_FALSE(ui->twoButtonPopup->gameObject()->activeSelf());
  EXPECT_EQ(Controller::GetCurrency(), 0);
}

// A video service that has a video and answers when the test says.
class LateVideo : public RemoteServices {
 public:
  bool IsRewardedVideoAvailable() const override { return true; }
  // Only stores the completion. The test calls it later, which lets it change scenes between the
  // start of the video and its end.
  void ShowRewardedVideo(std::function<void(bool)> completion) override { *pending = completion; }
  // Shared, so the test can still reach the stored completion after it has handed the service
  // itself to RemoteServices.
  std::shared_ptr<std::function<void(bool)>> pending = std::make_shared<std::function<void(bool)>>();
};

TEST_F(MenuPagesTest, AVideoRewardsInItsSceneAndTouchesNothingOnceTheSceneIsGone) {
  auto service = std::make_unique<LateVideo>();
  // Copied before the move below, after which the local pointer to the service is empty.
  auto pending = service->pending;
  RemoteServices::SetInstance(std::move(service));
  OpenMenu("TabFreePoints");
  Click("WatchVideoButton");
  EXPECT_EQ(ui->twoButtonPopup->messageText->text, "Are you sure you want to watch a video ad?");
  Click("AskYesButton");
  // Stops the test here if no video was started, since calling an empty std::function throws.
  ASSERT_TRUE(*pending);
  (*pending)(true);
  EXPECT_EQ(Controller::GetCurrency(), 800);
  EXPECT_TRUE(PopupSays("Video Complete.\nYou earned 800."));

  Click("PopupOkButton");
  Click("WatchVideoButton");
  Click("AskYesButton");
  // A copy of the second completion, made while its scene still exists. Run after the reload it
  // must neither pay nor touch the old widgets, so the points stay at 800 and do not reach 1600.
  auto late = *pending;
  Load();  // the player has left the scene before the video ended
  late(true);
  EXPECT_EQ(Controller::GetCurrency(), 800);
  // The service is held statically and would otherwise answer in the tests that follow.
  RemoteServices::SetInstance(nullptr);
}

// Popup::OkButtonCallback is static, so nothing about a scene load clears it by itself. The test
// covers three ways for an old callback to run by mistake: a second Init, a new scene, and a later
// question.
TEST_F(MenuPagesTest, PopupCallbacksDoNotOutliveTheirSceneNorEachOther) {
  OpenMenu();
  int first = 0, second = 0;
  ui->popup->Init("one", [&] { ++first; });
  ui->popup->Init("two", [&] { ++second; });
  Click("PopupOkButton");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  Load();
  ui->popup->Init("", nullptr);
  EXPECT_FALSE(Popup::OkButtonCallback);

  int stale = 0;
  ui->popup->Init("stale", [&] { ++stale; });
  Load();
  EXPECT_FALSE(Popup::OkButtonCallback);
  // Pressed in the new scene, where the callback from the old one would count up if it were still
  // stored.
  Click("PopupOkButton");
  EXPECT_EQ(stale, 0);

  int yesA = 0, yesB = 0;
  ui->twoButtonPopup->Show("a", "No", "Yes", [&] { ++yesA; });
  // Answering no has to drop the first callback too, or the yes to the next question could run it.
  Click("AskNoButton");
  ui->twoButtonPopup->Show("b", "No", "Yes", [&] { ++yesB; });
  Click("AskYesButton");
  Click("AskYesButton");  // hidden already: a press in code finds nothing to run
  EXPECT_EQ(yesA, 0);
  EXPECT_EQ(yesB, 1);
}

// Starts from medium so that both a step down and a step up are real changes. Low halves the
// render scale and turns the sun's shadows off; high must bring back both.
TEST_F(MenuPagesTest, QualityTogglesShowTheStoredQualityAndChangeThePictureAtOnce) {
  Controller::SetQuality(Constants::Quality::kQualityMedium);
  OpenMenu();
  Click("TabSettings");
  EXPECT_FALSE(FindWidget<platform::Toggle>("QualityLow")->isOn());
  EXPECT_TRUE(FindWidget<platform::Toggle>("QualityMedium")->isOn());
  EXPECT_FALSE(FindWidget<platform::Toggle>("QualityHigh")->isOn());
  Click("QualityLow");
  EXPECT_EQ(Controller::GetQuality(), Constants::Quality::kQualityLow);
  EXPECT_TRUE(FindWidget<platform::Toggle>("QualityLow")->isOn());
  EXPECT_FALSE(FindWidget<platform::Toggle>("QualityMedium")->isOn());
  EXPECT_FLOAT_EQ(platform::Screen::renderScale(), 0.5f);
  EXPECT_EQ(sun->shadows, platform::LightShadows::kNone);
  Click("QualityHigh");
  EXPECT_FLOAT_EQ(platform::Screen::renderScale(), 1.0f);
  EXPECT_NE(sun->shadows, platform::LightShadows::kNone);
}

TEST_F(MenuPagesTest, MusicSliderSoundsAtOnceAndIsKeptOnlyWhenThePagePersistsIt) {
  Controller::SetMusicValue(1.0f);
  OpenMenu();
  Click("TabSettings");
  // Moving the slider changes the label and the playing source at once, while the stored value
  // stays at 1.0 until the page is left. The label shows whole percents, so 0.333 reads as 33.
  ui->musicSlider->SetValue(0.333f);
  EXPECT_EQ(ui->musicText->text, "33 %");
  ASSERT_TRUE(sound->backgroundSource);
  EXPECT_FLOAT_EQ(sound->backgroundSource->volume(), 0.333f);
  EXPECT_FLOAT_EQ(Controller::GetMusicValue(), 1.0f);
  Click("TabShop");  // leaving the settings page keeps the volumes
  EXPECT_FLOAT_EQ(Controller::GetMusicValue(), 0.333f);
  Click("TabSettings");
  // The step button stores its value without leaving the page, unlike the slider above.
  Click("EffectsDown");
  EXPECT_FLOAT_EQ(Controller::GetSFXValue(), 0.9f);
  EXPECT_EQ(ui->sfxText->text, "90 %");
}

TEST_F(MenuPagesTest, MapTabShowsTheFullMapAndTheControllerRemembersIt) {
  OpenMenu("TabProfile");
  // Taken from the tab group itself, since that is the object the group switches on and off with
  // the map tab.
  platform::GameObject* full = FindWidget<PageToggleGroup>("MenuTabs")->miniFullMap.Get();
  EXPECT_TRUE(Shown("page_profile"));
  Click("TabMap");
  EXPECT_TRUE(full->activeSelf());
  EXPECT_TRUE(gc->ShowingMap());
  EXPECT_FALSE(Shown("page_profile"));
  Click("TabMap");  // the bar always shows one page
  EXPECT_TRUE(Shown("page_map"));
  Click("TabBosses");
  EXPECT_FALSE(full->activeSelf());
  EXPECT_FALSE(gc->ShowingMap());
  EXPECT_TRUE(Shown("page_bosses"));
}

TEST_F(MenuPagesTest, ResetBossesOffersItselfOnlyOnceEveryFoeIsDownAndRestartsTheChain) {
  // Goes through the enum's own table of entries, so a boss added there is covered without
  // changing the test.
  for (const auto& [type, name] : EnumNames<Constants::EnemyBossType>::entries) {
    Controller::KillBoss(type);
    Controller::KillSuperBoss(type);
  }
  // Clan 4 is left standing on purpose: with every boss and super boss down, one clan is enough to
  // keep the button hidden.
  for (int c = 1; c <= 3; ++c) Controller::KillEnemyClan(c);
  OpenMenu("TabProfile");
  EXPECT_FALSE(Shown("ResetBossesMenuButton"));
  Controller::KillEnemyClan(4);
  ui->UpdateMenuUI();
  EXPECT_TRUE(Shown("ResetBossesMenuButton"));
  // The reset clears the kills of bosses and clans alike, makes the spider the boss to unlock
  // again and queues message 11 of the boss messages.
  Click("ResetBossesMenuButton");
  EXPECT_FALSE(Shown("ResetBossesMenuButton"));
  EXPECT_EQ(Controller::GetMessageType(), QuillMessageType::kBosses);
  EXPECT_EQ(Controller::GetMessageNumber(), 11);
  EXPECT_EQ(Controller::GetUnlockBoss(), Constants::EnemyBossType::kBossSpider);
  EXPECT_FALSE(Controller::IsBossKilled(Constants::EnemyBossType::kBossSpider));
  EXPECT_FALSE(Controller::IsEnemyClanKilled(4));
}

TEST_F(MenuPagesTest, AKeyChosenOnTheSettingsPageDrivesItsButtonAndEscapeOnlyGivesUp) {
  OpenMenu();
  Click("TabSettings");
  // From this click on the page waits for a key, and the next one pressed becomes the action's
  // key.
  Click("Key_attack");
  platform::Input::PostKey(platform::KeyCode::kK, true);
  // At the default frame length 0.05 seconds are three frames.
  Step(0.05);
  platform::Input::PostKey(platform::KeyCode::kK, false);
  Step(0.05);
  EXPECT_EQ(DesktopSettings::GetKey("attack"), platform::KeyCode::kK);
  auto* attackKey = FindWidget<platform::ButtonKey>("AttackButton");
  // The stored setting, the live key of the button and its label are three separate things, and
  // all of them must follow the choice.
  EXPECT_EQ(attackKey->key, platform::KeyCode::kK);
  EXPECT_EQ(FindWidget<platform::Text>("AttackButtonKey")->text, "K");

  // Escape while a key is chosen keeps the old key and does not quit.
  platform::Application::ClearQuit();
  Click("Key_fly");
  platform::Input::PostKey(platform::KeyCode::kEscape, true);
  Step(0.05);
  platform::Input::PostKey(platform::KeyCode::kEscape, false);
  Step(0.05);
  EXPECT_FALSE(platform::Application::quitRequested());
  EXPECT_EQ(DesktopSettings::GetKey("fly"), platform::KeyCode::kE);

  // Taking another action's key swaps the two; the defaults come back on request.
  EXPECT_TRUE(DesktopSettings::SetKey("fly", platform::KeyCode::kK));
  // Attack held K and fly held E. Giving K to fly hands E to attack, so no two actions share a key
  // and none is left without one.
  EXPECT_EQ(DesktopSettings::GetKey("attack"), platform::KeyCode::kE);
  // F11 cannot be given to an action; the call reports this by returning false.
  EXPECT_FALSE(DesktopSettings::SetKey("fly", platform::KeyCode::kF11));
  Click("RestoreKeysButton");
  EXPECT_EQ(DesktopSettings::GetKey("attack"), platform::KeyCode::kSpace);
  EXPECT_EQ(attackKey->key, platform::KeyCode::kSpace);
  // A button shows its key as a player reads it, not by the name scripts use.
  EXPECT_EQ(FindWidget<platform::Text>("RunButtonKey")->text, "Shift");
}

TEST_F(MenuPagesTest, DesktopSettingsTakeEffectAtOnceAndDamagedValuesReadAsDefaults) {
  OpenMenu();
  Click("TabSettings");
  Click("UIScaleUp");
  EXPECT_FLOAT_EQ(platform::Canvas::uiScale, 1.125f);
  Click("SensitivityDown");
  Click("InvertCameraToggle");
  // One factor carries both settings: the size 0.75 comes from the lowered sensitivity and the
  // minus sign from the inverted camera.
  EXPECT_FLOAT_EQ(DesktopSettings::CameraFactor(), -0.75f);
  Click("FullScreenToggle");
  EXPECT_TRUE(platform::Screen::windowFullScreen());
  // More presses than the range has steps, so the last ones must stop at the minimum.
  for (int i = 0; i < 20; ++i) Click("UIScaleDown");
  EXPECT_FLOAT_EQ(DesktopSettings::GetUIScale(), DesktopSettings::kMinUIScale);
  // Written straight into the store, past the checks of SetKey, as a damaged save would have it.
  // Reading falls back to the default key.
  platform::PlayerPrefs::SetInt("DesktopKey.attack", 9999);
  EXPECT_EQ(DesktopSettings::GetKey("attack"), platform::KeyCode::kSpace);
  // Scale and full screen reach static state outside the scene, so they are put back for the tests
  // after this one.
  DesktopSettings::SetUIScale(1.0f);
  DesktopSettings::SetFullScreen(false);
}

TEST_F(MenuPagesTest, SkinEditorPaintsThePreviewKeepsTheChoiceAndGoesBackToTheMenu) {
  OpenMenu("TabProfile");
  Click("EditButton");
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_TRUE(gc->editUI->activeSelf());
  Click("SkinButton3");
  EXPECT_EQ(Controller::GetAvatarMatIndex(), 3);
  Click("EditBackButton");
  EXPECT_FALSE(gc->editUI->activeSelf());
  EXPECT_TRUE(menu->activeSelf());
  // The editor returns to the menu and not to play, so the gameplay widgets remain hidden.
  EXPECT_FALSE(gameUI->activeSelf());
}

// Does not use OpenMenu, which steps the world and clicks a tab. Here no frame runs between
// opening the menu and the checks, so a page visible for even one frame would be caught.
TEST_F(MenuPagesTest, TheMenuOpensOnItsFirstPageAloneFromItsFirstFrame) {
  Load();
  gc->MenuPressed();
  for (const char* page : {"page_profile", "page_bosses", "page_shop", "page_settings",
                           "page_free", "page_map"})
    EXPECT_EQ(Shown(page), std::string(page) == "page_profile") << page;
}

TEST_F(MenuPagesTest, EveryWidgetOfTheMenuItsPopupsAndTheSkinEditorIsReachedByTheKeys) {
  Load();
  Step(6.0);
  Key(platform::KeyCode::kEscape);
  ASSERT_TRUE(menu->activeSelf()) << "Escape pauses";
  const char* tabs[] = {"TabProfile", "TabBosses", "TabShop", "TabSettings", "TabFreePoints",
                        "TabMap"};
  for (const char* tab : tabs) {
    EXPECT_EQ(Focused(), tab);
    // Compared with an empty list and not by size, so a failure prints the widgets that the arrow
    // keys cannot reach.
    EXPECT_EQ(testing_support::WidgetsTheArrowsMiss(nav()), std::vector<std::string>{}) << tab;
    Key(platform::KeyCode::kTab);
  }
  EXPECT_EQ(Focused(), "TabProfile") << "Tab goes round";

  // A message: Escape answers it and the menu has the keys again.
  int oks = 0;
  ui->ShowPopup("Hello", [&] {
    ++oks;
    ui->HidePopup();
  });
  // Gives the newly opened popup a frame in which to take the focus.
  tw.StepFrames(1);
  EXPECT_EQ(Focused(), "PopupOkButton");
  EXPECT_EQ(testing_support::WidgetsTheArrowsMiss(nav()), std::vector<std::string>{});
  Key(platform::KeyCode::kEscape);
  EXPECT_EQ(oks, 1);
  EXPECT_FALSE(platform::Application::quitRequested());
  EXPECT_EQ(Focused(), "TabProfile");

  // A question: the focus starts on no, Escape says no, Right and Enter say yes.
  int yeses = 0;
  ui->twoButtonPopup->Show("Sure?", "No", "Yes", [&] { ++yeses; });
  tw.StepFrames(1);
  EXPECT_EQ(Focused(), "AskNoButton");
  EXPECT_EQ(testing_support::WidgetsTheArrowsMiss(nav()), std::vector<std::string>{});
  Key(platform::KeyCode::kEscape);
  EXPECT_EQ(yeses, 0);
  EXPECT_FALSE(ui->twoButtonPopup->gameObject()->activeSelf());
  // Asked a second time because Escape has closed the first question; the count is still 0, so the
  // 1 below comes from this one.
  ui->twoButtonPopup->Show("Sure?", "No", "Yes", [&] { ++yeses; });
  tw.StepFrames(1);
  Key(platform::KeyCode::kRight);
  Key(platform::KeyCode::kReturn);
  EXPECT_EQ(yeses, 1);

  // The skin editor: every swatch and Done; Escape is Done.
  Key(platform::KeyCode::kDown);
  EXPECT_EQ(Focused(), "EditButton");
  Key(platform::KeyCode::kReturn);
  ASSERT_TRUE(gc->editUI->activeSelf());
  EXPECT_EQ(Focused(), "SkinButton0");
  EXPECT_EQ(testing_support::WidgetsTheArrowsMiss(nav()), std::vector<std::string>{});
  // Two steps right from SkinButton0 lead to SkinButton2, hence index 2.
  Key(platform::KeyCode::kRight);
  Key(platform::KeyCode::kRight);
  Key(platform::KeyCode::kReturn);
  EXPECT_EQ(Controller::GetAvatarMatIndex(), 2);
  Key(platform::KeyCode::kEscape);
  EXPECT_FALSE(gc->editUI->activeSelf());
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(platform::Application::quitRequested());
  // At the top of the menu Escape is the game's again: it quits.
  Key(platform::KeyCode::kEscape);
  EXPECT_TRUE(platform::Application::quitRequested());
  platform::Application::ClearQuit();
}

// Apart from one direct focus call near the end, everything is done by keys. The tabs go round in
// the order profile, bosses, shop, settings, free points, map, which gives the number of Tab
// presses before each page.
TEST_F(MenuPagesTest, AKeyboardAloneBuysInTheShopNamesTheCreatureAndChoosesAKey) {
  Load();
  Step(6.0);
  Controller::UpdateCurrency(1000);
  Key(platform::KeyCode::kEscape);
  Key(platform::KeyCode::kTab);
  Key(platform::KeyCode::kTab);
  ASSERT_EQ(Focused(), "TabShop");
  Key(platform::KeyCode::kDown);
  ASSERT_EQ(Focused(), "UpgradeStrengthButton");
  const int strength = Controller::GetStrengthPoints();
  // Space is also the default attack key; in the menu it presses the focused button instead.
  Key(platform::KeyCode::kSpace);
  EXPECT_EQ(Controller::GetStrengthPoints(), strength + 1);

  // The name: into the field, type, Enter keeps it. Its letters play no part in the game.
  Key(platform::KeyCode::kTab);
  Key(platform::KeyCode::kTab);
  Key(platform::KeyCode::kTab);
  Key(platform::KeyCode::kTab);
  ASSERT_EQ(Focused(), "TabProfile");
  // Down reaches the page below the tabs, and Up from there lands on the name field.
  Key(platform::KeyCode::kDown);
  Key(platform::KeyCode::kUp);
  ASSERT_EQ(Focused(), "NameField");
  Key(platform::KeyCode::kReturn);
  ui->nameField->SetTextWithoutNotify("");
  platform::Input::PostText("Nova P");
  Key(platform::KeyCode::kP);  // the resume key, typed as a letter
  // Two presses take away the P and the space before it, so "Nova P" ends as "Nova".
  Key(platform::KeyCode::kBackspace);
  Key(platform::KeyCode::kBackspace);
  Key(platform::KeyCode::kReturn);
  EXPECT_EQ(Controller::GetUserName(), "Nova");
  EXPECT_TRUE(menu->activeSelf()) << "typing P did not resume";

  // A key chosen with the keys: Enter starts the wait, and the next key is the action's, even
  // an arrow.
  Key(platform::KeyCode::kTab);
  Key(platform::KeyCode::kTab);
  Key(platform::KeyCode::kTab);
  ASSERT_EQ(Focused(), "TabSettings");
  nav().Focus(FindWidget<platform::Button>("Key_attack"));
  // The Enter that starts the wait must not be taken as the chosen key, so attack still has Space
  // after it.
  Key(platform::KeyCode::kReturn);
  EXPECT_EQ(DesktopSettings::GetKey("attack"), platform::KeyCode::kSpace) << "Enter only chose";
  // While the page waits, the arrow is taken as the answer and does not move the focus, which
  // stays on Key_attack.
  Key(platform::KeyCode::kUp);
  EXPECT_EQ(DesktopSettings::GetKey("attack"), platform::KeyCode::kUp);
  EXPECT_EQ(Focused(), "Key_attack");
  DesktopSettings::RestoreDefaultKeys();
}

}  // namespace
