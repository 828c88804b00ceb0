/*
 * Drives the camera's local pose as a small state machine stepped from LateUpdate. Start sets
 * startingRotation, and StartingRotationStep eases towards the back view until
 * DisableStartingRotation snaps to it and enters kCameraBack. In the back and top states
 * LiveRotation turns drags into orbiting or lets RevertCamera undo them; SwitchCamera enters
 * kCameraRotating and ChangeCameraAngles leaves it on arrival. SetUpDiffs has to follow each
 * arrival, because posDiff and angleDiff are the pose a swung camera returns to.
 */
#include "camera/QuillCamera.h"

#include "progress/DesktopSettings.h"

#include "camera/CameraLookAt.h"
#include "gameplay/GameController.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/PathFollower.h"
#include "player/QuillPlayer.h"

namespace math = platform::math;
using platform::Input;
using platform::Quaternion;
using platform::Transform;
using platform::Vector3;
using CameraState = Constants::CameraState;

namespace {

bool OnPhone() {
  const platform::PlatformKind kind = platform::Application::platform();
  return kind == platform::PlatformKind::kAndroid || kind == platform::PlatformKind::kOtherMobile;
}

// The stick being held keeps the camera where it is: no orbit and no swing back.
bool JoystickHeld() {
  GameController* controller = GameController::SharedController();
  return controller && controller->UsingControls();
}

bool RunStarted() {
  GameController* controller = GameController::SharedController();
  return controller && controller->state == Constants::GameState::kGameStateStarted;
}

// Turns t about a world axis through a world point, position and rotation alike.
void RotateAround(Transform* t, const Vector3& pivot, const Vector3& axis, float degrees) {
  // The offset from the pivot and the orientation turn by the same q, so the distance to the pivot
  // is kept. Normalizing stops rounding errors from piling up over many small drags.
  const Quaternion q = math::AngleAxis(degrees, axis);
  t->SetPositionAndRotation(pivot + q * (t->position() - pivot), glm::normalize(q * t->rotation()));
}

}  // namespace

void QuillCamera::Start() {
  state = CameraState::kCameraStarting;
  startingRotation = true;
  myTransform = transform();
  if (!player) player = GetComponentInParent<QuillPlayer>();
  SetUpDiffs();
}

void QuillCamera::SetUpDiffs() {
  if (!target || !myTransform) return;
  posDiff = myTransform->localPosition() - target->localPosition();
  angleDiff = myTransform->localEulerAngles() - target->localEulerAngles();
}

void QuillCamera::LateUpdate() {
  if (!target) return;
  // This can finish the opening move and set kCameraBack, in which case LiveRotation already runs
  // in the same frame.
  if (startingRotation) StartingRotationStep();
  if (state == CameraState::kCameraBack || state == CameraState::kCameraTop) {
    LiveRotation();
  } else if (state == CameraState::kCameraRotating) {
    ChangeCameraAngles();
  }
}

void QuillCamera::StartingRotationStep() {
  const float dt = platform::Time::deltaTime();
  // dt serves as the fraction of the way left, so the approach slows down near the goal and needs
  // the cut-off at kStartDoneDistance to end.
  const Vector3 position = math::Slerp(myTransform->localPosition(), targetPos, dt);
  myTransform->SetLocalPosition(position);
  const float d = math::Distance(targetPos, position);
  if (d <= kStartRotationDistance) {
    myTransform->SetLocalRotation(
        math::Lerp(myTransform->localRotation(), math::Euler(targetRotation), dt));
  }
  if (d < kStartDoneDistance) DisableStartingRotation();
  if (d < kFlyOverOffDistance) {
    CameraLookAt* flyOver = GetComponent<CameraLookAt>();
    if (flyOver && flyOver->enabled()) {
      if (platform::PathFollower* follower = flyOver->pathFollower()) {
        if (follower->pathObject) follower->pathObject->SetActive(false);
        // A path of plain waypoints has no object to switch off; stop the follower itself.
        follower->Stop();
      }
      flyOver->SetEnabled(false);
    }
  }
}

