#pragma once

#include <cstdint>

// A small seeded random stream (SplitMix64) for scattering props; like WorldNoise it is the
// world's own, apart from the engine's stream that the game's rules draw from.
class WorldRandom {
 public:
  explicit WorldRandom(uint64_t seed) : state_(seed) {}

  uint32_t Next();
  // Uniform in [0, 1).
  float Value();
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
  // Uniform in [lo, hi).
  int Range(int lo, int hi);

 private:
  uint64_t state_;
};
