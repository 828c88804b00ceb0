#include <gtest/gtest.h>

#include <string>

#include "audio/BackAndForth.h"
#include "audio/FlareDisabler.h"
#include "audio/Rotate.h"
#include "audio/Rotator.h"
#include "audio/ScrollUV.h"
#include "audio/ThrownEffectMove.h"
#include "platform/kits/LensFlare.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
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

// The marker swings out to pointB in half a second and back in the next, for ever; a move
// ends in the frame after it arrives.
TEST(AmbientMoversTest, BackAndForthSwingsBetweenItsStartAndPointB) {
  testing_support::TestWorld tw;
  auto* arrow = GameObject::Create("arrow");
  arrow->transform()->SetLocalPosition({0, 2, 0});
  auto* swing = arrow->AddComponent<BackAndForth>();
  swing->pointB = {0, 3, 0};
  const double dt = 0.1;
  const float expected[] = {2.2f, 2.4f, 2.6f, 2.8f, 3.0f, 2.8f, 2.6f, 2.4f, 2.2f, 2.0f, 2.2f};
  for (float y : expected) {
    tw.StepFrames(1, dt);
    EXPECT_NEAR(arrow->transform()->localPosition().y, y, 1e-4f);
  }
  // With pointB at the start it stays put, moves and all.
  swing->pointB = {0, 2, 0};
  auto* still = GameObject::Create("still");
  still->transform()->SetLocalPosition({1, 1, 1});
  still->AddComponent<BackAndForth>()->pointB = {1, 1, 1};
  tw.Step(3.0);
  EXPECT_NEAR(glm::distance(still->transform()->localPosition(), Vector3(1, 1, 1)), 0.0f, 1e-5f);
}

TEST(AmbientMoversTest, RotateAndRotatorTurnAboutTheirOwnAxesByTheirSpeeds) {
  testing_support::TestWorld tw;
  auto* sign = GameObject::Create("sign");
  sign->transform()->SetRotation(math::Euler({0, 0, 90}));  // its own up is the world's -X
  sign->AddComponent<Rotate>();

  // At 35 degrees a second a full turn takes 360 / 35 = 10.3 s.
  const Vector3 before = sign->transform()->forward();
  tw.Step(360.0 / 35.0 / 4.0);
  EXPECT_NEAR(glm::dot(sign->transform()->up(), Vector3(-1, 0, 0)), 1.0f, 1e-4f) << "own axis";
  EXPECT_NEAR(glm::dot(sign->transform()->forward(), before), 0.0f, 1e-3f) << "a quarter turn";
  tw.Step(360.0 / 35.0 * 3.0 / 4.0);
  EXPECT_NEAR(glm::dot(sign->transform()->forward(), before), 1.0f, 1e-3f) << "a full turn";
  // Three seconds at 30 a second about its right axis: the nose dips by 90 degrees; then as
  // long about its own up axis (turned with it), which leaves that axis where it is.
  auto* lantern = GameObject::Create("lantern");
  auto* tumble = lantern->AddComponent<Rotator>();
  tumble->rightSpeed = 30.0f;
  tumble->upSpeed = 0.0f;
  tw.Step(3.0);
  EXPECT_NEAR(glm::dot(lantern->transform()->forward(), Vector3(0, -1, 0)), 1.0f, 1e-3f);
  const Vector3 up = lantern->transform()->up();
  tumble->rightSpeed = 0.0f;
  tumble->upSpeed = 30.0f;
  tw.Step(3.0);
  EXPECT_NEAR(glm::dot(lantern->transform()->up(), up), 1.0f, 1e-3f);
  EXPECT_NEAR(lantern->transform()->forward().y, 0.0f, 1e-3f) << "the nose came round level";
}

TEST(AmbientMoversTest, ScrollUVMovesTheSurfaceOffsetWithTimeWithoutBound) {
  testing_support::TestWorld tw;
  auto* water = GameObject::Create("water");
  auto* r = water->AddComponent<MeshRenderer>(Primitives::PlaneGrid());
  auto* scroll = water->AddComponent<ScrollUV>();
  scroll->scrollSpeed_Y = -0.25f;
  tw.Step(4.0);
  EXPECT_NEAR(r->mainTextureOffset.x, 2.0f, 0.02f);
  EXPECT_NEAR(r->mainTextureOffset.y, -1.0f, 0.02f);
  tw.Step(60.0);
  EXPECT_NEAR(r->mainTextureOffset.x, 32.0f, 0.05f) << "grows on; the pattern wraps";
}

// The sun's glare shows while the ground that carries the disabler is in sight, and goes when
// the camera looks away from it.
TEST(AmbientMoversTest, FlareDisablerShowsTheGlareOnlyWhileItsObjectIsSeen) {
  testing_support::TestWorld tw;
  auto* cam = GameObject::Create("camera")->AddComponent<Camera>();
  auto* ground = GameObject::Create("ground");
  ground->transform()->SetPosition({0, 0, 20});
  ground->AddComponent<MeshRenderer>(Primitives::Box());
  ground->AddComponent<FlareDisabler>();
  auto* glare = GameObject::Create("glare", ground);
  glare->AddComponent<LensFlare>();
  tw.StepFrames(2);
  EXPECT_TRUE(glare->activeSelf());
  EXPECT_GT(RenderSettings::sunGlare.get(), 0.0f);
  cam->transform()->SetRotation(math::Euler({0, 180, 0}));
  tw.StepFrames(2);
  EXPECT_FALSE(glare->activeSelf());
  EXPECT_EQ(RenderSettings::sunGlare.get(), 0.0f);
  cam->transform()->SetRotation(math::Euler({0, 0, 0}));
  tw.StepFrames(2);
  EXPECT_TRUE(glare->activeSelf());
}

}  // namespace
