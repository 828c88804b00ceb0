#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace platform {

class GameObject;

// Position, rotation and scale of an object, relative to its parent; world values are derived.
class Transform : public Object {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}

  GameObject* gameObject() const { return gameObject_; }

  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world position, rotation and (approximately) scale.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(index); }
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

  // Set whenever this transform or an ancestor moves; whoever mirrors transforms clears it.
  bool hasChanged = true;

 private:
  friend class GameObject;
  friend class World;
  void MarkChanged();
  void DetachFromParent();

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1.0f};
};

}  // namespace platform
