#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Transform;
}

// A thrown effect that homes on its target at up to 50 units a second.
class SpecialEffectMove : public platform::Component {
 public:
  static constexpr float kSpeed = 50.0f;

  platform::Handle<platform::Transform> targetTransform;
  platform::Handle<platform::Transform> myTransform;

  // Faces the target and flies at it from now on.
  void Init(platform::Transform* target);

  void Update() override;
};
