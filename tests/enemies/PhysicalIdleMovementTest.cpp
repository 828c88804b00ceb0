#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/PhysicalIdleMovement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// 250 at the 0.02 s physics step walks 5 units a second.
constexpr int kSpeed = 250;
constexpr float kTolerance = 0.25f;

// A flat frictionless floor and a one-unit box on it, standing at the origin.
class PhysicalIdleMovementTest : public ::testing::Test {
 protected:
  PhysicalIdleMovementTest() {
    auto* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>(Vector3(400, 1, 400))->SetMaterial({0.0f, 0.0f});
  }
  ~PhysicalIdleMovementTest() override { Log::SetSink(nullptr); }

  // A pacer facing `yaw` degrees; `withBody` false leaves out its rigid body.
  PhysicalIdleMovement* MakePacer(float yaw = 0.0f, bool withBody = true) {
    object = GameObject::Create("Pacer");
    object->transform()->SetPosition({0, 0.5f, 0});
    object->transform()->SetRotation(math::Euler(0, yaw, 0));
    object->AddComponent<BoxCollider>()->SetMaterial({0.0f, 0.0f});
    if (withBody) body = object->AddComponent<Rigidbody>();
    start = object->transform()->position();
    startForward = object->transform()->forward();
    return object->AddComponent<PhysicalIdleMovement>();
  }

  // How far along its first heading the pacer stands from where it started.
  float Along() const { return glm::dot(object->transform()->position() - start, startForward); }
  Vector3 Position() const { return object->transform()->position(); }

  // Steps `seconds` and returns the furthest it got each way along its first heading and how
  // often its heading flipped.
  struct Track {
    float most = 0.0f;
    float least = 0.0f;
    int turns = 0;
  };
  Track Run(double seconds) {
    Track track;
    float heading = glm::dot(object->transform()->forward(), startForward);
    for (double t = 0; t < seconds; t += testing_support::TestWorld::kFrame) {
      tw.StepFrames(1);
      track.most = std::max(track.most, Along());
      track.least = std::min(track.least, Along());
      float now = glm::dot(object->transform()->forward(), startForward);
      if ((now > 0) != (heading > 0)) ++track.turns;
      heading = now;
    }
    return track;
  }

  testing_support::TestWorld tw;
  GameObject* object = nullptr;
  Rigidbody* body = nullptr;
  Vector3 start{0.0f};
  Vector3 startForward{0.0f};
};

TEST_F(PhysicalIdleMovementTest, PacesBetweenItsTurningPoints) {
  struct Case {
    float moveDistance;
    float yaw;
    float reach;  // how far each way it walks before turning about
    double seconds;
  };
  // 15 and more turn 10 units short of the turning points. A walk too short for that paces a
  // third of its length each way instead of turning about on the spot every frame.
  const std::vector<Case> cases = {
      {15.0f, 0.0f, 5.0f, 6.0},
      {15.0f, 90.0f, 5.0f, 6.0},
      {30.0f, 0.0f, 20.0f, 14.0},
      {6.0f, 0.0f, 2.0f, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("moveDistance " + std::to_string(c.moveDistance) + " yaw " +
                 std::to_string(c.yaw));
    auto* pacer = MakePacer(c.yaw);
    pacer->moveDistance = c.moveDistance;
    tw.StepFrames(1);
    pacer->InitMovement(kSpeed);
    EXPECT_TRUE(pacer->canMove);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::kFreezeRotation);
    EXPECT_NEAR(glm::distance(pacer->targetPos1, start + startForward * c.moveDistance), 0, 0.01f);
    EXPECT_NEAR(glm::distance(pacer->targetPos2, start - startForward * c.moveDistance), 0, 0.01f);

    Track track = Run(c.seconds);
    EXPECT_NEAR(track.most, c.reach, kTolerance);
    EXPECT_NEAR(track.least, -c.reach, kTolerance);
    EXPECT_GE(track.turns, 2);
    // It stays on its line and on the floor.
    EXPECT_NEAR(glm::length(glm::cross(Position() - start, startForward)), 0.0f, 0.05f);
    EXPECT_NEAR(Position().y, 0.5f, 0.05f);
    GameObject::Destroy(object);
    tw.StepFrames(1);
  }
}

TEST_F(PhysicalIdleMovementTest, HeadsBackAfterTheFirstTurn) {
  auto* pacer = MakePacer();
  tw.StepFrames(1);
  pacer->InitMovement(kSpeed);
  tw.Step(0.5);
  EXPECT_GT(body->velocity().z, 4.0f);  // 5 units a second, ahead
  EXPECT_EQ(pacer->targetPos, pacer->targetPos1);
  tw.Step(1.2);  // past the turn at 5 units
  EXPECT_EQ(pacer->targetPos, pacer->targetPos2);
  EXPECT_LT(body->velocity().z, -4.0f);
  EXPECT_NEAR(glm::dot(object->transform()->forward(), math::kForward), -1.0f, 1e-3f);
  EXPECT_LT(Along(), 5.0f);
}

