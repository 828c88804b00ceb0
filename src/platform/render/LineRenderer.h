#pragma once

#include <vector>

#include "platform/render/Renderer.h"

namespace platform {

// A strip of connected segments through points, always turned to face the camera (lightning,
// trails). Drawn unlit in its colour.
class LineRenderer : public Renderer {
 public:
  LineRenderer() {
    castShadows = false;
    receiveShadows = false;
  }

  std::vector<Vector3> points;
  bool useWorldSpace = true;  // false: points are in the object's space
  float width = 0.1f;
  Vector4 color{1.0f};

  void SetPositions(std::vector<Vector3> p) { points = std::move(p); }
  int positionCount() const { return static_cast<int>(points.size()); }
  // The points in world space.
  std::vector<Vector3> WorldPoints() const;

  Bounds bounds() const override;
  void CollectDrawItems(DrawList& out) override;
};

}  // namespace platform
