/*
 * Launches a thrown effect taken from a pool and follows it to its end, which is either a hit or
 * the end of its lifetime. The fixture registers the template, takes one copy and hooks a spy to
 * its hit and end events, so each test can count both. With a speed of 10 and a lifetime of 2 s
 * the effect reaches 20 units, and the tests place targets and pick step times around those
 * numbers. When a flight ends, the copy goes back to the pool by itself, and later throws reuse
 * that same object.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/World.h"
#include "platform/kits/TravellingEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

class HitSpy : public Component {
 public:
  // Keeps the object as well as the count, so a test can tell a hit on the wall from a hit on the
  // creature.
  void Hit(GameObject* what) {
    ++hits;
    last = what;
  }
  void Ended() { ++ends; }
  bool WantsUpdate() const override { return false; }
  int hits = 0, ends = 0;
  GameObject* last = nullptr;
};

// A thrown effect as content builds one: a small trigger ball with a trail of sparks.
void BuildThrownEffect(GameObject& root) {
  auto* fx = root.AddComponent<TravellingEffect>();
  fx->speed = 10.0f;
  fx->lifetime = 2.0f;
  fx->hitRadius = 0.5f;
  root.AddComponent<SphereCollider>(0.3f)->SetIsTrigger(true);
  auto* body = root.AddComponent<Rigidbody>();
  // Kinematic and without gravity, the body is not pushed about by physics, which leaves the path
  // through the air to the effect itself.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* trail = root.AddComponent<ParticleSystem>();
  // The trail does not start by waking up, so sparks counted in flight show that the launch set it
  // off.
  trail->playOnAwake = false;
  trail->emissionRate = 60.0f;
  trail->startLifetime = 0.3f;
}

class TravellingEffectTest : public ::testing::Test {
 protected:
  TravellingEffectTest() {
    // The pool looks its template up by name, so the registration has to come before the first
    // Take.
    tw.world().RegisterTemplate("Thrown", BuildThrownEffect);
    thrower = GameObject::Create("thrower");
    thrower->transform()->SetPosition({0, 1, 0});
    // The thrower's own body: the effect starts inside it and must not hit it.
    thrower->AddComponent<BoxCollider>(Vector3(2.0f));
    spy = thrower->AddComponent<HitSpy>();
    fx = pool.Take<TravellingEffect>(Vector3(0), Quaternion(1, 0, 0, 0));
    // The listeners are attached just once. They stay with the copy when it returns to the pool,
    // so the throws of later tests in this file that take it again still reach the spy.
    fx->onHit.Add(spy, &HitSpy::Hit);
    fx->onEnded.Add(spy, &HitSpy::Ended);
  }
  testing_support::TestWorld tw;
  // Comes after the world in declaration order, so it is built after the world and destroyed
  // before it.
  ObjectPool pool{"Thrown"};
  GameObject* thrower;
  HitSpy* spy;
  TravellingEffect* fx;
};

TEST_F(TravellingEffectTest, FollowsAMovingTargetHitsItOnceAndEnds) {
  auto* creature = GameObject::Create("creature");
  creature->transform()->SetPosition({0, 1, 10});
  fx->Launch(thrower, creature->transform());
  tw.Step(0.5);
  EXPECT_TRUE(fx->isFlying());
  EXPECT_GT(fx->GetComponent<ParticleSystem>()->particleCount(), 0) << "a trail behind it";
  // At 0.5 s the effect is at z = 5, about 6.1 units from the new place. Another 0.5 s covers 5 of
  // them, which still leaves more than the hit radius of 0.5, and the 0.2 s after that closes the
  // gap.
  creature->transform()->SetPosition({6, 1, 6});  // it steps aside; the effect turns after it
  tw.Step(0.5);
  EXPECT_EQ(spy->hits, 0) << "6 units to go at 10 a second";
  tw.Step(0.2);
  EXPECT_EQ(spy->hits, 1);
  EXPECT_EQ(spy->last, creature);
  EXPECT_EQ(spy->ends, 1);
  EXPECT_TRUE(fx->hasHit());
  EXPECT_FALSE(fx->isFlying());
  EXPECT_EQ(pool.idleCount(), 1) << "back in its pool, not piled up at the thrower";
  // Waits well past the 2 s lifetime, so an end by timeout on top of the end by hit would be
  // counted here.
  tw.Step(3.0);
  EXPECT_EQ(spy->hits, 1);
  EXPECT_EQ(spy->ends, 1);
}

TEST_F(TravellingEffectTest, AMissEndsAfterItsLifetimeFarAlongItsWay) {
  fx->Launch(thrower, Vector3(1, 0, 0));
  tw.Step(1.9);
  EXPECT_TRUE(fx->isFlying());
  EXPECT_NEAR(fx->transform()->position().x, 19.0f, 0.2f);
  // 1.9 s and 0.15 s make 2.05 s, just over the lifetime.
  tw.Step(0.15);
  EXPECT_FALSE(fx->isFlying());
  EXPECT_FALSE(fx->hasHit());
  EXPECT_EQ(spy->hits, 0);
  EXPECT_EQ(spy->ends, 1);
  EXPECT_EQ(pool.idleCount(), 1);
}

TEST_F(TravellingEffectTest, ATargetThatDisappearsMidFlightIsNotHit) {
  auto* creature = GameObject::Create("creature");
  creature->transform()->SetPosition({0, 1, 10});
  fx->Launch(thrower, creature->transform());
  tw.Step(0.3);
  GameObject::Destroy(creature);
  // At 1.9 s the effect is near z = 19, far beyond the place at z = 10 where the creature stood,
  // so it did not stop or hit there.
  tw.Step(1.6);
  EXPECT_TRUE(fx->isFlying());
  EXPECT_GT(fx->transform()->position().z, 15.0f) << "flies on the way it was going";
  tw.Step(0.2);
  EXPECT_EQ(spy->hits, 0);
  EXPECT_EQ(spy->ends, 1);
}

// A wall on the way at z = 5, the creature behind it at z = 10.
TEST_F(TravellingEffectTest, WhatItTouchesOnTheWayHitsUnlessItIsFlownThrough) {
  const struct {
    const char* name;
    bool wallIsTrigger;
    const char* hitTag;
    bool hitsWall;
  } cases[] = {
      {"a solid wall is a hit", false, "", true},
      {"a trigger volume is flown through", true, "", false},
      {"a wall without the tag is flown through", false, "Player", false},
  };
  // The fixture already took the only copy. Giving it back lets the first Take in the loop receive
  // that same copy, which has the spy attached.
  pool.GiveBack(fx->gameObject());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* wall = GameObject::Create("wall");
    wall->transform()->SetPosition({0, 1, 5});
    wall->AddComponent<BoxCollider>(Vector3(4, 4, 0.5f))->SetIsTrigger(c.wallIsTrigger);
    auto* creature = GameObject::Create("creature");
    // The creature carries the tag in each case, so the case that filters by tag can pass the
    // untagged wall and still hit something.
    creature->SetTag("Player");
    creature->transform()->SetPosition({0, 1, 10});
    auto* throwFx = pool.Take<TravellingEffect>(Vector3(0), Quaternion(1, 0, 0, 0));
    ASSERT_EQ(throwFx, fx) << "the one copy, handed back after each throw";
    throwFx->hitTag = c.hitTag;
    spy->hits = spy->ends = 0;
    throwFx->Launch(thrower, creature->transform());
    // In 1.5 s the effect could fly 15 units, past both wall and creature, and still be within its
    // lifetime. The single end must therefore come from the hit.
    tw.Step(1.5);
    EXPECT_EQ(spy->hits, 1);
    EXPECT_EQ(spy->last, c.hitsWall ? wall : creature);
    EXPECT_EQ(spy->ends, 1);
    GameObject::Destroy(wall);
    GameObject::Destroy(creature);
    // Destruction takes effect at the end of a frame. Without this step the old wall would still
    // stand in the way of the next case.
    tw.StepFrames(1);
  }
}

// The discharge shot ahead of the creature goes wherever the creature faces now.
TEST_F(TravellingEffectTest, LaunchedAlongALeaderItTurnsAsTheLeaderTurns) {
  fx->LaunchAlong({0, 1, 0}, thrower, thrower->transform());
  tw.Step(0.5);
  EXPECT_NEAR(fx->transform()->position().z, 5.0f, 0.2f);
  EXPECT_NEAR(glm::dot(fx->transform()->forward(), Vector3(0, 0, 1)), 1.0f, 1e-4f);
  // The first 5 units went along +Z and the next 5 go along +X, so the effect ends near (5, 5) in
  // x and z. It turns from where it is and does not swing round the leader.
  thrower->transform()->SetEulerAngles({0, 90, 0});  // now facing +X
  tw.Step(0.5);
  const Vector3 at = fx->transform()->position();
  EXPECT_NEAR(at.x, 5.0f, 0.2f);
  EXPECT_NEAR(at.z, 5.0f, 0.2f);
  EXPECT_NEAR(glm::dot(fx->transform()->forward(), Vector3(1, 0, 0)), 1.0f, 1e-4f);
}

TEST_F(TravellingEffectTest, ThrownAgainFromThePoolItFliesAfresh) {
  fx->Launch(thrower, Vector3(0, 0, 1));
  tw.Step(2.1);
  ASSERT_EQ(pool.idleCount(), 1);
  auto* again = pool.Take<TravellingEffect>(Vector3(0), Quaternion(1, 0, 0, 0));
  ASSERT_EQ(again, fx);
  EXPECT_FALSE(again->isFlying());
  // The first flight used up its whole lifetime. If its clock were not reset, the second one would
  // end at once.
  EXPECT_FLOAT_EQ(again->elapsed(), 0.0f);
  again->Launch(thrower, Vector3(-1, 0, 0));
  tw.Step(1.0);
  EXPECT_TRUE(again->isFlying());
  EXPECT_NEAR(again->transform()->position().x, -10.0f, 0.2f);
  // Still 1 from the first flight, as the second is only halfway through its lifetime.
  EXPECT_EQ(spy->ends, 1);
}

}  // namespace
