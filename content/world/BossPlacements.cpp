/*
 * Chooses where the big fights stand by filtering a regular grid over the play area, then picking
 * spots greedily so that they lie far apart. The picks are dealt out in the order they were made:
 * first the bosses of the chain, then the clans, then the super bosses. One running position in
 * the list of picks is shared by all three groups, so no spot is used twice, and a map with too
 * few spots runs short from the end. Nothing here is random, so the order of the scan and of the
 * picks decides the result.
 */
#include "content/world/BossPlacements.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/world/EnemyPlacements.h"
#include "content/world/SolidProps.h"

using platform::Vector2;
using platform::Vector3;
using BossType = Constants::EnemyBossType;
using Kind = Constants::EnemyType;

namespace {

constexpr float kGridStep = 16.0f;
// No tree, rock or bush stands this close to a spot's middle: the fight has room.
constexpr float kOpenRadius = 14.0f;
constexpr float kRoofRockClearance = 45.0f;
// Wider than kFlatRadius (9), so the shore stays outside the ground tested for slope.
constexpr float kWaterClearance = 12.0f;

// Drops the height: from here on the y of a Vector2 is the world's z.
Vector2 Flat(const Vector3& v) { return {v.x, v.z}; }

// The highest ground under most of a footprint of `reach`, so no edge of it sinks into the
// slope (as the world's other creatures stand).
Vector3 Stand(const Terrain& t, const Vector2& at, float footprint) {
  // Samples the middle and eight points at 70% of the footprint, 45 degrees apart, and keeps the
  // highest.
  const float reach = footprint * 0.7f;
  float y = t.HeightAt(at.x, at.y);
  for (int i = 0; i < 8; ++i) {
    const float a = i * 3.14159265f * 0.25f;
    y = std::max(y, t.HeightAt(at.x + reach * std::cos(a), at.y + reach * std::sin(a)));
  }
  return {at.x, y, at.y};
}

// Tests 17 points: the middle, then eight each on rings of 4.5 and 9. One bad point rejects the
// spot.
bool GentleAndDry(const Terrain& t, const Vector2& at) {
  if (t.WaterDistance(at.x, at.y) < kWaterClearance) return false;
  for (int ring = 0; ring <= 2; ++ring) {
    const float r = BossPlacements::kFlatRadius * ring * 0.5f;
    for (int i = 0; i < (ring == 0 ? 1 : 8); ++i) {
      const float a = i * 3.14159265f * 0.25f;
      const float x = at.x + r * std::cos(a), z = at.y + r * std::sin(a);
      // Points off the terrain are turned away before their water or slope is asked for.
      if (!t.Contains(x, z) || t.IsUnderWater(x, z)) return false;
      // An up component of 0.9 is a slope of about 26 degrees.
      if (t.NormalAt(x, z).y < BossPlacements::kSteepest) return false;
    }
  }
  return true;
}

// The six kinds whose bosses and super bosses count, in the chain's order.
const BossType kChainBosses[] = {BossType::kBossSpider,      BossType::kBossPlantMonster,
                                 BossType::kBossDragonFly,   BossType::kBossRhinoBeetle,
                                 BossType::kBossScorpion,    BossType::kBossAnt};

}  // namespace

// Also maps the bee and the moonpixy, which the chain doesn't hold; a type not listed gives
// kEnemyNone.
Kind BossPlacements::KindOf(BossType type) {
  switch (type) {
    case BossType::kBossSpider:
      return Kind::kEnemySpider;
    case BossType::kBossPlantMonster:
      return Kind::kEnemyPlantMonster;
    case BossType::kBossBee:
      return Kind::kEnemyBee;
    case BossType::kBossDragonFly:
      return Kind::kEnemyDragonFly;
    case BossType::kBossRhinoBeetle:
      return Kind::kEnemyRhinoBeetle;
    case BossType::kBossScorpion:
      return Kind::kEnemyScorpion;
    case BossType::kBossAnt:
      return Kind::kEnemyAnt;
    case BossType::kEnemyMoonpixy:
      return Kind::kEnemyMoonpixy;
    default:
      return Kind::kEnemyNone;
  }
}

