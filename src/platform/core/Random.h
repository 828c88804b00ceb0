#pragma once

#include <cstdint>

#include "platform/math/Math.h"

namespace platform {

// The seeded random source of the game; the same seed gives the same run.
class Random {
 public:
  static void InitState(uint32_t seed);
  static float value();                         // [0, 1]
  static float Range(float min, float max);     // [min, max]
  static int Range(int min, int maxExclusive);  // [min, max)
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
};

}  // namespace platform
