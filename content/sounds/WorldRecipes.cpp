// Sounds of the world's own things: a fallen trunk knocked about, a book picked up.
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

}  // namespace

void SoundRecipe::AddWorldSounds(std::vector<SoundRecipe>& book) {
  book.push_back({"trunkCreakClip", SoundKind::kEffect, TrunkCreak});
  book.push_back({"bookFoundClip", SoundKind::kEffect, BookFound});
}
