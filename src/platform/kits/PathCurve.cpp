/*
 * Builds a path from waypoints and answers questions by distance along it. The constructor drops
 * repeated points, then walks the path through Evaluate() and stores the running length at each
 * sample, so a smooth path's length is a sum of short chords. PointAt() finds the samples on
 * either side of a distance, interpolates the curve parameter between them and evaluates the curve
 * there.
 */
#include "platform/kits/PathCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Samples per segment of a smooth path for measuring its length; plenty for camera paths.
constexpr int kSmoothSamples = 32;
constexpr float kSamePoint = 1e-5f;

// The floor of 1e-4 keeps neighbouring knots apart, as Blend() divides by their difference.
float Knot(float previous, const Vector3& a, const Vector3& b) {
  // Centripetal spacing: no loops or cusps where waypoints bunch up.
  return previous + std::max(std::sqrt(glm::length(b - a)), 1e-4f);
}

// Gives a at ta and b at tb; Evaluate() also calls it with t outside that range, where it
// extrapolates.
Vector3 Blend(const Vector3& a, const Vector3& b, float ta, float tb, float t) {
  return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

}  // namespace

PathCurve::PathCurve(const std::vector<Vector3>& points, bool smooth) : smooth_(smooth) {
  for (const Vector3& p : points) {
    if (points_.empty() || glm::length(p - points_.back()) > kSamePoint) points_.push_back(p);
  }
  if (points_.empty()) return;
  // The sample at distance 0 gives PointAt() a lower neighbour even within the first step.
  samples_.push_back({0.0f, 0, 0.0f});
  const int segments = static_cast<int>(points_.size()) - 1;
  const int steps = smooth_ ? kSmoothSamples : 1;
  Vector3 prev = points_.front();
  float distance = 0.0f;
  for (int s = 0; s < segments; ++s) {
    for (int i = 1; i <= steps; ++i) {
      float u = static_cast<float>(i) / steps;
      Vector3 p = Evaluate(s, u);
      distance += glm::length(p - prev);
      prev = p;
      samples_.push_back({distance, s, u});
    }
  }
}

Vector3 PathCurve::Evaluate(int segment, float u) const {
  const Vector3& p1 = points_[segment];
  const Vector3& p2 = points_[segment + 1];
  if (!smooth_) return p1 + (p2 - p1) * u;
  // The ends are extended by mirroring, so the curve starts and ends heading along its segment.
  const int n = static_cast<int>(points_.size());
  Vector3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2.0f - p2;
  Vector3 p3 = segment + 2 < n ? points_[segment + 2] : p2 * 2.0f - p1;
  float t0 = 0.0f;
  float t1 = Knot(t0, p0, p1);
  float t2 = Knot(t1, p1, p2);
  float t3 = Knot(t2, p2, p3);
  float t = t1 + (t2 - t1) * u;
  Vector3 a1 = Blend(p0, p1, t0, t1, t);
  Vector3 a2 = Blend(p1, p2, t1, t2, t);
  Vector3 a3 = Blend(p2, p3, t2, t3, t);
  Vector3 b1 = Blend(a1, a2, t0, t2, t);
  Vector3 b2 = Blend(a2, a3, t1, t3, t);
  return Blend(b1, b2, t1, t2, t);
}

Vector3 PathCurve::PointAt(float distance) const {
  if (points_.empty()) return Vector3(0.0f);
  if (points_.size() == 1 || distance <= 0.0f) return points_.front();
  if (distance >= length()) return points_.back();
  // The distance now lies between 0 and length(), both excluded, so the search can return neither
  // the first sample nor the end, and `it - 1` exists.
  auto it = std::lower_bound(samples_.begin(), samples_.end(), distance,
                             [](const Sample& s, float d) { return s.distance < d; });
  const Sample& hi = *it;
  const Sample& lo = *(it - 1);
  float span = hi.distance - lo.distance;
  float f = span > 0.0f ? (distance - lo.distance) / span : 0.0f;
  // At a joint lo is the previous segment's last sample with u 1; starting from that would run the
  // new segment backward from 1 to 1/32.
  float u0 = lo.segment == hi.segment ? lo.u : 0.0f;  // a segment's first sample starts at u 0
  return Evaluate(hi.segment, u0 + (hi.u - u0) * f);
}

Vector3 PathCurve::DirectionAt(float distance) const {
  const float len = length();
  if (len <= 0.0f) return Vector3(0.0f);
  const float step = std::min(0.05f, len * 0.5f);
  // Near the end both points slide back to stay on the path: for a length of 10, distances above
  // 9.95 compare 9.95 with 10.
  float a = std::clamp(distance, 0.0f, len - step);
  return math::Normalized(PointAt(a + step) - PointAt(a));
}

float PathCurve::DistanceOfPoint(int index) const {
  if (index <= 0 || samples_.empty()) return 0.0f;
  const int steps = smooth_ ? kSmoothSamples : 1;
  // Waypoint 2 is sample 64 on a smooth path and sample 2 on a straight one. The index counts the
  // points left after duplicates were dropped.
  size_t i = static_cast<size_t>(index) * steps;
  return i < samples_.size() ? samples_[i].distance : length();
}

}  // namespace platform
