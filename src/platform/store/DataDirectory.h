#pragma once

#include <string>

namespace platform {

// The name of the preference file inside the data folder.
inline constexpr const char* kPreferenceFileName = "moonpixy.db";

// The folder the game keeps its data in: $XDG_DATA_HOME/moonpixy when XDG_DATA_HOME is set to an
// absolute path, else ~/.local/share/moonpixy (home from $HOME, else from the user database).
// Empty when no home folder is known; the caller then keeps preferences in memory and says so.
std::string DefaultDataDirectory();

}  // namespace platform
