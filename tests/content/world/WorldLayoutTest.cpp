#include <gtest/gtest.h>

#include <cmath>

#include "content/world/WorldLayout.h"
#include "platform/kits/PathCurve.h"

using platform::Vector3;
namespace math = platform::math;

namespace {

const WorldLayout& Layout() {
  static const WorldLayout layout = WorldLayout::Make();
  return layout;
}

TEST(WorldLayoutPoints, TheFlyOverSweepsDownToTheCreatureAndEndsBehindIt) {
  const WorldLayout& l = Layout();
  ASSERT_GE(l.flyOverPath.size(), 4u);
  const Terrain& t = *l.terrain;
  for (const Vector3& p : l.flyOverPath) {
    float above = p.y - l.creatureStart.y;
    EXPECT_GE(above, 4.0f);
    EXPECT_LE(above, 15.0f);
    EXPECT_GE(p.y - t.HeightAt(p.x, p.z), 3.0f) << "too close to the ground";
  }
  // Followed smoothly at the fly-over speed (4 at level 1, 5 by default) it lasts about ten
  // seconds, so the player has the creature well within twenty.
  platform::PathCurve curve(l.flyOverPath, true);
  EXPECT_GE(curve.length() / 5.0f, 6.0f);
  EXPECT_LE(curve.length() / 4.0f, 13.0f);
  // It swings round the creature: the bearing from the start turns through a good angle.
  float turned = 0.0f;
  for (size_t i = 1; i < l.flyOverPath.size(); ++i) {
    Vector3 a = l.flyOverPath[i - 1] - l.creatureStart, b = l.flyOverPath[i] - l.creatureStart;
    turned += math::DeltaAngle(std::atan2(a.x, a.z) * math::kRad2Deg,
                               std::atan2(b.x, b.z) * math::kRad2Deg);
  }
  EXPECT_GE(std::fabs(turned), 60.0f);
  const Vector3 forward = math::Euler(0.0f, l.creatureStartYaw, 0.0f) * math::kForward;
  Vector3 end = l.flyOverPath.back() - l.creatureStart;
  end.y = 0.0f;
  EXPECT_LT(glm::dot(math::Normalized(end), forward), -0.9f)
      << "the path must end behind the creature";
}

TEST(WorldLayoutPoints, PlacesStandOnDryGroundInsideThePlayingArea) {
  const WorldLayout& l = Layout();
  const Terrain& t = *l.terrain;
  for (const Vector3& p : {l.creatureStart, l.caveEntrance, l.caveCentre, l.roofRockPosition}) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.z);
    EXPECT_NEAR(p.y, t.HeightAt(p.x, p.z), 1e-3f);
    EXPECT_GT(p.y, l.waterLevel + 1.0f);
    EXPECT_GT(p.x, l.playAreaMin.x);
    EXPECT_LT(p.x, l.playAreaMax.x);
    EXPECT_GT(p.z, l.playAreaMin.z);
    EXPECT_LT(p.z, l.playAreaMax.z);
  }
  const float clearance = l.roofUndersideHeight - l.roofRockPosition.y;
  EXPECT_GE(clearance, 20.0f);
  EXPECT_LE(clearance, 30.0f);
  EXPECT_FLOAT_EQ(l.lakeCentre.y, l.waterLevel);
  EXPECT_LT(t.HeightAt(l.lakeCentre.x, l.lakeCentre.z), l.waterLevel);
  // The entrance is in front of the cave's mouth.
  const Vector3 mouth = math::Euler(0.0f, l.caveYaw, 0.0f) * math::kForward;
  EXPECT_GT(glm::dot(l.caveEntrance - l.caveCentre, mouth), 5.0f);
}

}  // namespace
