#include "content/world/EnemyPlacements.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/models/EnemyModels.h"
#include "content/models/Props.h"
#include "content/scenes/EnemyBuilder.h"
#include "content/world/PropPlacer.h"
#include "content/world/SolidProps.h"
#include "content/world/WorldNoise.h"
#include "content/world/WorldRandom.h"

using platform::Vector2;
using platform::Vector3;
using platform::Vector4;
using Kind = Constants::EnemyType;
using Placement = EnemyPlacements::Placement;
using Thrown = EnemyPlacements::Thrown;
using TriggerType = Constants::EnemyTriggerType;
namespace math = platform::math;

namespace {

Vector2 Flat(const Vector3& p) { return {p.x, p.z}; }
float FlatDistance(const Vector2& a, const Vector3& b) { return glm::length(a - Flat(b)); }

// The warriors of the camp wear their clan's rust red.
const Vector4 kCampColor{0.72f, 0.3f, 0.16f, 1.0f};

// What a spot of ground is like, for the habitats to choose from.
struct Spot {
  Vector2 at;
  float height;     // above the water
  float slope;      // up component of the ground's normal
  float water;      // distance to open water (negative in it)
  float fromStart;  // along the ground from the creature's start
  float woods;      // the forests' noise, as the props use it
};

class Placer {
 public:
  Placer(const WorldLayout& layout, EnemyPlacements& out)
      : l_(layout),
        t_(*layout.terrain),
        out_(out),
        obstacles_(layout),
        rng_(static_cast<uint64_t>(t_.seed()) * 0x9e3779b1ULL + 0xe7e3ULL),
        forests_(t_.seed() ^ 0x5eedf00dU) {
    start_ = Flat(layout.creatureStart);
  }

  Spot Look(const Vector2& at) const {
    Spot s;
    s.at = at;
    s.height = t_.HeightAt(at.x, at.y) - t_.waterLevel();
    s.slope = t_.NormalAt(at.x, at.y).y;
    s.water = t_.WaterDistance(at.x, at.y);
    s.fromStart = glm::length(at - start_);
    s.woods = forests_.Fractal(at.x / 150.0f, at.y / 150.0f, 3);
    return s;
  }

  // The first fight stands nearer the start than anyone else, and may stand by the way to the
  // cave.
  enum class Who { kFirstFight, kAnyone };

  // Whether an enemy of the kind and size may stand at the spot. Cheap questions first: most
  // candidates fail one of them.
  bool Allowed(const Vector2& at, Kind kind, float size, Who who = Who::kAnyone) const {
    const float reach = EnemyPlacements::Reach(kind, size);
    const float edge = EnemyPlacements::kEdgeClearance;
    if (at.x < l_.playAreaMin.x + edge || at.x > l_.playAreaMax.x - edge ||
        at.y < l_.playAreaMin.z + edge || at.y > l_.playAreaMax.z - edge)
      return false;
    const bool first = who == Who::kFirstFight;
    const float keepOff = first ? EnemyPlacements::kCalmRadius : EnemyPlacements::kFirstFightRadius;
    if (glm::length(at - start_) < keepOff) return false;
    if (!first && FromCaveWay(at) < EnemyPlacements::kCaveWayClearance + reach) return false;
    if (FlatDistance(at, l_.caveCentre) < EnemyPlacements::kCaveClearance + reach) return false;
    if (FlatDistance(at, l_.roofRockPosition) < EnemyPlacements::kRoofRockClearance + reach)
      return false;
    for (const Placement& e : out_.enemies) {
      const float apart = reach + EnemyPlacements::Reach(e.kind, e.size) + 2.5f;
      if (glm::length(Flat(e.position) - at) < apart) return false;
    }
    if (OnWater(kind)) {
      // Well out on the water, where the swimming floor lies under it.
      return t_.WaterDistance(at.x, at.y) < -(4.0f + reach);
    }
    if (t_.NormalAt(at.x, at.y).y < EnemyPlacements::kSteepest) return false;
    if (t_.HeightAt(at.x, at.y) - t_.waterLevel() > 48.0f) return false;  // not up on the peaks
    if (t_.WaterDistance(at.x, at.y) < 3.0f + reach) return false;
    return obstacles_.Clear(at, reach + 0.3f);
  }

