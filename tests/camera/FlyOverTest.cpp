#include <gtest/gtest.h>

#include "camera/CameraRig.h"

namespace camera_test {
namespace {

using FlyOverTest = CameraTest;

TEST_F(FlyOverTest, WaitsThenFliesAlongThePathLookingAtTheCreature) {
  tw.Step(CameraLookAt::kStartDelay - 0.1);
  EXPECT_FALSE(rig.follower->isPlaying());
  tw.Step(0.1 + kFrame);
  ASSERT_TRUE(rig.follower->isPlaying());
  EXPECT_FLOAT_EQ(rig.follower->speed, 5.0f);  // nobody set another speed

  tw.Step(1.0);
  EXPECT_NEAR(rig.follower->distanceTravelled(), 5.0f, 5.0f * 2 * kFrame);
  const Vector3 toCreature =
      math::Normalized(rig.creature->transform()->position() - rig.cam()->position());
  EXPECT_NEAR(glm::dot(rig.cam()->forward(), toCreature), 1.0f, 1e-4f);
}

// The creature starts in any order with the camera and hands over its size x 4 (4 at level 1);
// whatever arrives before the delay runs out is the speed flown.
TEST_F(FlyOverTest, TheCreaturesSpeedArrivingAfterTheCameraStartedIsFlown) {
  tw.StepFrames(1);
  rig.lookAt->SetSpeed(1.0f * 4.0f);
  tw.Step(CameraLookAt::kStartDelay);
  ASSERT_TRUE(rig.follower->isPlaying());
  EXPECT_FLOAT_EQ(rig.follower->speed, 4.0f);
  tw.Step(1.0);
  EXPECT_NEAR(rig.follower->distanceTravelled(), 4.0f, 4.0f * 2 * kFrame);
}

TEST_F(FlyOverTest, PathEndSwitchesOnTheOrbitCameraWhichStartsFromThere) {
  tw.Step(CameraLookAt::kStartDelay + kFrame);
  ASSERT_TRUE(rig.follower->isPlaying());
  int frames = 0;
  while (rig.follower->isPlaying() && frames++ < 60 * 60) {
    EXPECT_FALSE(rig.orbit->enabled());
    tw.StepFrames(1);
  }
  EXPECT_NEAR(frames, 25.0f / 5.0f * 60.0f, 1.0f);
  EXPECT_TRUE(rig.orbit->enabled());
  ExpectNear(rig.cam()->position(), CameraRig::kPath.back(), 1e-4f);

  const Vector3 handOver = rig.cam()->localPosition();
  tw.StepFrames(1);
  EXPECT_TRUE(rig.orbit->startingRotation);
  EXPECT_EQ(rig.orbit->state, CameraState::kCameraStarting);
  EXPECT_LT(rig.DistanceToBack(), math::Distance(handOver, CameraRig::kBackPos));
}

// From the end of the path to the back view, frame by frame: the fly-over lets go within 1 unit,
// the opening move ends within 0.1 in the back view, and the creature is told exactly once.
TEST_F(FlyOverTest, OpeningMoveHandsOverAndReleasesTheCreatureOnce) {
  rig.SetRun(GameState::kGameStateStarted);
  tw.Step(CameraLookAt::kStartDelay + 25.0f / 5.0f + 0.1);
  ASSERT_TRUE(rig.orbit->enabled());

  bool flyOverOff = false;
  int frames = 0;
  while (rig.orbit->state == CameraState::kCameraStarting && frames++ < 60 * 60) {
    tw.StepFrames(1);
    if (rig.orbit->state != CameraState::kCameraStarting) break;
    const float d = rig.DistanceToBack();
    ASSERT_GE(d, QuillCamera::kStartDoneDistance);
    if (d < QuillCamera::kFlyOverOffDistance) flyOverOff = true;
    EXPECT_EQ(rig.lookAt->enabled(), !flyOverOff) << "at distance " << d;
    EXPECT_EQ(rig.path->activeSelf(), !flyOverOff) << "at distance " << d;
    EXPECT_FALSE(rig.player->isCameraRotationComplete);
  }
  ASSERT_EQ(rig.orbit->state, CameraState::kCameraBack);
  EXPECT_TRUE(flyOverOff);
  EXPECT_FALSE(rig.orbit->startingRotation);
  EXPECT_EQ(rig.cam()->localPosition(), CameraRig::kBackPos);
  EXPECT_LT(DegreesBetween(rig.cam()->localRotation(), CameraRig::kBackAngles), 0.01f);
  ExpectNear(rig.orbit->posDiff, CameraRig::kBackPos - CameraRig::kPivotLocal, 1e-5f);
  EXPECT_TRUE(rig.player->isCameraRotationComplete);
  EXPECT_FALSE(rig.lookAt->enabled());
  EXPECT_FALSE(rig.path->activeSelf());

  // Nothing tells the creature again.
  rig.player->isCameraRotationComplete = false;
  tw.Step(2.0);
  EXPECT_FALSE(rig.player->isCameraRotationComplete);
  EXPECT_EQ(rig.orbit->state, CameraState::kCameraBack);
  EXPECT_EQ(rig.cam()->localPosition(), CameraRig::kBackPos);
}

TEST_F(FlyOverTest, SwitchedOffBeforeItsDelayTheFlyOverNeverStarts) {
  // The orbit camera switched on at once, already at the back view: it lets go of the
  // fly-over in its first frame, long before the path would start.
  rig.cam()->SetLocalPosition(CameraRig::kBackPos);
  rig.orbit->SetEnabled(true);
  tw.StepFrames(1);
  ASSERT_FALSE(rig.lookAt->enabled());
  tw.Step(CameraLookAt::kStartDelay + 1.0);
  EXPECT_FALSE(rig.follower->isPlaying());
  EXPECT_EQ(rig.cam()->localPosition(), CameraRig::kBackPos);
}

TEST_F(FlyOverTest, OpeningMoveFindsTheCreatureAboveTheCameraOrTheOneTheSceneNames) {
  // A second creature elsewhere, named by the scene, is the one released.
  auto* other = platform::GameObject::Create("OtherPlayer")->AddComponent<QuillPlayer>();
  other->SetEnabled(false);
  rig.orbit->player = other;
  rig.cam()->SetLocalPosition(CameraRig::kBackPos);
  rig.orbit->SetEnabled(true);
  tw.StepFrames(1);
  EXPECT_TRUE(other->isCameraRotationComplete);
  EXPECT_FALSE(rig.player->isCameraRotationComplete);
}

}  // namespace
}  // namespace camera_test
