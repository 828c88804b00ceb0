#pragma once

#include <string_view>

namespace synth {

// Notes by name: a letter, an optional '#' or 'b', and an octave ("A4" = 440 Hz, "C#5", "Bb2").
// A name that is not a note is a mistake in a recipe: it throws std::invalid_argument.
int Midi(std::string_view note);
float MidiHz(float midiNote);
float Hz(std::string_view note);
// The frequency `semitones` above hz (below when negative).
float Transpose(float hz, float semitones);

}  // namespace synth
