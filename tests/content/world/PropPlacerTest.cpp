/*
 * Scatters props over a seeded world and checks where each one landed, that the common kinds are
 * plentiful, and that the same seed gives the same list. The fixture makes the layout first and
 * then places the props on it, afresh for each test. A separate test covers a layout that has no
 * terrain.
 */
#include <gtest/gtest.h>

#include <map>

#include "content/world/PropPlacer.h"

using platform::Vector2;
using platform::Vector3;
using Kind = Props::Kind;

namespace {

// Ground distance with height left out, so clearances are circles on the map.
float Flat(const Vector3& a, const Vector3& b) {
  return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

class PropScatter : public ::testing::TestWithParam<uint32_t> {
 protected:
  void SetUp() override {
    layout = WorldLayout::Make(GetParam());
    props = PropPlacer::Place(layout);
  }
  WorldLayout layout;
  std::vector<PropPlacer::Placement> props;
};

TEST_P(PropScatter, PropsKeepOutOfTheWaterTheMeadowAndTheSites) {
  const Terrain& t = *layout.terrain;
  std::map<Kind, int> kinds;
  for (const PropPlacer::Placement& p : props) {
    SCOPED_TRACE(testing::Message()
                 << Props::Name(p.kind) << " at " << p.position.x << ", " << p.position.z);
    ++kinds[p.kind];
    ASSERT_NEAR(p.position.y, t.HeightAt(p.position.x, p.position.z), 1e-3f) << "not on the ground";
    ASSERT_GT(t.WaterDistance(p.position.x, p.position.z), 1.0f);
    ASSERT_GT(p.position.x, layout.playAreaMin.x);
    ASSERT_LT(p.position.x, layout.playAreaMax.x);
    ASSERT_GT(p.position.z, layout.playAreaMin.z);
    ASSERT_LT(p.position.z, layout.playAreaMax.z);
    ASSERT_GT(Flat(p.position, layout.creatureStart), PropPlacer::kStartClearance);
    // Kinds that are not solid are done here, as they may stand closer to the water and the sites.
    // Solid ones must keep the wider clearances below as well.
    if (!Props::IsSolid(p.kind)) continue;
    ASSERT_GT(t.WaterDistance(p.position.x, p.position.z), PropPlacer::kWaterClearance);
    ASSERT_GT(Flat(p.position, layout.creatureStart), PropPlacer::kMeadowClearance);
    ASSERT_GT(Flat(p.position, layout.caveCentre), PropPlacer::kCaveClearance);
    ASSERT_GT(Flat(p.position, layout.roofRockPosition), PropPlacer::kRoofRockClearance);
  }
  // A world, not a test pattern: forests, rocks, bushes and a flowered meadow.
  for (Kind k :
       {Kind::kPine, Kind::kBroadleaf, Kind::kRock, Kind::kBush, Kind::kGrass, Kind::kFlower})
    EXPECT_GT(kinds[k], 20) << Props::Name(k);
}

TEST_P(PropScatter, TheSameSeedScattersTheSameProps) {
  std::vector<PropPlacer::Placement> again = PropPlacer::Place(WorldLayout::Make(GetParam()));
  ASSERT_EQ(again.size(), props.size());
  // The lists are compared in order and exactly, so even the same props in another order would
  // fail.
  for (size_t i = 0; i < props.size(); ++i) {
    ASSERT_EQ(again[i].kind, props[i].kind);
    ASSERT_EQ(again[i].position, props[i].position);
    ASSERT_EQ(again[i].scale, props[i].scale);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PropScatter, ::testing::Values(Terrain::kDefaultSeed, 1u));

TEST(PropScatterEdge, NoTerrainGivesNoProps) {
  // A default layout holds no terrain to stand props on, and the answer to that is an empty list.
  EXPECT_TRUE(PropPlacer::Place(WorldLayout{}).empty());
}

}  // namespace
