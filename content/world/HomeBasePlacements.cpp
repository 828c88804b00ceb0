#include "content/world/HomeBasePlacements.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "content/world/SolidProps.h"

using platform::Vector2;
using platform::Vector3;
using LogOwner = Constants::LogOwner;
using LogSpot = HomeBasePlacements::LogSpot;
using Member = HomeBasePlacements::Member;
namespace math = platform::math;

namespace {

// The yard keeps a little more room round a rock than the world's other placements.
constexpr float kRockRoom = 1.2f;

Vector2 Flat(const Vector3& p) { return {p.x, p.z}; }

Vector3 Heading(float yawDegrees) {
  const float a = yawDegrees * math::kDeg2Rad;
  return {std::sin(a), 0.0f, std::cos(a)};
}

float YawOf(const Vector2& d) { return std::atan2(d.x, d.y) * math::kRad2Deg; }

// The distance from p to the segment a-b.
float SegmentDistance(const Vector2& p, const Vector2& a, const Vector2& b) {
  const Vector2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 1e-6f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// Round things to keep clear of: a point and how far.
struct Keep {
  Vector2 at;
  float distance;
  bool solid = true;  // it stands in the way of a run
};
// Straight things to keep clear of (the colony's ways).
struct KeepLine {
  Vector2 a, b;
  float distance;
};

// The yard in its own frame: x to its right, z to its front.
struct Yard {
  Vector3 centre{0.0f};
  float yaw = 0.0f;
  Vector2 Local(const Vector2& world) const {
    const Vector2 d = world - Flat(centre);
    const Vector3 f = Heading(yaw);
    return {d.x * f.z - d.y * f.x, d.x * f.x + d.y * f.z};
  }
  Vector2 World(float x, float z) const {
    const Vector3 f = Heading(yaw);
    const Vector3 r(f.z, 0.0f, -f.x);
    const Vector3 p = centre + r * x + f * z;
    return {p.x, p.z};
  }
  Vector2 WorldDirection(const Vector2& local) const {
    const Vector3 f = Heading(yaw);
    const Vector3 r(f.z, 0.0f, -f.x);
    const Vector3 d = r * local.x + f * local.y;
    return {d.x, d.z};
  }
};

constexpr float kHalf = HomeBasePlacements::kSide * 0.5f;
// Corners going round: mate 1 front right, mate 2 back right, mate 3 back left, mate 4 front
// left. Side k runs from corner k to corner k + 1.
const Vector2 kCorners[4] = {{kHalf, kHalf}, {kHalf, -kHalf}, {-kHalf, -kHalf}, {-kHalf, kHalf}};

class Planner {
 public:
  Planner(const WorldLayout& l, const ColonyPlacements& colony, const QuestPlacements& quest,
          const BossPlacements& bosses, const EnemyPlacements* enemies)
      : l_(l), t_(*l.terrain), solids_(l, kRockRoom) {
    for (const auto& p : colony.paths)
      for (size_t i = 0; i + 1 < p.points.size(); ++i)
        ways_.push_back({Flat(p.points[i]), Flat(p.points[i + 1]), 3.0f});
    // Rounds close on themselves.
    for (const auto& p : colony.paths)
      if (p.name.rfind("SoldierRound", 0) == 0 && p.points.size() > 2)
        ways_.push_back({Flat(p.points.back()), Flat(p.points.front()), 4.0f});
    keep_.push_back({Flat(colony.kingStand), 8.0f});
    keep_.push_back({Flat(colony.homeCentre), 8.0f});
    for (const auto& m : colony.members) {
      keep_.push_back({Flat(m.position), 3.0f});
      keep_.push_back({Flat(m.workPoint), 3.0f});
    }
    for (const Vector3& f : quest.food) keep_.push_back({Flat(f), 1.5f, false});
    for (const Vector3& f : quest.fires) keep_.push_back({Flat(f), 10.0f});
    for (const auto& tr : quest.trunks)
      keep_.push_back({Flat(tr.position), tr.length * 0.5f + 1.5f});
    for (const auto& b : quest.books) keep_.push_back({Flat(b.position), 2.0f});
    for (const Vector3& w : quest.wiseOnes) keep_.push_back({Flat(w), 3.0f});
    for (const auto& s : quest.taskStones) keep_.push_back({Flat(s.position), 2.5f});
    for (const Vector3& e : quest.plantMonsters) keep_.push_back({Flat(e), 14.0f});
    for (const Vector3& e : quest.bees) keep_.push_back({Flat(e), 14.0f});
    auto spots = [&](const BossPlacements::Spot& s) { bossSpots_.push_back(Flat(s.centre)); };
    for (const auto& b : bosses.bosses) spots(b.spot);
    for (const auto& c : bosses.clans) spots(c.spot);
    for (const auto& b : bosses.superBosses) spots(b.spot);
    if (enemies)
      for (const auto& e : enemies->enemies) enemies_.push_back(Flat(e.position));
  }

  // ---- The yard ----

  // The best yard near the colony's home: every rule kept, the enemies kept further off when
  // the ground allows.
  Yard ChooseYard(const Vector3& kingStand) {
    // Nearest to the King's place first; the first that fits is the one.
    std::vector<std::pair<float, Vector2>> wishes;
    const Vector2 cave = Flat(l_.caveCentre);
    for (float r = 36.0f; r <= 130.0f; r += 3.0f) {
      const int around = static_cast<int>(std::ceil(2.0f * math::kPi * r / 3.0f));
      for (int i = 0; i < around; ++i) {
        const float a = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(around);
        const Vector2 at = cave + r * Vector2(std::cos(a), std::sin(a));
        wishes.push_back({glm::length(at - Flat(kingStand)), at});
      }
    }
    std::sort(wishes.begin(), wishes.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (float enemyClearance : {18.0f, 10.0f, 0.0f}) {
      for (const auto& [cost, at] : wishes) {
        Yard y;
        y.centre = t_.GroundPoint(at.x, at.y);
        y.yaw = YawOf(Flat(kingStand) - at);
        if (YardFits(y, enemyClearance)) return y;
      }
    }
    // No ground anywhere near fits: the yard stands before the cave, as near as can be.
    Yard y;
    const Vector3 out = Heading(l_.caveYaw);
    y.centre = t_.GroundPoint(l_.caveCentre.x + out.x * 50.0f, l_.caveCentre.z + out.z * 50.0f);
    y.yaw = l_.caveYaw + 180.0f;
    return y;
  }

  bool YardFits(const Yard& y, float enemyClearance) const {
    const Vector2 c = Flat(y.centre);
    const float reach = HomeBasePlacements::kYardReach;
    if (c.x < l_.playAreaMin.x + 40.0f || c.x > l_.playAreaMax.x - 40.0f ||
        c.y < l_.playAreaMin.z + 40.0f || c.y > l_.playAreaMax.z - 40.0f)
      return false;
    if (glm::length(c - Flat(l_.caveCentre)) < reach + 16.0f) return false;
    if (glm::length(c - Flat(l_.roofRockPosition)) < reach + 35.0f) return false;
    if (glm::length(c - Flat(l_.creatureStart)) < reach + 20.0f) return false;
    for (const Keep& k : keep_)
      if (glm::length(c - k.at) < reach + k.distance) return false;
    for (const KeepLine& w : ways_)
      if (SegmentDistance(c, w.a, w.b) < reach + w.distance) return false;
    for (const Vector2& b : bossSpots_)
      if (glm::length(c - b) < reach + 40.0f) return false;
    for (const Vector2& e : enemies_)
      if (glm::length(c - e) < reach + enemyClearance) return false;
    // Level, dry, open ground over the whole yard and the homes around it.
    const float extent = kHalf + HomeBasePlacements::kKinHomeOut + 1.0f;
    if (!solids_.Clear(c, extent * std::sqrt(2.0f) + 1.0f)) return false;
    float lowest = std::numeric_limits<float>::max(), highest = -lowest;
    for (float x = -extent; x <= extent + 1e-3f; x += 2.0f) {
      for (float z = -extent; z <= extent + 1e-3f; z += 2.0f) {
        const Vector2 p = y.World(x, z);
        if (t_.NormalAt(p.x, p.y).y < 0.94f) return false;
        const float h = t_.HeightAt(p.x, p.y);
        lowest = std::min(lowest, h);
        highest = std::max(highest, h);
        if (highest - lowest > 2.5f) return false;
      }
    }
    // The shore is far from the middle or near every edge: its edges and corners tell.
    for (float x : {-extent, 0.0f, extent})
      for (float z : {-extent, 0.0f, extent}) {
        const Vector2 p = y.World(x, z);
        if (t_.IsUnderWater(p.x, p.y) || t_.WaterDistance(p.x, p.y) < 4.0f) return false;
      }
    return true;
  }

  // ---- The members ----

  // Dry, gentle, open ground away from the bosses, the enemies, the cave and the yard.
  bool GoodStart(const Vector2& at, const Yard& yard) const {
    if (at.x < l_.playAreaMin.x + 30.0f || at.x > l_.playAreaMax.x - 30.0f ||
        at.y < l_.playAreaMin.z + 30.0f || at.y > l_.playAreaMax.z - 30.0f)
      return false;
    if (t_.IsUnderWater(at.x, at.y) || t_.WaterDistance(at.x, at.y) < 5.0f) return false;
    if (t_.NormalAt(at.x, at.y).y < 0.9f) return false;
    if (!solids_.Clear(at, 3.0f)) return false;
    if (glm::length(at - Flat(l_.caveCentre)) < 30.0f) return false;
    if (glm::length(at - Flat(l_.roofRockPosition)) < 45.0f) return false;
    if (glm::length(at - Flat(l_.creatureStart)) < 40.0f) return false;
    if (glm::length(at - Flat(yard.centre)) < HomeBasePlacements::kFromYard) return false;
    for (const Vector2& b : bossSpots_)
      if (glm::length(at - b) < HomeBasePlacements::kBossClearance) return false;
    for (const Vector2& e : enemies_)
      if (glm::length(at - e) < HomeBasePlacements::kEnemyClearance) return false;
    for (const Keep& k : keep_)
      if (glm::length(at - k.at) < k.distance + 3.0f) return false;
    return true;
  }

  // Every step of the straight run from `from` home is dry, gentle and open, and it keeps out
  // of the yard until it is at the door.
  bool RunOpen(const Vector2& from, const Vector2& home, const Yard& yard) const {
    const float length = glm::length(home - from);
    const int steps = std::max(1, static_cast<int>(std::ceil(length)));
    auto at = [&](int i) { return from + (home - from) * (static_cast<float>(i) / steps); };
    // The ground itself first, all the way, every other step (the terrain's cells are three
    // wide): most runs that fail, fail on it, and it is quick to ask.
    for (int i = 0; i <= steps; i += 2) {
      const Vector2 p = at(i);
      if (t_.IsUnderWater(p.x, p.y)) return false;
      if (t_.NormalAt(p.x, p.y).y < HomeBasePlacements::kSteepestRun) return false;
      const Vector2 local = yard.Local(p);
      if (std::fabs(local.x) < kHalf + 1.5f && std::fabs(local.y) < kHalf + 1.5f) return false;
    }
    if (SegmentDistance(Flat(l_.caveCentre), from, home) < 16.0f) return false;
    if (SegmentDistance(Flat(l_.roofRockPosition), from, home) < 34.0f) return false;
    for (const Keep& k : keep_)
      if (k.solid && SegmentDistance(k.at, from, home) < 3.0f) return false;
    for (int i = 0; i <= steps; ++i) {
      const Vector2 p = at(i);
      if (!solids_.Clear(p, 1.2f)) return false;
      // Looked at every other step: in between, the shore is at most a step nearer.
      if (i % 2 == 0 && t_.WaterDistance(p.x, p.y) < 2.5f) return false;
    }
    return true;
  }

  // How far the nearest enemy waits.
  float EnemyRoom(const Vector2& at) const {
    float room = std::numeric_limits<float>::max();
    for (const Vector2& e : enemies_) room = std::min(room, glm::length(at - e));
    return room;
  }

  const Terrain& terrain() const { return t_; }

 private:
  const WorldLayout& l_;
  const Terrain& t_;
  SolidProps solids_;
  std::vector<Keep> keep_;
  std::vector<KeepLine> ways_;
  std::vector<Vector2> bossSpots_;
  std::vector<Vector2> enemies_;
};

using Height = std::function<float(float, float)>;

Vector3 On(const Height& height, const Vector2& at) { return {at.x, height(at.x, at.y), at.y}; }

LogSpot MakeLog(const Yard& yard, const Height& height, int side, int piece, LogOwner owner,
                int mate, int number) {
  const Vector2 a = kCorners[side], b = kCorners[(side + 1) % 4];
  const Vector2 along = (b - a) / HomeBasePlacements::kSide;
  const Vector2 local =
      a + along * (HomeBasePlacements::kPiece * (static_cast<float>(piece) + 0.5f));
  const Vector2 at = yard.World(local.x, local.y);
  const Vector2 d = yard.WorldDirection(along);
  LogSpot s;
  s.owner = owner;
  s.mateNumber = mate;
  s.logNumber = number;
  const std::string who =
      owner == LogOwner::kOwnerPlayer ? std::string("Player") : "Mate" + std::to_string(mate);
  s.logName = who + "Log" + std::to_string(number);
  s.fenceName = who + "Fence" + std::to_string(number);
  s.position = On(height, at);
  s.yaw = std::atan2(-d.y, d.x) * math::kRad2Deg;
  return s;
}

}  // namespace

HomeBasePlacements HomeBasePlacements::AroundYard(const Vector3& centre, float yaw,
                                                  const Height& height) {
  HomeBasePlacements out;
  Yard yard;
  yard.centre = centre;
  yard.yaw = yaw;
  out.centre = centre;
  out.yaw = yaw;
  // The fence: the middle piece of side k is the player's log k + 1; the two pieces at each end
  // of a side belong to the mate of that corner.
  for (int side = 0; side < 4; ++side)
    out.logs.push_back(MakeLog(yard, height, side, 2, LogOwner::kOwnerPlayer, -1, side + 1));
  for (int mate = 1; mate <= 4; ++mate) {
    const int here = mate - 1, before = (mate + 2) % 4;
    const LogOwner owner = LogOwner::kOwnerPlayerMate;
    out.logs.push_back(MakeLog(yard, height, before, 4, owner, mate, 1));
    out.logs.push_back(MakeLog(yard, height, here, 0, owner, mate, 2));
    out.logs.push_back(MakeLog(yard, height, before, 3, owner, mate, 3));
    out.logs.push_back(MakeLog(yard, height, here, 1, owner, mate, 4));
  }

  // Homes: the mates outside their corners, beyond the bonfire; members 5 and 6 outside the
  // right and the left side.
  std::array<Vector2, 6> homes{};
  for (int mate = 1; mate <= 4; ++mate) {
    const Vector2 corner = kCorners[mate - 1];
    const Vector2 out1(corner.x > 0.0f ? 1.0f : -1.0f, corner.y > 0.0f ? 1.0f : -1.0f);
    out.bonfires[mate - 1] =
        On(height, yard.World(corner.x - out1.x * kBonfireIn, corner.y - out1.y * kBonfireIn));
    homes[mate - 1] =
        yard.World(corner.x + out1.x * kMateHomeOut, corner.y + out1.y * kMateHomeOut);
  }
  homes[4] = yard.World(kHalf + kKinHomeOut, kKinHomeAlong);
  homes[5] = yard.World(-kHalf - kKinHomeOut, -kKinHomeAlong);
  for (int n = 1; n <= 6; ++n) {
    Member m;
    m.number = n;
    m.name = MemberName(n);
    m.home = On(height, homes[n - 1]);
    m.start = m.home;
    out.members.push_back(m);
  }
  return out;
}

std::string HomeBasePlacements::MemberName(int number) {
  return "FamilyMember" + std::to_string(number);
}

HomeBasePlacements HomeBasePlacements::Make(const WorldLayout& layout,
                                            const ColonyPlacements& colony,
                                            const QuestPlacements& quest,
                                            const BossPlacements& bosses,
                                            const EnemyPlacements* enemies) {
  HomeBasePlacements out;
  if (!layout.terrain) return out;
  Planner planner(layout, colony, quest, bosses, enemies);
  const Terrain& t = planner.terrain();
  const Yard yard = planner.ChooseYard(colony.kingStand);
  out.centre = yard.centre;
  out.yaw = yard.yaw;

  const HomeBasePlacements around =
      AroundYard(yard.centre, yard.yaw, [&t](float x, float z) { return t.HeightAt(x, z); });
  out.logs = around.logs;
  out.bonfires = around.bonfires;
  std::array<Vector3, 6> homes{};
  for (int n = 0; n < 6; ++n) homes[n] = around.members[n].home;

  // Where they wait: every good spot of a coarse grid over the map, then mate 1 a first journey
  // from the creature's start, and each next one as far as can be from those chosen and from the
  // yard, so that finding them all takes the creature across the map.
  std::vector<Vector2> spots;
  for (float z = layout.playAreaMin.z + 30.0f; z <= layout.playAreaMax.z - 30.0f; z += 12.0f)
    for (float x = layout.playAreaMin.x + 30.0f; x <= layout.playAreaMax.x - 30.0f; x += 12.0f)
      if (planner.GoodStart({x, z}, yard)) spots.push_back({x, z});

  const Vector2 start = Flat(layout.creatureStart);
  std::vector<Vector2> chosen;
  for (int n = 1; n <= 6; ++n) {
    const Vector2 home = Flat(homes[n - 1]);
    // Best first, by the rule for this member; the first whose run home is open wins.
    std::vector<std::pair<float, size_t>> ranked;
    for (size_t i = 0; i < spots.size(); ++i) {
      const Vector2 at = spots[i];
      float score;
      if (n == 1) {
        const float d = glm::length(at - start);
        score = d < kFirstMateNear ? kFirstMateNear - d : d > kFirstMateFar ? d - kFirstMateFar : 0;
        // Within the band, the one with the enemies furthest off.
        if (score == 0.0f) score = -planner.EnemyRoom(at);
      } else {
        float nearest = glm::length(at - Flat(yard.centre));
        for (const Vector2& c : chosen) nearest = std::min(nearest, glm::length(at - c));
        if (nearest < kMemberSpacing) continue;
        score = -nearest;
      }
      ranked.push_back({score, i});
    }
    std::sort(ranked.begin(), ranked.end());
    // Should no run be open, the best spot still makes a journey of the finding.
    Vector2 at = ranked.empty() ? home + Vector2(0.0f, 3.0f) : spots[ranked.front().second];
    for (const auto& [score, i] : ranked) {
      if (!planner.RunOpen(spots[i], home, yard)) continue;
      at = spots[i];
      break;
    }
    chosen.push_back(at);
    Member m;
    m.number = n;
    m.name = MemberName(n);
    m.start = t.GroundPoint(at.x, at.y);
    m.startYaw = YawOf(home - at);
    m.home = homes[n - 1];
    out.members.push_back(m);
  }
  return out;
}
