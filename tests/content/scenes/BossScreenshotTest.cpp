// Pictures of every boss beside an ordinary one of its kind, for looking at, not for comparing:
// set MOONPIXY_BOSS_SHOTS to a folder and run under a display (xvfb-run works). Without it the
// test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>
#include <string>

#include "content/models/EnemyModels.h"
#include "content/scenes/BossBuilder.h"
#include "content/scenes/EnemyBuilder.h"
#include "content/world/BossPlacements.h"
#include "content/world/WorldBuilder.h"
#include "content/world/WorldLayout.h"
#include "enemies/Enemy.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "support/ShotWindow.h"
#include "support/TestWorld.h"

using namespace platform;
using BossType = Constants::EnemyBossType;

namespace {

// Sets up one world and one camera, then takes the shots in turn. Each shot stands its figures on
// a stage of its own, moves the camera to suit their size, saves a picture and clears the stage.
// Only the saving is checked; how the picture looks is left to the person who opens it.
TEST(BossScreenshot, EachBossBesideItsKind) {
  const char* dir = std::getenv("MOONPIXY_BOSS_SHOTS");
  if (!dir) GTEST_SKIP() << "set MOONPIXY_BOSS_SHOTS to a folder to take the pictures";
  testing_support::TestWorld tw;
  testing_support::ShotWindow pictures;
  // A machine without a display skips the test, while a renderer that fails in an open window is a
  // real failure.
  if (!pictures.Open()) GTEST_SKIP() << "no display: " << pictures.window.error();
  ASSERT_TRUE(pictures.renderer.Init(pictures.window)) << pictures.renderer.error();

  const WorldLayout layout = WorldLayout::Make();
  BuildWorld(layout);
  const Vector3 s = layout.creatureStart;
  const Terrain& t = *layout.terrain;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->fieldOfView = 55.0f;

  // big builds the special foe on the object it is given; kind sets the ordinary one beside it and
  // the scale of the whole picture.
  struct Shot {
    std::string name;
    std::function<void(GameObject*)> big;
    Constants::EnemyType kind;
  };
  std::vector<Shot> shots;
  for (BossType b : {BossType::kBossSpider, BossType::kBossPlantMonster, BossType::kBossDragonFly,
                     BossType::kBossRhinoBeetle, BossType::kBossScorpion, BossType::kBossAnt}) {
    const auto kind = BossPlacements::KindOf(b);
    // The boss type is captured by value because the builder runs in the later loop, when b no
    // longer exists.
    shots.push_back({"boss_" + ToString(b),
                     [b](GameObject* r) { BuildBoss(r, b, Constants::BossCategory::kBossNormal); },
                     kind});
    shots.push_back({"super_" + ToString(b),
                     [b](GameObject* r) { BuildBoss(r, b, Constants::BossCategory::kBossSuper); },
                     kind});
  }
  shots.push_back({"clan_boss_1_and_3", [](GameObject* r) { BuildClanBoss(r, 1); },
                   Constants::EnemyType::kEnemyMoonpixy});

  for (const Shot& shot : shots) {
    GameObject* stage = GameObject::Create("Stage");
    const float len = EnemyModels::Length(shot.kind);
    auto place = [&](const char* name, float x) {
      GameObject* go = GameObject::Create(name, stage);
      // Distances grow with the length of the kind. At a length of 2 the figures stand 10 ahead of
      // the start point, the big one 3.2 to one side and the plain one 3.2 to the other.
      go->transform()->SetPosition(t.GroundPoint(s.x + x, s.z + 6.0f + len * 2.0f));
      // The camera looks along +Z, so a turn of 200 degrees points a figure's own +Z back towards
      // it, 20 degrees off straight on.
      go->transform()->SetRotation(math::Euler({0.0f, 200.0f, 0.0f}));
      return go;
    };
    shot.big(place("Big", -len * 1.6f));
    EnemyOptions plain;
    plain.selfStarting = false;
    BuildEnemy(place("Plain", len * 1.6f), shot.kind, plain);
    // The clan picture has a third figure, the leader of clan 3, further out on the plain one's
    // side.
    if (shot.kind == Constants::EnemyType::kEnemyMoonpixy) BuildClanBoss(place("Other", len * 4.0f), 3);
    const Vector3 look = t.GroundPoint(s.x, s.z + 6.0f + len * 2.0f);
    // The camera also backs off with size: at a length of 2 it is 5.4 above the look point and 15
    // behind it.
    cam->transform()->SetPosition(look + Vector3(0.0f, len * 2.2f + 1.0f, -len * 6.0f - 3.0f));
    cam->transform()->LookAt(look + Vector3(0.0f, len * 0.8f, 0.0f));
    tw.Step(0.5);
    EXPECT_TRUE(pictures.Shoot(std::string(dir) + "/" + shot.name + ".png"));
    // The stage goes, and one frame passes, before the next figures are placed on the same spot.
    GameObject::Destroy(stage);
    tw.StepFrames(1);
  }
  // Render settings are shared by the whole process, so they are put back for the tests that
  // follow.
  RenderSettings::Reset();
}

}  // namespace
