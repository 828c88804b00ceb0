// Pictures of the pause menu's pages, its popup and skin editor, the shield, and the menu
// scene's screens, in a wide (16:9) and a squarer (4:3) window, for looking at, not for
// comparing: set MOONPIXY_MENU_SHOTS to a folder and run under a display (xvfb-run works).
// Without it the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/models/EnemyModels.h"
#include "content/scenes/BossBuilder.h"
#include "content/scenes/InGameMenuBuilder.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/WidgetKit.h"
#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/WidgetPainter.h"
#include "platform/desktop/gl/GlRenderer.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIInput.h"
#include "player/QuillPlayer.h"
#include "progress/Controller.h"
#include "support/TestWorld.h"
#include "ui/UIController.h"

using namespace platform;

namespace {

const char* Folder() { return std::getenv("MOONPIXY_MENU_SHOTS"); }

struct Shots {
  DesktopWindow window;
  GlRenderer renderer;
  WidgetPainter painter;
  std::string prefix;
  bool open = false;

  Shots(const std::string& dir, int width, int height)
      : prefix(dir + "/" + std::to_string(width) + "x" + std::to_string(height) + "_") {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    open = window.Open(options) && renderer.Init(window);
    if (!open) return;
    painter.LoadFonts();
    renderer.SetUiHook([this](int w, int h) { painter.Draw(w, h); });
  }
  ~Shots() {
    if (open) renderer.Shutdown();
    window.Close();
    RenderSettings::Reset();
  }
  void Shoot(testing_support::TestWorld& tw, const std::string& name) {
    tw.StepFrames(2);
    window.PollEvents();
    // The map and the other overlays follow the widgets a frame late: one frame to settle.
    renderer.RenderFrame();
    window.SwapBuffers();
    renderer.RenderFrame();
    EXPECT_TRUE(renderer.WriteScreenshot(prefix + name + ".png")) << name;
    window.SwapBuffers();
  }
};

void Click(const std::string& name) {
  if (auto* b = FindWidget<Button>(name)) {
    b->Click();
    return;
  }
  auto* t = FindWidget<Toggle>(name);
  ASSERT_NE(t, nullptr) << name;
  t->Click();
}

void Key(testing_support::TestWorld& tw, KeyCode key) {
  Input::PostKey(key, true);
  tw.StepFrames(1);
  Input::PostKey(key, false);
  tw.StepFrames(1);
}

class MenuScreenshots : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(MenuScreenshots, EveryPageThePopupTheSkinEditorTheShieldAndTheMenuScene) {
  const char* folder = Folder();
  if (!folder) GTEST_SKIP() << "set MOONPIXY_MENU_SHOTS to a folder to take the pictures";
  Controller::ResetClassValues();
  testing_support::TestWorld tw;
  Shots shots(folder, GetParam().first, GetParam().second);
  if (!shots.open) GTEST_SKIP() << "no display";
  // A save well on its way: points, some foes beaten and some not.
  Controller::UpdateCurrency(1234567);
  Controller::KillBoss(Constants::EnemyBossType::kBossSpider);
  Controller::KillBoss(Constants::EnemyBossType::kBossBee);
  Controller::KillEnemyClan(1);
  Controller::KillSuperBoss(Constants::EnemyBossType::kBossSpider);
  Controller::UpdateFireballs(3);
  RegisterScenes(tw.world());
  tw.world().LoadSceneNow("GamePlayScene");
  tw.Step(9.0);
  GameController* gc = GameController::SharedController();
  ASSERT_NE(gc, nullptr);

  // The shield, in play.
  gc->player->ApplyInvincibility();
  tw.Step(0.5);
  shots.Shoot(tw, "play_shield");

  Key(tw, KeyCode::kEscape);
  ASSERT_TRUE(gc->menuUI->activeSelf());
  const char* tabs[] = {"TabProfile",  "TabBosses",     "TabShop",
                        "TabSettings", "TabFreePoints", "TabMap"};
  // Through the tabs with the Tab key, so the ring of the keys is on each one.
  for (const char* tab : tabs) {
    shots.Shoot(tw, std::string("menu_") + tab);
    Key(tw, KeyCode::kTab);
  }
  // The ring moved down into the shop.
  Key(tw, KeyCode::kTab);
  Key(tw, KeyCode::kTab);
  Key(tw, KeyCode::kDown);
  Key(tw, KeyCode::kRight);
  shots.Shoot(tw, "menu_TabShop_keys");
  gc->uiController->ShowLowCurrencyPopup();
  shots.Shoot(tw, "menu_popup");
  Key(tw, KeyCode::kEscape);
  Key(tw, KeyCode::kTab);
  Key(tw, KeyCode::kTab);
  Key(tw, KeyCode::kTab);
  Key(tw, KeyCode::kTab);
  Click("EditButton");
  Key(tw, KeyCode::kRight);
  Key(tw, KeyCode::kRight);
  Key(tw, KeyCode::kReturn);
  shots.Shoot(tw, "skin_editor");
  Key(tw, KeyCode::kEscape);

