#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/Bounds.h"

namespace platform {

// Triangles with per-vertex normals and colours, shared between every renderer that draws it.
// Winding: for each triangle (a, b, c), cross(b - a, c - a) points out of the front face.
// Whoever edits the lists calls RecalculateBounds (and MarkChanged once the mesh is drawn).
class Mesh {
 public:
  Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector4> colors;  // white where absent
  std::vector<uint32_t> indices;
  // The same shape with fewer triangles, which the renderer draws when the mesh is small on
  // screen and for shadows; it may have its own lowerDetail. None: always this one.
  std::shared_ptr<const Mesh> lowerDetail;

  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  // Smooth normals from the triangles, weighted by their area.
  void RecalculateNormals();
  // Tells the renderer to upload the mesh again.
  void MarkChanged() { ++version_; }

  int vertexCount() const { return static_cast<int>(positions.size()); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  // Unique for the program's run, so a drawing cache never mistakes one mesh for another.
  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }

 private:
  Bounds bounds_;
  uint64_t id_;
  uint32_t version_ = 0;
};

}  // namespace platform
