#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

// A triangle surface: vertices in local space and three indices a triangle. It is never pushed:
// on an object with a Rigidbody it follows the body as solid scenery for other bodies and adds
// nothing to its own body's mass.
class MeshCollider : public Collider {
 public:
  MeshCollider();
  MeshCollider(std::vector<Vector3> vertices, std::vector<int> triangles);

  // Replaces the mesh. Refused with a message (the previous mesh stays) when the index count is
  // not a multiple of three, an index is out of range, or a vertex is not finite.
  bool SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  bool hasData() const { return !triangles_.empty(); }

  Bounds bounds() const override;

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  Vector3 localMin_{0.0f};
  Vector3 localMax_{0.0f};
};

}  // namespace platform
