/*
 * Turns a view-projection matrix into six inward-facing planes and tests points and boxes against
 * them. A plane (n, d) keeps the points where dot(n, p) + d >= 0.
 */
#include "platform/render/Frustum.h"

#include <cmath>

namespace platform {

Frustum Frustum::FromMatrix(const Matrix4& m) {
  // Gribb and Hartmann: each plane is the last row plus or minus one of the others.
  auto row = [&m](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  Frustum f;
  Vector4 w = row(3);
  f.planes_ = {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
  for (Vector4& p : f.planes_) {
    float len = glm::length(Vector3(p));
    // A plane without a normal stays undivided, which keeps NaN out of the tests.
    if (len > 0) p /= len;
  }
  return f;
}

bool Frustum::Contains(const Vector3& point) const {
  for (const Vector4& p : planes_) {
    if (glm::dot(Vector3(p), point) + p.w < 0) return false;
  }
  return true;
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const Vector4& p : planes_) {
    Vector3 n(p);
    // The box's reach from its centre along n: extents (1, 2, 3) with n = (0, 1, 0) give 2.
    float reach = std::fabs(n.x) * box.extents.x + std::fabs(n.y) * box.extents.y +
                  std::fabs(n.z) * box.extents.z;
    if (glm::dot(n, box.center) + p.w < -reach) return false;
  }
  return true;
}

}  // namespace platform
