/*
 * Capsule shape along one local axis, with world radius and inner segment derived from the
 * transform at each query. The bounds and the point test both build on those two values. Radius
 * and height are stored without sign, the direction is held to 0, 1 or 2 because it indexes
 * vectors, and each setter ends in ShapeChanged.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/ColliderGeometry.h"

namespace platform {

namespace {
// Logs a bad direction and falls back to Y. The owner may have no object yet, as the constructor
// calls this too.
int CheckedDirection(int direction, const Component* owner) {
  if (direction >= 0 && direction <= 2) return direction;
  std::string where =
      owner->gameObject() ? " on object \"" + owner->gameObject()->name() + "\"" : "";
  Log::Line("Capsule collider" + where + ": direction " + std::to_string(direction) +
            " is not 0 (X), 1 (Y) or 2 (Z); using Y.");
  return 1;
}
}  // namespace

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, const Vector3& center)
    : Collider(Shape::kCapsule),
      center_(center),
      radius_(std::fabs(radius)),
      height_(std::fabs(height)),
      direction_(CheckedDirection(direction, this)) {}

void CapsuleCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = std::fabs(radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = std::fabs(height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  direction_ = CheckedDirection(direction, this);
  ShapeChanged();
}

// Takes the larger scale of the two axes across the capsule, so the caps stay round: with scale
// (2, 3, 4) along Y, radius 0.5 becomes 2.
float CapsuleCollider::worldRadius() const {
  Vector3 s = collider_geometry::AbsScale(*transform());
  float a = s[(direction_ + 1) % 3];
  float b = s[(direction_ + 2) % 3];
  return radius_ * std::max(a, b);
}

// Height 2 and radius 0.5 at scale 1 leave 0.5 either side of the centre. When the caps use up the
// whole height this is 0 and the shape is a sphere.
float CapsuleCollider::worldHalfSegment() const {
  Vector3 s = collider_geometry::AbsScale(*transform());
  return std::max(0.0f, height_ * s[direction_] * 0.5f - worldRadius());
}

Bounds CapsuleCollider::bounds() const {
  const Transform* t = transform();
  Vector3 axis(0.0f);
  axis[direction_] = 1.0f;
  Vector3 c = t->TransformPoint(center_);
  Vector3 d = t->rotation() * axis * worldHalfSegment();
  Vector3 r(worldRadius());
  // The box around both segment ends, widened by the radius; min and max are needed since `d` may
  // point either way.
  return Bounds::FromMinMax(glm::min(c - d, c + d) - r, glm::max(c - d, c + d) + r);
}

bool CapsuleCollider::ContainsPoint(const Vector3& p) const {
  const Transform* t = transform();
  Vector3 axis(0.0f);
  axis[direction_] = 1.0f;
  Vector3 local = glm::inverse(t->rotation()) * (p - t->TransformPoint(center_));
  float h = worldHalfSegment();
  // Nearest point of the inner segment; the capsule is everything closer to it than the radius.
  Vector3 onSegment = axis * std::clamp(local[direction_], -h, h);
  return glm::length(local - onSegment) < worldRadius();
}

}  // namespace platform
