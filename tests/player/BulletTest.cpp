/*
 * Checks a bullet's flight and lifetime: it moves in game time but expires in real time, so a
 * pause stops the one and not the other.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "player/Bullet.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

TEST(BulletTest, CreepsAlongItsForwardAndIsGoneTwoRealSecondsAfterItStartsEvenWhenPaused) {
  testing_support::TestWorld tw;
  auto* object = GameObject::Create("bullet");
  object->transform()->SetPositionAndRotation({1, 2, 3}, math::Euler({0, 90, 0}));
  auto* bullet = object->AddComponent<Bullet>();
  // The handle turns false once the bullet is destroyed, which a raw pointer could not show.
  Handle<Bullet> alive(bullet);

  tw.Step(1.0);
  const Vector3 at = object->transform()->position();
  EXPECT_NEAR(at.x, 1.0f + 0.8f, 0.02f) << "0.8 units a second along its own +Z, here world +X";
  EXPECT_NEAR(at.y, 2.0f, 1e-4f);
  EXPECT_NEAR(at.z, 3.0f, 1e-4f);

  // Paused, it stands still but its real-time clock runs on.
  Time::SetTimeScale(0.0f);
  tw.Step(0.9);
  ASSERT_TRUE(alive);
  EXPECT_NEAR(object->transform()->position().x, at.x, 1e-5f);
  // Real time is now 1.0 + 0.9 + 0.2 = 2.1 s, past the limit of 2.
  tw.Step(0.2);
  EXPECT_FALSE(alive);
  Time::SetTimeScale(1.0f);
}

}  // namespace
