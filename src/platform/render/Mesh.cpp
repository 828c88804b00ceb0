/*
 * Numbers the meshes and derives bounds and normals from their position and index lists.
 */
#include "platform/render/Mesh.h"

#include <atomic>

namespace platform {
namespace {
// Atomic, so meshes built on different threads still get different ids.
std::atomic<uint64_t> gNextMeshId{1};
}

Mesh::Mesh() : id_(gNextMeshId++) {}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds_ = Bounds();
    return;
  }
  Vector3 lo = positions[0], hi = positions[0];
  for (const Vector3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3(0.0f));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Not normalized here: the cross product is twice the triangle's area long, which gives larger
    // triangles more weight in the sum.
    Vector3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) n = math::Normalized(n);
}

}  // namespace platform