// Without terrain all three lists come back empty, and on a cramped map they may be short, so
// callers can't count on six, four and six.
BossPlacements BossPlacements::Make(const WorldLayout& layout) {
  BossPlacements out;
  if (!layout.terrain) return out;
  const Terrain& t = *layout.terrain;

  const SolidProps solids(layout);

  const Vector2 start = Flat(layout.creatureStart);
  const Vector2 caveMouth = Flat(layout.caveEntrance), caveHollow = Flat(layout.caveCentre);
  const Vector2 roof = Flat(layout.roofRockPosition);
  std::vector<Vector2> candidates;
  const float lo = kEdgeClearance;
  for (float x = layout.playAreaMin.x + lo; x <= layout.playAreaMax.x - lo; x += kGridStep) {
    for (float z = layout.playAreaMin.z + lo; z <= layout.playAreaMax.z - lo; z += kGridStep) {
      const Vector2 at{x, z};
      if (glm::length(at - start) < kStartClearance) continue;
      if (glm::length(at - caveMouth) < kCaveClearance) continue;
      if (glm::length(at - caveHollow) < kCaveClearance) continue;
      if (glm::length(at - roof) < kRoofRockClearance) continue;
      if (!GentleAndDry(t, at)) continue;
      if (solids.NoneWithin(at, kOpenRadius)) candidates.push_back(at);
    }
  }

  // Each next spot is the open one farthest from the start, the cave and every spot taken, so
  // the sixteen spread over the whole map.
  std::vector<Vector2> taken;
  const size_t wanted = 16;
  while (taken.size() < wanted) {
    // Below any real distance, so the first candidate is always taken as the best so far.
    float best = -1.0f;
    const Vector2* pick = nullptr;
    for (const Vector2& c : candidates) {
      float nearest = std::min(glm::length(c - start), glm::length(c - caveMouth));
      // A spot already taken is at distance 0 from itself, so it needn't be removed from the
      // candidates.
      for (const Vector2& s : taken) nearest = std::min(nearest, glm::length(c - s));
      // On a tie the earlier candidate in the scan stays, the one with the lower x, then the lower
      // z.
      if (nearest > best) {
        best = nearest;
        pick = &c;
      }
    }
    // Each pick can only shrink the remaining distances, so once the best falls under the spacing
    // no later one could pass.
    if (!pick || best < kSpotSpacing) break;
    taken.push_back(*pick);
  }

  auto makeSpot = [&](const Vector2& at, int escorts, float leaderReach, float escortReach) {
    Spot spot;
    spot.centre = Stand(t, at, leaderReach);
    // The leader faces the way the creature comes from: the start.
    const Vector2 toStart = start - at;
    // Yaw 0 faces +z, hence x before z in atan2, and sine for x and cosine for z below.
    spot.yaw = std::atan2(toStart.x, toStart.y) * 180.0f / 3.14159265f;
    for (int i = 0; i < escorts; ++i) {
      // The half step keeps escorts out of the leader's line to the start: three stand at 60, 180
      // and 300 degrees from its facing, two at 90 and 270.
      const float a = (spot.yaw + 180.0f / escorts + i * 360.0f / escorts) * 3.14159265f / 180.0f;
      const Vector2 e = at + Vector2(std::sin(a), std::cos(a)) * kEscortRing;
      spot.escorts.push_back(Stand(t, e, escortReach));
    }
    return spot;
  };

  // Carries on through all three loops; each checks it against the picks before taking one.
  size_t next = 0;
  for (BossType type : kChainBosses) {
    if (next >= taken.size()) break;
    const Kind kind = KindOf(type);
    Boss b{type, kind,
           makeSpot(taken[next++], 3, EnemyPlacements::Reach(kind, 2.5f),
                    EnemyPlacements::Reach(kind, 1.2f))};
    out.bosses.push_back(b);
  }
  // The leader's footprint is that of a moonpixy, its warriors' that of the clan kind.
  for (int n = 1; n <= 4 && next < taken.size(); ++n) {
    out.clans.push_back({n, makeSpot(taken[next++], 3, EnemyPlacements::Reach(Kind::kEnemyMoonpixy, 1.6f),
                                     EnemyPlacements::Reach(Kind::kEnemyClan, 1.1f))});
  }
  // The same six kinds again, with two escorts instead of three and larger footprints.
  for (BossType type : kChainBosses) {
    if (next >= taken.size()) break;
    const Kind kind = KindOf(type);
    Boss b{type, kind,
           makeSpot(taken[next++], 2, EnemyPlacements::Reach(kind, 3.2f),
                    EnemyPlacements::Reach(kind, 1.5f))};
    out.superBosses.push_back(b);
  }
  return out;
}
