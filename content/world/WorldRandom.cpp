/*
 * Steps a 64-bit counter and scrambles it into the 32-bit draws behind the floats and ranges.
 */
#include "content/world/WorldRandom.h"

uint32_t WorldRandom::Next() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

float WorldRandom::Value() { return static_cast<float>(Next() >> 8) / 16777216.0f; }

int WorldRandom::Range(int lo, int hi) {
  // An empty range uses up no draw.
  if (hi <= lo) return lo;
  return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo));
}
