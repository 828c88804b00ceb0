// The sound manager's effects: short, each with its own shape, so the player learns them.
#include <cstdint>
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

// Turns note names into frequencies, keeping their order, for the chords below.
std::vector<float> Notes(std::initializer_list<const char*> names) {
  std::vector<float> hz;
  for (const char* n : names) hz.push_back(Hz(n));
  return hz;
}

// Effects end on a short fade so a cut tail never clicks.
Track Done(Track t) {
  t.FadeOut(0.03f);
  return t;
}

// The parts are timed to meet at 0.8 s. The melody starts at 0.25 s and has five beats of 0.11 s,
// so it ends at 0.8 s, just where the kick, chord and last snare come in. A change of beat or
// start means moving those too.
Track BattleStart() {
  Track t(1.7f);
  for (int i = 0; i < 3; ++i) t.Add(S::Snare(0.35f, 11 + i), 0.07f * i);
  // The lead gets no pitch or length of its own; the note line gives both, with ":2" meaning two
  // beats and a bare note one.
  t.Melody(S::Lead(0, 0, 0.22f), "G4 C5 E5 G5:2", 0.11f, 0.25f);
  t.Add(S::Kick(0.6f), 0.8f);
  Tone chord = S::Horn(0, 0.55f, 0.16f);
  chord.envelope.release = 0.3f;
  t.Chord(chord, Notes({"C4", "E4", "G4", "C5"}), 0.8f);
  t.Add(S::Snare(0.25f, 17), 0.8f);
  return Done(t);
}

Track GameOver() {
  Track t(2.8f);
  Tone voice;
  voice.wave = Wave::kTriangle;
  voice.gain = 0.35f;
  voice.envelope = {0.02f, 0.2f, 0.7f, 0.15f, 1.5f};
  voice.lowPassHz = 2400.0f;
  // Melody returns the time its line ends, here three beats of 0.32 s, or 0.96 s. The last note
  // and the low pad start from it, so they follow if the line changes.
  float end = t.Melody(voice, "G4 F#4 F4", 0.32f, 0.0f);
  // A copy of the voice keeps the timbre, so the final slide from E4 to D4 sounds like the same
  // singer giving up.
  Tone last = voice;
  last.frequency = Hz("E4");
  last.endFrequency = Hz("D4");
  last.hold = 1.0f;
  last.vibratoHz = 5.0f;
  last.vibratoSemitones = 0.25f;
  last.envelope.release = 0.6f;
  t.Add(last, end);
  t.Chord(S::Pad(0, 1.6f, 0.12f), Notes({"C3", "G3"}), end);
  return Done(t);
}

Track Family() {
  Track t(1.5f);
  t.Add(S::Bell(Hz("C6"), 0.9f, 0.3f), 0.0f);
  t.Add(S::Bell(Hz("E6"), 0.9f, 0.28f), 0.14f);
  t.Add(S::Bell(Hz("G6"), 1.0f, 0.26f), 0.28f);
  t.Chord(S::Pad(0, 0.7f, 0.1f), Notes({"C5", "E5"}), 0.0f);
  // The echo goes on before the closing fade, so its repeats are faded at the end as well.
  t.Echo(0.18f, 0.3f, 0.25f);
  return Done(t);
}

// C against F# is a tritone, which with the slow tremolo makes the low chord uneasy. The second
// kick and the creeping melody enter together at 0.55 s.
Track Boss() {
  Track t(2.3f);
  Tone low = S::Horn(0, 1.4f, 0.25f);
  low.tremoloHz = 6.0f;
  low.tremoloDepth = 0.5f;
  low.lowPassHz = 700.0f;
  low.envelope.release = 0.6f;
  t.Chord(low, Notes({"C2", "F#2", "C3"}), 0.0f);
  t.Add(S::Kick(0.9f), 0.0f);
  t.Add(S::Kick(0.8f), 0.55f);
  t.Melody(S::Lead(0, 0, 0.18f), "C4 B3 Bb3:3", 0.18f, 0.55f);
  return Done(t);
}

