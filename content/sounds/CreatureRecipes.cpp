// The creature's own sounds: its steps and wings, bites, voice, eating and carrying food.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/sounds/SoundRecipe.h"
#include "content/sounds/SoundShapes.h"
#include "tools/synth/Pitch.h"

namespace {

using S = SoundShapes;
using synth::Tone;
using synth::Track;
using synth::Wave;

// Moves a rate to the nearest one that makes whole cycles in the loop, with at least one cycle:
// 111 Hz over 0.8 s is 88.8 cycles, rounded to 89, which gives 111.25 Hz. The loop length is a
// divisor and must be above zero.
float FitLoop(float hz, float loopSeconds) {
  return std::max(1.0f, std::round(hz * loopSeconds)) / loopSeconds;
}

// One-shot sounds end on this 20 ms fade so a cut tail does not click. Loops must not use it,
// since the fade would be heard as a gap at each seam.
Track Done(Track t) {
  t.FadeOut(0.02f);
  return t;
}

// A steady tone over the whole loop, with whole cycles so it meets itself at the seam.
Tone LoopTone(Wave wave, float hz, float gain, float loopSeconds) {
  Tone t;
  t.wave = wave;
  t.frequency = FitLoop(hz, loopSeconds);
  t.hold = loopSeconds;
  t.gain = gain;
  // No attack and no release: the level is the same at both ends of the loop, so the seam has no
  // dip.
  t.envelope = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f};
  return t;
}

// Quick little feet on the ground with a low hum of the body: four steps, looped.
Track Running() {
  // Four steps 0.2 s apart fill 0.8 s exactly, so the last step is as far from the next round's
  // first as from its neighbour.
  const float length = 0.8f;
  Track t(length, true);
  for (int i = 0; i < 4; ++i) {
    const float at = 0.2f * i;
    // Even steps are a little higher than odd ones, like two different feet, and each scuff has
    // its own noise seed.
    t.Add(S::Thud(i % 2 ? 150.0f : 175.0f, 0.5f), at);
    Tone scuff = S::Crunch(3000.0f, 0.015f, 0.18f, static_cast<std::uint32_t>(101 + i));
    scuff.lowPassHz = 1500.0f;
    t.Add(scuff, at);
  }
  Tone hum = LoopTone(Wave::kSaw, 110.0f, 0.05f, length);
  hum.lowPassHz = 600.0f;
  hum.tremoloHz = FitLoop(20.0f, length);
  hum.tremoloDepth = 0.6f;
  t.Add(hum, 0.0f);
  return t;
}

// Wings: two buzzing voices a little apart, beating against each other, pulsing with the
// wing strokes.
Track Flying() {
  const float length = 1.0f;
  Track t(length, true);
  // The voices differ by 3 Hz, which gives three beats in the one-second loop. That is a whole
  // number, so the beating also meets itself at the seam.
  for (float hz : {190.0f, 193.0f}) {
    Tone wing = LoopTone(Wave::kSaw, hz, 0.2f, length);
    wing.tremoloHz = FitLoop(25.0f, length);
    wing.tremoloDepth = 0.5f;
    t.Add(wing, 0.0f);
  }
  Tone air = LoopTone(Wave::kNoise, 22050.0f, 0.06f, length);
  // The air pulses at the same 25 Hz as the wings, so the noise is heard as part of the stroke.
  air.tremoloHz = FitLoop(25.0f, length);
  air.tremoloDepth = 0.8f;
  air.seed = 5;
  t.Add(air, 0.0f);
  // The filters work on what the track already holds, so they come after all the voices.
  t.LowPass(1800.0f);
  t.HighPass(120.0f);
  return t;
}

// Trims a hat down to a short click. The seed is passed in so that two snaps in one bite are not
// identical.
Tone Snap(std::uint32_t seed) {
  Tone snap = S::Hat(0.6f, seed);
  snap.highPassHz = 1500.0f;
  snap.hold = 0.02f;
  snap.envelope.release = 0.05f;
  return snap;
}

// Kind 0 is a single bite, 1 is a double bite whose second half comes 90 ms later and lower, and
// any other number is a growl that ends in a snap.
Track Bite(int kind) {
  Track t(0.35f);
  if (kind == 0) {
    t.Add(Snap(201), 0.0f);
    t.Add(S::Chirp(900.0f, 250.0f, 0.08f, 0.45f), 0.0f);
    t.Add(S::Crunch(1500.0f, 0.05f, 0.3f, 202), 0.02f);
  } else if (kind == 1) {
    t.Add(Snap(211), 0.0f);
    t.Add(S::Chirp(700.0f, 200.0f, 0.06f, 0.4f), 0.0f);
    t.Add(Snap(212), 0.09f);
    t.Add(S::Chirp(650.0f, 180.0f, 0.06f, 0.35f), 0.09f);
  } else {
    Tone growl = S::Lead(180.0f, 0.12f, 0.35f);
    growl.endFrequency = 120.0f;
    growl.lowPassHz = 1200.0f;
    t.Add(growl, 0.0f);
    t.Add(Snap(221), 0.1f);
    t.Add(S::Crunch(1200.0f, 0.06f, 0.3f, 222), 0.11f);
  }
  return Done(t);
}

