#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/PhysicMaterial.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;
struct PhysicsColliderRecord;

// Base of the collision shapes.
//
// A collider on the same object as a Rigidbody belongs to that body. One without a body on its
// own object is static; when its transform moves (for example under a moving parent) it follows
// the transform each step. Switching the component off, deactivating or destroying its object
// takes it out of the physics world at once and raises the exit notices of every contact it had.
// Shapes scale with the transform's lossy scale.
class Collider : public Component {
 public:
  enum class Shape { kBox, kSphere, kCapsule, kHeightField, kMesh };

  ~Collider() override;

  Shape shape() const { return shape_; }

  // A trigger reports overlaps (OnTrigger...) and pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  const PhysicMaterial& material() const { return material_; }
  void SetMaterial(const PhysicMaterial& material);

  // World-space box around the shape as its transform stands now.
  virtual Bounds bounds() const = 0;

  // The Rigidbody on this collider's own object, if any.
  Rigidbody* attachedRigidbody() const;

  // Whether a world point lies inside the solid shape. Rays that start inside a shape do not
  // hit it; surfaces (height fields, meshes) contain nothing.
  virtual bool ContainsPoint(const Vector3&) const { return false; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 protected:
  explicit Collider(Shape shape) : shape_(shape) {}

  // Subclasses call this when their size, centre or data change.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;

  Shape shape_;
  bool isTrigger_ = false;
  PhysicMaterial material_;
  PhysicsWorld* physics_ = nullptr;
  PhysicsColliderRecord* record_ = nullptr;
};

}  // namespace platform
