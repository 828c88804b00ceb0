#pragma once

#include "platform/math/Math.h"

namespace platform {

// What the virtual joystick hands to its move-start, move and move-end listeners.
struct JoystickEvent {
  Vector2 axis{0.0f};    // the stick, each component -1..1, length at most 1
  Vector2 vector{0.0f};  // axis times the joystick's per-axis speed: what the game steers by
};

}  // namespace platform
