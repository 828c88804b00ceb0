/*
 * Computes tween progress from elapsed progress with closed formulas. EaseValue clamps the input,
 * settles both ends exactly and then picks the curve; the bounce has its own helper made of four
 * parabolas. Nothing is stored between calls.
 */
#include "platform/kits/Ease.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"

namespace platform {
namespace {

// The usual overshoot of the back curves (about 10 %).
constexpr float kBack = 1.70158f;
// The in-out curve runs each half at half height, so it needs a stronger pull for a similar
// overshoot: at t = 0.25 it gives about -0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Each arc is the same parabola shifted sideways and raised so that it meets its neighbour at 1.
// For t = 0.5 the second arc applies: t becomes about -0.045, and 0.0156 + 0.75 gives 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The exact ends matter: a finished tween must land on its target, not next to it.
  if (t <= 0.0f) return 0.0f;
  // The exponential curves rely on these returns: at 0 the kInExpo formula would give 2^-10, about
  // 0.001, not 0.
  if (t >= 1.0f) return 1.0f;
  const float pi = math::kPi;
  switch (ease) {
    case Ease::kLinear:
      return t;
    case Ease::kInQuad:
      return t * t;
    case Ease::kOutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::kInOutQuad:
      // Both halves give 0.5 at the middle, so the curve has no jump there.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::kInCubic:
      return t * t * t;
    case Ease::kOutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::kInOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
    case Ease::kInSine:
      return 1.0f - std::cos(t * pi / 2.0f);
    case Ease::kOutSine:
      return std::sin(t * pi / 2.0f);
    case Ease::kInOutSine:
      return 0.5f * (1.0f - std::cos(pi * t));
    case Ease::kInExpo:
      return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::kOutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::kInOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                      : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::kInBack:
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::kOutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::kInOutBack: {
      if (t < 0.5f) {
        float a = 2.0f * t;
        return a * a * ((kBackInOut + 1.0f) * a - kBackInOut) / 2.0f;
      }
      float a = 2.0f * t - 2.0f;
      return (a * a * ((kBackInOut + 1.0f) * a + kBackInOut) + 2.0f) / 2.0f;
    }
    case Ease::kOutBounce:
      return OutBounce(t);
  }
  // Reached only by a value outside the enum, which then moves linearly.
  return t;
}

}  // namespace platform
