/*
 * Turns points in world or object space into one ribbon item. CollectDrawItems appends the world
 * points to the draw list's shared array and records their range, while bounds() works out the
 * same box without storing points.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"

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
  if (points.empty()) return Bounds(transform()->position(), Vector3(0.0f));
  // Worked out point by point: the visibility test asks every frame.
  const Matrix4 m = useWorldSpace ? Matrix4(1.0f) : transform()->localToWorldMatrix();
  auto world = [&](const Vector3& p) { return useWorldSpace ? p : Vector3(m * Vector4(p, 1.0f)); };
  Bounds b(world(points.front()), Vector3(0.0f));
  for (const Vector3& p : points) b.Encapsulate(world(p));
  // Half the width on each axis, because the strip turns with the eye and may widen in any
  // direction.
  b.extents += Vector3(width * 0.5f);
  return b;
}

void LineRenderer::CollectDrawItems(DrawList& out) {
  if (points.size() < 2) return;
  std::vector<Vector3>& world = out.ribbonPoints();
  // Taken before the append: with 10 points already in the array, 3 points here become the range
  // [10, 13).
  const size_t first = world.size();
  if (useWorldSpace) {
    world.insert(world.end(), points.begin(), points.end());
  } else {
    const Matrix4 m = transform()->localToWorldMatrix();
    for (const Vector3& p : points) world.emplace_back(m * Vector4(p, 1.0f));
  }
  Bounds b(world[first], Vector3(0.0f));
  for (size_t i = first; i < world.size(); ++i) b.Encapsulate(world[i]);
  b.extents += Vector3(width * 0.5f);
  out.Add(RibbonItem{first, points.size(), width, color, b, layerBit()});
}

}  // namespace platform
