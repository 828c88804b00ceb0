#pragma once

#include "platform/core/Component.h"

// Switches a model between animated and limp: every collider and rigid body of its object and
// below it. Creatures keep it off while alive.
class RagdollSwitcher : public platform::Component {
 public:
  // On: colliders on, bodies simulated. Off: colliders off, bodies kinematic.
  void EnableRagdoll(bool enable);

  bool WantsUpdate() const override { return false; }
};
