#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ContactSpy.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTest.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;
using namespace physics_test;

namespace {

class RigidbodyTest : public physics_test::PhysicsTest {};

// A gentle slope, steep enough that a wrong triangle split or offset shows.
float Slope(float x, float z) { return 1.0f + 0.1f * x + 0.05f * z; }

struct LandingCase {
  const char* name;
  bool heightField;
  bool capsule;
};

TEST_F(RigidbodyTest, FallingBodyComesToRestOnTheGround) {
  const LandingCase cases[] = {
      {"sphere on box floor", false, false},
      {"capsule on box floor", false, true},
      {"sphere on height field", true, false},
      {"capsule on height field", true, true},
  };
  // Side by side, 100 units apart, in one world.
  std::vector<GameObject*> grounds, bodies;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const LandingCase& c = cases[i];
    float x0 = 100.0f * i;
    grounds.push_back(c.heightField ? Terrain({x0 - 16.0f, 0.0f, -16.0f}, 33, 32.0f,
                                              [x0](float x, float z) { return Slope(x - x0, z); })
                                    : Floor(0.0f, "Terrain", {20.0f, 1.0f, 20.0f}, x0));
    GameObject* body = Make("body", {x0 + 2.0f, 6.0f, 3.0f}, "Player");
    if (c.capsule) {
      body->AddComponent<CapsuleCollider>(0.5f, 2.0f);
    } else {
      body->AddComponent<SphereCollider>(0.5f);
    }
    body->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::kFreezeRotation);
    body->AddComponent<ContactSpy>();
    bodies.push_back(body);
  }
  Steps(200);

  for (size_t i = 0; i < std::size(cases); ++i) {
    const LandingCase& c = cases[i];
    SCOPED_TRACE(c.name);
    GameObject* body = bodies[i];
    Vector3 p = body->transform()->position();
    float surface = 0.0f;
    float cosSlope = 1.0f;
    if (c.heightField) {
      surface = grounds[i]->GetComponent<HeightFieldCollider>()->SampleHeight(p);
      EXPECT_NEAR(surface, Slope(p.x - 100.0f * i, p.z), 1e-4f);
      cosSlope = glm::normalize(Vector3(-0.1f, 1.0f, -0.05f)).y;
    }
    // The lowest ball of the shape sits one radius from the plane; a capsule's centre is half
    // its inner segment higher.
    float expected = surface + 0.5f / cosSlope + (c.capsule ? 0.5f : 0.0f);
    EXPECT_NEAR(p.y, expected, 0.02f);
    EXPECT_NEAR(body->GetComponent<Rigidbody>()->velocity().y, 0.0f, 0.05f);
    auto* spy = body->GetComponent<ContactSpy>();
    EXPECT_EQ(spy->Count("CollisionEnter", "Terrain"), 1);
    EXPECT_EQ(spy->Count("CollisionExit"), 0);
  }
}

struct ForceCase {
  ForceMode mode;
  float drag;
  float expected;  // velocity along x after one step
};

TEST_F(RigidbodyTest, ForceModesGiveTheirVelocityAfterOneStep) {
  // Mass 2, no gravity, (10, 0, 0) applied once before a 0.02 s step.
  const ForceCase cases[] = {
      {ForceMode::kForce, 0.0f, 10.0f / 2.0f * kStep},
      {ForceMode::kAcceleration, 0.0f, 10.0f * kStep},
      {ForceMode::kImpulse, 0.0f, 10.0f / 2.0f},
      {ForceMode::kVelocityChange, 0.0f, 10.0f},
      {ForceMode::kVelocityChange, 1.5f, 10.0f / (1.0f + 1.5f * kStep)},
  };
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    SCOPED_TRACE(c.drag);
    GameObject* go = Ball({0.0f, 50.0f, 0.0f});
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetMass(2.0f);
    rb->SetUseGravity(false);
    rb->SetDrag(c.drag);
    Steps(1);
    rb->AddForce(Vector3(10.0f, 0.0f, 0.0f), c.mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
    // Forces last one step; drag keeps working on what is left.
    float afterTwo = c.expected / (1.0f + c.drag * kStep);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, afterTwo, 1e-4f);
    GameObject::Destroy(go);
    Steps(1);
  }
}

TEST_F(RigidbodyTest, GravityAndUseGravity) {
  GameObject* falling = Ball({0.0f, 50.0f, 0.0f});
  GameObject* floating = Ball({5.0f, 50.0f, 0.0f});
  floating->GetComponent<Rigidbody>()->SetUseGravity(false);
  Physics::SetGravity(Vector3(0.0f, -5.0f, 0.0f));
  Steps(50);
  EXPECT_NEAR(falling->GetComponent<Rigidbody>()->velocity().y, -5.0f, 1e-3f);
  EXPECT_FLOAT_EQ(floating->transform()->position().y, 50.0f);
}