Track Eat() {
  Track t(0.7f);
  t.Add(S::Crunch(2500.0f, 0.05f, 0.5f, 3), 0.0f);
  t.Add(S::Crunch(2000.0f, 0.05f, 0.45f, 5), 0.15f);
  t.Add(S::Chirp(600.0f, 950.0f, 0.1f, 0.35f), 0.35f);
  return Done(t);
}

// One tone is reused and only its pitch changes, A5, E5, A5. Each beep is held for 0.12 s and they
// start 0.25 s apart, which leaves silence between them.
Track LowEnergy() {
  Track t(0.75f);
  Tone beep = S::Lead(Hz("A5"), 0.12f, 0.35f);
  beep.duty = 0.5f;
  beep.envelope = {0.003f, 0.02f, 0.9f, 0.03f, 1.0f};
  t.Add(beep, 0.0f);
  beep.frequency = Hz("E5");
  t.Add(beep, 0.25f);
  beep.frequency = Hz("A5");
  t.Add(beep, 0.5f);
  return Done(t);
}

// The pluck sounds with the second bell, two octaves below it, to give the landing some weight.
Track Task() {
  Track t(1.0f);
  t.Add(S::Bell(Hz("E6"), 0.5f, 0.35f), 0.0f);
  t.Add(S::Bell(Hz("A6"), 0.7f, 0.35f), 0.12f);
  t.Add(S::Pluck(Hz("A4"), 0.3f, 0.15f), 0.12f);
  return Done(t);
}

Track LevelUp() {
  Track t(1.6f);
  Tone lead = S::Lead(0, 0, 0.2f);
  lead.duty = 0.25f;
  // Six notes of 0.07 s end at 0.42 s, and the bell chord is placed there, on top of the run.
  float end = t.Melody(lead, "C5 E5 G5 C6 E6 G6", 0.07f, 0.0f);
  t.Chord(S::Bell(0, 0.9f, 0.2f), Notes({"C6", "E6", "G6"}), end);
  t.Echo(0.12f, 0.3f, 0.3f);
  return Done(t);
}

Track Fire() {
  Track t(1.3f);
  Tone whoosh;
  whoosh.wave = Wave::kNoise;
  whoosh.frequency = 800.0f;
  whoosh.endFrequency = 9000.0f;
  whoosh.hold = 0.45f;
  whoosh.gain = 0.4f;
  whoosh.envelope = {0.25f, 0.2f, 0.7f, 0.6f, 2.0f};
  whoosh.lowPassHz = 4000.0f;
  whoosh.seed = 21;
  t.Add(whoosh, 0.0f);
  // The rumble copies the whoosh's hold and envelope, so both swell and die together, but it has
  // its own seed so that it is not the same noise filtered twice.
  Tone rumble = whoosh;
  rumble.frequency = 300.0f;
  rumble.endFrequency = 0.0f;
  rumble.lowPassHz = 400.0f;
  rumble.gain = 0.5f;
  rumble.seed = 22;
  t.Add(rumble, 0.0f);
  // The gaps are uneven so the crackle seems random, yet the times and seeds (40 to 49) are fixed,
  // so the sound is built the same way each time.
  const float cracks[] = {0.12f, 0.2f, 0.31f, 0.37f, 0.5f, 0.58f, 0.66f, 0.8f, 0.93f, 1.05f};
  std::uint32_t seed = 40;
  for (float at : cracks) {
    Tone crack = S::Hat(0.45f, seed++);
    crack.highPassHz = 1500.0f;
    crack.hold = 0.004f;
    t.Add(crack, at);
  }
  return Done(t);
}

