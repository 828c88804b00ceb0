#include <gtest/gtest.h>

#include <string>

#include "audio/ThrownEffectMove.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// A homing blob as a scene builds one: a small kinematic ball with the mover.
void BuildHomingBlob(GameObject& root) {
  root.SetTag("SpecialEffect");
  auto* body = root.AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  root.AddComponent<SphereCollider>(0.2f);
  root.AddComponent<SpecialEffectMove>();
}

class ThrownEffectMoveTest : public ::testing::Test {
 protected:
  ThrownEffectMoveTest() { tw.world().RegisterTemplate("Blob", BuildHomingBlob); }

  SpecialEffectMove* Throw(const Vector3& from) {
    return pool.Take<SpecialEffectMove>(from, Quaternion(1, 0, 0, 0));
  }
  GameObject* Target(const Vector3& at) {
    auto* t = GameObject::Create("target");
    t->transform()->SetPosition(at);
    return t;
  }

  testing_support::TestWorld tw;
  ObjectPool pool{"Blob"};
};

TEST_F(ThrownEffectMoveTest, FacesItsTargetAndClosesInAtFiftyUnitsASecondAtMost) {
  GameObject* target = Target({0, 0, 100});
  SpecialEffectMove* blob = Throw({0, 0, 0});
  blob->Init(target->transform());
  EXPECT_NEAR(glm::dot(blob->transform()->forward(), Vector3(0, 0, 1)), 1.0f, 1e-4f);

  tw.Step(1.0);
  EXPECT_NEAR(blob->transform()->position().z, 50.0f, 0.01f);
  // The target moves aside: the blob turns after it, never faster than the cap.
  target->transform()->SetPosition({30, 0, 50});
  const Vector3 before = blob->transform()->position();
  tw.StepFrames(1);
  const Vector3 step = blob->transform()->position() - before;
  EXPECT_NEAR(glm::length(step), 50.0f * testing_support::TestWorld::kFrame, 1e-3f);
  EXPECT_NEAR(glm::dot(glm::normalize(step), Vector3(1, 0, 0)), 1.0f, 1e-4f);
  EXPECT_TRUE(blob->isFlying());
}

// Thrown effects used to fly after the creature for ever and gather around it.
TEST_F(ThrownEffectMoveTest, EveryFlightEndsAndThePooledCopyGoesBack) {
  const struct {
    const char* name;
    Vector3 targetAt;
    float targetSpeed;  // the target runs straight away along +Z
    bool destroyTarget;
    double endsWithin;
  } cases[] = {
      {"reaches a still target", {0, 0, 10}, 0.0f, false, 0.25},
      {"outlives its lifetime after a target that outruns it", {0, 0, 10}, 60.0f, false, 4.05},
      {"loses its target", {0, 0, 100}, 0.0f, true, 0.05},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* target = Target(c.targetAt);
    SpecialEffectMove* blob = Throw({0, 0, 0});
    blob->Init(target->transform());
    if (c.destroyTarget) GameObject::Destroy(target);
    double t = 0.0;
    while (blob->isFlying() && t < 10.0) {
      if (!c.destroyTarget) {
        target->transform()->SetPosition(
            target->transform()->position() +
            Vector3(0, 0, c.targetSpeed * testing_support::TestWorld::kFrame));
      }
      tw.StepFrames(1);
      t += testing_support::TestWorld::kFrame;
    }
    EXPECT_FALSE(blob->isFlying());
    EXPECT_LE(t, c.endsWithin);
    if (c.targetSpeed > 0.0f) EXPECT_GE(t, 3.95) << "flies its whole lifetime of 4 s";
    EXPECT_FALSE(blob->gameObject()->activeSelf());
    EXPECT_EQ(pool.idleCount(), 1);
    if (!c.destroyTarget) GameObject::Destroy(target);
    tw.StepFrames(1);
  }
}

// Aimed at a point in the middle of a body, it stops where it touches that body instead of
// pushing into it.
TEST_F(ThrownEffectMoveTest, EndsWhereItTouchesTheBodyOfItsTarget) {
  auto* creature = GameObject::Create("creature");
  creature->transform()->SetPosition({0, 1, 10});
  creature->AddComponent<Rigidbody>()->SetUseGravity(false);
  creature->AddComponent<BoxCollider>(Vector3(2.0f));
  auto* middle = GameObject::Create("middle", creature);
  SpecialEffectMove* blob = Throw({0, 1, 0});
  blob->Init(middle->transform());
  while (blob->isFlying() && tw.world().time() < 2.0) tw.StepFrames(1);
  EXPECT_FALSE(blob->isFlying());
  EXPECT_LT(blob->transform()->position().z, 9.5f) << "stopped at the body's face (z = 9)";
}

}  // namespace
