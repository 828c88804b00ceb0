/*
 * Tests two small camera components by stepping frames and reading transforms: a one-second move
 * into a local pose, and a follow that trails a target. The first fixture builds its objects in a
 * registered scene and checks that the move enables the follow when it ends, not before and not
 * after being removed. The second wires a follow to a target by hand, then checks height, distance
 * and heading while they settle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera/CameraMove.h"
#include "camera/SmoothFollow.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kits/TweenService.h"
#include "platform/math/Math.h"
#include "support/TestWorld.h"

namespace {

using platform::GameObject;
using platform::Vector3;
namespace math = platform::math;

// A camera under a parent turned away from the world axes, with its one-second move into a
// local pose and a smooth follow that the move switches on.
class CameraMoveTest : public ::testing::Test {
 protected:
  const Vector3 kStartPos{0.0f, 0.0f, 0.0f};
  const Vector3 kGoalPos{2.0f, 4.0f, -8.0f};
  const Vector3 kGoalAngles{20.0f, 90.0f, 0.0f};

  CameraMoveTest() {
    tw.world().RegisterScene("Fixture", [this] {
      auto* parent = GameObject::Create("Rig");
      // With the parent turned by 45 degrees, local and world poses differ, so a move that wrote
      // its goal in world space would fail the local checks.
      parent->transform()->SetEulerAngles({0.0f, 45.0f, 0.0f});
      cameraObject = GameObject::Create("Camera", parent);
      move = cameraObject->AddComponent<CameraMove>();
      move->targetPos = kGoalPos;
      move->targetAngles = kGoalAngles;
      follow = cameraObject->AddComponent<SmoothFollow>();
      // Starts disabled because its enabled flag is how the tests see the hand-over.
      follow->SetEnabled(false);
    });
    tw.world().LoadSceneNow("Fixture");
  }

  platform::Transform* cam() const { return cameraObject->transform(); }

  testing_support::TestWorld tw;
  // Filled in by the scene function, which runs in the constructor's body and so after these
  // nullptr initializers.
  GameObject* cameraObject = nullptr;
  CameraMove* move = nullptr;
  SmoothFollow* follow = nullptr;
};

TEST_F(CameraMoveTest, BothTweensFinishAfterOneSecondAndHandOverAtTheFirst) {
  EXPECT_FALSE(move->IsAnimDone());
  // Thirty of the move's sixty frames, so the camera should stand at {1, 2, -4}.
  tw.StepFrames(30);
  // Linear: half way at half time.
  EXPECT_NEAR(math::Distance(cam()->localPosition(), (kStartPos + kGoalPos) * 0.5f), 0.0f, 1e-4f);
  EXPECT_FALSE(move->IsAnimDone());
  EXPECT_FALSE(follow->enabled());

  // Frame 59, the last before the end: nothing may be reported done yet.
  tw.StepFrames(29);
  EXPECT_FALSE(move->IsAnimDone());
  EXPECT_FALSE(follow->enabled());
  tw.StepFrames(1);
  EXPECT_TRUE(move->IsAnimDone());
  EXPECT_TRUE(follow->enabled());
  EXPECT_EQ(platform::TweenService::activeCount(), 0);
  EXPECT_EQ(cam()->localPosition(), kGoalPos);
  EXPECT_LT(math::Angle(cam()->localRotation(), math::Euler(kGoalAngles)), 0.01f);
}

TEST_F(CameraMoveTest, RemovedMidwayItNeverCompletes) {
  tw.StepFrames(30);
  // Destroys the component only; the camera object and its follow stay, so both can still be read
  // below.
  GameObject::Destroy(move);
  tw.StepFrames(1);  // gone at the end of this frame
  const Vector3 midway = cam()->localPosition();
  // Well past the half second that was left, so a tween that outlived its component would show as
  // movement or as an enabled follow.
  tw.Step(2.0);
  EXPECT_FALSE(follow->enabled());
  EXPECT_EQ(cam()->localPosition(), midway);
}

// A target standing turned at its own height; the camera starts somewhere else entirely.
class SmoothFollowTest : public ::testing::Test {
 protected:
  SmoothFollowTest() {
    target = GameObject::Create("Target")->transform();
    target->SetPosition({5.0f, 2.0f, 5.0f});
    // A child of the target, so the look point moves and turns with it; here it stands at {5, 3,
    // 5}.
    look = GameObject::Create("LookAt", target->gameObject())->transform();
    look->SetLocalPosition({0.0f, 1.0f, 0.0f});
    auto* cameraObject = GameObject::Create("Camera");
    cam = cameraObject->transform();
    follow = cameraObject->AddComponent<SmoothFollow>();
    follow->target = target;
    follow->lookAtTransform = look;
    follow->distance = 6.0f;
    follow->height = 3.0f;
    follow->heightDamping = 2.0f;
    follow->rotationDamping = 3.0f;
  }

  float HorizontalDistance() const {
    // Height is left out because distance is measured on the ground plane, whatever the camera's
    // height.
    Vector3 d = target->position() - cam->position();
    return std::sqrt(d.x * d.x + d.z * d.z);
  }

  testing_support::TestWorld tw;
  platform::Transform* target = nullptr;
  platform::Transform* look = nullptr;
  platform::Transform* cam = nullptr;
  SmoothFollow* follow = nullptr;
};

TEST_F(SmoothFollowTest, FixedHeightStaysLevelWithTheTargetWhateverHeightSays) {
  for (bool fixY : {true, false}) {
    SCOPED_TRACE(fixY ? "fixYPos" : "smoothed height");
    follow->fixYPos = fixY;
    // Each pass restarts at height 20, far from both expected heights, so the second gains nothing
    // from the first.
    cam->SetPosition({0.0f, 20.0f, 0.0f});
    for (int i = 0; i < 300; ++i) {
      tw.StepFrames(1);
      if (fixY) {
        // Level from the very first frame, with no smoothing: height 2, although height asks for 3
        // more.
        ASSERT_EQ(cam->position().y, target->position().y);
      }
      ASSERT_NEAR(HorizontalDistance(), follow->distance, 1e-4f);
    }
    if (!fixY) {
      // The goal is 2 + 3 = 5, so a gap of 15 has 300 frames, five seconds, to shrink below 0.001.
      EXPECT_NEAR(cam->position().y, target->position().y + follow->height, 1e-3f);
    }
    const Vector3 toLook = math::Normalized(look->position() - cam->position());
    EXPECT_NEAR(glm::dot(cam->forward(), toLook), 1.0f, 1e-4f);
  }
}

TEST_F(SmoothFollowTest, TurnsWithTheTargetAlongTheShorterArc) {
  follow->fixYPos = true;
  look->SetLocalPosition({0.0f, 0.0f, 0.0f});  // level look, so the camera's yaw is its heading
  target->SetEulerAngles({0.0f, 10.0f, 0.0f});
  tw.Step(5.0);
  ASSERT_NEAR(math::DeltaAngle(cam->eulerAngles().y, 10.0f), 0.0f, 0.01f);

  // From 10 to 340 is -30 degrees the short way and +330 the long way.
  target->SetEulerAngles({0.0f, 340.0f, 0.0f});
  float previous = 10.0f;
  for (int i = 0; i < 180; ++i) {
    tw.StepFrames(1);
    const float yaw = cam->eulerAngles().y;
    // Down through 0 to 340, never up through 180.
    ASSERT_LE(math::DeltaAngle(previous, yaw), 1e-3f);
    // The yaw may approach 340 but not swing past it, apart from rounding.
    ASSERT_GE(math::DeltaAngle(340.0f, yaw), -1e-3f);
    previous = yaw;
  }
  EXPECT_NEAR(math::DeltaAngle(previous, 340.0f), 0.0f, 0.05f);
  // Behind the target, on its heading.
  const Vector3 behind = target->position() - target->forward() * follow->distance;
  // The full distance works here because fixYPos keeps the camera at the target's height.
  EXPECT_NEAR(math::Distance(cam->position(), behind), 0.0f, 0.01f);
}

}  // namespace
