#pragma once

#include <vector>

#include "platform/math/Math.h"

namespace platform {

// A path through world points, either straight from point to point or a smooth centripetal
// Catmull-Rom curve through every point, measured by distance along it.
class PathCurve {
 public:
  PathCurve() = default;
  PathCurve(const std::vector<Vector3>& points, bool smooth);

  bool empty() const { return points_.empty(); }
  float length() const { return samples_.empty() ? 0.0f : samples_.back().distance; }
  // The point at distance along the path, clamped to its ends.
  Vector3 PointAt(float distance) const;
  // The path's direction at distance (unit length; zero for a path of one point).
  Vector3 DirectionAt(float distance) const;
  // The distance along the path at which waypoint i is passed.
  float DistanceOfPoint(int index) const;
  const std::vector<Vector3>& points() const { return points_; }

 private:
  struct Sample {
    float distance;
    int segment;
    float u;  // curve parameter within the segment, 0..1
  };
  Vector3 Evaluate(int segment, float u) const;

  std::vector<Vector3> points_;  // consecutive duplicates removed
  bool smooth_ = false;
  std::vector<Sample> samples_;
};

}  // namespace platform
