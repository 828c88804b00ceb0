#include "content/world/ColonyPlacements.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

#include "content/world/SolidProps.h"

using platform::Vector2;
using platform::Vector3;
namespace math = platform::math;
using Member = ColonyPlacements::Member;
using Path = ColonyPlacements::Path;

namespace {

Vector2 Flat(const Vector3& p) { return {p.x, p.z}; }

Vector3 Heading(float yawDegrees) {
  const float a = yawDegrees * math::kDeg2Rad;
  return {std::sin(a), 0.0f, std::cos(a)};
}

float YawOf(const Vector3& direction) {
  return std::atan2(direction.x, direction.z) * math::kRad2Deg;
}

// Where a member may stand or walk: dry, gentle ground inside the walls, clear of the props, the
// cave's rock and the roofed rock.
class Ground {
 public:
  Ground(const WorldLayout& layout, const EnemyPlacements* enemies)
      : l_(layout), t_(*layout.terrain), enemies_(enemies), solids_(layout) {}

  // In the cave's own frame: x to the right of the mouth, z out of it.
  Vector2 CaveLocal(const Vector2& at) const {
    const Vector2 d = at - Flat(l_.caveCentre);
    const Vector3 out = Heading(l_.caveYaw);
    return {d.x * out.z - d.y * out.x, d.x * out.x + d.y * out.z};
  }

  bool Open(const Vector2& at, float reach) const {
    if (at.x < l_.playAreaMin.x + 20.0f || at.x > l_.playAreaMax.x - 20.0f ||
        at.y < l_.playAreaMin.z + 20.0f || at.y > l_.playAreaMax.z - 20.0f)
      return false;
    if (t_.WaterDistance(at.x, at.y) < 2.0f + reach) return false;
    if (t_.NormalAt(at.x, at.y).y < ColonyPlacements::kSteepest) return false;
    // The cave's shell and the rocks that frame its mouth; the ground before the mouth is open.
    const Vector2 cave = CaveLocal(at);
    if (glm::length(cave) < 13.0f + reach && cave.y < 10.0f) return false;
    if (glm::length(at - Flat(l_.roofRockPosition)) < 30.0f + reach) return false;
    return solids_.Clear(at, reach);
  }

  bool FarFromEnemies(const Vector2& at) const {
    if (!enemies_) return true;
    for (const auto& e : enemies_->enemies)
      if (glm::length(Flat(e.position) - at) < ColonyPlacements::kEnemyClearance) return false;
    return true;
  }

