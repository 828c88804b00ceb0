#pragma once

#include <optional>
#include <string>

// The command line of the game.
struct AppOptions {
  bool headless = false;
  std::optional<long long> frames;   // stop after this many frames
  std::optional<double> seconds;     // or after this much game time at 60 frames a second
  std::string dataDir;               // empty: the user's data folder
  std::string script;                // timed input to replay
  bool report = false;               // print the run's state as JSON at exit
  std::string screenshot;            // write a PNG of the window ...
  double screenshotAt = 12.0;        // ... at this many seconds, then exit
  std::optional<long long> benchmarkFrames;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  unsigned seed = 20261222u;

  // Parses the command line. Returns the exit status to leave with when the program should not
  // run (help, version, or a wrong option, which prints a message to standard error).
  static std::optional<int> Parse(int argc, char** argv, AppOptions* out);
};
