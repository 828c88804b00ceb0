#pragma once

#include <cstdint>

#include "tools/synth/Tone.h"

// The instruments the recipes play: ready-made tones to start from and adjust.
struct SoundShapes {
  // A struck bell or music box: bright attack, long ringing fall.
  static synth::Tone Bell(float hz, float ring, float gain);
  // A soft plucked string.
  static synth::Tone Pluck(float hz, float hold, float gain);
  // A slow, warm chord voice.
  static synth::Tone Pad(float hz, float hold, float gain);
  // A soft brass or horn voice.
  static synth::Tone Horn(float hz, float hold, float gain);
  // A bright chiptune lead.
  static synth::Tone Lead(float hz, float hold, float gain);
  // A round bass.
  static synth::Tone Bass(float hz, float hold, float gain);
  // A deep drum hit.
  static synth::Tone Kick(float gain);
  // A short tick of hiss, for shakers and hi-hats.
  static synth::Tone Hat(float gain, std::uint32_t seed);
  // The rattle of a snare.
  static synth::Tone Snare(float gain, std::uint32_t seed);
  // Crunchy, pitched noise: bites, munching, gravel.
  static synth::Tone Crunch(float hz, float hold, float gain, std::uint32_t seed);
  // A voice that glides from one pitch to another.
  static synth::Tone Chirp(float fromHz, float toHz, float hold, float gain);
  // A short, soft knock.
  static synth::Tone Thud(float hz, float gain);
};
