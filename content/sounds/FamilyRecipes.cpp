// The family's voices: each member calls out now and then while it waits, a little song of its
// own, higher for the small ones, so that a player can follow it by ear.
#include <string>
#include <vector>

#include "content/sounds/SoundRecipe.h"
#include "content/sounds/SoundShapes.h"

namespace {

using S = SoundShapes;
using synth::Tone;
using synth::Track;
using synth::Wave;

// One sung note that glides, with a soft triangle beneath it.
void Call(Track& t, float fromHz, float toHz, float hold, float gain, float at) {
  Tone v = S::Chirp(fromHz, toHz, hold, gain);
  v.vibratoHz = 7.0f;
  v.vibratoSemitones = 0.4f;
  t.Add(v, at);
  v.wave = Wave::kTriangle;
  v.gain = gain * 0.35f;
  t.Add(v, at);
}

// A call of three notes at the start of a four-second loop, then quiet until it comes round.
Track FamilyVoice(int number) {
  const bool small = number >= 5;
  const float base = (small ? 1250.0f : 760.0f) * (1.0f + 0.06f * static_cast<float>(number % 4));
  Track t(4.0f, true);
  const float up = number % 2 ? 1.25f : 1.5f;
  Call(t, base, base * up, 0.16f, 0.4f, 0.05f);
  Call(t, base * up, base * 1.1f, 0.12f, 0.35f, 0.3f);
  Call(t, base * 1.1f, base * (small ? 1.6f : 1.35f), 0.2f, 0.4f, 0.5f);
  return t;
}

}  // namespace

void SoundRecipe::AddFamilySounds(std::vector<SoundRecipe>& book) {
  for (int n = 1; n <= 6; ++n)
    book.push_back(
        {"familyVoiceClip" + std::to_string(n), SoundKind::kLoop, [n] { return FamilyVoice(n); }});
}
