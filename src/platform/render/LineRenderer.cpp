#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"

namespace platform {

std::vector<Vector3> LineRenderer::WorldPoints() const {
  if (useWorldSpace) return points;
  std::vector<Vector3> out;
  out.reserve(points.size());
  Matrix4 m = transform()->localToWorldMatrix();
  for (const Vector3& p : points) out.emplace_back(m * Vector4(p, 1.0f));
  return out;
}

Bounds LineRenderer::bounds() const {
  std::vector<Vector3> w = WorldPoints();
  if (w.empty()) return Bounds(transform()->position(), Vector3(0.0f));
  Bounds b(w.front(), Vector3(0.0f));
  for (const Vector3& p : w) b.Encapsulate(p);
  b.extents += Vector3(width * 0.5f);
  return b;
}

}  // namespace platform
