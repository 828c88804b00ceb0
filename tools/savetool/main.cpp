// moonpixy_save: writes the save of a player who has bought powers, for the playthroughs that
// start from one. It goes through the game's own store and progress code, so the file is exactly
// what the game would have written.
//
//   moonpixy_save --data-dir DIR [--fireballs N] [--lightnings N] [--points N] [--family N]
//
// --family N: family members 1 to N (up to 6) found, as if bumped into long ago.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "platform/store/DataDirectory.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "progress/Controller.h"

namespace {

int Usage(const std::string& why) {
  std::cerr << "moonpixy_save: " << why
            << "\nusage: moonpixy_save --data-dir DIR [--fireballs N] [--lightnings N] "
               "[--points N] [--family N]\n";
  return 2;
}

bool Count(const char* text, int* out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 0 || v > 1'000'000) return false;
  *out = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir;
  int fireballs = 0, lightnings = 0, points = 0, family = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage(arg + " needs a value");
    const char* value = argv[++i];
    if (arg == "--data-dir") {
      dir = value;
    } else if (arg == "--family") {
      if (!Count(value, &family) || family > 6)
        return Usage("--family takes a whole number from 0 to 6");
    } else if (int* n = arg == "--fireballs"    ? &fireballs
                        : arg == "--lightnings" ? &lightnings
                        : arg == "--points"     ? &points
                                                : nullptr) {
      if (!Count(value, n)) return Usage(arg + " takes a whole number from 0 to 1000000");
    } else {
      return Usage("unknown option " + arg);
    }
  }
  if (dir.empty()) return Usage("--data-dir is required");

  std::string message;
  auto store =
      platform::SqlitePreferenceStore::Open(dir + "/" + platform::kPreferenceFileName, &message);
  if (!message.empty()) std::cerr << message << "\n";
  if (!store) return 1;
  platform::PlayerPrefs::SetStore(std::move(store));
  Controller::UpdateFireballs(fireballs);
  Controller::UpdateLightenings(lightnings);
  if (points > 0) Controller::UpdateCurrency(points);
  for (int member = 1; member <= family; ++member) Controller::UnlockFamilyMember(member);
  const bool written = platform::PlayerPrefs::Flush();
  platform::PlayerPrefs::SetStore(nullptr);
  if (!written) {
    std::cerr << "moonpixy_save: the save could not be written\n";
    return 1;
  }
  return 0;
}