// Two equal knocks 0.14 s apart. The pluck is at twice the thud's pitch, and the click keeps one
// seed so that both hits sound like the same log.
Track LogTouch() {
  Track t(0.5f);
  for (float at : {0.0f, 0.14f}) {
    t.Add(S::Thud(230.0f, 0.55f), at);
    Tone knock = S::Pluck(460.0f, 0.02f, 0.2f);
    knock.envelope = {0.001f, 0.04f, 0.0f, 0.02f, 2.0f};
    t.Add(knock, at);
    Tone click = S::Crunch(6000.0f, 0.006f, 0.25f, 9);
    t.Add(click, at);
  }
  return Done(t);
}

// Gulps and bubbles while the drink button is held; it loops.
Track Drink() {
  Track t(1.2f, true);
  // Gulps come every 0.4 s, and from the last at 0.85 s to the first of the next round at 1.25 s
  // is 0.4 s again, so the rhythm runs on over the seam. The last bubble starts at 1.12 s, inside
  // the 1.2 s loop.
  const float gulps[] = {0.05f, 0.45f, 0.85f};
  for (size_t i = 0; i < 3; ++i) {
    Tone gulp = S::Chirp(240.0f + 20.0f * i, 480.0f + 30.0f * i, 0.06f, 0.5f);
    gulp.envelope = {0.005f, 0.04f, 0.7f, 0.05f, 1.5f};
    t.Add(gulp, gulps[i]);
    Tone bubble = S::Chirp(900.0f + 150.0f * i, 1500.0f + 200.0f * i, 0.02f, 0.15f);
    bubble.envelope = {0.002f, 0.02f, 0.5f, 0.03f, 2.0f};
    t.Add(bubble, gulps[i] + 0.18f);
    t.Add(bubble, gulps[i] + 0.27f);
  }
  t.LowPass(3500.0f);
  // Returned without the closing fade, which would leave a hole at each repeat.
  return t;
}

// Noise and growl fall together, the growl by a full octave from 110 to 55 Hz, and the 18 Hz
// tremolo roughens it. The kick comes 50 ms in, just after the roar has begun.
Track BossAttack() {
  Track t(1.1f);
  Tone roar;
  roar.wave = Wave::kNoise;
  roar.frequency = 420.0f;
  roar.endFrequency = 120.0f;
  roar.hold = 0.4f;
  roar.gain = 0.5f;
  roar.envelope = {0.02f, 0.2f, 0.7f, 0.4f, 1.5f};
  roar.lowPassHz = 1200.0f;
  roar.seed = 31;
  t.Add(roar, 0.0f);
  Tone growl = S::Horn(110.0f, 0.35f, 0.3f);
  growl.endFrequency = 55.0f;
  growl.lowPassHz = 900.0f;
  growl.tremoloHz = 18.0f;
  growl.tremoloDepth = 0.6f;
  t.Add(growl, 0.0f);
  t.Add(S::Kick(0.9f), 0.05f);
  return Done(t);
}

Track Mushroom() {
  Track t(0.8f);
  Tone boing = S::Chirp(200.0f, 800.0f, 0.45f, 0.4f);
  boing.vibratoHz = 12.0f;
  boing.vibratoSemitones = 1.0f;
  boing.envelope.release = 0.2f;
  t.Add(boing, 0.0f);
  // Doubling both ends of the slide keeps this layer an octave above the boing all the way: 400 to
  // 1600 Hz over 200 to 800 Hz. The vibrato is copied too, so they wobble together.
  Tone high = boing;
  high.wave = Wave::kTriangle;
  high.frequency *= 2.0f;
  high.endFrequency *= 2.0f;
  high.gain = 0.12f;
  t.Add(high, 0.0f);
  return Done(t);
}

