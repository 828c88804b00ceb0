/*
 * Drives the orbit camera through button presses, mouse and touch drags and the held joystick, and
 * compares its local pose with the rig's constants after stepping frames. A finished view change
 * records its offset from the pivot in posDiff, and the return after a drag aims at the pivot plus
 * that offset. shouldRevert ties drag and return together: a drag sets it, and the return clears
 * it on arrival. Input is posted first and takes effect in the frame stepped after it, so a test
 * has to let one return finish before it measures the next swing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/CameraRig.h"

namespace camera_test {
namespace {

using platform::Application;
using platform::PlatformKind;
using OrbitCameraTest = CameraTest;

// Degrees from a to b the short way round.
float Turned(float from, float to) { return math::DeltaAngle(from, to); }

TEST_F(OrbitCameraTest, CameraButtonIsIgnoredDuringTheOpeningMoveAndWhileRotating) {
  // Far enough from the back view that the opening move is still running after one frame, which
  // the first press needs.
  rig.cam()->SetLocalPosition({0.0f, 20.0f, -30.0f});
  rig.orbit->SetEnabled(true);
  tw.StepFrames(1);
  ASSERT_TRUE(rig.orbit->startingRotation);
  rig.orbit->SwitchCamera();
  EXPECT_EQ(rig.orbit->state, CameraState::kCameraStarting);
  tw.Step(30.0);
  ASSERT_EQ(rig.orbit->state, CameraState::kCameraBack);

  rig.orbit->SwitchCamera();
  ASSERT_EQ(rig.orbit->state, CameraState::kCameraRotating);
  ASSERT_EQ(rig.orbit->targetState, CameraState::kCameraTop);
  // Five frames leave the view change under way, so the second press arrives in kCameraRotating
  // and must alter neither the state nor the target.
  tw.StepFrames(5);
  rig.orbit->SwitchCamera();
  EXPECT_EQ(rig.orbit->state, CameraState::kCameraRotating);
  EXPECT_EQ(rig.orbit->targetState, CameraState::kCameraTop);
}

// Back to top and back again: each change ends within 0.1 of its goal, snaps onto it and records
// the new view's offset.
TEST_F(OrbitCameraTest, ViewChangeGoesBackToTopToBack) {
  ReadyInBackView();
  struct Leg {
    CameraState goal;
    Vector3 pos, angles;
  };
  // The order of the legs matters: SwitchCamera takes no goal, so the first press leads to the top
  // only because the camera stands in the back view, and the second leg starts where the first
  // ended.
  for (const Leg& leg :
       {Leg{CameraState::kCameraTop, CameraRig::kTopPos, CameraRig::kTopAngles},
        Leg{CameraState::kCameraBack, CameraRig::kBackPos, CameraRig::kBackAngles}}) {
    SCOPED_TRACE(testing::Message() << "toward " << static_cast<int>(leg.goal));
    rig.orbit->SwitchCamera();
    ASSERT_EQ(rig.orbit->state, CameraState::kCameraRotating);
    int frames = 0;
    // The cap of 1800 frames, 30 seconds at 60 a second, turns a change that never ends into a
    // failed state check below instead of a hang.
    while (rig.orbit->state == CameraState::kCameraRotating && frames++ < 60 * 30) {
      tw.StepFrames(1);
      // The state is read again after the step because the finishing frame has already snapped
      // onto the goal; its distance of 0 would fail the check meant for frames still in motion.
      if (rig.orbit->state == CameraState::kCameraRotating) {
        ASSERT_GT(math::Distance(rig.cam()->localPosition(), leg.pos),
                  QuillCamera::kViewChangeDoneDistance);
      }
    }
    ASSERT_EQ(rig.orbit->state, leg.goal);
    EXPECT_EQ(rig.cam()->localPosition(), leg.pos);
    EXPECT_LT(DegreesBetween(rig.cam()->localRotation(), leg.angles), 0.01f);
    ExpectNear(rig.orbit->posDiff, leg.pos - CameraRig::kPivotLocal, 1e-5f);
    // It stays there.
    tw.Step(1.0);
    EXPECT_EQ(rig.cam()->localPosition(), leg.pos);
  }
}

// One mouse drag of 100 pixels on desktop, under each run state and joystick use.
TEST_F(OrbitCameraTest, MouseDragOrbitsOnlyWhileTheRunIsOnAndTheStickIsFree) {
  struct Case {
    const char* name;
    GameState run;
    bool joystickHeld;
    bool orbits;
  };
  const std::vector<Case> cases = {
      {"started", GameState::kGameStateStarted, false, true},
      {"not started", GameState::kGameStateNotStarted, false, false},
      {"paused", GameState::kGameStatePaused, false, false},
      {"ended", GameState::kGameStateEnded, false, false},
      {"joystick held", GameState::kGameStateStarted, true, false},
  };
  ReadyInBackView();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case swings the camera and leaves a return pending, so pose and flag are put back
    // by hand. A leftover shouldRevert would make the blocked cases look as if they had orbited.
    rig.cam()->SetLocalPosition(CameraRig::kBackPos);
    rig.cam()->SetLocalEulerAngles(CameraRig::kBackAngles);
    rig.orbit->shouldRevert = false;
    rig.SetRun(c.run);
    rig.SetJoystickHeld(c.joystickHeld);
    const float yaw = rig.OrbitYaw(), radius = rig.OrbitRadius();
    const Vector3 before = rig.cam()->localPosition();

    MouseDragFrame(100.0f);
    // 100 pixels are 10 units of "Mouse X", turned by speed degrees each, to the right.
    const float expected = c.orbits ? 10.0f * QuillCamera::kDefaultSpeed : 0.0f;
    EXPECT_NEAR(Turned(yaw, rig.OrbitYaw()), expected, 1e-3f);
    // An orbit turns about the pivot without moving nearer or farther, so the radius must hold in
    // the blocked cases and the orbiting one alike.
    EXPECT_NEAR(rig.OrbitRadius(), radius, 1e-4f);
    EXPECT_EQ(rig.orbit->shouldRevert, c.orbits);
    if (!c.orbits) {
      // Exact equality, since a blocked drag should not touch the position even by a rounding
      // error.
      EXPECT_EQ(rig.cam()->localPosition(), before);
    }
    MouseRelease();
  }
}

TEST_F(OrbitCameraTest, DraggingAcrossTheWholeWindowTurnsAboutHalfATurn) {
  ReadyInBackView();
  const float yaw = rig.OrbitYaw();
  // 1280 pixels in 32 frames.
  for (int i = 0; i < 32; ++i) MouseDragFrame(40.0f);
  // 1280 pixels are 128 units of "Mouse X". The absolute value is needed because the short way
  // round flips sign at half a turn: 182 degrees to the right reads as -178.
  EXPECT_NEAR(std::fabs(Turned(yaw, rig.OrbitYaw())), 180.0f, 5.0f);
}

TEST_F(OrbitCameraTest, HeldMouseWithoutMovementKeepsTheCameraWhereItWasSwung) {
  ReadyInBackView();
  MouseDragFrame(200.0f);
  const Vector3 swung = rig.cam()->localPosition();
  // A drag of 0 pixels keeps the button down without motion; for half a second the return must
  // wait for the release.
  for (int i = 0; i < 30; ++i) MouseDragFrame(0.0f);
  EXPECT_EQ(rig.cam()->localPosition(), swung);
}

// After a drag the camera swings back to the recorded offset and stops within 0.05 of it.
TEST_F(OrbitCameraTest, ReturnsAfterTheDragAndStopsWithinFiveHundredths) {
  ReadyInBackView();
  MouseDragFrame(300.0f);
  ASSERT_TRUE(rig.orbit->shouldRevert);
  const Vector3 goal = CameraRig::kPivotLocal + rig.orbit->posDiff;
  // Guards the loop below: without a real swing the return could end at once and prove nothing.
  ASSERT_GT(math::Distance(rig.cam()->localPosition(), goal), 1.0f);

  // Posted directly because MouseRelease also steps a frame, and the loop should see the first
  // frame of the return.
  platform::Input::PostMouseButton(0, false);
  int frames = 0;
  while (rig.orbit->shouldRevert && frames++ < 60 * 30) {
    tw.StepFrames(1);
    const float d = math::Distance(rig.cam()->localPosition(), goal);
    if (rig.orbit->shouldRevert) {
      // Flag and distance belong to the same frame: while the flag is set the camera is still 0.05
      // or more away, and the frame that gets closer must clear it.
      ASSERT_GE(d, QuillCamera::kRevertDoneDistance);
    } else {
      EXPECT_LT(d, QuillCamera::kRevertDoneDistance);
    }
  }
  ASSERT_FALSE(rig.orbit->shouldRevert);
  // The tolerance is a full degree, against 0.01 after a view change, because the return stops
  // near its goal and does not snap onto it.
  EXPECT_LT(DegreesBetween(rig.cam()->localRotation(), CameraRig::kBackAngles), 1.0f);
  const Vector3 stopped = rig.cam()->localPosition();
  tw.Step(1.0);
  EXPECT_EQ(rig.cam()->localPosition(), stopped);
}

TEST_F(OrbitCameraTest, ReturnsToTheOffsetOfTheCurrentView) {
  ReadyInBackView();
  rig.orbit->SwitchCamera();
  tw.Step(20.0);
  ASSERT_EQ(rig.orbit->state, CameraState::kCameraTop);
  MouseDragFrame(-300.0f);
  MouseRelease();
  tw.Step(10.0);
  EXPECT_FALSE(rig.orbit->shouldRevert);
  // The finished change to the top replaced the recorded offset; a return still using the back
  // view's offset would end far from kTopPos.
  EXPECT_LT(math::Distance(rig.cam()->localPosition(), CameraRig::kTopPos),
            QuillCamera::kRevertDoneDistance);
}

TEST_F(OrbitCameraTest, HeldJoystickKeepsAnEarlierSwingUntilReleased) {
  ReadyInBackView();
  MouseDragFrame(300.0f);
  MouseRelease();  // one frame of returning
  // The stick is taken only after the button is up, so it alone is what holds the return back.
  rig.SetJoystickHeld(true);
  const Vector3 swung = rig.cam()->localPosition();
  tw.Step(2.0);
  EXPECT_EQ(rig.cam()->localPosition(), swung);
  // The flag survives the hold: the return is suspended, not cancelled, and goes on once the stick
  // is free.
  EXPECT_TRUE(rig.orbit->shouldRevert);

  rig.SetJoystickHeld(false);
  tw.Step(10.0);
  EXPECT_FALSE(rig.orbit->shouldRevert);
  EXPECT_LT(rig.DistanceToBack(), QuillCamera::kRevertDoneDistance);
}

TEST_F(OrbitCameraTest, PausedGameDoesNotOrbit) {
  ReadyInBackView();
  rig.SetRun(GameState::kGameStatePaused);
  platform::Time::SetTimeScale(0.0f);
  const Vector3 before = rig.cam()->localPosition();
  // The drags still post motion while the time scale is 0, so a swing that ignored the pause would
  // show in the position.
  for (int i = 0; i < 10; ++i) MouseDragFrame(50.0f);
  TouchDrag(1, 80.0f);
  EXPECT_EQ(rig.cam()->localPosition(), before);
  EXPECT_FALSE(rig.orbit->shouldRevert);
}

// Phones use one finger's drag; the mouse does nothing there, and touches do nothing on desktop.
TEST_F(OrbitCameraTest, TouchDragOrbitsOnPhonesLikeTheMouseOnDesktop) {
  ReadyInBackView();
  const float yaw = rig.OrbitYaw();
  MouseDragFrame(-50.0f);
  const float mouseTurn = Turned(yaw, rig.OrbitYaw());
  // Leftward, 5 units of "Mouse X" at speed degrees each.
  EXPECT_NEAR(mouseTurn, -5.0f * QuillCamera::kDefaultSpeed, 1e-3f);
  MouseRelease();
  tw.Step(10.0);
  ASSERT_FALSE(rig.orbit->shouldRevert);

  // Read afresh because the return stops within 0.05 of the offset, so the yaw may differ slightly
  // from the one before the drag.
  const float restYaw = rig.OrbitYaw();
  TouchDrag(1, -50.0f);
  EXPECT_NEAR(rig.OrbitYaw(), restYaw, 1e-4f) << "touches orbit on desktop";
  TouchLift(1);

  for (PlatformKind phone : {PlatformKind::kAndroid, PlatformKind::kOtherMobile}) {
    SCOPED_TRACE(static_cast<int>(phone));
    Application::SetPlatform(phone);
    tw.Step(10.0);
    ASSERT_FALSE(rig.orbit->shouldRevert);
    const float start = rig.OrbitYaw();
    MouseDragFrame(-50.0f);
    MouseRelease();
    EXPECT_NEAR(rig.OrbitYaw(), start, 1e-4f) << "the mouse orbits on a phone";

    TouchDrag(1, -50.0f);
    // The mouse turn measured on desktop is the yardstick: the same 50 pixels to the left must
    // give the same angle by finger.
    EXPECT_NEAR(Turned(start, rig.OrbitYaw()), mouseTurn, 1e-3f);
    EXPECT_TRUE(rig.orbit->shouldRevert);

    // The finger held still: no orbit and no return either.
    const Vector3 swung = rig.cam()->localPosition();
    tw.StepFrames(30);
    EXPECT_EQ(rig.cam()->localPosition(), swung);
    TouchLift(1);
    tw.Step(10.0);
    EXPECT_LT(rig.DistanceToBack(), QuillCamera::kRevertDoneDistance);
  }
}

TEST_F(OrbitCameraTest, OnPhonesASecondFingerOrTheHeldStickBlocksTheOrbit) {
  Application::SetPlatform(PlatformKind::kAndroid);
  ReadyInBackView();
  const Vector3 rest = rig.cam()->localPosition();

  // Two fingers: not an orbit.
  platform::Input::PostTouch(1, {100.0f, 100.0f}, platform::TouchPhase::kBegan);
  // Finger 1 stays down without moving, so this drag of finger 2 happens with two touches present.
  TouchDrag(2, 80.0f);
  EXPECT_EQ(rig.cam()->localPosition(), rest);
  TouchLift(2);
  TouchLift(1);

  // The stick held by one finger, another finger dragging: the stick's use blocks it.
  rig.SetJoystickHeld(true);
  // Both fingers were lifted above, so finger 2 is now the only touch and would orbit by itself;
  // the held stick is the one thing left to block it.
  TouchDrag(2, 80.0f);
  EXPECT_EQ(rig.cam()->localPosition(), rest);
  EXPECT_FALSE(rig.orbit->shouldRevert);
}

// A drag while the opening move runs changes nothing: the same opening with and without one.
TEST(OrbitCameraOpeningTest, DragDuringTheOpeningMoveDoesNothing) {
  // Each call builds its own world and rig, so the two runs start alike and differ only in the
  // posted drag.
  auto run = [](bool drag) {
    testing_support::TestWorld tw;
    CameraRig rig;
    rig.SetRun(GameState::kGameStateStarted);
    rig.cam()->SetLocalPosition({5.0f, 10.0f, -20.0f});
    rig.orbit->SetEnabled(true);
    tw.StepFrames(1);
    for (int i = 0; i < 30; ++i) {
      if (drag) {
        platform::Input::PostMouseButton(0, true);
        platform::Input::PostMouseMotion({0.0f, 0.0f}, {60.0f, 0.0f});
      }
      tw.StepFrames(1);
    }
    // Confirms the opening move is still running after 31 frames, so the whole drag fell inside
    // it.
    EXPECT_TRUE(rig.orbit->startingRotation);
    EXPECT_FALSE(rig.orbit->shouldRevert);
    return rig.cam()->localPosition();
  };
  const Vector3 plain = run(false);
  // Both runs step the same number of frames from the same place, so the positions can be compared
  // exactly.
  EXPECT_EQ(run(true), plain);
}

}  // namespace
}  // namespace camera_test