void QuillCamera::DisableStartingRotation() {
  if (!myTransform) myTransform = transform();
  // Easing stops up to 0.1 units short, so the exact pose is set before SetUpDiffs records it.
  myTransform->SetLocalEulerAngles(targetRotation);
  myTransform->SetLocalPosition(targetPos);
  startingRotation = false;
  SetUpDiffs();
  if (!player) player = GetComponentInParent<QuillPlayer>();
  if (player) player->CameraRotationComplete();
  state = CameraState::kCameraBack;
}

void QuillCamera::LiveRotation() {
  if (startingRotation) return;
  const bool joystickHeld = JoystickHeld();
  if (OnPhone()) {
    if (!joystickHeld && Input::touchCount() == 1) {
      const platform::Touch touch = Input::GetTouch(0);
      if (touch.phase == platform::TouchPhase::kMoved)
        RotateCamera(touch.deltaPosition.x * kTouchFactor, true);
      // Returns for a resting finger too, so the camera does not swing back while it is touched.
      return;
    }
  } else if (Input::GetMouseButton(0) && !joystickHeld) {
    // The player's sensitivity and direction of the mouse drag.
    RotateCamera(Input::GetAxis("Mouse X") * DesktopSettings::CameraFactor(), false);
    return;
  }
  if (posDiff != Vector3(0.0f) && !joystickHeld && shouldRevert) RevertCamera();
}

void QuillCamera::RotateCamera(float val, bool touch) {
  if (!RunStarted() || !myTransform) return;
  Transform* pivotTransform = changeZPos && targetTransform ? targetTransform.Get() : target.Get();
  if (!pivotTransform) return;
  // Touch input carries a negative factor and the axis is flipped to match: 100 pixels give -10,
  // times 1.4 is -14 degrees about down, which equals 14 degrees about up.
  const Vector3 axis = touch ? -math::kUp : math::kUp;
  RotateAround(myTransform, pivotTransform->position(), axis, speed * val);
  shouldRevert = true;
}

void QuillCamera::RevertCamera() {
  if (!target || !myTransform) return;
  const float t = kRevertRate * platform::Time::deltaTime();
  const Vector3 goal = target->localPosition() + posDiff;
  myTransform->SetLocalPosition(math::Lerp(myTransform->localPosition(), goal, t));
  const Quaternion goalRotation = math::Euler(target->localEulerAngles() + angleDiff);
  myTransform->SetLocalRotation(math::Slerp(myTransform->localRotation(), goalRotation, t));
  // Only the flag is cleared here; the last bit of offset, under 0.05 units, is left as it is.
  if (math::Distance(myTransform->localPosition(), goal) < kRevertDoneDistance)
    shouldRevert = false;
}

void QuillCamera::ChangeCameraAngles() {
  if (!myTransform) return;
  Vector3 goalPos(0.0f), goalAngles(0.0f);
  if (targetState == CameraState::kCameraTop) {
    goalPos = topTargetPos;
    goalAngles = topTargetRotation;
  } else if (targetState == CameraState::kCameraBack) {
    goalPos = targetPos;
    goalAngles = targetRotation;
  }
  const float t = kViewChangeRate * platform::Time::deltaTime();
  myTransform->SetLocalPosition(math::Lerp(myTransform->localPosition(), goalPos, t));
  myTransform->SetLocalRotation(
      math::Lerp(myTransform->localRotation(), math::Euler(goalAngles), t));
  if (math::Distance(myTransform->localPosition(), goalPos) <= kViewChangeDoneDistance) {
    // The state changes and the pose is snapped before SetUpDiffs, so later drags swing back to
    // the new view.
    state = targetState;
    myTransform->SetLocalPosition(goalPos);
    myTransform->SetLocalEulerAngles(goalAngles);
    SetUpDiffs();
  }
}

void QuillCamera::SwitchCamera() {
  if (state == CameraState::kCameraBack) {
    state = CameraState::kCameraRotating;
    targetState = CameraState::kCameraTop;
  } else if (state == CameraState::kCameraTop) {
    state = CameraState::kCameraRotating;
    targetState = CameraState::kCameraBack;
  }
}