// Fanfares for the bosses: one shape, different tunes and sizes.
Track Victory(float seconds, const char* line, float beat, std::initializer_list<const char*> chord,
              std::uint32_t seed) {
  Track t(seconds);
  float end = t.Melody(S::Lead(0, 0, 0.2f), line, beat, 0.0f);
  Tone ring = S::Horn(0, 0.8f, 0.12f);
  ring.envelope.release = 0.5f;
  // The chord, bells, second kick and crash all land one beat before the tune ends. In BossDefeat
  // the line is 5.5 beats of 0.2 s, so it ends at 1.1 s and they land at 0.9 s, halfway through
  // the two-beat last note. A line shorter than one beat would put them before the start of the
  // track.
  t.Chord(ring, Notes(chord), end - beat);
  t.Chord(S::Bell(0, 1.0f, 0.08f), Notes(chord), end - beat);
  t.Add(S::Kick(0.7f), 0.0f);
  t.Add(S::Kick(0.8f), end - beat);
  Tone crash = S::Hat(0.25f, seed);
  crash.hold = 0.05f;
  crash.envelope.release = 0.9f;
  crash.highPassHz = 3000.0f;
  t.Add(crash, end - beat);
  t.Echo(0.15f, 0.25f, 0.2f);
  return Done(t);
}

Track BossDefeat() {
  return Victory(2.2f, "G4:0.5 C5:0.5 E5:0.5 G5:1.5 E5:0.5 G5:2", 0.2f, {"C5", "E5", "G5", "C6"},
                 51);
}

Track ClanBossDefeat() {
  return Victory(2.2f, "D5:0.5 D5:0.5 D5:0.5 G5:1.5 B5:0.5 D6:2", 0.18f, {"G4", "B4", "D5", "G5"},
                 52);
}

Track AllBossesDefeat() {
  return Victory(2.8f, "C5:0.5 E5:0.5 G5:0.5 C6 G5:0.5 A5:0.5 B5:0.5 C6:2.5", 0.19f,
                 {"C4", "G4", "C5", "E5", "G5"}, 53);
}

// Victory returns a track that is already echoed and faded, so the sparkle is built on a track of
// its own and mixed in dry. It starts at 1.7 s, well after the tune has ended at about 1.1 s, and
// the second fade covers the mixed result.
Track AllSuperBossesDefeat() {
  Track t = Victory(2.9f, "D5:0.5 F#5:0.5 A5:0.5 D6 C#6:0.5 D6:0.5 E6:0.5 F#6:2.5", 0.17f,
                    {"D4", "A4", "D5", "F#5", "A5"}, 54);
  Track sparkle(2.9f);
  sparkle.Melody(S::Bell(0, 0.4f, 0.08f), "A6:0.5 D7:0.5 F#7:0.5 A7:0.5", 0.17f, 1.7f);
  t.Mix(sparkle);
  return Done(t);
}

Track Invincibility() {
  Track t(1.7f);
  Tone sparkle = S::Bell(0, 0.25f, 0.18f);
  sparkle.tremoloHz = 20.0f;
  sparkle.tremoloDepth = 0.5f;
  float at = 0.0f;
  for (int round = 0; round < 3; ++round) {
    // Each round starts where the one before ended: four notes of 0.06 s put the rounds at 0, 0.24
    // and 0.48 s. The last round starts one chord note higher to lift the ending.
    at = t.Melody(sparkle, round == 2 ? "E6 G6 C7 E7" : "C6 E6 G6 C7", 0.06f, at);
  }
  Tone rise = S::Chirp(400.0f, 1600.0f, 0.9f, 0.12f);
  rise.wave = Wave::kTriangle;
  t.Add(rise, 0.0f);
  t.Echo(0.1f, 0.35f, 0.3f);
  return Done(t);
}

