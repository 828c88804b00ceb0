#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/ContactPoint.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a solid contact notice tells the receiving object about the other side. The pointers are
// valid during the notice; keep handles, not these, beyond it.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the object that carries it
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;  // its rigid body; none for a static collider
  // Where the shapes touch; empty on exit.
  std::vector<ContactPoint> contacts;
  // The receiver's body velocity minus the other's: as they met (before the step resolved the
  // contact) on enter and stay, as they are now on exit.
  Vector3 relativeVelocity{0.0f};

  int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace platform
