#pragma once

#include "platform/core/Component.h"

namespace platform {

// Keeps the virtual joystick on its object where its rectangle is laid out, through window
// resizes: the stick's area is the rectangle on screen and its reach a share of its width.
class JoystickArea : public Component {
 public:
  float radiusShare = 0.35f;
  void LateUpdate() override;
  void Start() override { LateUpdate(); }
};

}  // namespace platform
