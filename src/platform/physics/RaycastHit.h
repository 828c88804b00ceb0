#pragma once

#include "platform/math/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// The result of a ray cast: where and what the ray hit.
struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};  // faces back along the ray
  float distance = 0.0f;
  Collider* collider = nullptr;

  GameObject* gameObject() const;
  Transform* transform() const;
  Rigidbody* rigidbody() const;  // the collider's body; none for a static collider
};

}  // namespace platform
