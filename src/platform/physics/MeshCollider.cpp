/*
 * Takes in a triangle mesh, checks it whole before storing any of it, and keeps a local box around
 * its vertices. The filling constructor and later edits both go through SetMesh, so a stored index
 * always names a stored vertex. bounds() works from the box alone, without walking the vertices.
 */
#include "platform/physics/MeshCollider.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/ColliderGeometry.h"

namespace platform {

MeshCollider::MeshCollider() : Collider(Shape::kMesh) {}

MeshCollider::MeshCollider(std::vector<Vector3> vertices, std::vector<int> triangles)
    : Collider(Shape::kMesh) {
  SetMesh(std::move(vertices), std::move(triangles));
}

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  std::string problem;
  if (triangles.size() % 3 != 0) {
    problem = std::to_string(triangles.size()) + " indices is not a whole number of triangles";
  }
  // The first problem found ends both loops, so the message names just one. With 4 vertices,
  // indices 0 to 3 pass; an empty list passes too.
  for (size_t i = 0; problem.empty() && i < triangles.size(); ++i) {
    if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size())
      problem = "index " + std::to_string(triangles[i]) + " names no vertex";
  }
  for (size_t i = 0; problem.empty() && i < vertices.size(); ++i) {
    const Vector3& v = vertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
      problem = "vertex " + std::to_string(i) + " is not finite";
  }
  if (!problem.empty()) {
    std::string where =
        gameObject() ? "Mesh collider on object \"" + gameObject()->name() + "\"" : "Mesh collider";
    Log::Line(where + ": " + problem + "; the mesh was not changed.");
    return false;
  }
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  // Starts from a real vertex because with x running from 5 to 7, a zero start would stretch the
  // box to 0..7.
  localMin_ = localMax_ = vertices_.empty() ? Vector3(0.0f) : vertices_[0];
  for (const Vector3& v : vertices_) {
    localMin_ = glm::min(localMin_, v);
    localMax_ = glm::max(localMax_, v);
  }
  ShapeChanged();
  return true;
}

Bounds MeshCollider::bounds() const {
  return collider_geometry::TransformedBounds(*transform(), localMin_, localMax_);
}

}  // namespace platform
