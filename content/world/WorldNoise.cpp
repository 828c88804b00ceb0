/*
 * Turns a seed and a position into repeatable noise. Integer lattice corners are hashed to
 * heights, Value blends the four corners around a point, and Fractal and Ridged sum such blends at
 * finer scales. The seed is the only state, so calls may come in any order.
 */
#include "content/world/WorldNoise.h"

#include <cmath>

namespace {

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without a crease.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

uint32_t WorldNoise::Mix(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

uint32_t WorldNoise::Hash(int32_t x, int32_t z, uint32_t salt) const {
  uint32_t h = Mix(seed_ ^ 0x9e3779b9U);
  h = Mix(h ^ static_cast<uint32_t>(x) * 0x85ebca6bU);
  h = Mix(h ^ static_cast<uint32_t>(z) * 0xc2b2ae35U);
  return Mix(h ^ salt * 0x27d4eb2fU);
}

float WorldNoise::Lattice(int32_t x, int32_t z) const {
  return static_cast<float>(Hash(x, z) & 0xffffffU) / static_cast<float>(0xffffff) * 2.0f - 1.0f;
}

float WorldNoise::Value(float x, float z) const {
  // floor, unlike a plain cast, puts -0.5 in cell -1 with fraction 0.5.
  const float fx = std::floor(x), fz = std::floor(z);
  const int32_t ix = static_cast<int32_t>(fx), iz = static_cast<int32_t>(fz);
  const float u = Fade(x - fx), v = Fade(z - fz);
  const float a = Lattice(ix, iz), b = Lattice(ix + 1, iz);
  const float c = Lattice(ix, iz + 1), d = Lattice(ix + 1, iz + 1);
  const float top = a + (b - a) * u, bottom = c + (d - c) * u;
  return top + (bottom - top) * v;
}

float WorldNoise::Fractal(float x, float z, int octaves) const {
  float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    // Each octave is shifted so that the lattice corners of the octaves never line up.
    sum += amplitude * Value(x + 17.31f * i, z - 9.77f * i);
    total += amplitude;
    amplitude *= 0.5f;
    x *= 2.03f;
    z *= 2.03f;
  }
  // Dividing by the amplitudes' sum, 1.75 for three octaves, returns to [-1, 1]; the 1.6 then
  // stretches it, so peaks can pass 1.
  return total > 0.0f ? sum / total * 1.6f : 0.0f;
}

float WorldNoise::Ridged(float x, float z, int octaves) const {
  float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    // A value of 0 folds up to the crest, 1; -1 and 1 fold down to 0.
    float n = 1.0f - std::fabs(Value(x + 31.7f * i, z + 5.3f * i));
    sum += amplitude * n * n;
    total += amplitude;
    amplitude *= 0.5f;
    x *= 2.07f;
    z *= 2.07f;
  }
  return total > 0.0f ? sum / total : 0.0f;
}
