#pragma once

#include <optional>
#include <string>

// The command line of the game.
struct AppOptions {
  // The largest counts and times the command line takes. They keep every run finite and every
  // count inside its type: a billion frames is over six months of game time at 60 a second, and
  // a benchmark keeps a few numbers for each of its frames.
  static constexpr long long kMaxFrames = 1'000'000'000;
  static constexpr double kMaxSeconds = 10'000'000;  // about 116 days
  static constexpr long long kMaxBenchmarkFrames = 1'000'000;
  // A hundred years either way, in seconds: the wall clock stays far inside every type that
  // keeps it.
  static constexpr long long kMaxClockOffset = 3'155'760'000;

  bool headless = false;
  std::optional<long long> frames;  // stop after this many frames
  std::optional<double> seconds;    // or after this much game time at 60 frames a second
  std::string dataDir;              // empty: the user's data folder
  std::string script;               // timed input to replay
  bool report = false;              // print the run's state as JSON at exit
  std::string screenshot;           // write a PNG of the window ...
  double screenshotAt = 12.0;       // ... at this many seconds, then exit
  std::optional<long long> benchmarkFrames;
  double benchmarkAfter = 0.0;  // game seconds before the benchmark's frames are counted
  // A prepared view of the world for --benchmark-frames and --screenshot: "meadow",
  // "meadow-night", "lake-fight" or "home-dusk" (see ViewSetup); empty: the game as it starts.
  std::string view;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  unsigned seed = 20261222u;
  // The scene the start-up scene opens once the stored values are upgraded.
  std::string scene = "GamePlayScene";
  // Seconds to move the wall clock by (the eggs' timers run on it); it keeps running from there.
  std::optional<long long> clockOffset;

  // Parses the command line. Returns the exit status to leave with when the program should not
  // run (help, version, or a wrong option, which prints a message to standard error and leaves
  // with 2).
  static std::optional<int> Parse(int argc, char** argv, AppOptions* out);
};
