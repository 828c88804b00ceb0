#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Transform;
}

// The electric discharge of the creature's lightning: it shoots from the creature's face at 25
// units a second along wherever the creature faces now, and is gone two seconds after it
// appeared. It flies as the travelling effect on its object.
class Propeller : public platform::Component {
 public:
  static constexpr float kSpeed = 25.0f;
  static constexpr float kLifetime = 2.0f;

  platform::Handle<platform::Transform> myTransform;
  platform::Handle<platform::Transform> playerTransform;

  // Starts the discharge from where it stands, led by the creature's facing.
  void Init(platform::Transform* player);
};
