#pragma once

#include "platform/core/Component.h"

// Tumbles its object: about its own right axis, then about its own up axis, every frame (a
// floating pick-up, a rocking lantern).
class Rotator : public platform::Component {
 public:
  float rightSpeed = 10.0f;  // degrees per second
  float upSpeed = 10.0f;

  void Update() override;
};
