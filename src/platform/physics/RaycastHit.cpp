/*
 * Answers what was hit by forwarding to the stored collider, so a hit whose collider is null
 * yields null from these accessors.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace platform {

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace platform