// The wail slides down for a second and the thud comes at 1.1 s, while the wail is dying away, as
// the body hitting the ground.
Track Death() {
  Track t(1.7f);
  Tone wail;
  wail.wave = Wave::kTriangle;
  wail.frequency = 900.0f;
  wail.endFrequency = 150.0f;
  wail.hold = 1.0f;
  wail.gain = 0.4f;
  wail.envelope = {0.02f, 0.3f, 0.7f, 0.5f, 1.5f};
  wail.vibratoHz = 7.0f;
  wail.vibratoSemitones = 0.7f;
  wail.lowPassHz = 2500.0f;
  t.Add(wail, 0.0f);
  t.Add(S::Thud(120.0f, 0.6f), 1.1f);
  return Done(t);
}

// The creature's voice: a sine with a little triangle for body and a lively vibrato.
void Voice(Track& t, float fromHz, float toHz, float hold, float gain, float at) {
  Tone v = S::Chirp(fromHz, toHz, hold, gain);
  v.vibratoHz = 9.0f;
  v.vibratoSemitones = 0.3f;
  t.Add(v, at);
  // Only the wave and the gain change, so both layers share pitch slide and vibrato and are heard
  // as one voice.
  v.wave = Wave::kTriangle;
  v.gain = gain * 0.3f;
  t.Add(v, at);
}

// Kind 0 rises and then falls from the pitch it reached; any other kind is three quick calls, each
// starting higher than the one before.
Track Starting(int kind) {
  Track t(1.0f);
  if (kind == 0) {
    Voice(t, 600.0f, 1100.0f, 0.15f, 0.4f, 0.0f);
    Voice(t, 1100.0f, 800.0f, 0.22f, 0.4f, 0.22f);
  } else {
    Voice(t, 700.0f, 1000.0f, 0.08f, 0.35f, 0.0f);
    Voice(t, 800.0f, 1200.0f, 0.08f, 0.35f, 0.15f);
    Voice(t, 900.0f, 1400.0f, 0.14f, 0.4f, 0.3f);
  }
  return Done(t);
}

// Kind 0 is a chirp up and down, 1 is two low, nearly level notes, and any other kind is a trill
// made by a fast, wide vibrato.
Track RandomSound(int kind) {
  Track t(0.7f);
  if (kind == 0) {
    Voice(t, 1000.0f, 1500.0f, 0.08f, 0.35f, 0.0f);
    Voice(t, 1500.0f, 900.0f, 0.1f, 0.35f, 0.12f);
  } else if (kind == 1) {
    Voice(t, 500.0f, 520.0f, 0.12f, 0.4f, 0.0f);
    Voice(t, 420.0f, 400.0f, 0.18f, 0.4f, 0.2f);
  } else {
    Tone trill = S::Chirp(1300.0f, 1100.0f, 0.4f, 0.35f);
    trill.vibratoHz = 25.0f;
    trill.vibratoSemitones = 2.0f;
    t.Add(trill, 0.0f);
  }
  return Done(t);
}

// Three chews 0.18 s apart, with the crunch dropping from 1800 to 1650 to 1500 Hz and a new noise
// seed each time.
Track Eating() {
  Track t(0.65f);
  for (int i = 0; i < 3; ++i) {
    t.Add(S::Crunch(1800.0f - 150.0f * i, 0.05f, 0.45f, static_cast<std::uint32_t>(301 + i)),
          0.18f * i);
    t.Add(S::Thud(140.0f, 0.2f), 0.18f * i);
  }
  return Done(t);
}

Track FoodPickUp() {
  Track t(0.3f);
  t.Add(S::Chirp(300.0f, 900.0f, 0.07f, 0.45f), 0.0f);
  Tone click = S::Pluck(1800.0f, 0.01f, 0.15f);
  click.envelope = {0.001f, 0.02f, 0.0f, 0.02f, 2.0f};
  t.Add(click, 0.0f);
  return Done(t);
}

// The pitch falls where the pick-up sound rises, so the two are easy to tell apart; the dust
// follows 60 ms later, after the landing.
Track FoodDrop() {
  Track t(0.4f);
  Tone fall = S::Chirp(400.0f, 90.0f, 0.08f, 0.45f);
  fall.envelope.release = 0.15f;
  t.Add(fall, 0.0f);
  Tone dust = S::Crunch(900.0f, 0.05f, 0.3f, 401);
  dust.lowPassHz = 600.0f;
  t.Add(dust, 0.06f);
  return Done(t);
}

}  // namespace

// Appends recipes without synthesising anything: each holds a function that builds its track when
// called. The lambdas copy i because they outlive the loop variable. The loop counts match the
// kinds the builders tell apart; one more round would only repeat the last kind under a new name.
void SoundRecipe::AddCreatureSounds(std::vector<SoundRecipe>& book) {
  const SoundKind fx = SoundKind::kEffect;
  book.push_back({"runningClip", SoundKind::kLoop, Running});
  book.push_back({"flyingClip", SoundKind::kLoop, Flying});
  for (int i = 0; i < 3; ++i) {
    book.push_back({"attackingClip" + std::to_string(i), fx, [i] { return Bite(i); }});
  }
  book.push_back({"deathClip", fx, Death});
  for (int i = 0; i < 2; ++i) {
    book.push_back({"startingClip" + std::to_string(i), fx, [i] { return Starting(i); }});
  }
  for (int i = 0; i < 3; ++i) {
    book.push_back({"randomSoundClip" + std::to_string(i), fx, [i] { return RandomSound(i); }});
  }
  book.push_back({"eatingClip", fx, Eating});
  book.push_back({"foodPickUpClip", fx, FoodPickUp});
  book.push_back({"foodDropClip", fx, FoodDrop});
}