// The chords F, G and C, 0.75 s apart, close in C major. The bell melody is four beats of 0.375 s,
// so it ends at 1.5 s, as the final chord and the bass enter.
Track HomeComplete() {
  Track t(2.7f);
  Tone pad = S::Pad(0, 0.7f, 0.12f);
  pad.envelope.attack = 0.08f;
  pad.envelope.release = 0.4f;
  t.Chord(pad, Notes({"F4", "A4", "C5"}), 0.0f);
  t.Chord(pad, Notes({"G4", "B4", "D5"}), 0.75f);
  // The same pad is lengthened for the last chord only; the two before it have already been added
  // with the shorter hold.
  pad.hold = 1.0f;
  pad.envelope.release = 0.6f;
  t.Chord(pad, Notes({"C4", "E4", "G4", "C5"}), 1.5f);
  t.Melody(S::Bell(0, 0.7f, 0.25f), "A5:1 B5:1 C6:2", 0.375f, 0.0f, 1.0f);
  t.Add(S::Bass(Hz("C3"), 1.0f, 0.3f), 1.5f);
  return Done(t);
}

Track HealthRecharge() {
  Track t(1.2f);
  Tone rise = S::Chirp(300.0f, 1200.0f, 0.6f, 0.3f);
  rise.tremoloHz = 16.0f;
  rise.tremoloDepth = 0.4f;
  t.Add(rise, 0.0f);
  // The bells enter at 0.55 s, just before the rising tone finishes its 0.6 s hold, so there is no
  // gap between them.
  t.Melody(S::Bell(0, 0.4f, 0.2f), "E6:0.5 G#6:0.5 B6:2", 0.1f, 0.55f);
  return Done(t);
}

// The two notes end at 0.9 s, which leaves the last half second of the track for the echo.
Track Call() {
  Track t(1.4f);
  t.Melody(S::Horn(0, 0, 0.35f), "G4:1 C5:2", 0.3f, 0.0f);
  t.Echo(0.25f, 0.35f, 0.35f);
  return Done(t);
}

// Bells and pad are both stacked in fifths, which gives an open sound that is neither major nor
// minor.
Track ClanFound() {
  Track t(1.7f);
  t.Melody(S::Bell(0, 0.8f, 0.25f), "C5 G5 D6 A6:3", 0.12f, 0.0f, 1.0f);
  t.Chord(S::Pad(0, 0.9f, 0.08f), Notes({"C4", "G4", "D5"}), 0.0f);
  t.Echo(0.2f, 0.3f, 0.25f);
  return Done(t);
}

Track Wise() {
  Track t(1.7f);
  Tone bell = S::Bell(0, 0.8f, 0.22f);
  bell.vibratoHz = 4.0f;
  bell.vibratoSemitones = 0.15f;
  t.Melody(bell, "E5 G5 B5:3", 0.25f, 0.0f, 1.0f);
  Tone hum = S::Pad(Hz("A3"), 1.0f, 0.15f);
  // The pad is turned into a plain sine so the hum stays soft beneath the bells.
  hum.wave = Wave::kSine;
  hum.tremoloHz = 3.0f;
  hum.tremoloDepth = 0.3f;
  t.Add(hum, 0.0f);
  t.Echo(0.3f, 0.35f, 0.3f);
  return Done(t);
}

// The call is three beats of 0.1 s, and the small chirp answers it at 0.35 s, just after it ends.
Track WorkerFound() {
  Track t(0.7f);
  Tone voice = S::Pluck(0, 0, 0.35f);
  voice.lowPassHz = 4000.0f;
  t.Melody(voice, "E5 A5:2", 0.1f, 0.0f);
  t.Add(S::Chirp(1200.0f, 1600.0f, 0.05f, 0.12f), 0.35f);
  return Done(t);
}

Track SoldierFound() {
  Track t(0.9f);
  // Three drum hits at 0, 0.08 and 0.16 s lead into the call at 0.26 s, each with its own seed so
  // the roll does not sound mechanical.
  for (int i = 0; i < 3; ++i) t.Add(S::Snare(0.4f, 61 + i), 0.08f * i);
  t.Melody(S::Lead(0, 0, 0.25f), "G4 D5:2", 0.12f, 0.26f);
  return Done(t);
}

