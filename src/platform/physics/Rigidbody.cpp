/*
 * Keeps a body's settings as plain fields and reports changes to the physics world, which owns the
 * Bullet body. Awake fetches that world and registers; until then the setters only store. While
 * body_ is null, velocities live in the initial fields; afterwards they are read from and written
 * to the Bullet body, once PrepareBody has built what is pending. OnDestroy unregisters and drops
 * the world pointer.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {
btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }

bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The component may not be attached to an object yet; the message then leaves out the name.
void Refuse(const Component* c, const std::string& what) {
  std::string where = c->gameObject() ? " on object \"" + c->gameObject()->name() + "\"" : "";
  Log::Line("Rigidbody" + where + ": " + what);
}
}  // namespace

// OnDestroy clears physics_, so this acts only for a registered body that is deleted without that
// call.
Rigidbody::~Rigidbody() {
  if (physics_ && record_) physics_->UnregisterBody(this);
}

void Rigidbody::SetMass(float mass) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused too;
  // isfinite stops infinity.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    Refuse(this, "mass " + std::to_string(mass) + " is not above zero; it was not changed.");
    return;
  }
  mass_ = mass;
  if (physics_) physics_->BodySettingsChanged(this);
}

void Rigidbody::SetDrag(float drag) {
  if (!(drag >= 0.0f) || !std::isfinite(drag)) {
    Refuse(this, "drag " + std::to_string(drag) + " is negative; it was not changed.");
    return;
  }
  drag_ = drag;
  if (physics_) physics_->BodySettingsChanged(this);
}

void Rigidbody::SetAngularDrag(float drag) {
  if (!(drag >= 0.0f) || !std::isfinite(drag)) {
    Refuse(this, "angular drag " + std::to_string(drag) + " is negative; it was not changed.");
    return;
  }
  angularDrag_ = drag;
  if (physics_) physics_->BodySettingsChanged(this);
}

void Rigidbody::SetUseGravity(bool use) {
  // Setting the same value again returns before the notice, so it does not wake a sleeping body.
  if (useGravity_ == use) return;
  useGravity_ = use;
  if (physics_) physics_->BodySettingsChanged(this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (physics_) physics_->BodySettingsChanged(this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  // The mask drops bits that name no axis: a value of 1 becomes kNone.
  constraints_ = constraints & RigidbodyConstraints::kFreezeAll;
  if (physics_) physics_->BodySettingsChanged(this);
}

// PrepareBody must run before the question, since pending work can change whether the body is in
// the simulation. The result is null when there is no body or it is currently out of the
// simulation.
btRigidBody* Rigidbody::LiveBody() const {
  if (!physics_ || !body_) return nullptr;
  physics_->PrepareBody(this);
  return physics_->BodyInSimulation(this) ? body_ : nullptr;
}

// Reads body_ directly instead of through LiveBody, so a body outside the simulation still reports
// its velocity.
Vector3 Rigidbody::velocity() const {
  if (!body_) return initialVelocity_;
  if (physics_) physics_->PrepareBody(this);
  return FromBt(body_->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& v) {
  if (!Finite(v)) {
    Refuse(this, "velocity is not finite; it was not changed.");
    return;
  }
  if (!body_) {
    initialVelocity_ = v;
    return;
  }
  if (physics_) physics_->PrepareBody(this);
  // This test follows the branch for a missing body, so a kinematic component without a body still
  // stores an initial velocity.
  if (isKinematic_) return;
  // Bullet's setter does not apply the linear factor, so it is multiplied in per axis: with a
  // factor of (1, 0, 1), a velocity of (3, 5, 2) becomes (3, 0, 2).
  body_->setLinearVelocity(ToBt(v) * body_->getLinearFactor());
  // Setting a velocity does not wake a Bullet body by itself, and a sleeping one would not move.
  body_->activate();
}

Vector3 Rigidbody::angularVelocity() const {
  if (!body_) return initialAngularVelocity_;
  if (physics_) physics_->PrepareBody(this);
  return FromBt(body_->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (!Finite(w)) {
    Refuse(this, "angular velocity is not finite; it was not changed.");
    return;
  }
  if (!body_) {
    initialAngularVelocity_ = w;
    return;
  }
  if (physics_) physics_->PrepareBody(this);
  if (isKinematic_) return;
  // Same per-axis scaling as for the linear velocity, here with the angular factor.
  body_->setAngularVelocity(ToBt(w) * body_->getAngularFactor());
  body_->activate();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!Finite(force)) {
    Refuse(this, "a force that is not finite was ignored.");
    return;
  }
  if (isKinematic_) return;
  // An impulse of 6 on a mass of 2 adds 3 to the stored velocity. The mass is read now, so a later
  // SetMass does not rescale what was added.
  if (!body_) {
    // Before the body exists only what changes the velocity at once can be kept.
    if (mode == ForceMode::kImpulse) initialVelocity_ += force / mass_;
    if (mode == ForceMode::kVelocityChange) initialVelocity_ += force;
    return;
  }
  btRigidBody* b = LiveBody();
  if (!b) return;
  b->activate();  // a sleeping body wakes to be pushed
  switch (mode) {
    case ForceMode::kForce:
      b->applyCentralForce(ToBt(force));
      break;
    case ForceMode::kAcceleration:
      // Bullet divides forces by mass, so multiplying first cancels it: an acceleration of 10 on a
      // mass of 3 becomes a force of 30 and still accelerates by 10.
      b->applyCentralForce(ToBt(force * mass_));
      break;
    case ForceMode::kImpulse:
      b->applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::kVelocityChange:
      b->setLinearVelocity(b->getLinearVelocity() + ToBt(force) * b->getLinearFactor());
      break;
  }
}

// Unlike AddForce, nothing is kept before the body exists: LiveBody returns null and the torque is
// dropped in each mode.
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!Finite(torque)) {
    Refuse(this, "a torque that is not finite was ignored.");
    return;
  }
  if (isKinematic_) return;
  btRigidBody* b = LiveBody();
  if (!b) return;
  b->activate();
  switch (mode) {
    case ForceMode::kForce:
      b->applyTorque(ToBt(torque));
      break;
    case ForceMode::kAcceleration: {
      // Torque is inertia times angular acceleration, and Bullet holds the inverse inertia, so it
      // is inverted back. With an inverse of 0.5 about an axis, an acceleration of 3 needs a
      // torque of 6. A determinant near zero, as when an axis has no inverse inertia, leaves
      // nothing usable to invert.
      const btMatrix3x3& inv = b->getInvInertiaTensorWorld();
      if (std::fabs(inv.determinant()) < 1e-12f) return;
      b->applyTorque(inv.inverse() * ToBt(torque));
      break;
    }
    case ForceMode::kImpulse:
      b->applyTorqueImpulse(ToBt(torque));
      break;
    case ForceMode::kVelocityChange:
      b->setAngularVelocity(b->getAngularVelocity() + ToBt(torque) * b->getAngularFactor());
      break;
  }
}

Vector3 Rigidbody::position() const {
  if (btRigidBody* b = LiveBody()) return FromBt(b->getWorldTransform().getOrigin());
  return transform()->position();
}

Quaternion Rigidbody::rotation() const {
  if (btRigidBody* b = LiveBody()) {
    btQuaternion q = b->getWorldTransform().getRotation();
    // Quaternion takes w first, whereas Bullet's own constructor takes it last.
    return Quaternion(q.w(), q.x(), q.y(), q.z());
  }
  return transform()->rotation();
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (!Finite(position)) {
    Refuse(this, "MovePosition to a point that is not finite was ignored.");
    return;
  }
  // An unregistered component has no step to wait for, so its transform moves at once. The null
  // argument marks the rotation as not part of this move.
  if (physics_ && record_) {
    physics_->QueueMove(this, &position, nullptr);
  } else {
    transform()->SetPosition(position);
  }
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (physics_ && record_) {
    physics_->QueueMove(this, nullptr, &rotation);
  } else {
    transform()->SetRotation(rotation);
  }
}

void Rigidbody::Awake() {
  physics_ = &gameObject()->world()->Module<PhysicsWorld>();
  physics_->RegisterBody(this);
}

void Rigidbody::OnEnable() {
  if (physics_) physics_->BodyEnabled(this);
}

void Rigidbody::OnDisable() {
  if (physics_) physics_->BodyDisabled(this);
}

// Unregistering needs the pointer, so it is cleared afterwards; later setter calls then only store
// their values.
void Rigidbody::OnDestroy() {
  if (physics_) physics_->UnregisterBody(this);
  physics_ = nullptr;
}

}  // namespace platform
