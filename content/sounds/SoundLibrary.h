#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

// The game's sounds by name. Each is read from sounds/NAME.wav beside the running program, where
// the build renders them; a file that is missing or damaged is made from its recipe in the game
// instead, said in one console line. Each clip is made once and shared.
// A name with no recipe gets a moment of silence and a console line.
platform::AudioClipPtr LoadSound(const std::string& name);

// Every name LoadSound knows, in a fixed order.
const std::vector<std::string>& SoundNames();

// The folder the files are read from; an empty one puts it back beside the program. Forgets the
// clips made so far.
void SetSoundDirectory(const std::string& dir);
std::string SoundDirectory();
