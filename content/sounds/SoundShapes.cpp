/*
 * Builds the raw tones that the recipes share, from bells and basses to drums and thuds. Each
 * function fills a fresh tone from its arguments and fixed settings and returns it by value,
 * keeping no state, so a recipe can alter the result before adding it to a track. Changing a
 * number here changes the recipes built on that shape, unless they override it.
 */
#include "content/sounds/SoundShapes.h"

using synth::Tone;
using synth::Wave;

Tone SoundShapes::Bell(float hz, float ring, float gain) {
  Tone t;
  t.wave = Wave::kSine;
  t.frequency = hz;
  t.gain = gain;
  t.hold = ring;
  // The decay lasts as long as the hold and falls to nothing, so the ring argument sets how fast
  // the bell dies away.
  t.envelope = {0.002f, ring, 0.0f, 0.05f, 3.0f};
  return t;
}

Tone SoundShapes::Pluck(float hz, float hold, float gain) {
  Tone t;
  t.wave = Wave::kTriangle;
  t.frequency = hz;
  t.gain = gain;
  t.hold = hold;
  t.envelope = {0.003f, 0.3f, 0.25f, 0.25f, 2.0f};
  t.lowPassHz = 2800.0f;
  return t;
}

Tone SoundShapes::Pad(float hz, float hold, float gain) {
  Tone t;
  t.wave = Wave::kTriangle;
  t.frequency = hz;
  t.gain = gain;
  t.hold = hold;
  t.envelope = {0.35f, 0.4f, 0.8f, 0.8f, 1.5f};
  t.lowPassHz = 1200.0f;
  return t;
}

Tone SoundShapes::Horn(float hz, float hold, float gain) {
  Tone t;
  t.wave = Wave::kSaw;
  t.frequency = hz;
  t.gain = gain;
  t.hold = hold;
  t.envelope = {0.04f, 0.15f, 0.75f, 0.15f, 1.5f};
  t.vibratoHz = 5.0f;
  t.vibratoSemitones = 0.08f;
  t.lowPassHz = 1600.0f;
  return t;
}

Tone SoundShapes::Lead(float hz, float hold, float gain) {
  Tone t;
  t.wave = Wave::kSquare;
  t.duty = 0.3f;
  t.frequency = hz;
  t.gain = gain;
  t.hold = hold;
  t.envelope = {0.005f, 0.1f, 0.6f, 0.08f, 1.5f};
  t.lowPassHz = 3500.0f;
  return t;
}

Tone SoundShapes::Bass(float hz, float hold, float gain) {
  Tone t;
  t.wave = Wave::kTriangle;
  t.frequency = hz;
  t.gain = gain;
  t.hold = hold;
  t.envelope = {0.01f, 0.25f, 0.6f, 0.2f, 1.5f};
  t.lowPassHz = 500.0f;
  return t;
}

Tone SoundShapes::Kick(float gain) {
  Tone t;
  t.wave = Wave::kSine;
  t.frequency = 140.0f;
  t.endFrequency = 45.0f;
  t.gain = gain;
  t.hold = 0.12f;
  // The decay of 0.18 seconds is longer than the hold of 0.12, so the release begins before the
  // level has reached zero.
  t.envelope = {0.001f, 0.18f, 0.0f, 0.03f, 2.0f};
  return t;
}

// The enemies' Click also starts from this tone and replaces the high-pass, hold and release, so
// the rest of the envelope is shared with it.
Tone SoundShapes::Hat(float gain, std::uint32_t seed) {
  Tone t;
  t.wave = Wave::kNoise;
  t.frequency = 22050.0f;
  t.gain = gain;
  t.hold = 0.015f;
  t.envelope = {0.001f, 0.02f, 0.3f, 0.04f, 2.0f};
  t.highPassHz = 6000.0f;
  t.seed = seed;
  return t;
}

Tone SoundShapes::Snare(float gain, std::uint32_t seed) {
  Tone t;
  t.wave = Wave::kNoise;
  t.frequency = 22050.0f;
  t.gain = gain;
  t.hold = 0.05f;
  t.envelope = {0.001f, 0.08f, 0.2f, 0.08f, 2.0f};
  t.highPassHz = 1200.0f;
  t.lowPassHz = 7000.0f;
  t.seed = seed;
  return t;
}

Tone SoundShapes::Crunch(float hz, float hold, float gain, std::uint32_t seed) {
  Tone t;
  t.wave = Wave::kNoise;
  t.frequency = hz;
  t.gain = gain;
  t.hold = hold;
  // The decay follows the hold, so a longer crunch also fades more slowly.
  t.envelope = {0.002f, hold, 0.3f, 0.04f, 2.0f};
  t.lowPassHz = 3200.0f;
  t.highPassHz = 200.0f;
  t.seed = seed;
  return t;
}

Tone SoundShapes::Chirp(float fromHz, float toHz, float hold, float gain) {
  Tone t;
  t.wave = Wave::kSine;
  t.frequency = fromHz;
  t.endFrequency = toHz;
  t.gain = gain;
  t.hold = hold;
  t.envelope = {0.01f, 0.05f, 0.8f, 0.06f, 1.5f};
  return t;
}

Tone SoundShapes::Thud(float hz, float gain) {
  Tone t;
  t.wave = Wave::kSine;
  t.frequency = hz;
  // The pitch drops to 55 percent: a 100 Hz thud ends at 55 Hz.
  t.endFrequency = hz * 0.55f;
  t.gain = gain;
  t.hold = 0.03f;
  t.envelope = {0.001f, 0.05f, 0.3f, 0.06f, 2.0f};
  return t;
}