  // How far a spot lies from the way between the start and the cave's mouth.
  float FromCaveWay(const Vector2& at) const {
    const Vector2 a = start_, b = Flat(l_.caveEntrance);
    const Vector2 ab = b - a;
    const float t = math::Clamp01(glm::dot(at - a, ab) / std::max(glm::dot(ab, ab), 1e-6f));
    return glm::length(at - (a + ab * t));
  }

  // The ground an enemy stands on: the highest point under its footprint, so no edge of it sinks
  // into the slope; kinds of the water float on its surface.
  Vector3 Stand(const Vector2& at, Kind kind, float size) const {
    if (OnWater(kind)) return {at.x, t_.waterLevel(), at.y};
    const float reach = EnemyPlacements::Reach(kind, size) * 0.7f;
    float y = t_.HeightAt(at.x, at.y);
    for (int i = 0; i < 8; ++i) {
      const float a = i * math::kPi * 0.25f;
      y = std::max(y, t_.HeightAt(at.x + reach * std::cos(a), at.y + reach * std::sin(a)));
    }
    return {at.x, y, at.y};
  }

  int Add(Kind kind, const Vector2& at, float size = 1.0f) {
    Placement p;
    p.kind = kind;
    p.size = size;
    p.position = Stand(at, kind, size);
    p.yaw = rng_.Range(0.0f, 360.0f);
    out_.enemies.push_back(p);
    return static_cast<int>(out_.enemies.size()) - 1;
  }

  Vector2 AnyPoint() {
    const float edge = EnemyPlacements::kEdgeClearance;
    return {rng_.Range(l_.playAreaMin.x + edge, l_.playAreaMax.x - edge),
            rng_.Range(l_.playAreaMin.z + edge, l_.playAreaMax.z - edge)};
  }

  Vector2 Around(const Vector2& centre, float inner, float outer) {
    const float a = rng_.Range(0.0f, 2.0f * math::kPi);
    const float r = inner + std::sqrt(rng_.Value()) * (outer - inner);
    return centre + r * Vector2(std::cos(a), std::sin(a));
  }

  // Lone enemies of a kind, spread over the map: each in its habitat and at least `spread` from
  // the others of its kind. When the habitat runs out, any ground that takes the kind will do,
  // so the count holds on every seed.
  void Lone(Kind kind, int count, float spread, const std::function<bool(const Spot&)>& habitat) {
    std::vector<Vector2> mine;
    for (const Placement& e : out_.enemies)
      if (e.kind == kind) mine.push_back(Flat(e.position));
    auto far = [&](const Vector2& at, float apart) {
      for (const Vector2& m : mine)
        if (glm::length(m - at) < apart) return false;
      return true;
    };
    for (int n = 0; n < count; ++n) {
      bool placed = false;
      for (int pass = 0; pass < 3 && !placed; ++pass) {
        // First the habitat at full spread, then at half, then any allowed ground.
        const float apart = pass == 0 ? spread : spread * 0.5f;
        for (int attempt = 0; attempt < 3000 && !placed; ++attempt) {
          const Vector2 at = AnyPoint();
          if (!far(at, apart) || !Allowed(at, kind, 1.0f)) continue;
          if (pass < 2 && !habitat(Look(at))) continue;
          Add(kind, at);
          mine.push_back(at);
          placed = true;
        }
      }
    }
  }

