#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

// A camera that trails its target at a fixed distance and height and turns with the target's
// heading, easing into both.
class SmoothFollow : public platform::Component {
 public:
  // Scene values.
  platform::Handle<platform::Transform> target;
  platform::Handle<platform::Transform> lookAtTransform;
  float distance = 10.0f;  // horizontal, behind the target
  float height = 5.0f;     // above the target
  float heightDamping = 2.0f;
  float rotationDamping = 3.0f;
  // Stay level with the target itself, whatever `height` says.
  bool fixYPos = false;
  bool canLook = false;  // kept for the scenes; nothing reads it

  void LateUpdate() override;
};
