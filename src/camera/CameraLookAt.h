#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {
class PathFollower;
}

// The fly-over that opens the gameplay scene: 1.5 s after the camera starts, the path follower
// on the same object carries the camera along its path while the camera keeps looking at
// `target`. When the path ends, the orbit camera on the same object takes over; the orbit
// camera switches this component off once its opening move is nearly done.
class CameraLookAt : public platform::Component {
 public:
  static constexpr float kStartDelay = 1.5f;

  CameraLookAt();

  // Scene values.
  platform::Handle<platform::Transform> target;
  platform::Transform* myTransform = nullptr;
  // Units per second along the path; the creature sets its own size x 4 when it starts.
  float speed = 5.0f;
  // Hand over to the orbit camera when the follower reaches the end of its path. A scene that
  // calls RevertToNormalCamera itself clears it.
  bool revertAtPathEnd = true;

  void SetSpeed(float newSpeed) { speed = newSpeed; }
  // Switches on the orbit camera of this object.
  void RevertToNormalCamera();

  // The follower that flies the camera (the one on this object), none before Start.
  platform::PathFollower* pathFollower() const;

  void Start() override;
  void LateUpdate() override;

 private:
  // Scheduled by name, kStartDelay after Start.
  void StartMoving();

  platform::Handle<platform::PathFollower> follower_;
};
