#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class SpecialEffectEnemy;

// The volume around a thrower: the creature walking in starts the thrower's attacks against it,
// walking out ends them at once.
class SpecialEffectTrigger : public platform::Component {
 public:
  platform::Handle<SpecialEffectEnemy> specialEnemy;

  void OnTriggerEnter(platform::Collider* other) override;
  void OnTriggerExit(platform::Collider* other) override;
  bool WantsUpdate() const override { return false; }
};