  // Every step of the straight way from a to b is open.
  bool WayOpen(const Vector2& a, const Vector2& b, float reach) const {
    const float length = glm::length(b - a);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / 0.5f)));
    for (int i = 0; i <= steps; ++i)
      if (!Open(a + (b - a) * (static_cast<float>(i) / steps), reach)) return false;
    return true;
  }

  // The open spot nearest to `want`, searched ring by ring; `want` itself when there is none.
  Vector3 Spot(const Vector3& want, float reach, bool awayFromEnemies = true) const {
    const Vector2 w = Flat(want);
    for (float r = 0.0f; r <= 40.0f; r += 1.5f) {
      const int around = r == 0.0f ? 1 : static_cast<int>(std::ceil(2.0f * math::kPi * r / 1.5f));
      for (int i = 0; i < around; ++i) {
        const float a = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(around);
        const Vector2 at = w + r * Vector2(std::cos(a), std::sin(a));
        if (Open(at, reach) && (!awayFromEnemies || FarFromEnemies(at)))
          return t_.GroundPoint(at.x, at.y);
      }
    }
    return t_.GroundPoint(w.x, w.y);
  }

  // The way from a to b over open ground: the shortest on a grid of cells, then pulled tight
  // into straight legs no longer than kLongestLeg. Straight from a to b when the grid finds none.
  std::vector<Vector3> Way(const Vector3& from, const Vector3& to) const {
    const float reach = ColonyPlacements::kClearance;
    const Vector2 a = Flat(from), b = Flat(to);
    const Vector2 lo = glm::min(a, b) - Vector2(60.0f), hi = glm::max(a, b) + Vector2(60.0f);
    const float cell = 2.0f;
    const int nx = static_cast<int>((hi.x - lo.x) / cell) + 1;
    const int nz = static_cast<int>((hi.y - lo.y) / cell) + 1;
    auto centre = [&](int x, int z) { return lo + Vector2(x * cell, z * cell); };
    auto cellOf = [&](const Vector2& p) {
      return std::pair<int, int>{
          std::clamp(static_cast<int>(std::lround((p.x - lo.x) / cell)), 0, nx - 1),
          std::clamp(static_cast<int>(std::lround((p.y - lo.y) / cell)), 0, nz - 1)};
    };
    const auto [sx, sz] = cellOf(a);
    const auto [gx, gz] = cellOf(b);
    std::vector<float> cost(static_cast<size_t>(nx) * nz, std::numeric_limits<float>::max());
    std::vector<int> came(cost.size(), -1);
    std::vector<signed char> open(cost.size(), -1);  // -1 unknown, 0 blocked, 1 open
    auto isOpen = [&](int x, int z) {
      signed char& o = open[static_cast<size_t>(z) * nx + x];
      if (o < 0) o = Open(centre(x, z), reach) ? 1 : 0;
      return o == 1;
    };
    using Node = std::pair<float, int>;
    std::priority_queue<Node, std::vector<Node>, std::greater<Node>> frontier;
    const int start = sz * nx + sx, goal = gz * nx + gx;
    cost[start] = 0.0f;
    frontier.push({glm::length(b - a), start});
    bool found = false;
    while (!frontier.empty()) {
      const int at = frontier.top().second;
      frontier.pop();
      if (at == goal) {
        found = true;
        break;
      }
      const int x = at % nx, z = at / nx;
      for (int dz = -1; dz <= 1; ++dz)
        for (int dx = -1; dx <= 1; ++dx) {
          const int x2 = x + dx, z2 = z + dz;
          if ((dx == 0 && dz == 0) || x2 < 0 || z2 < 0 || x2 >= nx || z2 >= nz) continue;
          const int next = z2 * nx + x2;
          if (next != goal && !isOpen(x2, z2)) continue;
          const float step = cost[at] + cell * std::sqrt(static_cast<float>(dx * dx + dz * dz));
          if (step >= cost[next]) continue;
          cost[next] = step;
          came[next] = at;
          frontier.push({step + glm::length(b - centre(x2, z2)), next});
        }
    }
    std::vector<Vector2> cells;
    if (found) {
      for (int at = goal; at != -1; at = came[at]) cells.push_back(centre(at % nx, at / nx));
      std::reverse(cells.begin(), cells.end());
      cells.front() = a;
      cells.back() = b;
    } else {
      cells = {a, b};
    }
    // Pulled tight: from each corner straight on to the furthest one in plain view.
    std::vector<Vector2> corners = {cells.front()};
    for (size_t i = 0; i + 1 < cells.size();) {
      size_t j = cells.size() - 1;
      while (j > i + 1 && !WayOpen(cells[i], cells[j], reach)) --j;
      corners.push_back(cells[j]);
      i = j;
    }
    std::vector<Vector3> points;
    for (size_t i = 0; i < corners.size(); ++i) {
      if (i > 0) {
        const Vector2 from2 = corners[i - 1], to2 = corners[i];
        const int legs =
            static_cast<int>(std::ceil(glm::length(to2 - from2) / ColonyPlacements::kLongestLeg));
        for (int k = 1; k < legs; ++k) {
          const Vector2 p = from2 + (to2 - from2) * (static_cast<float>(k) / legs);
          points.push_back(t_.GroundPoint(p.x, p.y));
        }
      }
      points.push_back(t_.GroundPoint(corners[i].x, corners[i].y));
    }
    return points;
  }

  const Terrain& terrain() const { return t_; }

 private:
  const WorldLayout& l_;
  const Terrain& t_;
  const EnemyPlacements* enemies_;
  SolidProps solids_;
};

// How far a pacing worker goes ahead and back (its PhysicalIdleMovement's moveDistance).
constexpr float kPacing = 3.0f;

// The way a waiting member faces: toward `look` if it can pace that way, else the nearest turn
// of it that keeps its pacing on open ground.
float PacingYaw(const Ground& g, const Vector3& at, const Vector3& look) {
  const float toward = YawOf(look - at);
  for (float turn = 0.0f; turn <= 180.0f; turn += 15.0f)
    for (float sign : {1.0f, -1.0f}) {
      const float yaw = toward + sign * turn;
      const Vector3 d = Heading(yaw) * kPacing;
      if (g.WayOpen(Flat(at - d), Flat(at + d), 0.6f)) return yaw;
    }
  return toward;
}

// Three members of a group around `centre`, apart from each other, facing `look`.
std::vector<Vector3> GroupSpots(const Ground& g, const Vector3& centre, float facing) {
  std::vector<Vector3> spots;
  const float offsets[3] = {0.0f, 120.0f, 240.0f};
  for (float o : offsets) {
    const Vector3 want = centre + Heading(facing + o) * 3.5f;
    spots.push_back(g.Spot(want, ColonyPlacements::kClearance));
  }
  return spots;
}

}  // namespace

std::string ColonyPlacements::WorkerName(int category, int number) {
  return "Worker" + std::to_string(category) + "_" + std::to_string(number);
}

std::string ColonyPlacements::SoldierName(int category, int number) {
  return "Soldier" + std::to_string(category) + "_" + std::to_string(number);
}

