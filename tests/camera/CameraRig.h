#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "camera/CameraLookAt.h"
#include "camera/QuillCamera.h"
#include "content/scenes/CameraRigBuilder.h"
#include "gameplay/GameController.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/PathFollower.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "player/QuillPlayer.h"
#include "support/TestWorld.h"

namespace camera_test {

using platform::Vector3;
namespace math = platform::math;
using CameraState = Constants::CameraState;
using GameState = Constants::GameState;
constexpr double kFrame = testing_support::TestWorld::kFrame;

// The gameplay scene's camera set-up, cut down: a gameplay controller whose run state the test
// sets (it never starts, so nothing else of the scene is needed), a creature standing turned
// away from the world axes, the orbit pivot and the main camera under it with the fly-over, its
// path follower and the orbit camera (off until the fly-over hands over), as the gameplay scene
// builds them, and the fly-over's path in the world.
struct CameraRig {
  static constexpr float kCreatureYaw = 30.0f;
  inline static const Vector3 kCreaturePos{10.0f, 0.0f, 20.0f};
  inline static const Vector3 kPivotLocal{0.0f, 1.0f, 0.0f};
  inline static const Vector3 kBackPos{0.0f, 3.0f, -6.0f};
  inline static const Vector3 kBackAngles{15.0f, 0.0f, 0.0f};
  inline static const Vector3 kTopPos{0.0f, 12.0f, -2.0f};
  inline static const Vector3 kTopAngles{75.0f, 0.0f, 0.0f};
  // The fly-over: 25 units from high behind the creature down toward it.
  inline static const std::vector<Vector3> kPath{{10.0f, 30.0f, -20.0f}, {10.0f, 15.0f, 0.0f}};

  CameraRig() {
    using platform::GameObject;
    auto* controllerObject = GameObject::Create("GameController");
    controller = controllerObject->AddComponent<GameController>();
    controller->SetEnabled(false);  // registered, but its start-up never runs

    creature = GameObject::Create("Player");
    creature->SetTag("Player");
    creature->transform()->SetPosition(kCreaturePos);
    creature->transform()->SetEulerAngles({0.0f, kCreatureYaw, 0.0f});
    player = creature->AddComponent<QuillPlayer>();
    player->SetEnabled(false);  // only its joystick gate matters here

    path = GameObject::Create("FlyOverPath");
    for (size_t i = 0; i < kPath.size(); ++i)
      GameObject::Create("Point" + std::to_string(i), path)->transform()->SetPosition(kPath[i]);

    CameraRigParts parts = BuildCameraRig(creature, {.flyOverPathObject = path,
                                                     .smoothPath = false,
                                                     .backViewPosition = kBackPos,
                                                     .backViewAngles = kBackAngles,
                                                     .topViewPosition = kTopPos,
                                                     .topViewAngles = kTopAngles,
                                                     .worldLens = false});
    pivot = parts.pivot;
    cameraObject = parts.camera;
    lookAt = parts.lookAt;
    follower = parts.follower;
    orbit = parts.orbit;
  }

  platform::Transform* cam() const { return cameraObject->transform(); }
  float DistanceToBack() const { return math::Distance(cam()->localPosition(), kBackPos); }

  // Heading of the camera around the pivot, seen from above, in degrees.
  float OrbitYaw() const {
    Vector3 d = cam()->position() - pivot->position();
    return std::atan2(d.x, d.z) * math::kRad2Deg;
  }
  float OrbitRadius() const { return math::Distance(cam()->position(), pivot->position()); }

  void SetRun(GameState state) { controller->state = state; }
  void SetJoystickHeld(bool held) { controller->isUsingControls = held; }

  GameController* controller = nullptr;
  platform::GameObject* creature = nullptr;
  QuillPlayer* player = nullptr;
  platform::Transform* pivot = nullptr;
  platform::GameObject* path = nullptr;
  platform::GameObject* cameraObject = nullptr;
  CameraLookAt* lookAt = nullptr;
  platform::PathFollower* follower = nullptr;
  QuillCamera* orbit = nullptr;
};

// The rig in a fresh world.
class CameraTest : public ::testing::Test {
 protected:
  // The orbit camera switched on with the camera already at the back view, so its first frame
  // ends the opening move; the run is under way.
  void ReadyInBackView() {
    rig.cam()->SetLocalPosition(CameraRig::kBackPos);
    rig.orbit->SetEnabled(true);
    rig.SetRun(GameState::kGameStateStarted);
    tw.StepFrames(1);
    ASSERT_EQ(rig.orbit->state, CameraState::kCameraBack);
  }

  // One frame with the left button held and the mouse moved dx pixels sideways.
  void MouseDragFrame(float dx) {
    platform::Input::PostMouseButton(0, true);
    platform::Input::PostMouseMotion({640.0f + dx, 360.0f}, {dx, 0.0f});
    tw.StepFrames(1);
  }
  void MouseRelease() {
    platform::Input::PostMouseButton(0, false);
    tw.StepFrames(1);
  }
  // A finger put down in one frame and moved dx pixels sideways in the next.
  void TouchDrag(int finger, float dx) {
    platform::Input::PostTouch(finger, {400.0f, 300.0f}, platform::TouchPhase::kBegan);
    tw.StepFrames(1);
    platform::Input::PostTouch(finger, {400.0f + dx, 300.0f}, platform::TouchPhase::kMoved);
    tw.StepFrames(1);
  }
  void TouchLift(int finger) {
    platform::Input::PostTouch(finger, {400.0f, 300.0f}, platform::TouchPhase::kEnded);
    tw.StepFrames(1);
  }

  testing_support::TestWorld tw;
  CameraRig rig;
};

inline void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Rotations compared as rotations, whatever Euler angles they came from.
inline float DegreesBetween(const platform::Quaternion& a, const Vector3& euler) {
  return math::Angle(a, math::Euler(euler));
}

}  // namespace camera_test
