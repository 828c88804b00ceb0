// The enemies' voices: for each kind a bite (or sting, or spear thrust) and a death cry, each
// with its own shape, so a player hears what is biting without looking. Named
// "<kind>AttackClip" and "<kind>DeathClip" after the kind's sound stem (see EnemyBuilder).
#include <cstdint>
#include <string>
#include <vector>

#include "content/sounds/SoundRecipe.h"
#include "content/sounds/SoundShapes.h"

namespace {

using S = SoundShapes;
using synth::Tone;
using synth::Track;
using synth::Wave;

Track Done(Track t) {
  t.FadeOut(0.03f);
  return t;
}

Tone Click(float gain, std::uint32_t seed, float highPass = 2500.0f) {
  Tone t = S::Hat(gain, seed);
  t.highPassHz = highPass;
  t.hold = 0.01f;
  t.envelope.release = 0.03f;
  return t;
}

// A breath of noise whose grain sweeps from one rate to another: hisses and whooshes.
Tone Hiss(float fromHz, float toHz, float hold, float gain, std::uint32_t seed) {
  Tone t;
  t.wave = Wave::kNoise;
  t.frequency = fromHz;
  t.endFrequency = toHz;
  t.hold = hold;
  t.gain = gain;
  t.envelope = {0.01f, 0.05f, 0.8f, 0.1f, 1.5f};
  t.highPassHz = 800.0f;
  t.seed = seed;
  return t;
}

// An insect's buzz: a saw through a low-pass, throbbing with the wing strokes.
Tone Buzz(float hz, float toHz, float hold, float gain, float throb) {
  Tone t;
  t.wave = Wave::kSaw;
  t.frequency = hz;
  t.endFrequency = toHz;
  t.hold = hold;
  t.gain = gain;
  t.envelope = {0.01f, 0.05f, 0.9f, 0.08f, 1.5f};
  t.tremoloHz = throb;
  t.tremoloDepth = 0.5f;
  t.lowPassHz = 2200.0f;
  return t;
}

// A voice that falls as it fades: groans and wails.
Tone Wail(Wave wave, float fromHz, float toHz, float hold, float gain, float vibratoHz) {
  Tone t;
  t.wave = wave;
  t.frequency = fromHz;
  t.endFrequency = toHz;
  t.hold = hold;
  t.gain = gain;
  t.envelope = {0.02f, 0.2f, 0.7f, 0.35f, 1.5f};
  t.vibratoHz = vibratoHz;
  t.vibratoSemitones = 0.5f;
  t.lowPassHz = 2000.0f;
  return t;
}

// ---- bites ----

Track SpiderBite() {
  // Fangs clicking twice through a hiss.
  Track t(0.4f);
  t.Add(Hiss(9000.0f, 5000.0f, 0.12f, 0.25f, 501), 0.0f);
  t.Add(Click(0.6f, 502), 0.02f);
  t.Add(Click(0.55f, 503), 0.09f);
  t.Add(S::Chirp(1200.0f, 500.0f, 0.05f, 0.2f), 0.09f);
  return Done(t);
}

Track PlantBite() {
  // A big wet chomp: the jaws thud shut on something crunchy.
  Track t(0.5f);
  t.Add(S::Thud(95.0f, 0.7f), 0.0f);
  t.Add(S::Crunch(700.0f, 0.08f, 0.45f, 511), 0.01f);
  Tone slurp = S::Chirp(500.0f, 160.0f, 0.12f, 0.25f);
  slurp.wave = Wave::kTriangle;
  slurp.vibratoHz = 18.0f;
  slurp.vibratoSemitones = 1.5f;
  t.Add(slurp, 0.1f);
  return Done(t);
}

Track BeeSting() {
  // An angry rise of the buzz and the zip of the sting.
  Track t(0.45f);
  t.Add(Buzz(210.0f, 320.0f, 0.25f, 0.35f, 30.0f), 0.0f);
  Tone zip = S::Chirp(1800.0f, 3200.0f, 0.05f, 0.3f);
  zip.wave = Wave::kSquare;
  zip.lowPassHz = 5000.0f;
  t.Add(zip, 0.2f);
  return Done(t);
}

Track DragonflySnap() {
  // A dry snap over a quick whirr of the wings.
  Track t(0.35f);
  Tone whirr = Buzz(140.0f, 170.0f, 0.16f, 0.2f, 45.0f);
  whirr.lowPassHz = 1200.0f;
  t.Add(whirr, 0.0f);
  t.Add(Click(0.6f, 521, 1800.0f), 0.08f);
  return Done(t);
}

Track BeetleRam() {
  // A heavy butt of the horn: a deep knock and the clack of shell on shell.
  Track t(0.55f);
  t.Add(S::Kick(0.8f), 0.0f);
  t.Add(S::Crunch(400.0f, 0.06f, 0.4f, 531), 0.02f);
  Tone clack = S::Pluck(260.0f, 0.04f, 0.3f);
  clack.lowPassHz = 1400.0f;
  t.Add(clack, 0.03f);
  t.Add(S::Thud(70.0f, 0.5f), 0.12f);
  return Done(t);
}

Track ScorpionStrike() {
  // Pincers clacking, then the tail whipping down.
  Track t(0.55f);
  t.Add(Click(0.5f, 541, 1500.0f), 0.0f);
  t.Add(Click(0.5f, 542, 1500.0f), 0.06f);
  Tone whip = Hiss(3000.0f, 12000.0f, 0.14f, 0.35f, 543);
  whip.lowPassHz = 6000.0f;
  t.Add(whip, 0.14f);
  t.Add(S::Thud(160.0f, 0.4f), 0.3f);
  return Done(t);
}

Track AntNip() {
  // Tiny, quick and high.
  Track t(0.25f);
  for (int i = 0; i < 3; ++i) t.Add(Click(0.45f, 551 + i, 4000.0f), 0.035f * i);
  t.Add(S::Chirp(2400.0f, 1600.0f, 0.03f, 0.15f), 0.05f);
  return Done(t);
}

Track SpearThrust() {
  // The spear cuts the air, the warrior grunts, the point rings.
  Track t(0.6f);
  Tone cut = Hiss(2000.0f, 9000.0f, 0.16f, 0.35f, 561);
  cut.lowPassHz = 7000.0f;
  t.Add(cut, 0.0f);
  Tone grunt = S::Lead(150.0f, 0.1f, 0.3f);
  grunt.endFrequency = 110.0f;
  grunt.lowPassHz = 900.0f;
  t.Add(grunt, 0.03f);
  t.Add(S::Bell(1900.0f, 0.25f, 0.18f), 0.16f);
  return Done(t);
}

Track RogueBite() {
  // The creature's own bite, darker: a growl, then the snap.
  Track t(0.45f);
  Tone growl = S::Lead(120.0f, 0.14f, 0.35f);
  growl.endFrequency = 85.0f;
  growl.lowPassHz = 900.0f;
  growl.vibratoHz = 22.0f;
  growl.vibratoSemitones = 0.8f;
  t.Add(growl, 0.0f);
  t.Add(Click(0.6f, 571, 1500.0f), 0.12f);
  t.Add(S::Crunch(1000.0f, 0.06f, 0.3f, 572), 0.13f);
  return Done(t);
}

// ---- death cries ----

Track SpiderDeath() {
  Track t(1.0f);
  Tone hiss = Hiss(8000.0f, 1500.0f, 0.5f, 0.35f, 601);
  hiss.envelope.release = 0.3f;
  t.Add(hiss, 0.0f);
  // The legs rattle as they curl.
  for (int i = 0; i < 4; ++i) t.Add(Click(0.3f - 0.05f * i, 602 + i), 0.3f + 0.08f * i);
  return Done(t);
}

Track PlantDeath() {
  // A groan that wilts away in a rustle of leaves.
  Track t(1.4f);
  t.Add(Wail(Wave::kSaw, 180.0f, 70.0f, 0.7f, 0.3f, 4.0f), 0.0f);
  Tone rustle = Hiss(2500.0f, 600.0f, 0.6f, 0.25f, 611);
  rustle.lowPassHz = 4000.0f;
  t.Add(rustle, 0.25f);
  return Done(t);
}

Track BeeDeath() {
  // The buzz sags and dies.
  Track t(1.0f);
  Tone fall = Buzz(260.0f, 60.0f, 0.6f, 0.35f, 30.0f);
  fall.envelope.release = 0.25f;
  t.Add(fall, 0.0f);
  t.Add(S::Thud(200.0f, 0.3f), 0.7f);
  return Done(t);
}

Track DragonflyDeath() {
  Track t(0.9f);
  Tone whirr = Buzz(180.0f, 50.0f, 0.5f, 0.25f, 45.0f);
  whirr.lowPassHz = 1500.0f;
  t.Add(whirr, 0.0f);
  t.Add(S::Chirp(2600.0f, 900.0f, 0.2f, 0.2f), 0.0f);
  return Done(t);
}

Track BeetleDeath() {
  // A deep creak as it topples, then the thump of the shell.
  Track t(1.3f);
  Tone creak = Wail(Wave::kSaw, 110.0f, 55.0f, 0.6f, 0.35f, 9.0f);
  creak.lowPassHz = 700.0f;
  t.Add(creak, 0.0f);
  t.Add(S::Kick(0.8f), 0.75f);
  t.Add(S::Crunch(300.0f, 0.08f, 0.35f, 631), 0.76f);
  return Done(t);
}

Track ScorpionDeath() {
  Track t(1.1f);
  for (int i = 0; i < 6; ++i) t.Add(Click(0.4f - 0.05f * i, 641 + i, 1500.0f), 0.05f * i);
  Tone hiss = Hiss(6000.0f, 900.0f, 0.45f, 0.25f, 648);
  t.Add(hiss, 0.1f);
  t.Add(S::Thud(120.0f, 0.5f), 0.7f);
  return Done(t);
}

Track AntDeath() {
  Track t(0.5f);
  Tone squeak = S::Chirp(2200.0f, 700.0f, 0.15f, 0.3f);
  squeak.vibratoHz = 30.0f;
  squeak.vibratoSemitones = 1.0f;
  t.Add(squeak, 0.0f);
  t.Add(Click(0.3f, 651, 3000.0f), 0.18f);
  return Done(t);
}

Track ClanDeath() {
  // A cry, the fall, and the spear clattering down.
  Track t(1.5f);
  Tone cry = Wail(Wave::kTriangle, 520.0f, 180.0f, 0.55f, 0.35f, 6.0f);
  t.Add(cry, 0.0f);
  t.Add(S::Thud(110.0f, 0.6f), 0.85f);
  t.Add(S::Bell(1500.0f, 0.2f, 0.16f), 0.95f);
  t.Add(S::Bell(1250.0f, 0.2f, 0.12f), 1.08f);
  return Done(t);
}

Track RogueDeath() {
  // The creature's wail, lower and rougher.
  Track t(1.6f);
  Tone wail = Wail(Wave::kSquare, 620.0f, 110.0f, 0.9f, 0.3f, 7.0f);
  wail.duty = 0.35f;
  wail.lowPassHz = 1600.0f;
  t.Add(wail, 0.0f);
  t.Add(S::Thud(100.0f, 0.6f), 1.05f);
  return Done(t);
}

}  // namespace

void SoundRecipe::AddEnemySounds(std::vector<SoundRecipe>& book) {
  const SoundKind fx = SoundKind::kEffect;
  struct Voice {
    const char* stem;
    synth::Track (*attack)();
    synth::Track (*death)();
  };
  const Voice voices[] = {
      {"spider", SpiderBite, SpiderDeath},
      {"plantMonster", PlantBite, PlantDeath},
      {"bee", BeeSting, BeeDeath},
      {"dragonfly", DragonflySnap, DragonflyDeath},
      {"rhinoBeetle", BeetleRam, BeetleDeath},
      {"scorpion", ScorpionStrike, ScorpionDeath},
      {"ant", AntNip, AntDeath},
      {"clanMember", SpearThrust, ClanDeath},
      {"rogueMoonpixy", RogueBite, RogueDeath},
  };
  for (const Voice& v : voices) {
    book.push_back({std::string(v.stem) + "AttackClip", fx, v.attack});
    book.push_back({std::string(v.stem) + "DeathClip", fx, v.death});
  }
}
