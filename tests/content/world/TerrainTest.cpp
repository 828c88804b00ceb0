/*
 * Checks the generated ground itself: repeatable from its seed, finite and large enough, with
 * water just in the lake and river, a flat dry start and a mountain edge. Most tests share cached
 * terrains through TerrainFor and only read them, while the shape tests run over several seeds.
 * The noise and random streams are tested on their own. The last test puts the same heights into a
 * physics collider and compares the two at random points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "content/world/Terrain.h"
#include "content/world/WorldNoise.h"
#include "content/world/WorldRandom.h"
#include "platform/core/GameObject.h"
#include "platform/physics/HeightFieldCollider.h"
#include "support/TestWorld.h"

using platform::Vector2;
using platform::Vector3;

namespace {

// Generating a terrain takes a moment, so each seed is made once for the whole suite.
const Terrain& TerrainFor(uint32_t seed) {
  // Looking up a new seed adds an empty pointer, which is how the first request is told from later
  // ones. The map lives until the program ends, so the returned references stay valid.
  static std::map<uint32_t, std::unique_ptr<Terrain>> made;
  auto& slot = made[seed];
  if (!slot) slot = std::make_unique<Terrain>(seed);
  return *slot;
}

TEST(TerrainGeneration, TheSameSeedGivesTheSameGroundAndAnotherSeedOtherHills) {
  const Terrain& first = TerrainFor(Terrain::kDefaultSeed);
  // Made directly, because TerrainFor would hand back the same object and the comparison would
  // prove nothing.
  Terrain again(Terrain::kDefaultSeed);
  ASSERT_EQ(first.heights().size(), again.heights().size());
  EXPECT_TRUE(first.heights() == again.heights());
  EXPECT_TRUE(first.riverPath() == again.riverPath());

  const Terrain& other = TerrainFor(99);
  // Counts the grid points whose heights differ by more than half a unit, each true comparison
  // adding 1. More than a quarter of the grid must differ.
  int differing = 0;
  for (size_t i = 0; i < first.heights().size(); ++i)
    differing += std::fabs(first.heights()[i] - other.heights()[i]) > 0.5f;
  EXPECT_GT(differing, static_cast<int>(first.heights().size() / 4));
}

TEST(TerrainGeneration, TheWorldNoiseIsItsOwnSeededStream) {
  WorldNoise a(5), b(5), c(6);
  WorldRandom ra(5), rb(5);
  for (int i = 0; i < 50; ++i) {
    float x = i * 1.37f, z = i * -0.71f;
    EXPECT_EQ(a.Fractal(x, z, 4), b.Fractal(x, z, 4));
    EXPECT_LE(std::fabs(a.Value(x, z)), 1.0f);
    // Kept in a variable because each call moves the stream on. Drawing again for the range checks
    // would put ra out of step with rb.
    float r = ra.Value();
    EXPECT_EQ(r, rb.Value());
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 1.0f);
  }
  EXPECT_NE(a.Value(0.5f, 0.5f), c.Value(0.5f, 0.5f));
}

TEST(TerrainGeneration, CoversAtLeastEightHundredUnitsWithFiniteHeights) {
  const Terrain& t = TerrainFor(Terrain::kDefaultSeed);
  EXPECT_GE(t.size(), 800.0f);
  // The cast comes before the multiplication, so the product is worked out in size_t.
  EXPECT_EQ(t.heights().size(), static_cast<size_t>(t.resolution()) * t.resolution());
  for (float h : t.heights()) ASSERT_TRUE(std::isfinite(h));
  // The far edge still counts as part of the terrain, while one unit outside the near edge does
  // not.
  EXPECT_TRUE(t.Contains(t.origin().x + t.size(), t.origin().z));
  EXPECT_FALSE(t.Contains(t.origin().x - 1.0f, 0.0f));
}

// The shape must hold for any seed, not only the one the game ships with.
class TerrainShape : public ::testing::TestWithParam<uint32_t> {};

TEST_P(TerrainShape, TheLakeAndTheRiverLieUnderWaterAndNothingElseDoes) {
  const Terrain& t = TerrainFor(GetParam());
  // Map points are Vector2, so their y is the world's z.
  const Vector2 lake = t.lakeCentre();
  EXPECT_LT(t.HeightAt(lake.x, lake.y), t.waterLevel() - 3.0f);
  const auto& river = t.riverPath();
  ASSERT_GT(river.size(), 20u);
  // Skips the first twentieth of the path and then tests every fifth point. A path of 200 points
  // is tested at 10, 15, 20 and so on.
  for (size_t i = river.size() / 20; i < river.size(); i += 5) {
    SCOPED_TRACE(i);
    EXPECT_LT(t.HeightAt(river[i].x, river[i].y), t.waterLevel() - 1.0f);
  }
  // No stray ponds: every grid point under the water level belongs to the lake or the river,
  // where the world lays its water.
  const Vector3 o = t.origin();
  int under = 0;
  for (int gz = 0; gz < t.resolution(); gz += 2) {
    for (int gx = 0; gx < t.resolution(); gx += 2) {
      float x = o.x + gx * t.cellSize(), z = o.z + gz * t.cellSize();
      // Heights are stored row by row along z: with a resolution of 100, the point gx = 3, gz = 2
      // is at index 203.
      if (t.heights()[gz * t.resolution() + gx] >= t.waterLevel()) continue;
      ++under;
      // The limit is 1 rather than 0, so low ground within a unit of the shore is accepted.
      ASSERT_LT(t.WaterDistance(x, z), 1.0f) << "ground under water at " << x << ", " << z;
    }
  }
  // Makes sure the loop found real water, as a terrain with none would pass the check above
  // without testing anything.
  EXPECT_GT(under, 200);
}

TEST_P(TerrainShape, TheStartIsDryAndFlatAndTheEdgeRisesIntoMountains) {
  const Terrain& t = TerrainFor(GetParam());
  const Vector2 start = t.meadowCentre();
  EXPECT_GT(t.HeightAt(start.x, start.y), t.waterLevel() + 3.0f);
  EXPECT_GT(t.WaterDistance(start.x, start.y), 40.0f);
  for (float dx = -15.0f; dx <= 15.0f; dx += 5.0f) {
    for (float dz = -15.0f; dz <= 15.0f; dz += 5.0f) {
      // Samples a 7 by 7 grid, 30 units wide, around the start. A normal's y above 0.98 means a
      // slope of less than about 11.5 degrees.
      EXPECT_GT(t.NormalAt(start.x + dx, start.y + dz).y, 0.98f) << dx << ", " << dz;
    }
  }
  float ridge = 0.0f;
  const float north = t.origin().z + t.size() - 40.0f;
  for (float x = -300.0f; x <= 300.0f; x += 10.0f) ridge = std::max(ridge, t.HeightAt(x, north));
  EXPECT_GT(ridge, 50.0f);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TerrainShape,
                         ::testing::Values(Terrain::kDefaultSeed, 1u, 99u, 123456u));

// What stands on HeightAt must stand on the ground the physics sees.
TEST(TerrainGeneration, HeightsAgreeWithTheHeightFieldCollider) {
  testing_support::TestWorld tw;
  const Terrain& t = TerrainFor(Terrain::kDefaultSeed);
  auto* go = platform::GameObject::Create("Terrain");
  // Puts the collider where the terrain has its origin, so both can be asked about the same world
  // x and z.
  go->transform()->SetPosition(t.origin());
  auto* field = go->AddComponent<platform::HeightFieldCollider>(t.resolution(), t.heights(),
                                                                Vector2(t.size(), t.size()));
  tw.StepFrames(1);
  // The fixed seed gives the same 300 points on each run, so a failure can be repeated.
  WorldRandom rng(3);
  for (int i = 0; i < 300; ++i) {
    float x = rng.Range(-399.0f, 399.0f), z = rng.Range(-399.0f, 399.0f);
    ASSERT_NEAR(field->SampleHeight(Vector3(x, 0.0f, z)), t.HeightAt(x, z), 1e-3f)
        << x << ", " << z;
  }
  Vector3 n = t.NormalAt(0.0f, 0.0f);
  EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
}

}  // namespace
