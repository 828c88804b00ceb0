/*
 * Builds clips and samples their curves. AddCurve and AddEvent put keys and events in time order
 * as they are added, and Evaluate depends on that order for its end checks and its binary search.
 * SlopeAt gives the tangents that bend a smooth curve's segments.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace platform {

namespace {

// Slope of the curve at key i, in value per second: the mean of the slopes on either side, or
// the one side at the ends.
Vector3 SlopeAt(const std::vector<AnimationClip::Keyframe>& keys, size_t i) {
  auto side = [&](size_t a, size_t b) {
    float dt = keys[b].time - keys[a].time;
    // Two keys at the same time give a zero slope instead of a division by zero.
    return dt > 0.0f ? (keys[b].value - keys[a].value) / dt : Vector3(0.0f);
  };
  if (keys.size() < 2) return Vector3(0.0f);
  if (i == 0) return side(0, 1);
  if (i + 1 == keys.size()) return side(i - 1, i);
  return (side(i - 1, i) + side(i, i + 1)) * 0.5f;
}

}  // namespace

Vector3 AnimationClip::Curve::Evaluate(float time) const {
  if (keys.empty()) return Vector3(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key later than time. With keys at 0, 1 and 3 and time 1.5, i1 is 2, i0 is 1
  // and u is 0.25.
  auto upper = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const Keyframe& k) { return t < k.time; });
  size_t i1 = static_cast<size_t>(upper - keys.begin());
  size_t i0 = i1 - 1;
  const Keyframe& a = keys[i0];
  const Keyframe& b = keys[i1];
  float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  float u = (time - a.time) / span;
  if (!smooth) return a.value + (b.value - a.value) * u;
  // Cubic Hermite through both keys with the neighbours' mean slopes.
  float u2 = u * u;
  float u3 = u2 * u;
  // The slopes are per second but u runs from 0 to 1 across the segment, so they are scaled by its
  // span.
  Vector3 ma = SlopeAt(keys, i0) * span;
  Vector3 mb = SlopeAt(keys, i1) * span;
  return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * ma + (-2 * u3 + 3 * u2) * b.value +
         (u3 - u2) * mb;
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name(std::move(name)), length(length), loop(loop) {}

AnimationClip& AnimationClip::AddCurve(std::string path, Property property,
                                       std::vector<Keyframe> keys, bool smooth) {
  // A stable sort keeps keys of equal time in the order given, so two keys at one time make a jump
  // from the first value to the second.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  curves.push_back(Curve{std::move(path), property, std::move(keys), smooth});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(std::string functionName, float time) {
  Event e{std::move(functionName), time};
  // Goes in after events of the same time, which therefore stay in the order they were added.
  auto at = std::upper_bound(events.begin(), events.end(), e.time,
                             [](float t, const Event& x) { return t < x.time; });
  events.insert(at, std::move(e));
  return *this;
}

}  // namespace platform
