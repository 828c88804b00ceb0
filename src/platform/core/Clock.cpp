/*
 * Reads wall time from the system clock plus an offset, or from a set value that replaces both.
 */
#include "platform/core/Clock.h"

#include <chrono>

#include "platform/core/World.h"

namespace platform {
namespace {
bool gOverride = false;
double gWall = 0.0;
double gOffset = 0.0;
}  // namespace

double Clock::WallSeconds() {
  if (gOverride) return gWall;
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count() + gOffset;
}

void Clock::SetWallSeconds(double s) {
  gOverride = true;
  gWall = s;
}

void Clock::AdvanceWall(double s) {
  // The first advance freezes the clock at its present reading, offset included: from 100,
  // advancing by 5 gives 105 and stays there.
  if (!gOverride) SetWallSeconds(WallSeconds());
  gWall += s;
}

void Clock::SetWallOffset(double s) { gOffset = s; }

double Clock::WallOffset() { return gOffset; }

void Clock::UseSystemClock() {
  gOverride = false;
  gOffset = 0.0;
}

double Clock::RealTime() {
  World* w = World::CurrentOrNull();
  return w ? w->realtimeSinceStartup() : 0.0;
}

}  // namespace platform
