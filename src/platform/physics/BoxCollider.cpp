/*
 * Box shape whose world size is worked out from the transform at each query, so nothing is cached
 * here. Setters store the value, then call ShapeChanged to notify the physics side.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Transform.h"
#include "platform/physics/ColliderGeometry.h"

namespace platform {

BoxCollider::BoxCollider(const Vector3& size, const Vector3& center)
    : Collider(Shape::kBox), center_(center), size_(glm::abs(size)) {}

void BoxCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = glm::abs(size);
  ShapeChanged();
}

Bounds BoxCollider::bounds() const {
  const Transform* t = transform();
  Vector3 half = size_ * 0.5f * collider_geometry::AbsScale(*t);
  return collider_geometry::OrientedBoxBounds(t->TransformPoint(center_), t->rotation(), half);
}

// Undoes only the rotation, since `half` already carries the scale. Strict comparisons leave
// points on the surface outside.
bool BoxCollider::ContainsPoint(const Vector3& p) const {
  const Transform* t = transform();
  Vector3 half = size_ * 0.5f * collider_geometry::AbsScale(*t);
  Vector3 local = glm::inverse(t->rotation()) * (p - t->TransformPoint(center_));
  Vector3 d = glm::abs(local);
  return d.x < half.x && d.y < half.y && d.z < half.z;
}

}  // namespace platform
