/*
 * Switches the colliders and rigidbodies in the object's hierarchy together, between
 * physics-driven and held.
 */
#include "player/RagdollSwitcher.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void RagdollSwitcher::EnableRagdoll(bool enable) {
  for (platform::Collider* collider :
       gameObject()->GetComponentsInChildren<platform::Collider>(true)) {
    collider->SetEnabled(enable);
  }
  for (platform::Rigidbody* body :
       gameObject()->GetComponentsInChildren<platform::Rigidbody>(true)) {
    // Inverted flag: enabling passes false, so forces can move the body.
    body->SetIsKinematic(!enable);
  }
}
