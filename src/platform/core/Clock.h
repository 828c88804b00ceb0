#pragma once

namespace platform {

// The wall clock: seconds since 1970-01-01 00:00:00 UTC. Tests set it; the egg timers read it.
class Clock {
 public:
  static double WallSeconds();
  static void SetWallSeconds(double secondsSince1970);
  static void AdvanceWall(double seconds);
  // The system clock moved by `seconds` (a launch told to start at another moment); it keeps
  // running. A set clock ignores it.
  static void SetWallOffset(double seconds);
  static double WallOffset();
  // Back to the system clock, with no offset.
  static void UseSystemClock();
  // Real time since the world started, unscaled by the time scale.
  static double RealTime();
};

}  // namespace platform
