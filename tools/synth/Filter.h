#pragma once

#include <vector>

namespace synth {

// Gentle two-pole filters (two one-pole stages, 12 dB an octave). On a loop (`wrap`) the filter
// first runs once round the buffer, so its state at the start is the one the end leaves behind
// and the loop joins without a click.
class Filter {
 public:
  static void LowPass(std::vector<float>& samples, float cutoffHz, int sampleRate, bool wrap);
  static void HighPass(std::vector<float>& samples, float cutoffHz, int sampleRate, bool wrap);
};

}  // namespace synth
