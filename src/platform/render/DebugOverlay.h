#pragma once

#include <string>
#include <vector>

namespace platform {

// Lines of text that the window shows in a corner while the overlay is switched on (frame
// time, state of the run, store values). The app sets the lines each frame; the desktop
// renderer draws them; headless runs just keep them.
class DebugOverlay {
 public:
  static void SetLines(std::vector<std::string> lines);
  static const std::vector<std::string>& lines();
  static bool visible();
  static void SetVisible(bool visible);
  static void Toggle();
};

}  // namespace platform