// A component that holds a velocity every physics step, as the creature's flight does.
class Flyer : public Component {
 public:
  void FixedUpdate() override {
    Vector3 v = GetComponent<Rigidbody>()->velocity();
    GetComponent<Rigidbody>()->SetVelocity(Vector3(speed, v.y, 0.0f));
  }
  float speed = 4.0f;
};

TEST_F(RigidbodyTest, FrozenHeightKeepsHeightMovesSidewaysAndStillTouchesTheRoof) {
  // The roof's underside at y = 3; the body's top pokes 1 cm into it.
  GameObject* roof = Make("roof", {0.0f, 3.5f, 0.0f}, "Roof");
  roof->AddComponent<BoxCollider>(Vector3(40.0f, 1.0f, 40.0f));
  GameObject* body = Ball({-5.0f, 2.51f, 0.0f}, 0.5f, "Player");
  auto* rb = body->GetComponent<Rigidbody>();
  auto* spy = body->AddComponent<ContactSpy>();
  auto* roofSpy = roof->AddComponent<ContactSpy>();
  rb->SetVelocity(Vector3(4.0f, 3.0f, 0.0f));
  rb->SetConstraints(RigidbodyConstraints::kFreezePositionY |
                     RigidbodyConstraints::kFreezeRotation);
  EXPECT_EQ(rb->velocity(), Vector3(4.0f, 0.0f, 0.0f));  // the frozen axis drops its velocity

  Steps(50);  // one second, velocity set once
  Vector3 p = body->transform()->position();
  EXPECT_NEAR(p.y, 2.51f, 1e-4f);
  // Pressed against the roof along its frozen axis, it is not braked along the free ones.
  EXPECT_NEAR(p.x, -5.0f + 4.0f, 0.05f);
  EXPECT_EQ(spy->Count("CollisionEnter", "Roof"), 1);
  EXPECT_GE(spy->Count("CollisionStay", "Roof"), 48);
  EXPECT_EQ(roofSpy->Count("CollisionEnter", "Player"), 1);

  // Flying on with the velocity held every step, as the creature does: still level.
  body->AddComponent<Flyer>();
  Steps(50);
  EXPECT_NEAR(body->transform()->position().y, 2.51f, 1e-4f);
  EXPECT_NEAR(body->transform()->position().x, -1.0f + 4.0f, 0.1f);
  EXPECT_EQ(spy->Count("CollisionExit"), 0);
}

TEST_F(RigidbodyTest, FullyLockedBodyStaysPutAndKeepsReportingItsContact) {
  Floor();
  GameObject* body = Ball({0.0f, 0.5f, 0.0f});
  auto* spy = body->AddComponent<ContactSpy>();
  Steps(20);
  body->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::kFreezeAll);
  Vector3 before = body->transform()->position();
  int staysBefore = spy->Count("CollisionStay");
  Steps(300);  // longer than a resting body takes to fall asleep in Bullet
  EXPECT_EQ(body->transform()->position(), before);
  EXPECT_EQ(spy->Count("CollisionStay") - staysBefore, 300);
  EXPECT_EQ(spy->Count("CollisionExit"), 0);
}

TEST_F(RigidbodyTest, TransformSetByHandTeleportsTheBodyAndKeepsItsVelocity) {
  GameObject* go = Ball({0.0f, 50.0f, 0.0f});
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
  Steps(10);
  go->transform()->SetPosition(Vector3(100.0f, 20.0f, 5.0f));
  EXPECT_EQ(rb->position(), Vector3(100.0f, 20.0f, 5.0f));  // reading it brings it up to date
  Steps(1);
  EXPECT_NEAR(go->transform()->position().x, 100.0f + kStep, 1e-4f);
  EXPECT_NEAR(go->transform()->position().y, 20.0f, 1e-5f);
  EXPECT_FLOAT_EQ(rb->velocity().x, 1.0f);
}

