// A picture of the quest's objects side by side on the meadow, for looking at, not for
// comparing: set MOONPIXY_QUEST_SHOTS to a folder and run under a display (xvfb-run works).
// Without it the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/scenes/PopulationBuilder.h"
#include "content/scenes/QuestObjectsBuilder.h"
#include "content/world/WorldBuilder.h"
#include "content/world/WorldLayout.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "support/ShotWindow.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

TEST(QuestObjectsScreenshot, FoodBookWiseOneTaskAndFireInARow) {
  const char* dir = std::getenv("MOONPIXY_QUEST_SHOTS");
  if (!dir) GTEST_SKIP() << "set MOONPIXY_QUEST_SHOTS to a folder to take the picture";
  testing_support::TestWorld tw;
  testing_support::ShotWindow pictures;
  if (!pictures.Open()) GTEST_SKIP() << "no display: " << pictures.window.error();
  ASSERT_TRUE(pictures.renderer.Init(pictures.window)) << pictures.renderer.error();

  const WorldLayout layout = WorldLayout::Make();
  BuildWorld(layout);
  const Vector3 s = layout.creatureStart;
  const Terrain& t = *layout.terrain;
  auto at = [&](float x) { return t.GroundPoint(s.x + x, s.z + 8.0f); };
  QuestPlacements q;
  q.food = {at(-6.0f), at(-5.2f)};
  q.books = {{Constants::BookType::kBookNature, at(-2.5f)}};
  q.wiseOnes = {at(0.5f)};
  q.taskStones = {{1, 1, 3, at(3.5f), 180.0f}};
  q.fires = {at(6.5f)};
  q.trunks = {{at(1.0f) + Vector3(0, 0, 4.0f), 10.0f, 5.0f}};
  BuildQuestObjects(q);

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->fieldOfView = 55.0f;
  cam->transform()->SetPosition(s + Vector3(0.0f, 3.0f, -2.0f));
  cam->transform()->LookAt(s + Vector3(0.0f, 1.0f, 8.0f));
  tw.Step(1.0);
  EXPECT_TRUE(pictures.Shoot(std::string(dir) + "/quest_objects.png"));
  RenderSettings::Reset();
}

}  // namespace
