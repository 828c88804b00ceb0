/*
 * Turns note names into MIDI numbers and those into frequencies, in equal temperament around A4 =
 * 440 Hz.
 */
#include "tools/synth/Pitch.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace synth {

int Midi(std::string_view note) {
  auto bad = [&] { return std::invalid_argument("\"" + std::string(note) + "\" is not a note"); };
  if (note.size() < 2) throw bad();
  static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char letter = note[0];
  if (letter < 'A' || letter > 'G') throw bad();
  int semitone = kSteps[letter - 'A'];
  size_t i = 1;
  if (note[i] == '#') {
    ++semitone;
    ++i;
  } else if (note[i] == 'b') {
    --semitone;
    ++i;
  }
  if (i >= note.size()) throw bad();
  // Exactly one digit may follow, so "C10" and "C-1" are rejected.
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '9') throw bad();
  int octave = note[i] - '0';
  // "A4" gives (4 + 1) * 12 + 9 = 69, and "Cb4" gives 60 - 1 = 59, the B below.
  return (octave + 1) * 12 + semitone;
}

float MidiHz(float midiNote) {
  return static_cast<float>(440.0 * std::exp2((midiNote - 69.0) / 12.0));
}

float Hz(std::string_view note) { return MidiHz(static_cast<float>(Midi(note))); }

float Transpose(float hz, float semitones) {
  return static_cast<float>(hz * std::exp2(semitones / 12.0));
}

}  // namespace synth
