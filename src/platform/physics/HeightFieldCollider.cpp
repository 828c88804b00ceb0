/*
 * Square grid of heights used as a ground surface, starting at the object's local origin and
 * reaching along +X and +Z. SetHeights is the gate for grid data: it checks it, stores it and
 * records the height range that bounds() uses. SampleHeight reads the surface between grid points.
 * The `y` of `size_` is the extent along local Z.
 */
#include "platform/physics/HeightFieldCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/ColliderGeometry.h"

namespace platform {

HeightFieldCollider::HeightFieldCollider() : Collider(Shape::kHeightField) {}

HeightFieldCollider::HeightFieldCollider(int resolution, std::vector<float> heights,
                                         const Vector2& size)
    : Collider(Shape::kHeightField) {
  // Kept above zero because SampleHeight divides by it.
  size_ = glm::max(glm::abs(size), Vector2(collider_geometry::kMinScale));
  SetHeights(resolution, std::move(heights));
}

// Checks everything before storing anything, so a rejected grid leaves the old one in place. A
// resolution of 2, a single cell, is the smallest accepted.
bool HeightFieldCollider::SetHeights(int resolution, std::vector<float> heights) {
  std::string where =
      gameObject() ? "Height field on object \"" + gameObject()->name() + "\"" : "Height field";
  std::string problem;
  if (resolution < 2) {
    problem = "resolution " + std::to_string(resolution) + " is below 2";
  } else if (heights.size() != static_cast<size_t>(resolution) * resolution) {
    problem = std::to_string(heights.size()) + " heights given for a " +
              std::to_string(resolution) + " x " + std::to_string(resolution) + " grid";
  } else if (std::any_of(heights.begin(), heights.end(),
                         [](float h) { return !std::isfinite(h); })) {
    problem = "a height is not a finite number";
  }
  if (!problem.empty()) {
    Log::Line(where + ": " + problem + "; the grid was not changed.");
    return false;
  }
  resolution_ = resolution;
  heights_ = std::move(heights);
  auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
  minHeight_ = *lo;
  maxHeight_ = *hi;
  ShapeChanged();
  return true;
}

void HeightFieldCollider::SetSize(const Vector2& size) {
  size_ = glm::max(glm::abs(size), Vector2(collider_geometry::kMinScale));
  ShapeChanged();
}

float HeightFieldCollider::HeightAt(int x, int z) const {
  if (!hasData()) return 0.0f;
  x = std::clamp(x, 0, resolution_ - 1);
  z = std::clamp(z, 0, resolution_ - 1);
  // Rows run along X, one after another in Z: at resolution 3, x = 1 and z = 2 is index 7.
  return heights_[static_cast<size_t>(z) * resolution_ + x];
}

float HeightFieldCollider::SampleHeight(const Vector3& worldPoint) const {
  const Transform* t = transform();
  if (!hasData()) return t->position().y;
  Vector3 local = t->InverseTransformPoint(worldPoint);
  const float cells = static_cast<float>(resolution_ - 1);
  // Local position in cells; points beyond the edge take the height of the nearest edge.
  float gx = std::clamp(local.x / size_.x * cells, 0.0f, cells);
  float gz = std::clamp(local.z / size_.y * cells, 0.0f, cells);
  // Stops at the last cell so that x + 1 exists: at resolution 5 the far edge has gx = 4, giving x
  // = 3 and u = 1.
  int x = std::min(static_cast<int>(gx), resolution_ - 2);
  int z = std::min(static_cast<int>(gz), resolution_ - 2);
  // Position within the cell, 0 to 1. A sum up to 1 picks the triangle at h00, otherwise the one
  // at h11: u = 0.75 and v = 0.5 starts from h11 and adds 0.25 of the step to h01 and 0.5 of the
  // step to h10.
  float u = gx - x;
  float v = gz - z;
  float h00 = HeightAt(x, z), h10 = HeightAt(x + 1, z);
  float h01 = HeightAt(x, z + 1), h11 = HeightAt(x + 1, z + 1);
  // The same split as the collision triangles: (x, z), (x, z+1), (x+1, z) and the rest.
  float h = u + v <= 1.0f ? h00 + (h10 - h00) * u + (h01 - h00) * v
                          : h11 + (h01 - h11) * (1.0f - u) + (h10 - h11) * (1.0f - v);
  Vector3 surface(gx / cells * size_.x, h, gz / cells * size_.y);
  return t->TransformPoint(surface).y;
}

Bounds HeightFieldCollider::bounds() const {
  // The lowest and highest stored heights close the local box, whose eight corners are then
  // carried into the world.
  return collider_geometry::TransformedBounds(*transform(), Vector3(0.0f, minHeight_, 0.0f),
                                              Vector3(size_.x, maxHeight_, size_.y));
}

}  // namespace platform
