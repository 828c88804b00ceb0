// The background music: day, night and the caves. All three are loops: notes that ring past the
// end come round to the start, so they repeat without a seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "content/sounds/SoundRecipe.h"
#include "content/sounds/SoundShapes.h"
#include "tools/synth/Pitch.h"

namespace {

using synth::Hz;
using synth::Tone;
using synth::Track;
using synth::Transpose;
using Chord = std::vector<const char*>;

// A pitch moved to the nearest one that fits whole cycles into the loop, so a held drone meets
// itself at the seam.
float FitLoop(float hz, float loopSeconds) {
  // The result is a whole number of cycles divided by the loop's length: D2, about 73.42 Hz, makes
  // 1762 cycles in 24 seconds and becomes 73.4167 Hz. The floor of one cycle keeps a very slow
  // rate from rounding to zero and standing still.
  return std::max(1.0f, std::round(hz * loopSeconds)) / loopSeconds;
}

// Day: an easy-going tune in F major at 100 beats a minute, twelve bars.
Track DayMusic() {
  const float beat = 0.6f;
  const std::vector<Chord> chords = {{"A3", "C4", "F4"},  {"A3", "D4", "F4"}, {"Bb3", "D4", "F4"},
                                     {"G3", "C4", "E4"},  {"A3", "C4", "F4"}, {"A3", "C4", "E4"},
                                     {"Bb3", "D4", "F4"}, {"G3", "C4", "E4"}, {"A3", "D4", "F4"},
                                     {"Bb3", "D4", "F4"}, {"A3", "C4", "F4"}, {"G3", "C4", "E4"}};
  // One root per chord, read with the same index, so a chord added above needs a root here as
  // well. Each chord needs three notes, since the arpeggio pattern reaches index 2.
  const std::vector<const char*> roots = {"F2",  "D2", "Bb1", "C2",  "F2", "A1",
                                          "Bb1", "C2", "D2",  "Bb1", "F2", "C2"};
  const float bar = 4.0f * beat;
  // The chord list sets the length: 12 bars of 2.4 seconds make 28.8 seconds. The melody string
  // further down has to fill the same time.
  const float length = bar * static_cast<float>(chords.size());
  Track pads(length, true), bass(length, true), arp(length, true), lead(length, true),
      drums(length, true);

  const int pattern[] = {0, 1, 2, 1, 0, 1, 2, 1};
  for (size_t b = 0; b < chords.size(); ++b) {
    const float t0 = bar * static_cast<float>(b);
    for (const char* note : chords[b]) pads.Add(SoundShapes::Pad(Hz(note), bar - 0.4f, 0.08f), t0);

    const float root = Hz(roots[b]);
    bass.Add(SoundShapes::Bass(root, 1.8f * beat, 0.34f), t0);
    bass.Add(SoundShapes::Bass(Transpose(root, 7), 0.9f * beat, 0.28f), t0 + 2.0f * beat);
    bass.Add(SoundShapes::Bass(Transpose(root, 12), 0.9f * beat, 0.24f), t0 + 3.0f * beat);

    // The first four bars pick the chord in quarters, the rest in eighths.
    const int steps = b < 4 ? 4 : 8;
    // Four steps lie 0.6 seconds apart and use pattern entries 0, 1, 2, 1; eight lie 0.3 apart and
    // use the whole pattern. Either way they fill the bar.
    for (int i = 0; i < steps; ++i) {
      const char* note = chords[b][static_cast<size_t>(pattern[i % 8])];
      arp.Add(SoundShapes::Pluck(Transpose(Hz(note), 12), 0.1f, 0.07f),
              t0 + static_cast<float>(i) * bar / static_cast<float>(steps));
    }

    drums.Add(SoundShapes::Kick(0.28f), t0);
    drums.Add(SoundShapes::Kick(0.22f), t0 + 2.0f * beat);
    for (int i = 0; i < 4; ++i) {
      drums.Add(SoundShapes::Hat(0.035f, static_cast<std::uint32_t>(b * 8 + i + 1)),
                t0 + (static_cast<float>(i) + 0.5f) * beat);
    }
  }

  Tone voice;
  voice.wave = synth::Wave::kTriangle;
  voice.gain = 0.22f;
  voice.envelope = {0.02f, 0.25f, 0.55f, 0.3f, 1.5f};
  voice.vibratoHz = 5.0f;
  voice.vibratoSemitones = 0.1f;
  voice.lowPassHz = 2600.0f;
  // Notes without a number last one beat, and each bar adds up to four: 1 + 1 + 1.5 + 0.5 in the
  // first. Twelve bars give 48 beats, the 28.8 seconds of the loop, so a changed note must keep
  // its bar's sum.
  lead.Melody(voice,
              "A4 C5 F5:1.5 E5:0.5 | D5:2 A4:2 | Bb4 D5 F5 D5 | C5:3 -:1 |"
              " A4 C5 F5 G5 | A5:2 E5:2 | F5 D5 Bb4 D5 | E5:2 G5:2 |"
              " F5:1.5 E5:0.5 D5 A4 | Bb4 C5 D5:2 | C5 A4 F4 A4 | G4:2 -:2",
              beat, 0.0f);
  // 0.45 seconds is three quarters of a beat. Done before the mix, the echo touches the lead
  // alone.
  lead.Echo(0.45f, 0.3f, 0.3f);

  // The mix has to be a loop too, since Render asserts that music loops.
  Track song(length, true);
  song.Mix(pads);
  song.Mix(bass);
  song.Mix(arp);
  song.Mix(lead);
  song.Mix(drums);
  return song;
}

// Night: a slow music box in A minor at 72 beats a minute over soft chords, with crickets.
Track NightMusic() {
  const float beat = 60.0f / 72.0f;
  const std::vector<Chord> chords = {{"A3", "C4", "E4"}, {"A3", "C4", "F4"}, {"G3", "C4", "E4"},
                                     {"G3", "B3", "D4"}, {"A3", "C4", "E4"}, {"A3", "C4", "F4"},
                                     {"A3", "D4", "F4"}, {"G#3", "B3", "E4"}};
  const std::vector<const char*> roots = {"A1", "F1", "C2", "G1", "A1", "F1", "D2", "E2"};
  const float bar = 4.0f * beat;
  const float length = bar * static_cast<float>(chords.size());
  Track pads(length, true), bass(length, true), box(length, true), lead(length, true),
      crickets(length, true);

  const int pattern[] = {0, 1, 2, 1, 2, 1, 0, 1};
  for (size_t b = 0; b < chords.size(); ++b) {
    const float t0 = bar * static_cast<float>(b);
    for (const char* note : chords[b]) {
      Tone pad = SoundShapes::Pad(Hz(note), bar - 0.2f, 0.07f);
      pad.wave = synth::Wave::kSine;
      pad.envelope.attack = 1.0f;
      pad.envelope.release = 1.4f;
      pad.lowPassHz = 900.0f;
      pads.Add(pad, t0);
    }
    bass.Add(SoundShapes::Bass(Hz(roots[b]), bar * 0.9f, 0.3f), t0);

    for (int i = 0; i < 8; ++i) {
      const char* note = chords[b][static_cast<size_t>(pattern[i])];
      const float hz = Transpose(Hz(note), 12);
      const float at = t0 + static_cast<float>(i) * beat * 0.5f;
      box.Add(SoundShapes::Bell(hz, 1.1f, 0.1f), at);
      box.Add(SoundShapes::Bell(hz * 2.0f, 0.3f, 0.02f), at);  // the tine's bright overtone
    }

    // Crickets: pairs of quick trills, at different places in each bar.
    Tone cricket = SoundShapes::Chirp(4300.0f, 4200.0f, 0.1f, 0.02f);
    cricket.tremoloHz = 55.0f;
    cricket.tremoloDepth = 1.0f;
    const float spots[] = {0.5f, 1.75f, 2.25f, 3.5f};
    for (int i = 0; i < 2; ++i) {
      // Even bars take spots 0 and 2, at beats 0.5 and 2.25, and odd bars spots 1 and 3, at beats
      // 1.75 and 3.5, so neighbouring bars differ.
      const float at = t0 + spots[(b + static_cast<size_t>(i) * 2) % 4] * beat;
      crickets.Add(cricket, at);
      crickets.Add(cricket, at + 0.16f);
    }
  }

  Tone voice;
  voice.wave = synth::Wave::kSine;
  voice.gain = 0.2f;
  voice.envelope = {0.08f, 0.3f, 0.6f, 0.5f, 1.5f};
  voice.vibratoHz = 4.5f;
  voice.vibratoSemitones = 0.12f;
  lead.Melody(voice,
              "E5:2 C5:2 | A4:3 -:1 | G4 C5 E5:2 | D5:3 -:1 |"
              " E5 A5 G5 E5 | F5:2 C5:2 | D5 F5 A5 F5 | E5:2 G#4:2",
              beat, 0.0f);
  // The lead's repeats fall between the half-beat steps of the box, while the box's own delay of
  // one and a half beats is three of those steps, so its repeats land on its grid.
  lead.Echo(beat * 0.75f, 0.4f, 0.35f);
  box.Echo(beat * 1.5f, 0.3f, 0.25f);

  Track song(length, true);
  song.Mix(pads);
  song.Mix(bass);
  song.Mix(box);
  song.Mix(lead);
  song.Mix(crickets);
  return song;
}

// Caves: a low drone in D with cold wind and water dripping somewhere in the dark.
Track CaveMusic() {
  const float length = 24.0f;
  Track drone(length, true), wind(length, true), drips(length, true), swells(length, true);

  // A tone that lasts the whole loop at a level that neither rises nor falls, with pitch and
  // tremolo both fitted to whole cycles. Changing one of these could leave an audible step at the
  // seam.
  auto held = [&](synth::Wave wave, float hz, float gain) {
    Tone t;
    t.wave = wave;
    t.frequency = FitLoop(hz, length);
    t.hold = length;
    t.gain = gain;
    t.envelope = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f};
    t.tremoloHz = FitLoop(0.25f, length);
    t.tremoloDepth = 0.4f;
    return t;
  };
  drone.Add(held(synth::Wave::kSine, Hz("D2"), 0.3f), 0.0f);
  Tone fifth = held(synth::Wave::kTriangle, Hz("A2"), 0.12f);
  // Four swells in 24 seconds against the root's six, so the two drift in and out of step. The new
  // rate needs fitting again.
  fifth.tremoloHz = FitLoop(1.0f / 6.0f, length);
  drone.Add(fifth, 0.0f);
  drone.LowPass(400.0f);

