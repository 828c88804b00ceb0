#pragma once

#include <cstdint>

// Seeded noise for shaping the world. The engine's random stream is shared with the game's
// rules, so the world keeps its own: the same seed gives the same world on every run and every
// machine that runs the same binary.
class WorldNoise {
 public:
  explicit WorldNoise(uint32_t seed) : seed_(seed) {}

  uint32_t seed() const { return seed_; }

  // Smooth value noise in [-1, 1], one feature per unit.
  float Value(float x, float z) const;
  // Octaves of Value, each twice as fine and half as strong; about [-1, 1].
  float Fractal(float x, float z, int octaves) const;
  // Sharp crests where the noise crosses zero, for mountain ridges; [0, 1].
  float Ridged(float x, float z, int octaves) const;

  // A well-mixed 32-bit hash of integers and the seed.
  uint32_t Hash(int32_t x, int32_t z, uint32_t salt = 0) const;
  // The bit mixer the hash is made of, for other seeded content.
  static uint32_t Mix(uint32_t h);

 private:
  float Lattice(int32_t x, int32_t z) const;

  uint32_t seed_;
};
