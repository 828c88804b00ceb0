// Pictures of the family and the home base for looking at, not for comparing: set
// MOONPIXY_FAMILY_SHOTS to a folder and run under a display (xvfb-run works). Without it the
// tests are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "camera/CameraLookAt.h"
#include "camera/QuillCamera.h"
#include "colony/Helper.h"
#include "content/animators/ColonyAnimator.h"
#include "content/animators/EnemyAnimator.h"
#include "content/animators/FamilyClips.h"
#include "content/models/ColonyModels.h"
#include "content/models/EnemyModels.h"
#include "content/models/FamilyModels.h"
#include "content/scenes/BossBuilder.h"
#include "content/scenes/Scenes.h"
#include "content/world/HomeBasePlacements.h"
#include "content/world/WorldBuilder.h"
#include "content/world/WorldLayout.h"
#include "family/FamilyMember.h"
#include "gameplay/GameController.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/desktop/WidgetPainter.h"
#include "platform/kits/PathFollower.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIInput.h"
#include "player/QuillPlayer.h"
#include "progress/Controller.h"
#include "support/ShotWindow.h"
#include "support/TestWorld.h"
#include "tests/content/world/WorldDemo.h"

using namespace platform;

namespace {

// Null when the variable is not set. Each test checks this before it makes a Pictures, whose dir
// cannot be built from a null pointer.
const char* Folder() { return std::getenv("MOONPIXY_FAMILY_SHOTS"); }

// Holds the window, the renderer and the painter of the widgets for one test. The hook set in the
// constructor keeps a pointer to this object, so it must stay where it was made and not be copied
// or moved.
struct Pictures {
  testing_support::ShotWindow shots;
  WidgetPainter painter;
  std::string dir;
  bool open = false;