  Tone air = held(synth::Wave::kNoise, 22050.0f, 0.25f);
  air.tremoloHz = FitLoop(1.0f / 8.0f, length);
  air.tremoloDepth = 0.7f;
  air.seed = 77;
  wind.Add(air, 0.0f);
  wind.LowPass(320.0f);

  // Where the drops fall, picked once by hand so every build drips the same.
  const float dropTimes[] = {1.3f,  3.9f,  4.4f,  7.2f,  9.8f, 11.1f,
                             13.6f, 16.0f, 16.5f, 19.3f, 21.7f};
  // One factor per entry of dropTimes, whose size alone bounds the loop below, so both lists must
  // keep the same length. Each drop sweeps up an octave: a factor of 1.2 goes from 1080 to 2160
  // Hz.
  const float dropPitch[] = {1.0f, 1.2f, 0.9f, 1.1f, 1.0f, 1.3f, 0.95f, 1.15f, 1.0f, 1.25f, 1.05f};
  for (size_t i = 0; i < std::size(dropTimes); ++i) {
    Tone drop = SoundShapes::Chirp(900.0f * dropPitch[i], 1800.0f * dropPitch[i], 0.03f, 0.16f);
    drop.envelope = {0.002f, 0.03f, 0.5f, 0.09f, 2.0f};
    drips.Add(drop, dropTimes[i]);
  }
  drips.Echo(0.37f, 0.45f, 0.5f);

  for (float at : {0.0f, 12.0f}) {
    for (const char* note : {"D3", "F3", "A3"}) {
      Tone pad = SoundShapes::Pad(Hz(note), 5.0f, 0.06f);
      pad.envelope = {3.0f, 1.0f, 0.8f, 4.0f, 1.5f};
      pad.lowPassHz = 600.0f;
      // The chords begin at 2 and 14 seconds. With 5 seconds of hold and 4 of release they end at
      // 11 and 23, before the next one and before the seam.
      swells.Add(pad, at + 2.0f);
    }
  }

  Track song(length, true);
  song.Mix(drone);
  song.Mix(wind);
  song.Mix(drips);
  song.Mix(swells);
  return song;
}

}  // namespace

// Stores the functions themselves, so no music is made until a recipe's Render calls one. The
// names are what LoadSound looks up and also name the wav files.
void SoundRecipe::AddMusic(std::vector<SoundRecipe>& book) {
  book.push_back({"dayBackgroundClip", SoundKind::kMusic, DayMusic});
  book.push_back({"nightBackgroundClip", SoundKind::kMusic, NightMusic});
  book.push_back({"caveClip", SoundKind::kMusic, CaveMusic});
}
