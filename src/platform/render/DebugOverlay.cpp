/*
 * Keeps the overlay's text and its on/off flag in process-wide state. Setting lines replaces the
 * whole list and leaves the flag alone, so lines set while hidden are kept.
 */
#include "platform/render/DebugOverlay.h"

namespace platform {
namespace {
std::vector<std::string>& Lines() {
  static std::vector<std::string> lines;
  return lines;
}
bool gVisible = false;
}  // namespace

void DebugOverlay::SetLines(std::vector<std::string> lines) { Lines() = std::move(lines); }
const std::vector<std::string>& DebugOverlay::lines() { return Lines(); }
bool DebugOverlay::visible() { return gVisible; }
void DebugOverlay::SetVisible(bool v) { gVisible = v; }
void DebugOverlay::Toggle() { gVisible = !gVisible; }

}  // namespace platform
