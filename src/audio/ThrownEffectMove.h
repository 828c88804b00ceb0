#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Transform;
}

// A thrown effect that homes on its target at up to 50 units a second. It ends when it reaches
// the target, touches the target's body, loses its target or outlives `lifetime`, so missed
// throws do not gather around the creature: a pool's copy goes back to its pool, anything else
// is switched off.
class SpecialEffectMove : public platform::Component {
 public:
  static constexpr float kSpeed = 50.0f;

  float lifetime = 4.0f;

  platform::Handle<platform::Transform> targetTransform;
  platform::Handle<platform::Transform> myTransform;

  // Faces the target and flies at it from now on.
  void Init(platform::Transform* target);
  bool isFlying() const { return flying_; }
  // Ends the flight now.
  void End();

  void Update() override;
  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnTakenFromPool() override;

 private:
  bool flying_ = false;
  float elapsed_ = 0.0f;
};
