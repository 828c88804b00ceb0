#pragma once

#include <string_view>
#include <vector>

#include "tools/synth/Tone.h"

namespace synth {

// A mono buffer that notes and other tracks are mixed into. A loop takes whatever runs past its
// end (release tails, echoes) round to its start, so it repeats without a seam.
class Track {
 public:
  explicit Track(float seconds, bool loop = false, int sampleRate = kSampleRate);

  float length() const;
  int sampleRate() const { return sampleRate_; }
  bool loop() const { return loop_; }
  const std::vector<float>& samples() const { return samples_; }
  std::vector<float>& samples() { return samples_; }

  void Add(const Tone& tone, float start);
  // The notes sound together, each at the tone's gain.
  void Chord(Tone tone, const std::vector<float>& frequencies, float start);
  // Notes one after another from a line such as "C5 E5 G5:2 -:0.5 A4:1.5": a note name with an
  // optional length in beats (1 when left out), "-" for a rest, "|" between bars to help the
  // reader. Each note is held for its share `legato` of its length. Returns the time the line
  // ends. A bad token throws std::invalid_argument.
  float Melody(Tone tone, std::string_view line, float beatSeconds, float start,
               float legato = 0.9f);
  void Mix(const Track& other, float start = 0.0f, float gain = 1.0f);

  void LowPass(float cutoffHz);
  void HighPass(float cutoffHz);
  // Repeats of the sound `delaySeconds` apart, each `feedback` as loud as the one before, mixed
  // in at `wet`.
  void Echo(float delaySeconds, float feedback, float wet);
  void Scale(float gain);
  // Fades the last `seconds` down to silence (not for loops: they have no end).
  void FadeOut(float seconds);
  // Scales the loudest sample to `peak`; a silent track stays silent.
  void Normalize(float peak);

  float Peak() const;
  float Rms() const;

 private:
  void AddSamples(const std::vector<float>& samples, long long startIndex, float gain);

  std::vector<float> samples_;
  int sampleRate_;
  bool loop_;
};

}  // namespace synth
