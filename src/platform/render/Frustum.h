#pragma once

#include <array>

#include "platform/math/Math.h"
#include "platform/physics/Bounds.h"

namespace platform {

// The six planes of a view volume, normals pointing inwards (left, right, bottom, top, near, far).
class Frustum {
 public:
  Frustum() = default;
  // From a projection-times-view matrix with the OpenGL depth range (-1..1).
  static Frustum FromMatrix(const Matrix4& viewProjection);

  bool Contains(const Vector3& point) const;
  // False only when the box lies wholly outside one plane; a box near a corner may pass.
  bool Intersects(const Bounds& box) const;
  const std::array<Vector4, 6>& planes() const { return planes_; }

 private:
  std::array<Vector4, 6> planes_{};
};

}  // namespace platform