Track QueenArrive() {
  Track t(2.4f);
  Tone brass = S::Horn(0, 0, 0.28f);
  float end = t.Melody(brass, "C5 C5:0.5 C5:0.5 G5:2 E5 G5:2", 0.22f, 0.0f);
  Tone chord = S::Horn(0, 0.5f, 0.1f);
  chord.envelope.release = 0.4f;
  t.Chord(chord, Notes({"C4", "E4", "G4"}), 0.0f);
  // 0.88 s is four beats of 0.22 s, where the E5 begins, and 0.44 s before the end is the start of
  // the two-beat last note. These times are written in seconds, so a new beat length means working
  // them out again.
  t.Chord(chord, Notes({"G3", "B3", "D4"}), 0.88f);
  t.Chord(chord, Notes({"C4", "E4", "G4"}), end - 0.44f);
  t.Add(S::Kick(0.5f), 0.0f);
  t.Add(S::Kick(0.5f), end - 0.44f);
  return Done(t);
}

// Two bites, the second lower and softer, then two rising bells as thanks once the chewing is
// over.
Track QueenFed() {
  Track t(1.1f);
  t.Add(S::Crunch(2200.0f, 0.05f, 0.45f, 71), 0.0f);
  t.Add(S::Crunch(1900.0f, 0.05f, 0.4f, 72), 0.14f);
  t.Add(S::Bell(Hz("C6"), 0.5f, 0.3f), 0.35f);
  t.Add(S::Bell(Hz("E6"), 0.6f, 0.3f), 0.47f);
  return Done(t);
}

Track InstructionComplete() {
  Track t(1.0f);
  Tone voice = S::Pluck(0, 0, 0.3f);
  voice.lowPassHz = 4500.0f;
  t.Melody(voice, "G5 C6:3", 0.12f, 0.0f);
  // 0.12 s is one beat, so this bell rings with the C6, an octave above it.
  t.Add(S::Bell(Hz("C7"), 0.6f, 0.15f), 0.12f);
  return Done(t);
}

Track PartComplete() {
  Track t(0.45f);
  Tone blip = S::Lead(0, 0, 0.3f);
  blip.duty = 0.5f;
  t.Melody(blip, "E6 A6:2", 0.06f, 0.0f);
  return Done(t);
}

// Each sweep holds for 0.5 s and releases in 0.05 s, which fills the 0.55 s to the next. The fall
// is the siren with its ends swapped, so the pitch turns round at 800 Hz without a jump. Two
// rounds of 1.1 s fit in the 2.3 s track.
Track Invasion() {
  Track t(2.3f);
  Tone siren = S::Horn(400.0f, 0.5f, 0.3f);
  siren.endFrequency = 800.0f;
  siren.lowPassHz = 2500.0f;
  siren.envelope = {0.02f, 0.1f, 0.9f, 0.05f, 1.0f};
  Tone fall = siren;
  fall.frequency = 800.0f;
  fall.endFrequency = 400.0f;
  for (int i = 0; i < 2; ++i) {
    t.Add(siren, 1.1f * i);
    t.Add(fall, 1.1f * i + 0.55f);
    t.Add(S::Kick(0.6f), 1.1f * i);
    t.Add(S::Kick(0.5f), 1.1f * i + 0.55f);
  }
  return Done(t);
}

