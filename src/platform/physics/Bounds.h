/*
 * Box arithmetic for the colliders: corners are derived from centre and half-size, and growing a
 * box goes through its corners and back. Tests count the faces as part of the box.
 */
#pragma once

#include <algorithm>

#include "platform/math/Math.h"

namespace platform {

// An axis-aligned box in world space, held as centre and half-size.
struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};

  // This is a single point at the origin, not an empty box, so encapsulating into it keeps the
  // origin inside; start from a first real point instead.
  Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) {
    return Bounds((lo + hi) * 0.5f, hi - lo);
  }

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }

  bool Contains(const Vector3& p) const {
    Vector3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  // Centres 3 apart on an axis with half-sizes 1 and 2 just touch there, which counts.
  bool Intersects(const Bounds& other) const {
    Vector3 d = glm::abs(other.center - center);
    Vector3 e = extents + other.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
  void Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const Bounds& b) {
    *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
  }
};

}  // namespace platform
