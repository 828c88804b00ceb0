/*
 * Draws every value from one shared Mersenne Twister, so each draw shifts what later callers get
 * and InitState restarts the sequence for all of them.
 */
#include "platform/core/Random.h"

#include <random>

namespace platform {
namespace {
std::mt19937& Engine() {
  static std::mt19937 engine(12345u);
  return engine;
}
}  // namespace

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

float Random::value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine()); }

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  return min + (max - min) * value();
}

int Random::Range(int min, int maxExclusive) {
  // An empty range returns min without drawing, so the sequence does not advance.
  if (maxExclusive <= min) return min;
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Engine());
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Points outside the sphere are drawn again, which keeps the density even.
    if (glm::dot(v, v) <= 1.0f) return v;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(v, v) <= 1.0f) return v;
  }
}

}  // namespace platform