// A body knocked off its line would never come within reach of its goal; it turns once the
// goal is behind it and heads for it.
TEST_F(PhysicalIdleMovementTest, KnockedSidewaysItStillTurnsBack) {
  auto* pacer = MakePacer();
  tw.StepFrames(1);
  pacer->InitMovement(kSpeed);
  tw.Step(0.4);
  object->transform()->SetPosition(Position() + Vector3(12, 0, 0));
  Track track = Run(8.0);
  EXPECT_GE(track.turns, 2);
  EXPECT_LT(track.most, 15.5f);
  EXPECT_GT(track.least, -15.5f);
}

TEST_F(PhysicalIdleMovementTest, StopFreezesAndResumeCarriesOn) {
  auto* pacer = MakePacer();
  tw.StepFrames(1);
  pacer->InitMovement(kSpeed);
  tw.Step(0.6);
  const Vector3 goal1 = pacer->targetPos1;

  pacer->StopMovement(true);
  EXPECT_FALSE(pacer->enabled());
  EXPECT_FALSE(pacer->canMove);
  EXPECT_EQ(body->constraints(), RigidbodyConstraints::kFreezeAll);
  EXPECT_EQ(body->velocity(), Vector3(0.0f));
  const Vector3 stoppedAt = Position();
  tw.Step(1.0);
  EXPECT_NEAR(glm::distance(Position(), stoppedAt), 0.0f, 0.01f);

  pacer->ResumeMovement();
  EXPECT_TRUE(pacer->enabled());
  EXPECT_TRUE(pacer->canMove);
  EXPECT_EQ(body->constraints(), RigidbodyConstraints::kFreezeRotation);
  // The same turning points as before the stop.
  EXPECT_EQ(pacer->targetPos1, goal1);
  Track track = Run(5.0);
  EXPECT_NEAR(track.most, 5.0f, kTolerance);
  EXPECT_NEAR(track.least, -5.0f, kTolerance);
}

TEST_F(PhysicalIdleMovementTest, StopWithoutResumeStaysStopped) {
  auto* pacer = MakePacer();
  tw.StepFrames(1);
  pacer->InitMovement(kSpeed);
  tw.Step(0.6);
  pacer->StopMovement(false);
  const Vector3 stoppedAt = Position();
  pacer->ResumeMovement();
  EXPECT_TRUE(pacer->enabled());
  EXPECT_FALSE(pacer->canMove);
  EXPECT_EQ(body->constraints(), RigidbodyConstraints::kFreezeAll);
  tw.Step(1.0);
  EXPECT_NEAR(glm::distance(Position(), stoppedAt), 0.0f, 0.01f);
}

TEST_F(PhysicalIdleMovementTest, ATakenCopyStandsUntilSetUpAgain) {
  tw.world().RegisterTemplate("Pacer", [](GameObject& root) {
    root.AddComponent<BoxCollider>()->SetMaterial({0.0f, 0.0f});
    root.AddComponent<Rigidbody>();
    root.AddComponent<PhysicalIdleMovement>();
  });
  ObjectPool pool{"Pacer"};
  auto* pacer = pool.Take<PhysicalIdleMovement>(Vector3(0, 0.5f, 0), math::Identity());
  tw.StepFrames(1);
  pacer->InitMovement(kSpeed);
  tw.Step(0.5);
  ASSERT_TRUE(pool.GiveBack(pacer->gameObject()));

  const Vector3 there(50, 0.5f, 0);
  ASSERT_EQ(pool.Take<PhysicalIdleMovement>(there, math::Identity()), pacer);
  EXPECT_FALSE(pacer->canMove);
  pacer->ResumeMovement();  // nothing to resume in this life
  tw.Step(1.0);
  EXPECT_NEAR(glm::distance(pacer->transform()->position(), there), 0.0f, 0.05f);

  pacer->InitMovement(kSpeed);
  EXPECT_NEAR(glm::distance(pacer->targetPos1, there + Vector3(0, 0, 15)), 0.0f, 0.05f);
  EXPECT_TRUE(pacer->canMove);
}

// Calls out of order or on an object set up wrong leave it standing where it is, with a message
// where the scene is at fault.
TEST_F(PhysicalIdleMovementTest, MisuseLeavesItStanding) {
  std::vector<std::string> lines;
  Log::SetSink([&](const std::string& l) { lines.push_back(l); });

  auto* early = MakePacer();
  tw.StepFrames(1);
  early->ResumeMovement();  // never set up: no turning points to pace between
  early->StopMovement(true);
  early->ResumeMovement();
  EXPECT_FALSE(early->canMove);
  tw.Step(1.0);
  EXPECT_NEAR(glm::distance(Position(), start), 0.0f, 0.01f);
  EXPECT_TRUE(lines.empty());

  early->moveDistance = 0.0f;
  early->InitMovement(kSpeed);
  EXPECT_FALSE(early->canMove);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("moveDistance"), std::string::npos);
  tw.Step(1.0);
  EXPECT_NEAR(glm::distance(Position(), start), 0.0f, 0.01f);
  GameObject::Destroy(object);
  tw.StepFrames(1);

  lines.clear();
  auto* bodiless = MakePacer(0.0f, false);
  tw.StepFrames(1);
  bodiless->InitMovement(kSpeed);
  EXPECT_FALSE(bodiless->canMove);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Rigidbody"), std::string::npos);
  bodiless->StopMovement(true);
  bodiless->ResumeMovement();
  tw.Step(0.5);
  EXPECT_FALSE(bodiless->canMove);
}

}  // namespace