  // A few prey and a couple of hunters a short walk from the start: the prey in the way the
  // creature faces, the hunters off to either side, so the first steps find a meal and a turn
  // finds a fight.
  void FirstFight() {
    const float yaw = l_.creatureStartYaw * math::kDeg2Rad;
    const Vector2 ahead(std::sin(yaw), std::cos(yaw));
    struct Newcomer {
      Kind kind;
      float minAhead, maxAhead;  // the cosine of the angle off the way it faces
    };
    const Newcomer first[] = {{Kind::kEnemyAnt, 0.7f, 1.0f},
                              {Kind::kEnemyAnt, 0.7f, 1.0f},
                              {Kind::kEnemyDragonFly, 0.7f, 1.0f},
                              {Kind::kEnemySpider, -0.6f, 0.6f},
                              {Kind::kEnemyPlantMonster, -0.6f, 0.6f}};
    const float inner = EnemyPlacements::kCalmRadius + 3.0f;
    const float outer = EnemyPlacements::kFirstFightRadius - 5.0f;
    for (const Newcomer& w : first) {
      bool placed = false;
      for (int attempt = 0; attempt < 4000 && !placed; ++attempt) {
        const Vector2 at = Around(start_, inner, outer);
        const float along = glm::dot(glm::normalize(at - start_), ahead);
        if (attempt < 3000 && (along < w.minAhead || along > w.maxAhead)) continue;
        if (!Allowed(at, w.kind, 1.0f, Who::kFirstFight)) continue;
        Add(w.kind, at);
        placed = true;
      }
    }
  }

  // A group's middle: in the kind's habitat, far from the start, the camp and other groups.
  Vector2 GroupCentre(Kind kind, float room, const std::function<bool(const Spot&)>& habitat) {
    for (int attempt = 0; attempt < 6000; ++attempt) {
      const Vector2 at = AnyPoint();
      const bool late = attempt > 4000;  // the habitat ran out: any open ground will do
      if (glm::length(at - start_) < 120.0f) continue;
      if (glm::length(at - Flat(out_.campCentre)) < 90.0f) continue;
      bool apart = true;
      for (const EnemyPlacements::Group& g : out_.groups)
        apart = apart && glm::length(Flat(g.centre) - at) > 95.0f;
      if (!apart) continue;
      if (!Allowed(at, kind, room)) continue;
      if (!late && !habitat(Look(at))) continue;
      return at;
    }
    return AnyPoint();
  }

  void AddGroup(Kind kind, int smallCount, float bigSize, float spread,
                const std::function<bool(const Spot&)>& habitat) {
    const Vector2 centre = GroupCentre(kind, bigSize, habitat);
    EnemyPlacements::Group g;
    const int index = static_cast<int>(out_.groups.size());
    // The big one first, in the middle (or as near it as the ground allows).
    for (int attempt = 0; attempt < 400 && g.big < 0; ++attempt) {
      const Vector2 at = attempt == 0 ? centre : Around(centre, 0.0f, 4.0f);
      if (Allowed(at, kind, bigSize)) g.big = Add(kind, at, bigSize);
    }
    for (int n = 0; n < smallCount; ++n) {
      for (int attempt = 0; attempt < 600; ++attempt) {
        const Vector2 at = Around(centre, 3.0f + bigSize, spread);
        if (!Allowed(at, kind, 1.0f)) continue;
        g.small.push_back(Add(kind, at));
        break;
      }
    }
    float outer = 0.0f;
    for (int i : g.small)
      outer = std::max(outer, glm::length(Flat(out_.enemies[i].position) - centre));
    g.centre = Stand(centre, Kind::kEnemyNone, 0.0f);
    for (int i : g.small) {
      out_.enemies[i].group = index;
      out_.enemies[i].provokedByVolume = false;
    }
    // The outer sphere reaches well past the last small one, so nobody walks up to one of
    // them without waking the lot.
    g.triggers.push_back({g.centre, outer + 10.0f, TriggerType::kEnemyTriggerSmall});
    if (g.big >= 0) {
      Placement& big = out_.enemies[g.big];
      big.group = index;
      big.big = true;
      big.provokedByVolume = false;
      g.triggers.push_back({big.position, 4.0f + 2.5f * bigSize, TriggerType::kEnemyTriggerBig});
    }
    out_.groups.push_back(g);
  }

