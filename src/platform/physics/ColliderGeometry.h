#pragma once

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/Bounds.h"

namespace platform {
namespace collider_geometry {

// The smallest scale a shape is built with; a zero scale would make Bullet divide by zero.
constexpr float kMinScale = 1e-4f;

// The transform's lossy scale as shapes use it: mirrored axes are treated as positive.
inline Vector3 AbsScale(const Transform& t) {
  return glm::max(glm::abs(t.lossyScale()), Vector3(kMinScale));
}

// Bounds of a box of half size `half` turned by `rotation` around `center`.
inline Bounds OrientedBoxBounds(const Vector3& center, const Quaternion& rotation,
                                const Vector3& half) {
  glm::mat3 r = glm::mat3_cast(rotation);
  Vector3 e(0.0f);
  for (int col = 0; col < 3; ++col) e += glm::abs(r[col]) * half[col];
  Bounds b;
  b.center = center;
  b.extents = e;
  return b;
}

// Bounds of the local box [lo, hi] carried into world space by the transform (scale included).
inline Bounds TransformedBounds(const Transform& t, const Vector3& lo, const Vector3& hi) {
  Matrix4 m = t.localToWorldMatrix();
  Bounds b;
  bool first = true;
  for (int i = 0; i < 8; ++i) {
    Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    Vector3 w(m * Vector4(corner, 1.0f));
    if (first) {
      b = Bounds(w, Vector3(0.0f));
      first = false;
    } else {
      b.Encapsulate(w);
    }
  }
  return b;
}

}  // namespace collider_geometry
}  // namespace platform
