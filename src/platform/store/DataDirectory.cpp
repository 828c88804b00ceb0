#include "platform/store/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {
namespace {

// Relative values are ignored, as the XDG base directory rules ask.
std::string AbsoluteEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

std::string HomeDirectory() {
  std::string home = AbsoluteEnvironment("HOME");
  if (!home.empty()) return home;
  if (const passwd* user = getpwuid(getuid());
      user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/') {
    return user->pw_dir;
  }
  return {};
}

// Joins without doubling the slash when the folder is the root or ends in slashes.
std::string Join(std::string folder, const std::string& name) {
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder + "/" + name;
}

}  // namespace

std::string DefaultDataDirectory() {
  if (std::string data = AbsoluteEnvironment("XDG_DATA_HOME"); !data.empty()) {
    return Join(data, "moonpixy");
  }
  std::string home = HomeDirectory();
  if (home.empty()) return {};
  return Join(home, ".local/share/moonpixy");
}

}  // namespace platform
