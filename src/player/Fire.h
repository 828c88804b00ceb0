#pragma once

#include "platform/core/Component.h"

// A fire's volume: it roars when the creature comes in and burns it while it stays.
class Fire : public platform::Component {
 public:
  void OnTriggerEnter(platform::Collider* other) override;
  void OnTriggerStay(platform::Collider* other) override;
  bool WantsUpdate() const override { return false; }
};
