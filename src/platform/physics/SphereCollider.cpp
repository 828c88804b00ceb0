/*
 * Works out the sphere's world position and size from its transform on each call, so no world
 * value is cached here.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/ColliderGeometry.h"

namespace platform {

// A negative radius is taken by its size: -2 becomes 2.
SphereCollider::SphereCollider(float radius, const Vector3& center)
    : Collider(Shape::kSphere), center_(center), radius_(std::fabs(radius)) {}

void SphereCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = std::fabs(radius);
  ShapeChanged();
}

float SphereCollider::worldRadius() const {
  Vector3 s = collider_geometry::AbsScale(*transform());
  return radius_ * std::max(s.x, std::max(s.y, s.z));
}

// The extent passed is the diameter, equal on each axis.
Bounds SphereCollider::bounds() const {
  return Bounds(transform()->TransformPoint(center_), Vector3(2.0f * worldRadius()));
}

// The comparison is strict: a point exactly on the surface is outside, and a sphere of zero radius
// contains nothing.
bool SphereCollider::ContainsPoint(const Vector3& p) const {
  return glm::length(p - transform()->TransformPoint(center_)) < worldRadius();
}

}  // namespace platform
