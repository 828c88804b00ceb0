#pragma once

namespace platform {

// Easing curves of the tweening service. Each maps the elapsed fraction of a tween (0..1) to
// the fraction of the way travelled; the back eases overshoot below 0 or above 1 on purpose.
enum class Ease {
  kLinear,
  kInQuad,
  kOutQuad,
  kInOutQuad,
  kInCubic,
  kOutCubic,
  kInOutCubic,
  kInSine,
  kOutSine,
  kInOutSine,
  kInExpo,
  kOutExpo,
  kInOutExpo,
  kInBack,
  kOutBack,
  kInOutBack,
  kOutBounce,
};

// The eased fraction at t; t is clamped to [0, 1], and every curve gives 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);

}  // namespace platform
