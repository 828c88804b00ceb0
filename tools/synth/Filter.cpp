/*
 * Filters a buffer in place by running the same one-pole smoother over it twice, where the high
 * pass keeps what the smoother leaves out.
 */
#include "tools/synth/Filter.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

void OnePole(std::vector<float>& s, float cutoffHz, int sampleRate, bool wrap, bool high) {
  if (s.empty() || cutoffHz <= 0.0f || sampleRate <= 0) return;
  const double nyquist = sampleRate * 0.5;
  // Held just under half the sample rate: at 22050 Hz a cutoff of 20000 becomes 10914.75.
  const double fc = std::min(static_cast<double>(cutoffHz), nyquist * 0.99);
  const double a = 1.0 - std::exp(-6.283185307179586 * fc / sampleRate);
  double low = 0.0;
  if (wrap) {
    // Only the filter state moves here; the samples stay unchanged.
    for (float x : s) low += a * (x - low);
  }
  for (float& x : s) {
    low += a * (x - low);
    x = static_cast<float>(high ? x - low : low);
  }
}

}  // namespace

void Filter::LowPass(std::vector<float>& samples, float cutoffHz, int sampleRate, bool wrap) {
  OnePole(samples, cutoffHz, sampleRate, wrap, false);
  OnePole(samples, cutoffHz, sampleRate, wrap, false);
}

void Filter::HighPass(std::vector<float>& samples, float cutoffHz, int sampleRate, bool wrap) {
  OnePole(samples, cutoffHz, sampleRate, wrap, true);
  OnePole(samples, cutoffHz, sampleRate, wrap, true);
}

}  // namespace synth
