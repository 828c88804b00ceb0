#include "content/world/QuestPlacements.h"

#include <algorithm>
#include <cmath>

#include "content/world/PropPlacer.h"
#include "content/world/WorldRandom.h"

using platform::Vector2;
using platform::Vector3;
using BookType = Constants::BookType;
namespace math = platform::math;

namespace {

Vector2 Flat(const Vector3& v) { return {v.x, v.z}; }

Vector2 Heading(float yawDegrees) {
  const float a = yawDegrees * math::kDeg2Rad;
  return {std::sin(a), std::cos(a)};
}

// Picks dry, gentle, free ground near wished-for points and remembers what it gave out, so
// that no two of the quest's things stand on one another.
class Ground {
 public:
  explicit Ground(const WorldLayout& l) : l_(l), t_(*l.terrain) {
    for (const PropPlacer::Placement& p : PropPlacer::Place(l)) {
      if (!Props::IsSolid(p.kind)) continue;
      const bool rock = p.kind == Props::Kind::kRock;
      solids_.push_back({Flat(p.position), (rock ? 1.4f : 1.1f) * p.scale});
    }
  }

  // The nearest good spot to `wish` within `search` of it, spiralling out; the wish itself
  // (on the ground) when none is found, so that the count of things never changes.
  Vector3 Near(const Vector2& wish, float reach, float search = 30.0f, float flat = 0.9f) {
    Vector3 at;
    if (TryNear(wish, reach, search, flat, &at)) return at;
    return Take(wish, reach);
  }

  bool TryNear(const Vector2& wish, float reach, float search, float flat, Vector3* found) {
    for (float r = 0.0f; r <= search; r += 1.5f) {
      const int steps = r == 0.0f ? 1 : std::max(6, static_cast<int>(r * 2.0f));
      for (int i = 0; i < steps; ++i) {
        const float a = 2.0f * math::kPi * (i + 0.5f * (static_cast<int>(r) % 2)) / steps;
        const Vector2 at = wish + Vector2(std::cos(a), std::sin(a)) * r;
        if (Good(at, reach, flat)) {
          *found = Take(at, reach);
          return true;
        }
      }
    }
    return false;
  }

  bool Good(const Vector2& at, float reach, float flat) const {
    const float margin = WorldLayout::kEdgeMargin + 25.0f;
    const float half = t_.size() * 0.5f - margin;
    if (std::fabs(at.x) > half || std::fabs(at.y) > half) return false;
    if (t_.HeightAt(at.x, at.y) < t_.waterLevel() + 0.4f) return false;
    if (t_.WaterDistance(at.x, at.y) < reach + 2.0f) return false;
    if (t_.NormalAt(at.x, at.y).y < flat) return false;
    if (glm::length(at - Flat(l_.creatureStart)) < QuestPlacements::kStartClearance + reach)
      return false;
    // The cave's shell and the boulders at its mouth stand within about 11 of its middle.
    if (glm::length(at - Flat(l_.caveCentre)) < 13.0f + reach) return false;
    if (glm::length(at - Flat(l_.roofRockPosition)) < 18.0f + reach) return false;
    for (const Spot& s : solids_)
      if (glm::length(at - s.at) < s.radius + reach + 0.5f) return false;
    for (const Spot& s : taken_)
      if (glm::length(at - s.at) < s.radius + reach + 1.0f) return false;
    return true;
  }

 private:
  struct Spot {
    Vector2 at;
    float radius;
  };

  Vector3 Take(const Vector2& at, float reach) {
    taken_.push_back({at, reach});
    return t_.GroundPoint(at.x, at.y);
  }

  const WorldLayout& l_;
  const Terrain& t_;
  std::vector<Spot> solids_;
  std::vector<Spot> taken_;
};

}  // namespace