TEST_F(RigidbodyTest, DynamicBodyUnderAParentWritesItsWorldPose) {
  GameObject* parent = Make("parent", {10.0f, 0.0f, 0.0f});
  parent->transform()->SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
  parent->transform()->SetLocalScale(Vector3(2.0f));
  GameObject* child = Make("child", {10.0f, 20.0f, 0.0f}, "Ball", parent);
  child->AddComponent<SphereCollider>(0.25f);
  auto* rb = child->AddComponent<Rigidbody>();
  Steps(25);  // half a second of free fall
  Vector3 world = child->transform()->position();
  EXPECT_NEAR(world.x, 10.0f, 1e-4f);
  EXPECT_NEAR(world.y, 20.0f - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_NEAR(glm::length(world - rb->position()), 0.0f, 1e-4f);
  // The local position is expressed in the parent's frame (scaled by 2).
  EXPECT_NEAR(child->transform()->localPosition().y, world.y / 2.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyHoldsStillAndLaunchesWhenMadeDynamic) {
  // The thrown ball: held kinematic, then made dynamic and given an impulse in the same call.
  GameObject* go = Ball({0.0f, 10.0f, 0.0f});
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  Steps(20);
  EXPECT_FLOAT_EQ(go->transform()->position().y, 10.0f);
  rb->AddForce(Vector3(0.0f, 0.0f, 5.0f), ForceMode::kImpulse);  // ignored while kinematic
  rb->SetIsKinematic(false);
  rb->AddForce(Vector3(0.0f, 0.0f, 5.0f), ForceMode::kImpulse);
  EXPECT_FLOAT_EQ(rb->velocity().z, 5.0f);
  Steps(10);
  EXPECT_NEAR(go->transform()->position().z, 5.0f * 10 * kStep, 1e-3f);
  EXPECT_LT(go->transform()->position().y, 10.0f);
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesDynamicBodies) {
  Floor();
  GameObject* pusher = Make("pusher", {-3.0f, 0.5f, 0.0f}, "Pusher");
  pusher->AddComponent<BoxCollider>(Vector3(1.0f));
  auto* kinematic = pusher->AddComponent<Rigidbody>();
  kinematic->SetIsKinematic(true);
  GameObject* ball = Ball({0.0f, 0.5f, 0.0f});
  Steps(5);
  for (int i = 0; i < 100; ++i) {
    kinematic->MovePosition(pusher->transform()->position() + Vector3(0.05f, 0.0f, 0.0f));
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform()->position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(kinematic->velocity().x, 0.05f / kStep, 1e-3f);
  EXPECT_GT(ball->transform()->position().x, 2.5f);  // shoved ahead of the pusher
}

TEST_F(RigidbodyTest, BadSettingsAreRefusedWithAMessage) {
  GameObject* go = Ball({0.0f, 5.0f, 0.0f});
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetMass(-1.0f);
  rb->SetDrag(NAN);
  rb->SetVelocity(Vector3(INFINITY, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
  EXPECT_FLOAT_EQ(rb->drag(), 0.0f);
  EXPECT_EQ(rb->velocity(), Vector3(0.0f));
  ASSERT_EQ(logLines.size(), 3u);
  EXPECT_NE(logLines[0].find("\"ball\""), std::string::npos) << logLines[0];
}

// The same scene, built and run in two fresh worlds, must end in exactly the same state.
std::vector<Vector3> RunPile() {
  testing_support::TestWorld tw;
  physics_test::Terrain({-20.0f, 0.0f, -20.0f}, 41, 40.0f, [](float x, float z) {
    return 2.0f * std::sin(x * 0.3f) * std::cos(z * 0.2f);
  });
  std::vector<GameObject*> bodies;
  for (int i = 0; i < 24; ++i) {
    Vector3 p(-6.0f + (i % 5) * 2.5f, 6.0f + i * 0.7f, -6.0f + (i / 5) * 2.5f);
    GameObject* go = GameObject::Create("b" + std::to_string(i));
    go->transform()->SetPosition(p);
    if (i % 3 == 0) {
      go->AddComponent<BoxCollider>(Vector3(1.0f, 0.6f, 0.8f));
    } else if (i % 3 == 1) {
      go->AddComponent<SphereCollider>(0.45f);
    } else {
      go->AddComponent<CapsuleCollider>(0.3f, 1.2f, i % 2 ? 0 : 2);
    }
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetAngularVelocity(Vector3(0.1f * i, 0.0f, 0.2f));
    bodies.push_back(go);
  }
  tw.StepFrames(200, 0.02);
  std::vector<Vector3> out;
  for (GameObject* go : bodies) {
    out.push_back(go->transform()->position());
    out.push_back(go->transform()->eulerAngles());
  }
  return out;
}

TEST(RigidbodyDeterminism, TwoFreshWorldsRunIdentically) {
  std::vector<Vector3> first = RunPile();
  std::vector<Vector3> second = RunPile();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].x, second[i].x) << i;
    EXPECT_EQ(first[i].y, second[i].y) << i;
    EXPECT_EQ(first[i].z, second[i].z) << i;
  }
  // The pile did settle on the ground rather than fall through it.
  for (size_t i = 0; i < first.size(); i += 2) EXPECT_GT(first[i].y, -3.0f) << i;
}

}  // namespace
