#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

// Moves its camera into a fixed local pose over one second, then lets the smooth follow on the
// same object take over.
class CameraMove : public platform::Component {
 public:
  static constexpr float kMoveSeconds = 1.0f;

  // Scene values: the goal local position and local Euler angles (degrees).
  platform::Vector3 targetPos{0.0f};
  platform::Vector3 targetAngles{0.0f};

  bool IsAnimDone() const { return isAnimDone; }

  // Each of the two tweens calls it when it is done; the first call hands over.
  void MovementComplete();

  void Start() override;
  bool WantsUpdate() const override { return false; }

  bool isAnimDone = false;
};
