#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "progress/Constants.h"

class QuillPlayer;

// The gameplay camera behind the creature. The camera object sits under the creature, so this
// component only manages the camera's local pose: the opening move into the back view (which
// releases the creature's joystick), swinging around the creature on a drag (touch on phones,
// the left mouse button elsewhere), swinging back once the drag ends, and the change between
// the back and the top view on the camera button. The scene keeps it off until the fly-over
// hands over.
class QuillCamera : public platform::Component {
 public:
  using CameraState = Constants::CameraState;

  // Degrees per unit of drag. The "Mouse X" axis gives 0.1 per pixel, so a drag across the
  // whole 1280-pixel window is 128 units, and 1.4 turns that into about half a turn (179
  // degrees). Touch drags count the same 0.1 per pixel.
  static constexpr float kDefaultSpeed = 1.4f;
  // Touch movement, in pixels, to orbit input.
  static constexpr float kTouchFactor = -0.1f;
  // The opening move turns the camera only once it is this close to the back view.
  static constexpr float kStartRotationDistance = 25.0f;
  static constexpr float kStartDoneDistance = 0.1f;
  // Close enough to the back view that the fly-over is switched off.
  static constexpr float kFlyOverOffDistance = 1.0f;
  static constexpr float kRevertRate = 3.0f;
  static constexpr float kRevertDoneDistance = 0.05f;
  static constexpr float kViewChangeRate = 2.0f;
  static constexpr float kViewChangeDoneDistance = 0.1f;

  // Scene values.
  platform::Handle<platform::Transform> target;  // the pivot, a sibling under the creature
  float speed = kDefaultSpeed;
  bool changeZPos = false;  // orbit around targetTransform instead of target
  platform::Vector3 targetPos{0.0f}, targetRotation{0.0f};        // the back view
  platform::Vector3 topTargetPos{0.0f}, topTargetRotation{0.0f};  // the top view
  platform::Handle<platform::Transform> targetTransform;
  // The camera's pose relative to target, recorded whenever a view is reached.
  platform::Vector3 posDiff{0.0f};
  platform::Vector3 angleDiff{0.0f};
  platform::Vector3 rPosDiff{0.0f};                      // kept for the scenes; nothing reads it
  bool shouldRevert = false;                             // swung by a drag, to be swung back
  bool startingRotation = false;                         // the opening move is running
  bool isIndependent = false, shouldChangeZPos = false;  // kept for the scenes
  CameraState state = CameraState::kCameraStarting;
  CameraState targetState = CameraState::kCameraStarting;
  platform::Handle<platform::Transform> ragdoll;  // kept for the scenes
  platform::Transform* myTransform = nullptr;
  // The creature whose joystick the opening move releases; when the scene leaves it unset, the
  // creature above the camera.
  platform::Handle<QuillPlayer> player;

  // The camera button: back to top or top to back; ignored during the opening move and while
  // a change is under way.
  void SwitchCamera();
  // Ends the opening move in the back view and lets the creature move.
  void DisableStartingRotation();
  // Records the camera's pose relative to target.
  void SetUpDiffs();
  // Swings the camera around the pivot by speed x val degrees, about world down for touch and
  // world up for the mouse. Only while the run is under way.
  void RotateCamera(float val, bool touch);
  // One frame of swinging back to the recorded offset.
  void RevertCamera();
  // One frame of the view change.
  void ChangeCameraAngles();

  void Start() override;
  void LateUpdate() override;

 private:
  void StartingRotationStep();
  void LiveRotation();
};