  // The renderer is started only if the window opened. When either fails, open stays false and the
  // fonts and the hook are left out, so a test has to check open before it calls Shot.
  explicit Pictures(const char* folder) : dir(folder) {
    open = shots.Open() && shots.renderer.Init(shots.window);
    if (!open) return;
    painter.LoadFonts();
    shots.renderer.SetUiHook([this](int w, int h) { painter.Draw(w, h); });
  }
  // The renderer goes first, while its window and the painter its hook draws with still exist. It
  // is shut down only if it was started. The render settings are shared beyond this object, so
  // they are put back for the next test.
  ~Pictures() {
    if (open) shots.renderer.Shutdown();
    shots.window.Close();
    RenderSettings::Reset();
  }
  void Shot(testing_support::TestWorld& tw, Transform* cam, const std::string& name,
            const Vector3& from, const Vector3& at) {
    // The pose is set before the frame is stepped, so the world has run once with the camera in
    // its new place when the picture is taken. This holds only if nothing else moves the camera
    // during that frame.
    cam->SetPosition(from);
    cam->LookAt(at);
    tw.StepFrames(1);
    EXPECT_TRUE(shots.Shoot(dir + "/" + name + ".png"));
  }
};

// The gameplay scene from the store the test has written, with the camera held by the test.
Transform* LoadHeldScene(testing_support::TestWorld& tw) {
  // Progress has to be in Controller before this call, because the scene is built up from it.
  RegisterScenes(tw.world());
  tw.world().LoadSceneNow("GamePlayScene");
  tw.Step(1.0);
  Camera* camera = Camera::main();
  // The callers assert on the null, so a scene without a main camera fails the test there.
  if (!camera) return nullptr;
  // These components would move or turn the camera again after Shot has placed it. The casts give
  // the list one common type, and one the camera does not have comes back null and is passed over.
  for (Component* c : {static_cast<Component*>(camera->GetComponent<CameraLookAt>()),
                       static_cast<Component*>(camera->GetComponent<PathFollower>()),
                       static_cast<Component*>(camera->GetComponent<QuillCamera>())})
    if (c) c->SetEnabled(false);
  tw.Step(0.5);
  return camera->transform();
}

// Computes the yard from the layout, so the camera can be set around its centre and heading
// without searching the scene. The enemies are a named local because two of the calls take their
// address.
HomeBasePlacements GameYard() {
  const WorldLayout layout = WorldLayout::Make();
  const EnemyPlacements enemies = EnemyPlacements::Make(layout);
  return HomeBasePlacements::Make(layout, ColonyPlacements::Make(layout, &enemies),
                                  QuestPlacements::Make(layout), BossPlacements::Make(layout),
                                  &enemies);
}

// The yard of a player who has found mates 1 to 4: bare (every log lying) and built up (every
// fence standing, the bonfires burning, the mates at their corners).
TEST(FamilyScreenshots, TheHomeBaseBareAndBuiltUp) {
  if (!Folder()) GTEST_SKIP() << "set MOONPIXY_FAMILY_SHOTS to a folder to take the pictures";
  testing_support::TestWorld tw;
  Pictures p(Folder());
  if (!p.open) GTEST_SKIP() << "no display";
  const HomeBasePlacements yard = GameYard();
  // Forward and right of the yard itself, so the camera offsets below keep their meaning whatever
  // way the yard is turned.
  const Vector3 f = math::Euler(0.0f, yard.yaw, 0.0f) * math::kForward;
  const Vector3 r = math::Euler(0.0f, yard.yaw, 0.0f) * math::kRight;
  const Vector3 c = yard.centre + Vector3(0.0f, 1.0f, 0.0f);

  // Both looks start from a reset and have all six members found. They differ only in whether the
  // logs have been touched.
  for (const char* look : {"bare", "built"}) {
    Controller::ResetClassValues();
    for (int mate = 1; mate <= 6; ++mate) Controller::UnlockFamilyMember(mate);
    // Wrapped in a string because == on two character pointers would compare addresses and not the
    // text.
    if (std::string(look) == "built") {
      for (const auto& log : yard.logs)
        Controller::TouchLog(log.owner, log.logNumber, log.mateNumber);
    }
    Transform* cam = LoadHeldScene(tw);
    ASSERT_NE(cam, nullptr);
    // The camera stands about 28.6 units off along the ground (26 forward, 12 to the right) and 11
    // above the point it looks at.
    p.Shot(tw, cam, std::string("homebase_") + look, c + f * 26.0f + r * 12.0f + Vector3(0, 11, 0),
           c);
    // A second view from lower down and nearer, from the left of the yard and aimed 4 units right
    // of its centre.
    p.Shot(tw, cam, std::string("homebase_") + look + "_low",
           c + f * 17.0f - r * 6.0f + Vector3(0, 3.5f, 0), c + r * 4.0f);
  }
  Controller::ResetClassValues();
}

// The family panel open: mate 1 with its first young hatched and its second egg counting, mate
// 2 with its first egg counting.
TEST(FamilyScreenshots, TheFamilyPanelWithItsCountdowns) {
  if (!Folder()) GTEST_SKIP() << "set MOONPIXY_FAMILY_SHOTS to a folder to take the pictures";
  testing_support::TestWorld tw;
  Pictures p(Folder());
  if (!p.open) GTEST_SKIP() << "no display";
  Controller::ResetClassValues();
  const double t = 1'800'000'000.0;
  // The wall clock is set by hand so the countdowns come out the same in each run. When the scene
  // loads, 1000 seconds have passed since the first mate was found and 400 since the second, which
  // puts their eggs at different stages.
  Clock::SetWallSeconds(t);
  Controller::UnlockFamilyMember(1);
  Controller::SetEggLayTime(1, 0);
  Clock::SetWallSeconds(t + 600.0);
  Controller::UnlockFamilyMember(2);
  Controller::SetEggLayTime(3, 0);
  Clock::SetWallSeconds(t + 1000.0);
  Transform* cam = LoadHeldScene(tw);
  ASSERT_NE(cam, nullptr);
  // Opens the panel through its button, as a player would, and gives it half a second before the
  // picture.
  FindWidget<Button>("FamilyButton")->Click();
  tw.Step(0.5);
  const Vector3 s = GameController::SharedController()->player->transform()->position();
  p.Shot(tw, cam, "family_panel", s + Vector3(0, 4, -8), s);
  Controller::ResetClassValues();
}

// The six of the family beside the creature, a rogue Moonpixy, the colony's three kinds and a
// clan boss, on the meadow.
TEST(FamilyScreenshots, TheFamilyBesideTheirLookalikes) {
  if (!Folder()) GTEST_SKIP() << "set MOONPIXY_FAMILY_SHOTS to a folder to take the pictures";
  testing_support::TestWorld tw;
  Pictures p(Folder());
  if (!p.open) GTEST_SKIP() << "no display";
  const WorldLayout layout = WorldLayout::Make();
  world_demo::Demo demo = world_demo::BuildDemo(layout);
  const float yaw = layout.creatureStartYaw;
  const Vector3 ahead = math::Euler(0.0f, yaw, 0.0f) * math::kForward;
  const Vector3 right = math::Euler(0.0f, yaw, 0.0f) * math::kRight;
  const Vector3 start = layout.creatureStart + ahead * 4.0f;
  // Sets a figure on the line, to the right for a positive offset and to the left for a negative
  // one. The height is read after the sideways shift, so each stands on the ground at its own
  // spot. Turned by 160 degrees, they look back towards the camera.
  auto place = [&](GameObject* go, float across) {
    Vector3 at = start + right * across;
    at.y = layout.terrain->HeightAt(at.x, at.z);
    go->transform()->SetPositionAndRotation(at, math::Euler(0.0f, yaw + 160.0f, 0.0f));
  };
  // The family to the creature's left, the lookalikes to its right.
  for (int n = 1; n <= 6; ++n) {
    // The figure is built on a child, so place can move the root without touching the pose of the
    // model.
    GameObject* root = GameObject::Create("Family" + std::to_string(n));
    GameObject* model = GameObject::Create("model", root);
    FamilyModels::Build(n, model);
    FamilyClips::AttachMember(model);
    // From -2.5 for the first member to -12.5 for the sixth, 2 units apart.
    place(root, -2.0f * n - 0.5f);
  }
  // Taken off its parent first, so that nothing above it carries it along after it has been
  // placed.
  demo.creature->transform()->SetParent(nullptr);
  place(demo.creature, 0.0f);
  GameObject* rogue = GameObject::Create("rogue");
  GameObject* rogueModel = GameObject::Create("model", rogue);
  EnemyModels::Build(Constants::EnemyType::kEnemyMoonpixy, rogueModel);
  EnemyAnimator::Attach(Constants::EnemyType::kEnemyMoonpixy, rogueModel);
  place(rogue, 2.4f);
  const HelperType kinds[] = {HelperType::kWorker, HelperType::kSoldier, HelperType::kQueen};
  // The three stand at 4.6, 6.9 and 9.2, between the rogue at 2.4 and the clan boss at 12.5. The
  // whole line thus reaches equally far to both sides of the creature.
  for (int i = 0; i < 3; ++i) {
    GameObject* root = GameObject::Create(ColonyModels::Name(kinds[i]));
    GameObject* model = GameObject::Create("model", root);
    ColonyModels::Build(kinds[i], model);
    ColonyAnimator::Attach(model);
    place(root, 4.6f + 2.3f * i);
  }
  GameObject* clanBoss = GameObject::Create("ClanBoss");
  BuildClanBoss(clanBoss, 2);
  place(clanBoss, 12.5f);
  tw.StepFrames(2);
  // The flight and the look-at script would otherwise take the camera back from the poses Shot
  // gives it.
  demo.flyOver->Stop();
  demo.camera->GetComponent<world_demo::LookAtTarget>()->SetEnabled(false);

  Transform* cam = demo.camera->transform();
  const Vector3 middle = start + right * 0.0f + Vector3(0, 0.6f, 0);
  // The same turn as in place, so the camera stands on the side the figures face.
  const Vector3 face = math::Euler(0.0f, yaw + 160.0f, 0.0f) * math::kForward;
  p.Shot(tw, cam, "family_lineup", middle + face * 13.0f + Vector3(0, 3.0f, 0), middle);
  // Close to the middle of the family, whose offsets average -7.5.
  const Vector3 family = start + right * -7.0f + Vector3(0, 0.5f, 0);
  p.Shot(tw, cam, "family_close", family + face * 6.0f + Vector3(0, 1.6f, 0), family);
}

}  // namespace
