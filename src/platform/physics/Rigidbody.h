#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

class btRigidBody;

namespace platform {

class PhysicsWorld;
struct PhysicsObjectRecord;

// How AddForce and AddTorque read their vector.
enum class ForceMode {
  kForce,          // a force over the step: velocity += force / mass * step
  kAcceleration,   // an acceleration over the step, whatever the mass
  kImpulse,        // at once: velocity += impulse / mass
  kVelocityChange  // at once: velocity += change, whatever the mass
};

// Axes a body may not move along or turn about (world axes). A bit set.
enum class RigidbodyConstraints : int {
  kNone = 0,
  kFreezePositionX = 1 << 1,
  kFreezePositionY = 1 << 2,
  kFreezePositionZ = 1 << 3,
  kFreezeRotationX = 1 << 4,
  kFreezeRotationY = 1 << 5,
  kFreezeRotationZ = 1 << 6,
  kFreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
  kFreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                           static_cast<int>(RigidbodyConstraints::kFreezeAll));
}
inline RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) {
  return a = a | b;
}
inline RigidbodyConstraints& operator&=(RigidbodyConstraints& a, RigidbodyConstraints b) {
  return a = a & b;
}
// Whether any of the flags is set.
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (set & flags) != RigidbodyConstraints::kNone;
}

// A simulated body. Its colliders are the colliders on its own object.
//
// A dynamic body is moved by the simulation and writes its world pose to its transform after
// every physics step (a parent transform is respected). Setting the transform by hand teleports
// the body before the next step; the velocity is kept. A kinematic body is moved only by its
// transform or by MovePosition/MoveRotation, pushes dynamic bodies and is not pushed.
//
// A dynamic body at rest falls asleep and wakes for whatever concerns it (see PhysicsWorld).
//
// Drag works as in the usual engines: every step the velocity is multiplied by
// 1 / (1 + drag * step) (angularDrag likewise for the spin), after forces and gravity and
// before contacts are solved.
class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);  // must be above zero; other values are refused with a message
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  // Settable at any time. A body that becomes kinematic or dynamic starts at rest.
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  // Settable at any time; the velocity along newly frozen axes is dropped.
  void SetConstraints(RigidbodyConstraints constraints);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);  // ignored for a kinematic body
  Vector3 angularVelocity() const;     // radians per second
  void SetAngularVelocity(const Vector3& w);

  // Ignored for a kinematic body and for a body not in the world (inactive object).
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::kForce);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::kForce);

  // The body's pose in the simulation (its transform's pose between steps).
  Vector3 position() const;
  Quaternion rotation() const;
  // Moves the body during the next step: a kinematic body travels there (and pushes what is in
  // the way); a dynamic body is put there.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  friend class PhysicsWorld;

  // The body in the simulation, once this component is awake and registered.
  btRigidBody* LiveBody() const;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::kNone;
  // Velocities given before the body exists.
  Vector3 initialVelocity_{0.0f};
  Vector3 initialAngularVelocity_{0.0f};

  PhysicsWorld* physics_ = nullptr;
  PhysicsObjectRecord* record_ = nullptr;
  btRigidBody* body_ = nullptr;  // owned by the physics world
};

}  // namespace platform