Track GameWon() {
  const float beat = 0.4f;
  Track t(4.0f);
  // The line is 9.5 beats, or 3.8 s at 0.4 s a beat, which leaves 0.2 s of the track for the tail.
  t.Melody(S::Lead(0, 0, 0.2f),
           "G4:0.5 C5:0.5 E5:0.5 G5 E5:0.5 G5:1.5 A5:0.5 G5:0.5 F5:0.5 E5:0.5 D5:0.5 C5:2.5", beat,
           0.0f);
  Tone pad = S::Pad(0, 0, 0.08f);
  pad.envelope.attack = 0.1f;
  // Starts and lengths are in beats and follow one another without gaps up to 9.5, the end of the
  // tune. The last chord starts on beat 7, together with the final C5.
  const struct {
    std::initializer_list<const char*> notes;
    float at, beats;
  } chords[] = {{{"C4", "E4", "G4"}, 0.0f, 4.0f},
                {{"F4", "A4", "C5"}, 4.0f, 1.0f},
                {{"G4", "B4", "D5"}, 5.0f, 2.0f},
                {{"C4", "E4", "G4", "C5"}, 7.0f, 2.5f}};
  for (const auto& c : chords) {
    // Each chord lets go 0.1 s early and its 0.3 s release runs into the next one: four beats hold
    // for 1.5 s, one beat for 0.3 s. A chord of a quarter beat or less would get no hold at all.
    pad.hold = c.beats * beat - 0.1f;
    pad.envelope.release = 0.3f;
    t.Chord(pad, Notes(c.notes), c.at * beat);
  }
  for (int i = 0; i < 9; ++i) {
    // Hats fall between the beats, from 0.2 s to 3.4 s, and kicks on every second beat: 0, 2, 4, 6
    // and 8.
    t.Add(S::Hat(0.06f, 81 + i), (i + 0.5f) * beat);
    if (i % 2 == 0) t.Add(S::Kick(0.35f), i * beat);
  }
  t.Add(S::Bass(Hz("C3"), 0.9f, 0.3f), 7.0f * beat);
  return Done(t);
}

}  // namespace

// Adds one recipe for each effect, storing the builder function and not a finished track, so
// nothing is synthesised here. The name is the link to the sound manager's loader, which asks for
// these same strings; the builder's own name is free to differ.
void SoundRecipe::AddEffects(std::vector<SoundRecipe>& book) {
  const SoundKind fx = SoundKind::kEffect;
  book.push_back({"battleStartClip", fx, BattleStart});
  book.push_back({"gameOverClip", fx, GameOver});
  book.push_back({"familyClip", fx, Family});
  book.push_back({"bossClip", fx, Boss});
  book.push_back({"eatClip", fx, Eat});
  book.push_back({"lowEnergyClip", fx, LowEnergy});
  book.push_back({"taskClip", fx, Task});
  book.push_back({"levelUpClip", fx, LevelUp});
  book.push_back({"fireClip", fx, Fire});
  book.push_back({"logTouchClip", fx, LogTouch});
  // Listed as a loop because its builder makes a looping track; the two have to agree.
  book.push_back({"drinkClip", SoundKind::kLoop, Drink});
  book.push_back({"bossAttackClip", fx, BossAttack});
  book.push_back({"mushroomClip", fx, Mushroom});
  book.push_back({"bossDefeatClip", fx, BossDefeat});
  book.push_back({"clanBossDefeatClip", fx, ClanBossDefeat});
  book.push_back({"allBossesDefeatClip", fx, AllBossesDefeat});
  book.push_back({"allSuperBossesDefeatClip", fx, AllSuperBossesDefeat});
  book.push_back({"invincibilityClip", fx, Invincibility});
  book.push_back({"homeCompleteClip", fx, HomeComplete});
  // The only fanfare in this list, and at 4 s its longest track.
  book.push_back({"gameWonClip", SoundKind::kFanfare, GameWon});
  book.push_back({"healthRechargeClip", fx, HealthRecharge});
  book.push_back({"callClip", fx, Call});
  book.push_back({"clanFoundClip", fx, ClanFound});
  book.push_back({"wiseClip", fx, Wise});
  book.push_back({"workerFoundClip", fx, WorkerFound});
  // The string keeps the spelling of the sound manager's field, though the builder is spelt
  // differently.
  book.push_back({"soliderFoundClip", fx, SoldierFound});
  book.push_back({"queenArriveClip", fx, QueenArrive});
  book.push_back({"queenFedClip", fx, QueenFed});
  book.push_back({"instructionCompleteClip", fx, InstructionComplete});
  book.push_back({"partCompleteClip", fx, PartComplete});
  book.push_back({"invasionClip", fx, Invasion});
}
