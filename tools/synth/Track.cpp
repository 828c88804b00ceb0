/*
 * Mixes rendered notes into one buffer and then works on that buffer as a whole. Add, Chord and
 * Melody all end in AddSamples, as Mix does, so the rule for what runs past the ends lives in one
 * place. Filters and echo follow the same loop flag, and the level functions only read or scale
 * what is there.
 */
#include "tools/synth/Track.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/synth/Filter.h"
#include "tools/synth/Pitch.h"

namespace synth {

// Starts silent; a negative length gives an empty track.
Track::Track(float seconds, bool loop, int sampleRate)
    : samples_(static_cast<size_t>(
          std::max(0.0, std::round(static_cast<double>(seconds) * sampleRate)))),
      sampleRate_(sampleRate),
      loop_(loop) {}

float Track::length() const { return static_cast<float>(samples_.size()) / sampleRate_; }

void Track::AddSamples(const std::vector<float>& samples, long long startIndex, float gain) {
  const long long n = static_cast<long long>(samples_.size());
  // An empty track must stop here, or the modulo below would divide by zero.
  if (n == 0) return;
  for (size_t i = 0; i < samples.size(); ++i) {
    long long at = startIndex + static_cast<long long>(i);
    if (loop_) {
      // In a loop of 100 samples, index 105 lands on 5. The remainder of a negative index is
      // negative in C++, so -3 needs n added to reach 97.
      at %= n;
      if (at < 0) at += n;
    } else if (at < 0 || at >= n) {
      continue;
    }
    samples_[static_cast<size_t>(at)] += samples[i] * gain;
  }
}

void Track::Add(const Tone& tone, float start) {
  AddSamples(tone.Render(sampleRate_), std::llround(static_cast<double>(start) * sampleRate_),
             1.0f);
}

// The tone is a copy, so the caller's frequency is kept.
void Track::Chord(Tone tone, const std::vector<float>& frequencies, float start) {
  for (float f : frequencies) {
    tone.frequency = f;
    Add(tone, start);
  }
}

float Track::Melody(Tone tone, std::string_view line, float beatSeconds, float start,
                    float legato) {
  // Time runs on from here by each token's full length, rests included. With beats of 0.5 s from
  // 0, "C5 E5 G5:2" starts notes at 0, 0.5 and 1.0 and returns 2.0.
  float at = start;
  size_t pos = 0;
  while (pos < line.size()) {
    if (line[pos] == ' ') {
      ++pos;
      continue;
    }
    size_t end = line.find(' ', pos);
    if (end == std::string_view::npos) end = line.size();
    std::string_view token = line.substr(pos, end - pos);
    pos = end;
    if (token == "|") continue;
    float beats = 1.0f;
    size_t colon = token.find(':');
    std::string_view note = token.substr(0, colon);
    if (colon != std::string_view::npos) {
      std::string count(token.substr(colon + 1));
      size_t used = 0;
      try {
        beats = std::stof(count, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      // The whole text after the colon must be a number, so "2x" fails. Writing the test as
      // !(beats > 0) also turns away NaN.
      if (used != count.size() || !(beats > 0.0f)) {
        throw std::invalid_argument("\"" + std::string(token) + "\" has no usable length");
      }
    }
    const float seconds = beats * beatSeconds;
    if (note != "-") {
      tone.frequency = Hz(note);
      // Only the sounding part shrinks: at a legato of 0.9 a 0.5 s note is held for 0.45 s, and
      // its release may ring into the next one.
      tone.hold = seconds * legato;
      Add(tone, at);
    }
    at += seconds;
  }
  return at;
}

void Track::Mix(const Track& other, float start, float gain) {
  AddSamples(other.samples_, std::llround(static_cast<double>(start) * sampleRate_), gain);
}

void Track::LowPass(float cutoffHz) { Filter::LowPass(samples_, cutoffHz, sampleRate_, loop_); }

void Track::HighPass(float cutoffHz) { Filter::HighPass(samples_, cutoffHz, sampleRate_, loop_); }

void Track::Echo(float delaySeconds, float feedback, float wet) {
  const long long n = static_cast<long long>(samples_.size());
  const long long d = std::llround(static_cast<double>(delaySeconds) * sampleRate_);
  // In a loop the delay must be shorter than the track, because the index below is wrapped only
  // once.
  if (n == 0 || d <= 0 || (loop_ && d >= n)) return;
  // The delay line holds what the echo repeats. A loop goes round twice so the echoes of the
  // end are already there at the start.
  std::vector<float> line(samples_.size(), 0.0f);
  const int passes = loop_ ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (long long i = 0; i < n; ++i) {
      long long from = i - d;
      if (from < 0) {
        if (!loop_) continue;
        from += n;
      }
      // Reading the line back in makes the repeats. A lone sample of 1 with feedback 0.5 puts 1 in
      // the line after one delay and 0.5 after two; at a wet of 0.4 they are heard as 0.4 and 0.2.
      line[static_cast<size_t>(i)] =
          samples_[static_cast<size_t>(from)] + feedback * line[static_cast<size_t>(from)];
    }
  }
  // Mixed in only after the line is complete, so the second pass round a loop still reads the dry
  // sound.
  for (long long i = 0; i < n; ++i)
    samples_[static_cast<size_t>(i)] += wet * line[static_cast<size_t>(i)];
}

void Track::Scale(float gain) {
  for (float& s : samples_) s *= gain;
}

void Track::FadeOut(float seconds) {
  const long long n = static_cast<long long>(samples_.size());
  const long long fade = std::min(n, std::llround(static_cast<double>(seconds) * sampleRate_));
  for (long long i = 0; i < fade; ++i) {
    // Counts back from the end: a fade over 4 samples multiplies them by 0.75, 0.5, 0.25 and 0, in
    // playing order.
    samples_[static_cast<size_t>(n - 1 - i)] *= static_cast<float>(i) / static_cast<float>(fade);
  }
}

void Track::Normalize(float peak) {
  float now = Peak();
  if (now > 0.0f) Scale(peak / now);
}

float Track::Peak() const {
  float peak = 0.0f;
  for (float s : samples_) peak = std::max(peak, std::abs(s));
  return peak;
}

float Track::Rms() const {
  if (samples_.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples_) sum += static_cast<double>(s) * s;
  // Summed in double, so long tracks do not lose their quiet samples to rounding.
  return static_cast<float>(std::sqrt(sum / samples_.size()));
}

}  // namespace synth
