/*
 * Pins down the conventions of the math helpers and of transforms: the order of Euler rotations,
 * the direction of positive angles, clamping, the short way round a circle, and how a child's pose
 * follows from its parent's. Rotations are mostly checked by turning a known vector or by
 * measuring the angle between two quaternions, because their components are not unique: q and -q
 * are the same rotation.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(MathTest, EulerAppliesZThenXThenYAndRoundTrips) {
  // Turning right by 90 degrees brings forward onto +X; pitching by +90 brings it down.
  ExpectNear(math::Euler(0, 90, 0) * math::kForward, {1, 0, 0});
  ExpectNear(math::Euler(90, 0, 0) * math::kForward, {0, -1, 0});
  ExpectNear(math::Euler(0, 0, 90) * math::kRight, {0, 1, 0});
  // Z first, then X, then Y: roll then pitch then yaw.
  Quaternion q = math::Euler(30, 40, 50);
  // A quaternion product acts from right to left, so the factor written last, the 50 degree roll
  // about forward, is applied first.
  Quaternion manual = math::AngleAxis(40, math::kUp) * math::AngleAxis(30, math::kRight) *
                      math::AngleAxis(50, math::kForward);
  EXPECT_NEAR(math::Angle(q, manual), 0.0f, 1e-3f);

  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {80, 350, 5}, {300, 45, 270}, {0, 180, 0}};
  for (const Vector3& e : cases) {
    Vector3 back = math::ToEuler(math::Euler(e));
    // Compares the rotations rather than the angles, since different Euler triples can describe
    // the same rotation.
    EXPECT_NEAR(math::Angle(math::Euler(back), math::Euler(e)), 0.0f, 1e-2f)
        << e.x << "," << e.y << "," << e.z;
    for (int i = 0; i < 3; ++i) {
      // The angles returned are kept in [0, 360), so a pitch of -60 would have to come back as
      // 300.
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
}

TEST(MathTest, LookAndFromToRotations) {
  ExpectNear(math::LookRotation({1, 0, 1}) * math::kForward, glm::normalize(Vector3(1, 0, 1)));
  ExpectNear(math::LookRotation({0, 0, 1}) * math::kUp, math::kUp);
  ExpectNear(math::LookRotation({0, 1, 0}) * math::kForward, {0, 1, 0});  // straight up is allowed
  ExpectNear(math::FromToRotation({0, 1, 0}, {1, 0, 0}) * Vector3(0, 1, 0), {1, 0, 0});
  // Opposite vectors have a zero cross product and so give no rotation axis; one has to be chosen,
  // and any perpendicular axis passes.
  ExpectNear(math::FromToRotation({0, 1, 0}, {0, -1, 0}) * Vector3(0, 1, 0), {0, -1, 0});
}

TEST(MathTest, InterpolationsClampAndTakeTheShortArc) {
  EXPECT_FLOAT_EQ(math::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(math::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
  // From 350 to 10 the short way is +20, so halfway is 360; the result is not wrapped back to 0.
  EXPECT_FLOAT_EQ(math::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  // The plain difference is 340, which becomes -20 the short way round.
  EXPECT_FLOAT_EQ(math::DeltaAngle(10.0f, 350.0f), -20.0f);
  Quaternion a = math::Euler(0, 0, 0), b = math::Euler(0, 90, 0);
  EXPECT_NEAR(math::Angle(math::Slerp(a, b, 0.5f), math::Euler(0, 45, 0)), 0.0f, 1e-3f);
  EXPECT_NEAR(math::Angle(math::Slerp(a, b, 3.0f), b), 0.0f, 1e-3f);
  // Direction and length are interpolated separately: halfway between the directions, with length
  // (1 + 2) / 2 = 1.5.
  ExpectNear(math::Slerp(Vector3(1, 0, 0), Vector3(0, 0, 2), 0.5f),
             glm::normalize(Vector3(1, 0, 1)) * 1.5f);
}

TEST(TransformTest, ParentChildWorldAndLocalValues) {
  testing_support::TestWorld tw;
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent);
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetRotation(math::Euler(0, 90, 0));
  parent->transform()->SetLocalScale({2, 2, 2});
  child->transform()->SetLocalPosition({0, 0, 1});
  // The local point is scaled to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0), then moved
  // by (10, 0, 0) to x = 12.
  ExpectNear(child->transform()->position(), {12, 0, 0});
  ExpectNear(child->transform()->forward(), {1, 0, 0});

  // Re-parenting keeps the world pose by default.
  auto* other = GameObject::Create("other");
  other->transform()->SetPosition({0, 5, 0});
  child->transform()->SetParent(other->transform());
  ExpectNear(child->transform()->position(), {12, 0, 0});
  // The new parent has no rotation or scale, so the local position is just the difference, (12, 0,
  // 0) - (0, 5, 0).
  ExpectNear(child->transform()->localPosition(), {12, -5, 0});
  ExpectNear(child->transform()->lossyScale(), {2, 2, 2});
  EXPECT_EQ(other->transform()->Find("child"), child->transform());

  child->transform()->SetLocalEulerAngles({0, 30, 0});
  ExpectNear(child->transform()->localEulerAngles(), {0, 30, 0}, 1e-3f);
  child->transform()->Rotate(math::kUp, 15.0f);
  // The parent is unrotated, so local and world angles agree: 30 + 15 = 45.
  ExpectNear(child->transform()->eulerAngles(), {0, 45, 0}, 1e-3f);
}

}  // namespace
