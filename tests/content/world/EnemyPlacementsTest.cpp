/*
 * Builds a world layout from a seed, has the enemies placed in it, and checks the finished list
 * against the rules of the game's design. Each test works on its own fresh layout and placement,
 * made in that order in SetUp, and changes neither. The checks go from single enemies (ground,
 * water, slope, walls) to pairs, to the start area and the way to the cave, and on to groups,
 * throwers, the camp and habitats. Groups refer to enemies by index into the one enemy list, so
 * the order of that list matters. The last test builds everything again to show that the seed
 * alone decides the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "content/models/EnemyModels.h"
#include "content/scenes/EnemyBuilder.h"
#include "content/world/EnemyPlacements.h"

using platform::Vector2;
using platform::Vector3;
using Kind = Constants::EnemyType;
using Placement = EnemyPlacements::Placement;

namespace {

// Distance on the ground plane. Height is left out, so two points at (0, 9, 0) and (3, 0, 4) are 5
// apart however steep the slope between them.
float Flat(const Vector3& a, const Vector3& b) {
  return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

// The default world and two others, so a rule that holds by luck of one seed shows.
class EnemyPlacementsTest : public ::testing::TestWithParam<uint32_t> {
 protected:
  void SetUp() override {
    // The layout has to come first, because the enemies are placed on its terrain and around its
    // sites.
    layout = WorldLayout::Make(GetParam());
    placed = EnemyPlacements::Make(layout);
  }
  std::string Where(const Placement& e) const {
    return std::string(EnemyModels::Name(e.kind)) + " at " + std::to_string(e.position.x) + ", " +
           std::to_string(e.position.z);
  }
  WorldLayout layout;
  EnemyPlacements placed;
};

TEST_P(EnemyPlacementsTest, EveryKindLivesInTheWorldSeveralTimesOver) {
  std::map<Kind, int> kinds;
  for (const Placement& e : placed.enemies) ++kinds[e.kind];
  EXPECT_GE(placed.enemies.size(), 120u);
  EXPECT_LE(placed.enemies.size(), 200u);
  // Indexing the map adds a missing kind with a count of 0, so a kind that was not placed fails
  // here by its name. The check on the next line uses count(), which looks without adding.
  for (Kind k : EnemyModels::Kinds()) EXPECT_GE(kinds[k], 8) << EnemyModels::Name(k);
  EXPECT_EQ(kinds.count(Kind::kEnemyNone), 0u);
}

TEST_P(EnemyPlacementsTest, EnemiesStandOnOpenGroundInsideTheWalls) {
  const Terrain& t = *layout.terrain;
  for (const Placement& e : placed.enemies) {
    SCOPED_TRACE(Where(e));
    const Vector3& p = e.position;
    const float edge = EnemyPlacements::kEdgeClearance;
    ASSERT_GT(p.x, layout.playAreaMin.x + edge);
    ASSERT_LT(p.x, layout.playAreaMax.x - edge);
    ASSERT_GT(p.z, layout.playAreaMin.z + edge);
    ASSERT_LT(p.z, layout.playAreaMax.z - edge);
    ASSERT_GT(Flat(p, layout.caveCentre), EnemyPlacements::kCaveClearance);
    ASSERT_GT(Flat(p, layout.roofRockPosition), EnemyPlacements::kRoofRockClearance);
    // Water distance is negative over water, so below -3 means more than 3 units out from the
    // shore. These kinds sit at the water level, not on the bed, and the continue skips the ground
    // checks that they could not pass.
    if (FiguresOf(e.kind).onWaterOnly) {
      ASSERT_LT(t.WaterDistance(p.x, p.z), -3.0f) << "out on the water";
      ASSERT_FLOAT_EQ(p.y, t.waterLevel());
      continue;
    }
    // On its feet: never below the ground and no more than a slope's rise above it.
    const float ground = t.HeightAt(p.x, p.z);
    ASSERT_GE(p.y, ground - 1e-3f);
    // The allowed rise grows with the enemy's size, since a wide body on a slope is lifted by its
    // uphill side. A reach of 2 allows up to 0.05 + 0.5 * 2 = 1.05 above the ground at its centre.
    ASSERT_LT(p.y - ground, 0.05f + 0.5f * EnemyPlacements::Reach(e.kind, e.size));
    ASSERT_GT(t.WaterDistance(p.x, p.z), 3.0f) << "in or at the edge of the water";
    // The y of a unit normal is 1 on flat ground and falls as the slope gets steeper, so this is a
    // lower bound, and ground exactly at the limit still passes.
    ASSERT_GE(t.NormalAt(p.x, p.z).y, EnemyPlacements::kSteepest);
  }
}

TEST_P(EnemyPlacementsTest, NoTwoEnemiesStandInEachOther) {
  for (size_t i = 0; i < placed.enemies.size(); ++i) {
    // Starting at i + 1 compares each pair once and no enemy with itself. At the upper limit of
    // 200 enemies that is 19,900 pairs.
    for (size_t j = i + 1; j < placed.enemies.size(); ++j) {
      const Placement& a = placed.enemies[i];
      const Placement& b = placed.enemies[j];
      // Reach works as a radius on the ground: reaches of 1.5 and 2 need centres more than 3.5
      // apart.
      ASSERT_GT(Flat(a.position, b.position),
                EnemyPlacements::Reach(a.kind, a.size) + EnemyPlacements::Reach(b.kind, b.size))
          << Where(a) << " and " << Where(b);
    }
  }
}

TEST_P(EnemyPlacementsTest, TheStartIsCalmWithAFirstFightAShortWalkAway) {
  std::set<Kind> near;
  int nearCount = 0;
  for (const Placement& e : placed.enemies) {
    const float d = Flat(e.position, layout.creatureStart);
    ASSERT_GT(d, EnemyPlacements::kCalmRadius) << Where(e);
    // Together with the calm radius this leaves a ring around the start, and what stands in it is
    // the first fight. A group index of -1 means the enemy belongs to no group.
    if (d < EnemyPlacements::kFirstFightRadius) {
      ++nearCount;
      near.insert(e.kind);
      EXPECT_EQ(e.group, -1) << "a group's alarm right by the start: " << Where(e);
      EXPECT_EQ(e.thrown, EnemyPlacements::Thrown::kNone) << Where(e);
    }
  }
  // Prey to hunt and hunters to fight, but not a crowd.
  EXPECT_GE(nearCount, 4);
  EXPECT_LE(nearCount, 8);
  // One kind of each pair is enough: prey on this line, a hunter on the next.
  EXPECT_TRUE(near.count(Kind::kEnemyAnt) || near.count(Kind::kEnemyDragonFly));
  EXPECT_TRUE(near.count(Kind::kEnemySpider) || near.count(Kind::kEnemyPlantMonster));
}

// The colony makes its home in the cave: the creature walks there early, and nobody lies in
// wait along the way but the first fight by the start.
TEST_P(EnemyPlacementsTest, TheWayToTheCaveIsCalm) {
  const Vector2 a(layout.creatureStart.x, layout.creatureStart.z);
  const Vector2 b(layout.caveEntrance.x, layout.caveEntrance.z);
  // Distance from a point to the straight line between start and cave mouth. t is the share of the
  // way at the nearest point, clamped so that points beyond an end measure to that end. With a way
  // from (0, 0) to (10, 0), the point (4, 3) gives t = 0.4 and distance 3, while (13, 4) gives
  // 1.3, clamped to 1, and distance 5. Start and entrance must differ, or the division is by zero.
  auto fromWay = [&](const Vector3& p) {
    const Vector2 q(p.x, p.z);
    const float t = glm::clamp(glm::dot(q - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
    return glm::length(q - (a + (b - a) * t));
  };
  for (const Placement& e : placed.enemies) {
    if (Flat(e.position, layout.creatureStart) < EnemyPlacements::kFirstFightRadius) continue;
    EXPECT_GT(fromWay(e.position), EnemyPlacements::kCaveWayClearance) << Where(e);
    // A thrower has to meet both limits: the clearance for its body, and its own range for what it
    // throws.
    if (e.thrown != EnemyPlacements::Thrown::kNone)
      EXPECT_GT(fromWay(e.position), e.throwRange) << "throws at the way: " << Where(e);
  }
}

TEST_P(EnemyPlacementsTest, GroupsHaveSmallOnesABigOneAndAlarmsAroundThem) {
  ASSERT_GE(placed.groups.size(), 4u);
  int bigGroups = 0;
  // Group index for each enemy, -1 for none, filled in from the groups' member lists. The final
  // loop compares it with the group each enemy names, so the links must agree in both directions.
  std::vector<int> owner(placed.enemies.size(), -1);
  for (size_t g = 0; g < placed.groups.size(); ++g) {
    const EnemyPlacements::Group& group = placed.groups[g];
    SCOPED_TRACE("group " + std::to_string(g));
    ASSERT_GE(group.small.size(), 3u);
    if (group.small.size() > 5) ++bigGroups;
    // Stops the test before a missing big one, with a negative index, is used to read the enemy
    // list.
    ASSERT_GE(group.big, 0);
    const Placement& big = placed.enemies[group.big];
    EXPECT_TRUE(big.big);
    EXPECT_GT(big.size, 1.4f) << "the big one is bigger than its kind";
    EXPECT_FALSE(big.provokedByVolume) << "only its alarm wakes it";
    EXPECT_GT(Flat(group.centre, layout.creatureStart), EnemyPlacements::kFirstFightRadius);

    // The loop sorts the triggers into these two pointers: the big type goes to bigAlarm and any
    // other type to smallAlarm. If a type comes twice, the later one is kept. Both must be set
    // before they are read below.
    const EnemyPlacements::Trigger* smallAlarm = nullptr;
    const EnemyPlacements::Trigger* bigAlarm = nullptr;
    for (const EnemyPlacements::Trigger& t : group.triggers) {
      (t.type == Constants::EnemyTriggerType::kEnemyTriggerBig ? bigAlarm : smallAlarm) = &t;
    }
    ASSERT_TRUE(smallAlarm && bigAlarm);
    // The alarms are measured in full 3D, not with Flat, so a difference in height counts against
    // the radius too.
    EXPECT_LT(glm::length(big.position - bigAlarm->centre), bigAlarm->radius);
    for (int i : group.small) {
      const Placement& e = placed.enemies[i];
      SCOPED_TRACE(Where(e));
      EXPECT_EQ(e.kind, big.kind);
      EXPECT_EQ(e.group, static_cast<int>(g));
      EXPECT_FALSE(e.big);
      EXPECT_FALSE(e.provokedByVolume);
      // Walking up to any of them, the creature is inside the alarm well before it is close.
      EXPECT_LT(glm::length(e.position - smallAlarm->centre) + 5.0f, smallAlarm->radius);
      // Also catches an index listed twice in the same group. The same check on the big one after
      // this loop fails if it is among its own small ones.
      EXPECT_EQ(owner[i], -1) << "in two groups";
      owner[i] = static_cast<int>(g);
    }
    EXPECT_EQ(owner[group.big], -1);
    owner[group.big] = static_cast<int>(g);
  }
  EXPECT_EQ(bigGroups, 1) << "one big group among the small ones";
  // Every enemy that names a group is one of it.
  for (size_t i = 0; i < placed.enemies.size(); ++i)
    EXPECT_EQ(placed.enemies[i].group, owner[i]) << Where(placed.enemies[i]);
}

TEST_P(EnemyPlacementsTest, ThrowersAreFewAndTheirRangesApart) {
  std::vector<const Placement*> throwers;
  for (const Placement& e : placed.enemies)
    if (e.thrown != EnemyPlacements::Thrown::kNone) throwers.push_back(&e);
  ASSERT_GE(throwers.size(), 3u);
  EXPECT_LE(throwers.size(), 10u);
  std::set<EnemyPlacements::Thrown> what;
  for (const Placement* t : throwers) {
    what.insert(t->thrown);
    EXPECT_GT(t->throwRange, 10.0f) << Where(*t);
    EXPECT_EQ(t->group, -1) << Where(*t);
    // The creature is not in range on the first steps.
    EXPECT_GT(Flat(t->position, layout.creatureStart), EnemyPlacements::kCalmRadius + t->throwRange)
        << Where(*t);
  }
  // Enemies that throw nothing were left out above, so three different values are three real kinds
  // of missile.
  EXPECT_EQ(what.size(), 3u) << "stings, spit and spears";
}

TEST_P(EnemyPlacementsTest, ClanWarriorsKeepToTheirCamp) {
  int warriors = 0;
  for (const Placement& e : placed.enemies) {
    if (e.kind != Kind::kEnemyClan) continue;
    ++warriors;
    EXPECT_LT(Flat(e.position, placed.campCentre), 25.0f) << Where(e);
    EXPECT_GT(e.clanColor.a, 0.0f) << "wears its clan's colour";
  }
  EXPECT_GE(warriors, 6);
  // With the warriors held within 25 of the camp, this also keeps each of them more than 95 from
  // the start.
  EXPECT_GT(Flat(placed.campCentre, layout.creatureStart), 120.0f);
}

// Each kind has its own country: the map's measures of where they stand differ the way their
// habitats do.
TEST_P(EnemyPlacementsTest, KindsLiveInTheirOwnCountry) {
  const Terrain& t = *layout.terrain;
  // Middle value of a measure over one kind, so a few strays don't decide the result. Grouped
  // enemies are left out, as a cluster in one spot would pull the median there. For an even count
  // it takes the upper of the two middle values, such as the third of four, and for a kind with no
  // such enemies it gives 0.
  auto median = [&](Kind kind, auto measure) {
    std::vector<float> v;
    for (const Placement& e : placed.enemies)
      if (e.kind == kind && e.group < 0) v.push_back(measure(e.position));
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0f : v[v.size() / 2];
  };
  auto water = [&](const Vector3& p) { return t.WaterDistance(p.x, p.z); };
  auto fromStart = [&](const Vector3& p) { return Flat(p, layout.creatureStart); };
  // Height above the water level, not above the ground, so it tells hill dwellers from those in
  // the lowlands.
  auto height = [&](const Vector3& p) { return p.y - t.waterLevel(); };
  EXPECT_LT(median(Kind::kEnemyDragonFly, water), median(Kind::kEnemyScorpion, water));
  EXPECT_LT(median(Kind::kEnemyDragonFly, water), median(Kind::kEnemySpider, water));
  EXPECT_LT(median(Kind::kEnemyPlantMonster, fromStart), median(Kind::kEnemySpider, fromStart));
  EXPECT_GT(median(Kind::kEnemyMoonpixy, fromStart), 240.0f) << "the rivals live far out";
  EXPECT_GT(median(Kind::kEnemySpider, height), median(Kind::kEnemyDragonFly, height));
}

TEST_P(EnemyPlacementsTest, TheSameSeedPlacesTheSameEnemies) {
  // The layout is made anew as well, so chance anywhere on the way from seed to enemy would show.
  const EnemyPlacements again = EnemyPlacements::Make(WorldLayout::Make(GetParam()));
  ASSERT_EQ(again.enemies.size(), placed.enemies.size());
  for (size_t i = 0; i < placed.enemies.size(); ++i) {
    ASSERT_EQ(again.enemies[i].kind, placed.enemies[i].kind);
    // Compared index by index and without a tolerance: the order must repeat, and so must each
    // float exactly.
    ASSERT_EQ(again.enemies[i].position, placed.enemies[i].position);
    ASSERT_EQ(again.enemies[i].yaw, placed.enemies[i].yaw);
  }
}

// Runs each test above once for each of these seeds. Without it they would have no seed to run
// with.
INSTANTIATE_TEST_SUITE_P(Seeds, EnemyPlacementsTest,
                         ::testing::Values(Terrain::kDefaultSeed, 1u, 99u));

}  // namespace
