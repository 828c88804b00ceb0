#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#ifndef MOONPIXY_VERSION
#define MOONPIXY_VERSION "0.0.0"
#endif

std::optional<int> AppOptions::Parse(int argc, char** argv, AppOptions* o) {
  CLI::App app{"Moonpixy: steer a winged creature across a large world, raise a colony and find "
               "your family.",
               "moonpixy"};
  app.set_version_flag("--version", std::string("moonpixy ") + MOONPIXY_VERSION);

  // Clear words for a count or a time that is not a positive number.
  const CLI::Validator positiveCount(
      [](std::string& v) -> std::string {
        char* end = nullptr;
        long long n = std::strtoll(v.c_str(), &end, 10);
        return (!v.empty() && *end == '\0' && n > 0) ? "" : "must be a whole number above 0, not '" + v + "'";
      },
      "N");
  const CLI::Validator positiveSeconds(
      [](std::string& v) -> std::string {
        char* end = nullptr;
        double d = std::strtod(v.c_str(), &end);
        return (!v.empty() && *end == '\0' && d > 0 && d < 1e9) ? "" : "must be a number of seconds above 0, not '" + v + "'";
      },
      "S");
  long long frames = 0, benchFrames = 0;
  double seconds = 0;
  auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames")->check(positiveCount);
  auto* secondsOpt =
      app.add_option("--seconds", seconds, "Stop after S seconds of game time")->check(positiveSeconds);
  framesOpt->excludes(secondsOpt);
  auto* headlessOpt = app.add_flag("--headless", o->headless, "Run without a window or sound");
  app.add_option("--data-dir", o->dataDir, "Folder for saved progress (default: the user's data folder)");
  app.add_option("--script", o->script, "Replay timed input from FILE (see the README)")
      ->check(CLI::ExistingFile);
  app.add_flag("--report", o->report, "Print the state of the run as one JSON object at exit");
  auto* shot = app.add_option("--screenshot", o->screenshot, "Write a PNG of the window to FILE and exit");
  app.add_option("--at", o->screenshotAt, "Seconds into the game for --screenshot (default 12)")
      ->needs(shot)
      ->check(CLI::NonNegativeNumber);
  app.add_option("--benchmark-frames", benchFrames, "Run N frames and print frame-time statistics")
      ->check(positiveCount)
      ->excludes(headlessOpt);
  shot->excludes(headlessOpt);
  app.add_flag("--fullscreen", o->fullscreen, "Start in (borderless) full screen");
  app.add_option("--width", o->width, "Window width in pixels")->check(CLI::Range(320, 16384));
  app.add_option("--height", o->height, "Window height in pixels")->check(CLI::Range(240, 16384));
  app.add_option("--seed", o->seed, "Seed of the random source");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "moonpixy: " << e.what() << "\nRun 'moonpixy --help' for the options.\n";
    return 2;
  }
  if (framesOpt->count()) o->frames = frames;
  if (secondsOpt->count()) o->seconds = seconds;
  if (benchFrames > 0) o->benchmarkFrames = benchFrames;
  return std::nullopt;
}
