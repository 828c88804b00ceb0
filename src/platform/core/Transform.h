#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace platform {

class GameObject;
class Transform;

// Told when a transform's world pose may have changed: its own values, an ancestor's, or its
// parent. It is told once per change after each read of that transform's world values; until
// the world values are read again, further changes are not told again. The physics world, which
// reads the pose of every transform it is told about, keeps its list of moved objects this way.
class TransformChangeListener {
 public:
  virtual void TransformChanged(Transform& transform) = 0;

 protected:
  ~TransformChangeListener() = default;
};

// Position, rotation and scale of an object, relative to its parent. World values are derived
// and cached: a change marks this transform and its descendants stale (stopping at those that
// are stale already), and a read recomputes only what is stale up the parent chain.
class Transform : public Object {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}

  GameObject* gameObject() const { return gameObject_; }

  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world position, rotation and (approximately) scale.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // The child at index, or none (with a console line) when there is no such child.
  Transform* GetChild(int index) const;
  // The first descendant with this name, searched depth first; "a/b" walks a path.
  Transform* Find(const std::string& name) const;
  Transform* root();
  bool IsChildOf(const Transform* other) const;

  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  // Rotates about an axis given in local space (the default) or world space.
  void Rotate(const Vector3& axis, float degrees, bool worldSpace = false);
  void Rotate(const Vector3& eulerDegrees);
  void Translate(const Vector3& delta, bool worldSpace = false);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = math::kUp);

  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;

  // One listener per transform (the physics world's record of the object); none to stop.
  void SetChangeListener(TransformChangeListener* listener) { listener_ = listener; }
  TransformChangeListener* changeListener() const { return listener_; }

 private:
  friend class GameObject;
  friend class World;
  void MarkChanged();
  void DetachFromParent();
  // Brings the cached world values up to date, parents first.
  void UpdateWorld() const;
  void EnsureWorld() const {
    if (worldStale_) UpdateWorld();
  }

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1.0f};
  TransformChangeListener* listener_ = nullptr;

  // Stale implies every descendant is stale too, so marking can stop at a stale child.
  mutable bool worldStale_ = true;
  mutable bool inverseStale_ = true;
  mutable Vector3 worldPosition_{0.0f};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable Vector3 worldScale_{1.0f};
  mutable Matrix4 worldMatrix_{1.0f};
  mutable Matrix4 inverseWorldMatrix_{1.0f};
};

}  // namespace platform
