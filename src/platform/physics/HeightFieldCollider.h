#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

// Terrain: a square grid of `resolution` x `resolution` heights spread over `size` (world units
// along X and Z). The grid's first corner sits at the object's position; height (x, z) is stored
// at heights[z * resolution + x] and is measured up from the object's position. Each grid cell
// is split into two triangles along the diagonal from (x, z + 1) to (x + 1, z).
class HeightFieldCollider : public Collider {
 public:
  HeightFieldCollider();
  HeightFieldCollider(int resolution, std::vector<float> heights, const Vector2& size);

  // Replaces the grid. Refused with a message (the previous grid stays) when the resolution is
  // below 2, the count is not resolution squared, or a height is not a finite number.
  bool SetHeights(int resolution, std::vector<float> heights);
  void SetSize(const Vector2& size);

  int resolution() const { return resolution_; }
  const std::vector<float>& heights() const { return heights_; }
  const Vector2& size() const { return size_; }
  float minHeight() const { return minHeight_; }
  float maxHeight() const { return maxHeight_; }
  bool hasData() const { return resolution_ >= 2; }

  // Grid height at a grid point, clamped to the grid.
  float HeightAt(int x, int z) const;
  // World height of the surface above or below a world point (clamped to the grid's edge),
  // on the same triangles the collisions use.
  float SampleHeight(const Vector3& worldPoint) const;

  Bounds bounds() const override;

 private:
  int resolution_ = 0;
  std::vector<float> heights_;
  Vector2 size_{1.0f, 1.0f};
  float minHeight_ = 0.0f;
  float maxHeight_ = 0.0f;
};

}  // namespace platform
