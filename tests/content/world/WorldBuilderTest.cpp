/*
 * Builds the whole world scene from a layout and checks it the way the game meets it: by tag and
 * layer, by ray casts, and by dropping a body on the water. The layout is made once and shared,
 * while each fixture test builds its own scene in a test world and runs one frame before looking.
 * Expected positions come from the layout, so the tests show that the built colliders agree with
 * the plan. Render settings are global and are reset after each fixture test. A last test builds
 * from an empty layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "content/world/WorldBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/WaterRenderer.h"
#include "player/CaveArea.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// Made on first use and const, so the tests can share it without one changing what the next one
// sees.
const WorldLayout& Layout() {
  static const WorldLayout layout = WorldLayout::Make();
  return layout;
}

class BuiltWorldTest : public ::testing::Test {
 protected:
  BuiltWorldTest() {
    built = BuildWorld(Layout());
    tw.StepFrames(1);
  }
  // The sun and the fog are global settings that outlive the scene, so without the reset they
  // would carry over into the next test.
  ~BuiltWorldTest() override { RenderSettings::Reset(); }

  static int LayerOf(const char* name) { return Layers::NameToLayer(name); }

  // Declared before built, so the world exists when BuildWorld runs and is destroyed after the
  // handles into it.
  testing_support::TestWorld tw;
  BuiltWorld built;
};

TEST_F(BuiltWorldTest, TheSceneHasTheTaggedObjectsTheGameLooksFor) {
  for (const char* layer : {"Terrain", "Water", "Player", "Enemy", "EnemyDead", "Props"})
    EXPECT_GE(LayerOf(layer), 0) << layer;

  GameObject* terrain = GameObject::FindWithTag("Terrain");
  ASSERT_TRUE(terrain);
  // The tag and the builder's own handle must lead to the same object, as the game finds it by one
  // and the builder's caller by the other.
  EXPECT_EQ(terrain, built.terrain.Get());
  EXPECT_EQ(terrain->layer(), LayerOf("Terrain"));
  ASSERT_TRUE(terrain->GetComponent<HeightFieldCollider>());
  EXPECT_TRUE(terrain->GetComponent<HeightFieldCollider>()->hasData());
  ASSERT_TRUE(terrain->GetComponent<TerrainRenderer>());
  EXPECT_EQ(terrain->GetComponent<TerrainRenderer>()->resolution(), Terrain::kResolution);

  int tiles = 0;
  for (GameObject* w : GameObject::FindGameObjectsWithTag("Water")) {
    EXPECT_EQ(w->layer(), LayerOf("Water"));
    auto* box = w->GetComponent<BoxCollider>();
    // Objects tagged as water may have no box. Those are checked for their layer alone, and only
    // the ones with a box count as tiles.
    if (!box) continue;
    ++tiles;
    EXPECT_FALSE(box->isTrigger()) << "water must carry the creature";
    EXPECT_TRUE(w->GetComponent<WaterRenderer>());
  }
  EXPECT_GT(tiles, 4);
  EXPECT_GT(built.lake->transform()->childCount(), 0);
  EXPECT_GT(built.river->transform()->childCount(), 0);

  GameObject* roof = GameObject::FindWithTag("Roof");
  ASSERT_TRUE(roof);
  ASSERT_TRUE(roof->GetComponent<Collider>());
  EXPECT_FALSE(roof->GetComponent<Collider>()->isTrigger());

  GameObject* cave = GameObject::FindWithTag("CaveArea");
  ASSERT_TRUE(cave);
  ASSERT_TRUE(cave->GetComponent<Collider>());
  // Unlike the roof, the curtain is a trigger: the creature passes through it and is noticed, not
  // stopped.
  EXPECT_TRUE(cave->GetComponent<Collider>()->isTrigger());
  EXPECT_EQ(cave->layer(), Layers::kIgnoreRaycast);
  ASSERT_FALSE(built.caveFog.empty());
  for (auto& fog : built.caveFog) EXPECT_FALSE(fog->activeSelf()) << "the cave's fog starts off";

  auto walls = GameObject::FindGameObjectsWithTag("BoundaryCollider");
  EXPECT_EQ(walls.size(), 4u);
  for (GameObject* w : walls) {
    EXPECT_TRUE(w->GetComponent<BoxCollider>());
    EXPECT_FALSE(w->GetComponent<Renderer>()) << "the world's edge is invisible";
  }

  ASSERT_TRUE(built.sun);
  EXPECT_EQ(RenderSettings::CurrentSun().shadows, LightShadows::kSoft);
  EXPECT_TRUE(RenderSettings::fog);
}

// The creature tells the hollow from the meadow by the side of the curtain it comes out on.
TEST_F(BuiltWorldTest, TheCaveCurtainKnowsTheHollowFromTheMeadow) {
  auto* curtain = built.caveArea->GetComponent<CaveArea>();
  ASSERT_TRUE(curtain);
  // The curtain must hold as many fog effects as the builder made, or some of the cave's fog would
  // be out of its control.
  EXPECT_EQ(curtain->innerFogEffects.size(), built.caveFog.size());
  EXPECT_TRUE(curtain->IsInside(Layout().caveCentre));
  // The entrance point already counts as outside, so the dividing line runs between it and the
  // cave's centre.
  EXPECT_FALSE(curtain->IsInside(Layout().caveEntrance));
  EXPECT_FALSE(curtain->IsInside(Layout().creatureStart));
}

TEST_F(BuiltWorldTest, TheCreaturesStartStandsOnTheTerrainLayer) {
  const Vector3 start = Layout().creatureStart;
  RaycastHit hit;
  // Starts 60 above the start and reaches 140 below it. The mask lets only the terrain answer, so
  // the hit shows that the layout's start height matches the collider to within 0.05.
  ASSERT_TRUE(Physics::Raycast(start + Vector3(0, 60, 0), Vector3(0, -1, 0), &hit, 200.0f,
                               Layers::GetMask({"Terrain"})));
  EXPECT_EQ(hit.gameObject(), built.terrain.Get());
  EXPECT_TRUE(hit.gameObject()->CompareTag("Terrain"));
  EXPECT_NEAR(hit.point.y, start.y, 0.05f);
  EXPECT_GT(hit.normal.y, 0.98f);
  // Nothing else stands on the start: the first thing below, on every layer, is the ground.
  ASSERT_TRUE(Physics::Raycast(start + Vector3(0, 60, 0), Vector3(0, -1, 0), &hit, 200.0f));
  EXPECT_EQ(hit.gameObject(), built.terrain.Get());
}

TEST_F(BuiltWorldTest, TheLakeCarriesWhatLandsOnIt) {
  const Vector3 lake = Layout().lakeCentre;
  RaycastHit hit;
  // Two casts from the same point with different masks: the water mask finds the surface, and the
  // terrain mask below goes through it to the bed.
  ASSERT_TRUE(Physics::Raycast(lake + Vector3(0, 30, 0), Vector3(0, -1, 0), &hit, 100.0f,
                               Layers::GetMask({"Water"})));
  EXPECT_TRUE(hit.gameObject()->CompareTag("Water"));
  EXPECT_NEAR(hit.point.y, Layout().waterLevel, 0.3f);
  ASSERT_TRUE(Physics::Raycast(lake + Vector3(0, 30, 0), Vector3(0, -1, 0), &hit, 100.0f,
                               Layers::GetMask({"Terrain"})));
  EXPECT_LT(hit.point.y, Layout().waterLevel - 3.0f) << "the lake has a bed below its surface";

  // A ball dropped on the lake floats at the surface instead of sinking to the bed.
  GameObject* ball = GameObject::Create("ball");
  ball->transform()->SetPosition(lake + Vector3(0, 3, 0));
  ball->AddComponent<SphereCollider>(0.4f);
  ball->AddComponent<Rigidbody>();
  tw.Step(2.5);
  // A ball of radius 0.4 at rest on the surface has its centre 0.4 above the water level. The bed
  // is more than 3 below, so a ball that sank would end far outside the tolerance of 0.3.
  EXPECT_NEAR(ball->transform()->position().y, Layout().waterLevel + 0.4f, 0.3f);
}

TEST_F(BuiltWorldTest, HighFlightUnderTheRoofedRockMeetsTheSlab) {
  // Starts 2 above the ground point, and with no mask on the cast, anything else in the way below
  // the slab would be hit first and fail the tag check.
  const Vector3 under = Layout().roofRockPosition + Vector3(0, 2, 0);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(under, Vector3(0, 1, 0), &hit, 100.0f));
  EXPECT_TRUE(hit.gameObject()->CompareTag("Roof")) << hit.gameObject()->name();
  // Measured from the rock's position, not from the start of the ray, so the 2 units added above
  // don't count towards the height.
  const float above = hit.point.y - Layout().roofRockPosition.y;
  EXPECT_GE(above, 20.0f);
  EXPECT_LE(above, 30.0f);
  EXPECT_NEAR(hit.point.y, Layout().roofUndersideHeight, 0.5f);
}

TEST_F(BuiltWorldTest, TheCaveIsAHollowUnderRockThatTheCreatureCanWalkInto) {
  const Vector3 inside = Layout().caveCentre + Vector3(0, 2, 0);
  const int rocks = Layers::GetMask({"Props"});
  // The sphere reaches from 0.5 to 3.5 above the cave's centre point, so it tests the room for a
  // body without touching the floor level.
  EXPECT_TRUE(Physics::OverlapSphere(inside, 1.5f, rocks).empty()) << "the hollow is blocked";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(inside, Vector3(0, 1, 0), &hit, 30.0f, rocks))
      << "no roof over the cave";
  // Puts the roof less than 10 above the cave's centre point, since the ray starts 2 above it.
  EXPECT_LT(hit.point.y - inside.y, 8.0f);
  // Across the whole mouth, at the creature's height, the way in is free of rock, and the
  // trigger curtain is what the creature passes through on it (both ways: it is the only way).
  const Vector3 side = math::Euler(0.0f, Layout().caveYaw, 0.0f) * math::kRight;
  for (float offset : {-2.0f, 0.0f, 2.0f}) {
    SCOPED_TRACE(offset);
    const Vector3 from = Layout().caveEntrance + side * offset + Vector3(0, 0.6f, 0);
    // A direction with length, not a point. The sideways offset is in both the target and from, so
    // it cancels out, and the heights do too. The three rays are therefore level, parallel and
    // equally long, at -2, 0 and 2 across the mouth.
    const Vector3 to = Vector3(inside.x, from.y, inside.z) + side * offset - from;
    // Only the rock layer is asked here, so the curtain can't be taken for an obstacle.
    EXPECT_FALSE(Physics::Raycast(from, math::Normalized(to), glm::length(to), rocks));
    // The trigger keeps out of ray casts that use the default layers.
    ASSERT_TRUE(
        Physics::Raycast(from, math::Normalized(to), &hit, glm::length(to), Layers::kAllLayers));
    EXPECT_TRUE(hit.gameObject()->CompareTag("CaveArea"));
    // Goes back by the same length in the opposite direction, but from the height of inside, 2
    // above the cave's centre point. The curtain has to be hit from this side as well.
    EXPECT_TRUE(Physics::Raycast(inside + side * offset, -math::Normalized(to), &hit,
                                 glm::length(to), Layers::kAllLayers));
    EXPECT_TRUE(hit.gameObject()->CompareTag("CaveArea")) << "not crossed on the way out";
  }
}

TEST_F(BuiltWorldTest, WallsCloseTheWorldInEveryDirection) {
  const Vector3 from = Layout().creatureStart + Vector3(0, 60, 0);
  for (const Vector3& dir :
       {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
    RaycastHit hit;
    // The mask leaves out the terrain, so the mountains can't stop the ray before the wall.
    // Starting 60 above the start also demands walls at least that tall.
    ASSERT_TRUE(Physics::Raycast(from, dir, &hit, 1000.0f, Layers::GetMask({"Default"})));
    EXPECT_TRUE(hit.gameObject()->CompareTag("BoundaryCollider"));
    EXPECT_TRUE(Layout().terrain->Contains(hit.point.x, hit.point.z))
        << "the walls stand on the terrain";
  }
}

TEST_F(BuiltWorldTest, TheRendererCountIsWhatTheSceneHolds) {
  // Counts the components under the root afresh, to hold against the totals the builder reports.
  auto renderers = built.root->GetComponentsInChildren<Renderer>(true);
  EXPECT_EQ(static_cast<int>(renderers.size()), built.rendererCount);
  EXPECT_EQ(static_cast<int>(built.root->GetComponentsInChildren<Collider>(true).size()),
            built.colliderCount);
  std::printf("The world makes %d renderers and %d colliders.\n", built.rendererCount,
              built.colliderCount);
  // Puts both counts into the test report, so they can be followed over time.
  RecordProperty("renderers", built.rendererCount);
  RecordProperty("colliders", built.colliderCount);
}

TEST(BuildWorldEdge, ALayoutWithoutTerrainBuildsNothing) {
  testing_support::TestWorld tw;
  BuiltWorld built = BuildWorld(WorldLayout{});
  EXPECT_FALSE(built.root);
  EXPECT_EQ(built.rendererCount, 0);
  // Searches the scene as well, because an object that was made but not handed back would not show
  // in built.
  EXPECT_EQ(GameObject::FindWithTag("Terrain"), nullptr);
}

}  // namespace