  // The clan warriors' camp: a flat clearing well away from the start, the water and the sites.
  void Camp(int warriors, int throwers) {
    Vector2 best = start_ + Vector2(180.0f, 0.0f);
    float bestFlat = -1.0f;
    int found = 0;
    for (int attempt = 0; attempt < 8000 && found < 40; ++attempt) {
      const Vector2 at = Around(start_, 150.0f, 260.0f);
      if (!Allowed(at, Kind::kEnemyClan, 3.0f)) continue;
      if (FlatDistance(at, l_.caveCentre) < 60.0f || FlatDistance(at, l_.roofRockPosition) < 60.0f)
        continue;
      if (t_.WaterDistance(at.x, at.y) < 30.0f) continue;
      if (FromCaveWay(at) < 100.0f) continue;  // the spearmen's range stays off it
      float flat = 1.0f;
      for (int i = 0; i < 8; ++i) {
        const float a = i * math::kPi * 0.25f;
        flat =
            std::min(flat, t_.NormalAt(at.x + 14.0f * std::cos(a), at.y + 14.0f * std::sin(a)).y);
      }
      if (flat < 0.93f) continue;
      ++found;
      if (flat > bestFlat) bestFlat = flat, best = at;
    }
    out_.campCentre = Stand(best, Kind::kEnemyNone, 0.0f);
    auto warrior = [&](float inner, float outer) {
      for (int attempt = 0; attempt < 800; ++attempt) {
        const Vector2 at = Around(best, inner, outer);
        if (!Allowed(at, Kind::kEnemyClan, 1.0f)) continue;
        const int i = Add(Kind::kEnemyClan, at);
        out_.enemies[i].clanColor = kCampColor;
        // They stand facing out of the camp, on watch.
        const Vector2 out = at - best;
        out_.enemies[i].yaw = std::atan2(out.x, out.y) * math::kRad2Deg;
        return i;
      }
      return -1;
    };
    for (int n = 0; n < warriors; ++n) warrior(4.0f, 13.0f);
    // Spearmen at the camp's edge throw at whoever comes near, then charge when close.
    for (int n = 0; n < throwers; ++n) {
      const int i = warrior(14.0f, 19.0f);
      if (i < 0) continue;
      out_.enemies[i].thrown = Thrown::kSpear;
      out_.enemies[i].throwRange = 45.0f;
    }
  }

  // Lone throwers in their habitat. A rooted one is left alone by the engage volume and keeps
  // throwing; the others throw from afar and charge once the creature is close.
  void Throwers(Kind kind, int count, Thrown thrown, float range, bool rooted,
                const std::function<bool(const Spot&)>& habitat) {
    for (int n = 0; n < count; ++n) {
      for (int attempt = 0; attempt < 6000; ++attempt) {
        const Vector2 at = AnyPoint();
        if (!Allowed(at, kind, 1.0f)) continue;
        if (FromCaveWay(at) < range + EnemyPlacements::kCaveWayClearance) continue;
        if (attempt < 5000 && !habitat(Look(at))) continue;
        bool apart = true;
        for (const Placement& e : out_.enemies)
          apart = apart &&
                  (e.thrown == Thrown::kNone || glm::length(Flat(e.position) - at) > 2.0f * range);
        if (!apart) continue;
        const int i = Add(kind, at);
        out_.enemies[i].thrown = thrown;
        out_.enemies[i].throwRange = range;
        out_.enemies[i].provokedByVolume = !rooted;
        break;
      }
    }
  }

  int TreesWithin(const Vector2& at, float d) const { return obstacles_.TreesWithin(at, d); }
  int RocksWithin(const Vector2& at, float d) const { return obstacles_.RocksWithin(at, d); }

