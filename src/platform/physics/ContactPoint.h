#pragma once

#include "platform/math/Math.h"

namespace platform {

class Collider;

// One point of a solid contact, seen from the collider that receives the notice.
struct ContactPoint {
  Vector3 point{0.0f};
  // Points from the other collider toward this one (up, for a body resting on the ground).
  Vector3 normal{0.0f};
  // Distance between the surfaces; negative while they overlap.
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

}  // namespace platform