QuestPlacements QuestPlacements::Make(const WorldLayout& l) {
  QuestPlacements q;
  if (!l.terrain) return q;
  Ground ground(l);
  WorldRandom random(l.terrain->seed() * 2654435761ull + 17);
  const Vector2 start = Flat(l.creatureStart);
  const Vector2 home = Flat(l.caveEntrance);
  const Vector2 toHome = glm::normalize(home - start);
  const Vector2 side(toHome.y, -toHome.x);
  const Vector2 out = Heading(l.caveYaw);  // out of the cave's mouth
  const float foodReach = 1.2f;

  // Food: a ring in front of the creature, then the way to the cave, then the home.
  for (int i = 0; i < 6; ++i) {
    const float yaw = l.creatureStartYaw + (i - 2.5f) * 32.0f;
    const float r = 7.0f + 1.5f * (i % 3);
    q.food.push_back(ground.Near(start + Heading(yaw) * r, foodReach, 4.0f));
  }
  q.foodNearStart = static_cast<int>(q.food.size());
  const float way = glm::length(home - start);
  for (int i = 0; i < 6; ++i) {
    const float f = 0.2f + 0.13f * i;
    const float off = (i % 2 == 0 ? 1.0f : -1.0f) * random.Range(5.0f, 10.0f);
    q.food.push_back(ground.Near(start + toHome * (way * f) + side * off, foodReach, 10.0f));
  }
  for (int i = 0; i < 7; ++i) {
    const float yaw = l.caveYaw + (i - 3.0f) * 26.0f;
    q.food.push_back(ground.Near(home + Heading(yaw) * (11.0f + 2.0f * (i % 3)), foodReach, 6.0f));
  }
  // And here and there over the map, for the long flights.
  const float half = l.terrain->size() * 0.5f - 60.0f;
  for (int placed = 0, tries = 0; placed < 12 && tries < 200; ++tries) {
    const Vector2 wish(random.Range(-half, half), random.Range(-half, half));
    Vector3 at;
    if (!ground.TryNear(wish, foodReach, 20.0f, 0.9f, &at)) continue;
    q.food.push_back(at);
    ++placed;
  }

  // Fires: one at the meadow's far edge, one out past the home, both off the way between them
  // and well clear of the rounds the soldiers walk on either side of the home (a fire burns
  // whoever stands in it).
  q.fires.push_back(ground.Near(start - toHome * 26.0f + side * 10.0f, 1.5f, 10.0f));
  q.fires.push_back(ground.Near(home + out * 10.0f + side * 48.0f, 1.5f, 10.0f));

  // Fallen trunks beside the way to the cave and by the lake, on level ground and pointing
  // down what slope there is, so that they rest until the creature knocks them.
  const Vector2 lake = Flat(l.lakeCentre);
  const struct {
    Vector2 wish;
    float length;
  } trunks[] = {{start + toHome * (way * 0.35f) + side * 14.0f, 6.0f},
                {start + toHome * (way * 0.65f) - side * 15.0f, 5.0f},
                {lake + glm::normalize(start - lake) * 70.0f, 5.0f}};
  for (const auto& t : trunks) {
    const Vector3 at = ground.Near(t.wish, t.length * 0.5f + 0.5f, 25.0f, 0.985f);
    const Vector3 n = l.terrain->NormalAt(at.x, at.z);
    const float yaw = std::hypot(n.x, n.z) > 1e-4f ? std::atan2(-n.z, n.x) * math::kRad2Deg : 0.0f;
    q.trunks.push_back({at, yaw, t.length});
  }

  // The books lie far apart, each a journey of its own.
  const struct {
    BookType type;
    Vector2 wish;
  } books[] = {{BookType::kBookLightning, {170.0f, -170.0f}},
               {BookType::kBookLight, Flat(l.roofRockPosition) + Vector2(-35.0f, 30.0f)},
               {BookType::kBookNature, {-170.0f, 140.0f}},
               {BookType::kBookEarth, {60.0f, 230.0f}}};
  for (const auto& b : books) q.books.push_back({b.type, ground.Near(b.wish, 1.5f, 50.0f)});

  // Wise ones: one at the meadow's edge for the first tips, one near the home.
  q.wiseOnes.push_back(ground.Near(start + Heading(l.creatureStartYaw + 70.0f) * 24.0f, 1.5f, 10.0f));
  q.wiseOnes.push_back(ground.Near(home + out * 10.0f - side * 18.0f, 1.5f, 10.0f));

  // Tasks: a ring of three standing stones between the meadow and the lake, a lone lookout
  // stone far out, and a shrine stone on the lake's shore.
  const Vector2 ring = ground.Near(start + glm::normalize(lake - start) * 70.0f, 10.0f, 40.0f);
  for (int m = 1; m <= 3; ++m) {
    const float yaw = 120.0f * m + 15.0f;
    const Vector3 at = ground.Near(ring + Heading(yaw) * 7.0f, 1.2f, 3.0f);
    q.taskStones.push_back({1, m, 3, at, yaw + 180.0f});
  }
  q.taskStones.push_back({2, -1, 0, ground.Near({-230.0f, -20.0f}, 1.5f, 50.0f), 90.0f});
  q.taskStones.push_back(
      {3, -1, 0, ground.Near(lake + glm::normalize(Vector2(-1.0f, -0.3f)) * 60.0f, 1.5f, 30.0f),
       45.0f});

  // The instruction enemies wait on open ground off to both sides of the home, in sight of it.
  for (int i = 0; i < 2; ++i) {
    const float s = i == 0 ? 1.0f : -1.0f;
    q.plantMonsters.push_back(ground.Near(home + Heading(l.caveYaw + s * 55.0f) * 28.0f, 2.5f));
    q.bees.push_back(ground.Near(home + Heading(l.caveYaw + s * 25.0f) * 36.0f, 2.0f));
  }
  return q;
}