  // Home, as the player goes: the pause stays behind.
  Click("HomeButton");
  tw.Step(1.5);
  ASSERT_EQ(tw.world().activeSceneName(), "MenuScene");
  shots.Shoot(tw, "scene_main");
  const std::pair<const char*, const char*> screens[] = {
      {"MenuUpgradesButton", "UpgradesBackButton"},
      {"MenuPointsButton", "PointsBackButton"},
      {"MenuMyClanButton", "MyClanBackButton"},
      {"MenuRivalClanButton", "EnemyClanBackButton"},
      {"MenuSettingsButton", "SettingsBackButton"}};
  for (const auto& [open, back] : screens) {
    Click(open);
    tw.Step(0.7);
    shots.Shoot(tw, std::string("scene_") + open);
    Click(back);
    tw.Step(0.7);
  }
  Click("MenuPlayButton");
  tw.Step(0.25);
  shots.Shoot(tw, "scene_loading");
  Controller::ResetClassValues();
}

// Every foe beaten, so the bosses page shows all its pictures at once; and the game's buttons
// with the family's among them.
TEST_P(MenuScreenshots, TheBossesPageWithEveryFoeBeatenAndTheHud) {
  const char* folder = Folder();
  if (!folder) GTEST_SKIP() << "set MOONPIXY_MENU_SHOTS to a folder to take the pictures";
  Controller::ResetClassValues();
  testing_support::TestWorld tw;
  Shots shots(folder, GetParam().first, GetParam().second);
  if (!shots.open) GTEST_SKIP() << "no display";
  using Boss = Constants::EnemyBossType;
  for (Boss boss : {Boss::kBossSpider, Boss::kBossPlantMonster, Boss::kBossDragonFly,
                    Boss::kBossRhinoBeetle, Boss::kBossScorpion, Boss::kBossAnt}) {
    Controller::KillBoss(boss);
    Controller::KillSuperBoss(boss);
  }
  for (int clan = 1; clan <= 4; ++clan) Controller::KillEnemyClan(clan);
  RegisterScenes(tw.world());
  tw.world().LoadSceneNow("GamePlayScene");
  tw.Step(9.0);
  shots.Shoot(tw, "hud");
  Key(tw, KeyCode::kEscape);
  Click("TabBosses");
  shots.Shoot(tw, "menu_bosses_all");
  Controller::ResetClassValues();
}

// Every foe's picture large on the menu's dark panel: the nine kinds over their super bosses,
// the rival clans below.
TEST_P(MenuScreenshots, EveryFoesPictureLarge) {
  const char* folder = Folder();
  if (!folder) GTEST_SKIP() << "set MOONPIXY_MENU_SHOTS to a folder to take the pictures";
  testing_support::TestWorld tw;
  Shots shots(folder, GetParam().first, GetParam().second);
  if (!shots.open) GTEST_SKIP() << "no display";
  GameObject* root = GameObject::Create("Canvas");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  widgets::Panel("Page", root, {0, 0}, {1240, 600}, widgets::kPanel);
  const auto& kinds = EnemyModels::Kinds();
  for (size_t i = 0; i < kinds.size(); ++i) {
    const float x = (static_cast<float>(i) - 4.0f) * 132.0f;
    const Vector4 color = EnemyModels::MainColor(kinds[i]);
    widgets::Panel("Kind", root, {x, 170}, {112, 112}, color)->sprite = FoePicture(kinds[i]);
    widgets::Panel("Super", root, {x, 20}, {112, 112}, color)->sprite = SuperFoePicture(kinds[i]);
  }
  for (int clan = 1; clan <= 4; ++clan) {
    widgets::Panel("Clan", root, {(clan - 2.5f) * 132.0f, -150}, {112, 112}, ClanColor(clan))
        ->sprite = ClanPicture(clan);
  }
  shots.Shoot(tw, "foe_pictures");
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuScreenshots,
                         ::testing::Values(std::pair<int, int>{1280, 720},
                                           std::pair<int, int>{1024, 768}));

}  // namespace