ColonyPlacements ColonyPlacements::Make(const WorldLayout& layout, const EnemyPlacements* enemies) {
  ColonyPlacements out;
  if (!layout.terrain) return out;
  const Ground g(layout, enemies);
  const Terrain& t = g.terrain();
  const Vector3 start = layout.creatureStart;
  const Vector3 out3 = Heading(layout.caveYaw);
  const Vector3 right(out3.z, 0.0f, -out3.x);
  // A point in the cave's frame (x to the right of the mouth, z out of it), on the ground.
  auto atCave = [&](float x, float z) {
    const Vector3 p = layout.caveCentre + right * x + out3 * z;
    return t.GroundPoint(p.x, p.z);
  };

  // The home: the King's place just outside the mouth, the workers' row beside it and the box
  // over the row where the walks end; the walks come to it from the porch in front.
  out.kingStand = atCave(0.0f, 12.6f);
  out.homeYaw = layout.caveYaw;
  out.homeSize = Vector3(9.0f, 6.0f, 4.7f);
  out.homeCentre = atCave(0.0f, 8.5f + out.homeSize.z * 0.5f);
  const Vector3 porch = atCave(0.0f, 24.0f);
  const float rowX[6] = {-1.6f, 1.6f, -2.7f, 2.7f, -3.8f, 3.8f};
  const Vector3 work[6] = {atCave(-2.6f, 15.6f), atCave(2.6f, 15.6f),  atCave(-4.6f, 14.2f),
                           atCave(4.6f, 14.2f),  atCave(-4.0f, 17.8f), atCave(4.0f, 17.8f)};

  // Waiting places: the first workers a short way ahead of the creature, the second ones a
  // little further to its side, the King part of the way to the cave.
  const Vector3 toCave = glm::normalize(
      Vector3(layout.caveEntrance.x - start.x, 0.0f, layout.caveEntrance.z - start.z));
  const float caveWay = YawOf(toCave);
  const float toEntrance = glm::length(Flat(layout.caveEntrance) - Flat(start));
  const Vector3 group1 = g.Spot(start + Heading(layout.creatureStartYaw + 25.0f) * 24.0f, 5.0f);
  const Vector3 group2 = g.Spot(start + Heading(caveWay + 75.0f) * 55.0f, 5.0f);
  const Vector3 king =
      g.Spot(start + toCave * (0.6f * toEntrance) + Heading(caveWay + 90.0f) * 8.0f, 3.0f);

  auto addPath = [&](const std::string& name, std::vector<Vector3> points) {
    out.paths.push_back({name, std::move(points)});
    return static_cast<int>(out.paths.size()) - 1;
  };

  int worker = 0;
  for (int category = 1; category <= 2; ++category) {
    const Vector3 centre = category == 1 ? group1 : group2;
    const int path = addPath("WorkerPath" + std::to_string(category), g.Way(centre, porch));
    const std::vector<Vector3> spots = GroupSpots(g, centre, YawOf(start - centre));
    for (int n = 1; n <= 3; ++n, ++worker) {
      Member m;
      m.type = HelperType::kWorker;
      m.category = category;
      m.number = n;
      m.name = WorkerName(category, n);
      m.position = spots[n - 1];
      m.yaw = PacingYaw(g, m.position, start);
      m.path = path;
      m.home = atCave(rowX[worker], 12.4f);
      m.workPoint = work[worker];
      out.members.push_back(m);
    }
  }

  {
    Member m;
    m.type = HelperType::kQueen;
    m.category = 0;
    m.number = 1;
    m.name = kKingName;
    m.position = king;
    m.yaw = YawOf(start - king);
    // The King waits where its way home begins: it heads for the way's second point, since it
    // never walks into a waypoint it already stands in.
    std::vector<Vector3> way = g.Way(king, porch);
    if (way.size() > 1) way.erase(way.begin());
    m.path = addPath("KingPath", std::move(way));
    m.home = out.kingStand;
    m.workPoint = out.kingStand;
    out.members.push_back(m);
  }

  // The soldiers' rounds: a short loop on each side of the home, walked from corner to corner.
  for (int category = 1; category <= 2; ++category) {
    const float side = category == 1 ? -1.0f : 1.0f;
    const Vector3 centre = g.Spot(atCave(17.0f * side, 24.0f), 7.0f);
    std::vector<Vector3> round;
    for (float size = 7.0f; size >= 3.0f; size -= 1.0f) {
      round.clear();
      for (int corner = 0; corner < 4; ++corner) {
        const Vector3 p = centre + Heading(layout.caveYaw + 45.0f + 90.0f * corner) * size;
        round.push_back(t.GroundPoint(p.x, p.z));
      }
      bool open = true;
      for (int i = 0; i < 4 && open; ++i)
        open = g.WayOpen(Flat(round[i]), Flat(round[(i + 1) % 4]), kClearance);
      if (open) break;
    }
    const int path = addPath("SoldierRound" + std::to_string(category), round);
    for (int n = 1; n <= 3; ++n) {
      Member m;
      m.type = HelperType::kSoldier;
      m.category = category;
      m.number = n;
      m.name = SoldierName(category, n);
      // Each starts half-way along a side of the round, so none stands in a corner's trigger.
      const Vector3 mid = (round[n - 1] + round[n % 4]) * 0.5f;
      m.position = t.GroundPoint(mid.x, mid.z);
      m.yaw = YawOf(round[n % 4] - round[n - 1]);
      m.path = path;
      m.home = atCave(side * (1.2f * n), 10.6f);
      m.workPoint = m.home;
      out.members.push_back(m);
    }
  }
  return out;
}
