#include "content/world/WorldLayout.h"

#include <algorithm>
#include <cmath>

using platform::Vector2;
using platform::Vector3;
namespace math = platform::math;

namespace {

Vector3 Heading(float yawDegrees) {
  float a = yawDegrees * math::kDeg2Rad;
  return {std::sin(a), 0.0f, std::cos(a)};
}

float YawOf(const Vector2& direction) {
  return std::atan2(direction.x, direction.y) * math::kRad2Deg;
}

}  // namespace

WorldLayout WorldLayout::Make(uint32_t seed) {
  // The gameplay scene is built again on every visit; the ground it stands on is the same.
  static std::shared_ptr<const Terrain> last;
  if (!last || last->seed() != seed) last = std::make_shared<const Terrain>(seed);
  return For(last);
}

WorldLayout WorldLayout::For(std::shared_ptr<const Terrain> terrain) {
  WorldLayout l;
  const Terrain& t = *terrain;
  l.terrain = std::move(terrain);
  l.waterLevel = t.waterLevel();

  const float half = t.size() * 0.5f - kEdgeMargin;
  l.playAreaMin = Vector3(-half, t.waterLevel() - 20.0f, -half);
  l.playAreaMax = Vector3(half, 400.0f, half);

  // The creature looks north-east over the meadow, with the river to its left and the lake
  // ahead to its right.
  const Vector2 meadow = t.meadowCentre();
  l.creatureStart = t.GroundPoint(meadow.x, meadow.y);
  l.creatureStartYaw = 30.0f;

  // A sweep of about a fifth of a turn, closing in and coming down low, so that the first view
  // shows the meadow under the sky and the last looks over the creature's back toward where it
  // will go: about ten seconds at the fly-over's speed.
  const int points = 8;
  const float endAngle = l.creatureStartYaw + 180.0f;
  const float startAngle = endAngle - 75.0f;
  for (int i = 0; i < points; ++i) {
    float f = static_cast<float>(i) / (points - 1);
    float angle = math::Lerp(startAngle, endAngle, f);
    float radius = math::Lerp(42.0f, 14.0f, f);
    float height = math::Lerp(10.0f, 4.5f, f);
    Vector3 p = l.creatureStart + Heading(angle) * radius;
    p.y = std::max(l.creatureStart.y + height, t.HeightAt(p.x, p.z) + 3.0f);
    l.flyOverPath.push_back(p);
  }

  const Vector2 cave = t.caveSite();
  l.caveYaw = YawOf(meadow - cave);
  l.caveCentre = t.GroundPoint(cave.x, cave.y);
  Vector3 mouth = l.caveCentre + Heading(l.caveYaw) * 10.0f;
  l.caveEntrance = t.GroundPoint(mouth.x, mouth.z);

  const Vector2 roof = t.roofRockSite();
  l.roofRockPosition = t.GroundPoint(roof.x, roof.y);
  l.roofUndersideHeight = l.roofRockPosition.y + kRoofClearance;

  const Vector2 lake = t.lakeCentre();
  l.lakeCentre = Vector3(lake.x, t.waterLevel(), lake.y);
  return l;
}
