// Sounds of the world's own things: a fallen trunk knocked about, a book picked up.
#include <cmath>
#include <vector>

#include "content/sounds/SoundRecipe.h"
#include "content/sounds/SoundShapes.h"
#include "tools/synth/Pitch.h"

namespace {

using S = SoundShapes;
using synth::Hz;
using synth::Tone;
using synth::Track;
using synth::Wave;

// Old wood groaning as it rolls: a slow, wavering, low saw bent down in pitch, over a dull knock.
Track TrunkCreak() {
  Track t(1.1f);
  t.Add(S::Thud(110.0f, 0.6f), 0.0f);
  Tone groan;
  groan.wave = Wave::kSaw;
  groan.frequency = 180.0f;
  groan.endFrequency = 120.0f;
  groan.gain = 0.3f;
  groan.hold = 0.6f;
  groan.envelope = {0.06f, 0.2f, 0.6f, 0.25f, 1.5f};
  groan.vibratoHz = 9.0f;
  groan.vibratoSemitones = 0.8f;
  groan.lowPassHz = 900.0f;
  t.Add(groan, 0.05f);
  t.Add(S::Crunch(2500.0f, 0.15f, 0.12f, 31), 0.08f);
  t.FadeOut(0.05f);
  return t;
}

// Pages fluttering, then a bright rising chime.
Track BookFound() {
  Track t(1.4f);
  for (int i = 0; i < 4; ++i) t.Add(S::Crunch(4000.0f + 500.0f * i, 0.03f, 0.15f, 41 + i), 0.05f * i);
  Tone bell = S::Bell(0, 0.7f, 0.25f);
  t.Melody(bell, "G5 D6 G6:2", 0.12f, 0.2f);
  t.Echo(0.15f, 0.3f, 0.3f);
  t.FadeOut(0.03f);
  return t;
}

// A shower: soft hiss under many small patters, four seconds that loop without a seam.
Track RainFall() {
  Track t(4.0f, true);
  Tone hiss;
  hiss.wave = Wave::kNoise;
  hiss.frequency = 9000.0f;
  hiss.gain = 0.25f;
  hiss.hold = 4.0f;
  hiss.envelope = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f};
  hiss.lowPassHz = 5000.0f;
  hiss.highPassHz = 700.0f;
  hiss.tremoloHz = 0.5f;
  hiss.tremoloDepth = 0.2f;
  hiss.seed = 71;
  t.Add(hiss, 0.0f);
  for (int i = 0; i < 48; ++i) {
    const float at = std::fmod(0.083f * i + 0.037f * (i % 7), 3.9f);
    t.Add(S::Crunch(2500.0f + 150.0f * (i % 9), 0.012f, 0.12f, 200 + i), at);
  }
  return t;
}

// Thunder rolling in: a crack, then a long low rumble that swells and dies away.
Track ThunderRoll() {
  Track t(3.0f);
  t.Add(S::Crunch(4000.0f, 0.08f, 0.5f, 91), 0.0f);
  Tone rumble;
  rumble.wave = Wave::kNoise;
  rumble.frequency = 600.0f;
  rumble.gain = 0.9f;
  rumble.hold = 1.6f;
  rumble.envelope = {0.15f, 0.5f, 0.7f, 1.1f, 2.0f};
  rumble.lowPassHz = 260.0f;
  rumble.tremoloHz = 3.0f;
  rumble.tremoloDepth = 0.5f;
  rumble.seed = 93;
  t.Add(rumble, 0.05f);
  t.Add(S::Thud(55.0f, 0.7f), 0.1f);
  t.FadeOut(0.2f);
  return t;
}

}  // namespace

void SoundRecipe::AddWorldSounds(std::vector<SoundRecipe>& book) {
  book.push_back({"trunkCreakClip", SoundKind::kEffect, TrunkCreak});
  book.push_back({"bookFoundClip", SoundKind::kEffect, BookFound});
  book.push_back({"rainClip", SoundKind::kLoop, RainFall});
  book.push_back({"thunderClip", SoundKind::kEffect, ThunderRoll});
}
