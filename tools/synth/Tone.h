#pragma once

#include <cstdint>
#include <vector>

namespace synth {

constexpr int kSampleRate = 22050;

enum class Wave { kSine, kSquare, kSaw, kTriangle, kNoise };

// Attack, decay and release in seconds, sustain as a level in [0, 1].
struct Adsr {
  float attack = 0.005f;
  float decay = 0.08f;
  float sustain = 0.7f;
  float release = 0.1f;
  // Shape of the decay and release: 1 falls in a straight line, more falls fast and then
  // lingers, as a struck bell or a plucked string does.
  float curve = 1.0f;

  // Level t seconds after the key went down, the key held for `hold` seconds. A release that
  // starts during the attack or decay falls from wherever the level had got to.
  float Level(float t, float hold) const;
};

// One note: an oscillator through an envelope, with optional pitch sweep, vibrato, tremolo and
// filters. Noise holds each random value for 1 / frequency seconds, so a low frequency gives
// crunchy, pitched noise and the sample rate or more gives plain hiss.
struct Tone {
  Wave wave = Wave::kSine;
  float frequency = 440.0f;
  // Reached at the end of the hold by an even glide in pitch; 0 keeps the pitch.
  float endFrequency = 0.0f;
  float hold = 0.2f;  // seconds the key is held; the release follows
  float gain = 0.5f;
  Adsr envelope;
  float duty = 0.5f;  // square: share of each period spent high
  float vibratoHz = 0.0f;
  float vibratoSemitones = 0.0f;
  float tremoloHz = 0.0f;
  float tremoloDepth = 0.0f;  // 0 none, 1 the level swings down to silence
  float lowPassHz = 0.0f;     // 0 = open
  float highPassHz = 0.0f;    // 0 = open
  std::uint32_t seed = 1;     // noise: the same seed gives the same hiss

  // Seconds from key down to the end of the release.
  float Length() const;
  std::vector<float> Render(int sampleRate = kSampleRate) const;
};

}  // namespace synth
