/*
 * Ties a collider's component life to the physics world. Awake finds the world and registers;
 * enabling, disabling and shape changes are then passed on to it, and OnDestroy unregisters.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

Collider::~Collider() {
  // Normally OnDestroy has unregistered; this covers a collider freed without it.
  if (physics_ && record_) physics_->UnregisterCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
  material_ = material;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponent<Rigidbody>(); }

void Collider::ShapeChanged() {
  // Before registration there is nothing to update, so setters may be called earlier and just
  // store their values.
  if (physics_ && record_) physics_->ColliderChanged(this);
}

void Collider::Awake() {
  physics_ = &gameObject()->world()->Module<PhysicsWorld>();
  physics_->RegisterCollider(this);
}

void Collider::OnEnable() {
  if (physics_) physics_->ColliderEnabled(this);
}

void Collider::OnDisable() {
  if (physics_) physics_->ColliderDisabled(this);
}

void Collider::OnDestroy() {
  if (physics_) physics_->UnregisterCollider(this);
  // Stops later calls, the destructor's included, from reaching the physics world again.
  physics_ = nullptr;
}

}  // namespace platform
