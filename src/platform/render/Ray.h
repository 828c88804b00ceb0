#pragma once

#include "platform/math/Math.h"

namespace platform {

// A half line: an origin and a unit direction.
struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  Ray(const Vector3& origin, const Vector3& direction)
      : origin(origin), direction(math::Normalized(direction)) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