 private:
  static bool OnWater(Kind kind);

  const WorldLayout& l_;
  const Terrain& t_;
  EnemyPlacements& out_;
  SolidProps obstacles_;
  WorldRandom rng_;
  WorldNoise forests_;
  Vector2 start_;
};

}  // namespace

bool Placer::OnWater(Kind kind) { return kind != Kind::kEnemyNone && FiguresOf(kind).onWaterOnly; }

float EnemyPlacements::Reach(Constants::EnemyType kind, float size) {
  if (kind == Kind::kEnemyNone) return 0.0f;
  return std::max(0.5f, 0.6f * EnemyModels::Length(kind) * size);
}

EnemyPlacements EnemyPlacements::Make(const WorldLayout& layout) {
  EnemyPlacements out;
  if (!layout.terrain) return out;
  Placer p(layout, out);

  // The habitats.
  auto dryHills = [](const Spot& s) { return s.height > 8.0f && s.water > 35.0f; };
  auto openDry = [](const Spot& s) { return s.height > 5.0f && s.water > 45.0f && s.woods < 0.2f; };
  // The meadow's flat ground blends into the hills some 80 units from the start.
  auto meadowEdge = [](const Spot& s) { return s.fromStart < 150.0f; };
  auto flowersOrWater = [](const Spot& s) { return s.fromStart < 130.0f || s.water < 25.0f; };
  auto byWater = [](const Spot& s) { return s.water < 18.0f; };
  auto woods = [&p](const Spot& s) { return p.TreesWithin(s.at, 14.0f) >= 3; };
  auto openGround = [&p](const Spot& s) {
    return s.slope > 0.95f && s.height < 25.0f && p.TreesWithin(s.at, 12.0f) == 0;
  };
  auto rocky = [&p](const Spot& s) { return s.height > 6.0f && p.RocksWithin(s.at, 16.0f) >= 1; };
  auto farOut = [](const Spot& s) { return s.fromStart > 240.0f; };

  // The first fight and the camp stand first, so the lone ones spread around them.
  p.FirstFight();
  p.Camp(8, 2);

  p.AddGroup(Kind::kEnemyAnt, 10, 2.2f, 13.0f, openGround);  // the ant hill
  p.AddGroup(Kind::kEnemyAnt, 4, 1.8f, 9.0f, openGround);
  p.AddGroup(Kind::kEnemySpider, 3, 1.8f, 9.0f, rocky);
  p.AddGroup(Kind::kEnemyScorpion, 4, 1.7f, 9.0f, openDry);
  p.AddGroup(Kind::kEnemyRhinoBeetle, 3, 1.6f, 10.0f, woods);
  p.AddGroup(Kind::kEnemyBee, 5, 1.8f, 8.0f, flowersOrWater);
  p.AddGroup(Kind::kEnemyDragonFly, 4, 1.7f, 9.0f, byWater);

  p.Throwers(Kind::kEnemyPlantMonster, 3, Thrown::kSpit, 26.0f, true, meadowEdge);
  p.Throwers(Kind::kEnemyScorpion, 2, Thrown::kSting, 40.0f, false, dryHills);

  p.Lone(Kind::kEnemySpider, 12, 45.0f, [&](const Spot& s) { return dryHills(s) || rocky(s); });
  p.Lone(Kind::kEnemyScorpion, 12, 45.0f, openDry);
  p.Lone(Kind::kEnemyPlantMonster, 10, 18.0f, meadowEdge);
  p.Lone(Kind::kEnemyBee, 12, 35.0f, flowersOrWater);
  p.Lone(Kind::kEnemyDragonFly, 12, 35.0f, byWater);
  p.Lone(Kind::kEnemyRhinoBeetle, 12, 45.0f, woods);
  p.Lone(Kind::kEnemyAnt, 12, 40.0f, openGround);
  p.Lone(Kind::kEnemyMoonpixy, 8, 70.0f, farOut);
  return out;
}
