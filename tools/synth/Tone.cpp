/*
 * Renders a note sample by sample: a running phase in [0, 1) picks the point on the waveform, the
 * envelope and tremolo set its level, and the filters run last over the finished buffer. Pitch
 * changes move the phase step rather than the phase, so sweeps and vibrato cause no jumps.
 */
#include "tools/synth/Tone.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/Filter.h"

namespace synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Softens the jump of a square or saw edge over one sample so high notes do not alias into
// whistles at our low sample rate.
double PolyBlep(double t, double dt) {
  // Just after the edge the correction goes from -1 at t = 0 to 0 at t = dt.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  // Just before the edge it climbs from 0 towards 1.
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Small, fast and the same on every machine (no library distributions).
struct NoiseSource {
  std::uint32_t state;
  // Zero is swapped out because xorshift would stay at zero for good.
  explicit NoiseSource(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fit a float exactly and map to [-1, 1).
    return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }
};

}  // namespace

float Adsr::Level(float t, float hold) const {
  auto fall = [this](float r) { return curve == 1.0f ? 1.0f - r : std::pow(1.0f - r, curve); };
  auto held = [&](float at) {
    if (at < 0.0f) return 0.0f;
    // With no attack this test fails for every time from 0 on, so nothing is divided by zero.
    if (at < attack) return at / attack;
    at -= attack;
    if (at < decay) return sustain + (1.0f - sustain) * fall(at / decay);
    return sustain;
  };
  if (t < hold) return held(t);
  if (release <= 0.0f) return 0.0f;
  // With the default envelope and a hold of 0.2 s the release starts from 0.7; at t = 0.25 it is
  // half done and the level is 0.35.
  float from = held(hold);
  float r = (t - hold) / release;
  return r >= 1.0f ? 0.0f : from * fall(r);
}

float Tone::Length() const { return std::max(0.0f, hold) + std::max(0.0f, envelope.release); }

std::vector<float> Tone::Render(int sampleRate) const {
  const int count = static_cast<int>(std::ceil(Length() * sampleRate));
  std::vector<float> out(static_cast<size_t>(std::max(count, 0)));
  const double rate = sampleRate;
  // Keeps the division below finite when there is no hold.
  const double sweepTime = std::max(hold, 1e-4f);
  // Counted in octaves so the glide is even to the ear: 440 to 880 Hz is one octave, and halfway
  // stands at about 622 Hz.
  const double sweepOctaves =
      (endFrequency > 0.0f && frequency > 0.0f) ? std::log2(endFrequency / frequency) : 0.0;
  NoiseSource noise(seed);
  float held = noise.Next();
  double phase = 0.0;
  for (int i = 0; i < count; ++i) {
    const double t = i / rate;
    double f = frequency * std::exp2(sweepOctaves * std::min(t / sweepTime, 1.0));
    if (vibratoSemitones != 0.0f) {
      f *= std::exp2(vibratoSemitones / 12.0 * std::sin(kTwoPi * vibratoHz * t));
    }
    const double dt = std::min(f / rate, 1.0);
    double v = 0.0;
    switch (wave) {
      case Wave::kSine:
        v = std::sin(kTwoPi * phase);
        break;
      case Wave::kSquare: {
        double d = std::clamp(static_cast<double>(duty), 0.05, 0.95);
        // The second correction is shifted so that its edge falls at phase d, where the wave
        // drops.
        v = (phase < d ? 1.0 : -1.0) + PolyBlep(phase, dt) -
            PolyBlep(std::fmod(phase + 1.0 - d, 1.0), dt);
        break;
      }
      case Wave::kSaw:
        v = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        break;
      case Wave::kTriangle:
        v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        break;
      case Wave::kNoise:
        v = held;
        break;
    }
    phase += f / rate;
    if (phase >= 1.0) {
      // Drops whole periods, since one step can span several when the frequency is above the
      // sample rate.
      phase -= std::floor(phase);
      if (wave == Wave::kNoise) held = noise.Next();
    }
    double level = envelope.Level(static_cast<float>(t), hold);
    if (tremoloDepth > 0.0f) {
      level *= 1.0 - tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * tremoloHz * t));
    }
    out[static_cast<size_t>(i)] = static_cast<float>(v * level * gain);
  }
  if (lowPassHz > 0.0f) Filter::LowPass(out, lowPassHz, sampleRate, false);
  if (highPassHz > 0.0f) Filter::HighPass(out, highPassHz, sampleRate, false);
  return out;
}

}  // namespace synth
