#pragma once

#include <memory>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

namespace platform {

// The shapes that models are built from, centred on the origin with their long axis on Y.
// Each call with the same sizes returns the same shared mesh, so the renderer can draw every
// copy of a part in one batch. Vertex colours are white; renderers tint them.
class Primitives {
 public:
  static std::shared_ptr<const Mesh> Sphere(float radius = 0.5f);
  static std::shared_ptr<const Mesh> Ellipsoid(const Vector3& radii);
  // height is the whole length, caps included; a height below twice the radius gives a sphere.
  static std::shared_ptr<const Mesh> Capsule(float radius = 0.5f, float height = 2.0f);
  // Base at -height/2, apex at +height/2.
  static std::shared_ptr<const Mesh> Cone(float radius = 0.5f, float height = 1.0f);
  static std::shared_ptr<const Mesh> Cylinder(float radius = 0.5f, float height = 2.0f);
  static std::shared_ptr<const Mesh> Box(const Vector3& size = Vector3(1.0f));
  // A flat rounded leaf in the XZ plane: the root at the origin, the tip at (length, 0, 0),
  // widest in the middle. Both faces are drawn, so it needs no back side of its own.
  static std::shared_ptr<const Mesh> WingBlade(float length = 1.0f, float width = 0.4f);
  // A flat grid in the XZ plane facing up, size.x by size.y, cells on each side.
  static std::shared_ptr<const Mesh> PlaneGrid(const Vector2& size = Vector2(10.0f),
                                               int cells = 10);
};

}  // namespace platform
