/*
 * Turns the command line into an AppOptions, or into an exit status when the program should not
 * run. CLI11 matches the options and enforces which ones exclude or need each other. Numbers are
 * caught as text first, and only after a successful parse are they range-checked and stored. The
 * scene name and the paths are checked last. The first error stops the later checks, is printed to
 * standard error and gives status 2.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <system_error>

#include "app/ScriptPlayer.h"

#ifndef MOONPIXY_VERSION
#define MOONPIXY_VERSION "0.0.0"
#endif

namespace {

// Whole numbers and seconds are read by hand: a value that overflows its type, or is not a
// finite number, is an error here and never a clamp, a wrap or an endless run.
bool ParseWhole(const std::string& text, long long lo, long long hi, long long* out) {
  long long n = 0;
  const char* end = text.data() + text.size();
  // from_chars skips no leading space and takes no plus sign, and `at` must reach the end, so "
  // 12", "+12" and "12x" fail, as does an empty text. A number too large for long long is reported
  // through ec. On failure `out` is left untouched.
  auto [at, ec] = std::from_chars(text.data(), end, n);
  if (ec != std::errc() || at != end || n < lo || n > hi) return false;
  *out = n;
  return true;
}

bool ParseSeconds(const std::string& text, bool zeroToo, double* out) {
  double d = 0;
  const char* end = text.data() + text.size();
  // The general format takes 1.5 and 1e3, but also "inf" and "nan", which is why isfinite is
  // tested as well.
  auto [at, ec] = std::from_chars(text.data(), end, d, std::chars_format::general);
  if (ec != std::errc() || at != end || !std::isfinite(d) || d < 0 || (d == 0 && !zeroToo) ||
      d > AppOptions::kMaxSeconds)
    return false;
  *out = d;
  return true;
}

std::string Whole(double d) { return std::to_string(static_cast<long long>(d)); }

// What is wrong with the folders and files named on the command line, if anything.
std::string PathError(const AppOptions& o, bool dataDirGiven, bool scriptGiven, bool shotGiven) {
  namespace fs = std::filesystem;
  // With ec passed in, a filesystem error does not throw; a path that cannot be examined reads as
  // not existing or not a folder.
  std::error_code ec;
  if (dataDirGiven && o.dataDir.empty()) {
    // An empty folder would silently mean the player's own save folder.
    return "--data-dir needs a folder; leave the option out to use the user's data folder";
  }
  // A folder that does not exist yet passes; only an existing path of another kind is refused.
  if (dataDirGiven && fs::exists(o.dataDir, ec) && !fs::is_directory(o.dataDir, ec))
    return "--data-dir: '" + o.dataDir + "' is not a folder; name a folder for saved progress";
  if (scriptGiven && o.script.empty()) return "--script needs a file of timed input";
  if (!shotGiven) return {};
  if (o.screenshot.empty()) return "--screenshot needs a file name for the picture";
  if (fs::is_directory(o.screenshot, ec))
    return "--screenshot: '" + o.screenshot + "' is a folder; name a file for the picture";
  // The path is made absolute first because a bare name such as shot.png has an empty parent,
  // which would not count as a folder.
  if (!fs::is_directory(fs::absolute(o.screenshot, ec).parent_path(), ec)) {
    return "--screenshot: the folder of '" + o.screenshot +
           "' does not exist; make it first or name another file";
  }
  // A run that ends before the picture is taken would write nothing; screenshot runs step a
  // sixtieth of a second a frame.
  if ((o.frames && o.screenshotAt * 60.0 > static_cast<double>(*o.frames) + 1e-6) ||
      (o.seconds && o.screenshotAt > *o.seconds + 1e-9)) {
    // At the default 12 s the picture needs 12 * 60 = 720 frames, so --frames 720 passes and 719
    // ends here. The small tolerances keep rounding from refusing an exact match.
    char at[32];
    std::snprintf(at, sizeof at, "%g", o.screenshotAt);
    return std::string("the screenshot at ") + at +
           " s would come after the end of the run; give a later --frames or --seconds, or an "
           "earlier --at";
  }
  return {};
}

}  // namespace

// `o` should arrive holding its defaults, since an option that is not given leaves its field
// alone. The parser writes flags and text options straight into it, so after an error it may be
// partly filled.
std::optional<int> AppOptions::Parse(int argc, char** argv, AppOptions* o) {
  CLI::App app{
      "Moonpixy: steer a winged creature across a large world, raise a colony and find "
      "your family.",
      "moonpixy"};
  app.set_version_flag("--version", std::string("moonpixy ") + MOONPIXY_VERSION);

  // Numbers arrive as text and are checked below, with their limits in the message.
  std::string framesText, secondsText, atText, benchText, widthText, heightText, seedText;
  auto* framesOpt = app.add_option("--frames", framesText,
                                   "Stop after N frames (up to " + std::to_string(kMaxFrames) + ")")
                        ->type_name("N");
  auto* secondsOpt =
      app.add_option("--seconds", secondsText,
                     "Stop after S seconds of game time (up to " + Whole(kMaxSeconds) + ")")
          ->type_name("S");
  // An exclusion works both ways, so the order of the two options on the command line does not
  // matter.
  framesOpt->excludes(secondsOpt);
  auto* headlessOpt = app.add_flag("--headless", o->headless, "Run without a window or sound");
  auto* dataDirOpt = app.add_option("--data-dir", o->dataDir,
                                    "Folder for saved progress (default: the user's data folder)")
                         ->type_name("DIR");
  auto* scriptOpt =
      app.add_option("--script", o->script,
                     "Replay timed input from FILE of at most " +
                         std::to_string(ScriptPlayer::kMaxBytes) + " bytes (see the README)")
          ->type_name("FILE");
  app.add_flag("--report", o->report, "Print the state of the run as one JSON object at exit");
  auto* shot =
      app.add_option("--screenshot", o->screenshot, "Write a PNG of the window to FILE and exit")
          ->type_name("FILE");
  // needs(shot) makes --at without --screenshot a parse error; the reverse is allowed and keeps
  // the default time.
  auto* atOpt =
      app.add_option("--at", atText, "Seconds into the game for --screenshot (default 12)")
          ->type_name("S")
          ->needs(shot);
  auto* benchOpt = app.add_option("--benchmark-frames", benchText,
                                  "Run N frames (up to " + std::to_string(kMaxBenchmarkFrames) +
                                      ") and print frame-time statistics")
                       ->type_name("N")
                       ->excludes(headlessOpt);
  std::string benchAfterText;
  auto* benchAfterOpt =
      app.add_option("--benchmark-after", benchAfterText,
                     "Seconds of play before --benchmark-frames starts counting (default 0)")
          ->type_name("S")
          ->needs(benchOpt);
  shot->excludes(headlessOpt);
  shot->excludes(benchOpt);
  app.add_option("--view", o->view,
                 "With --benchmark-frames or --screenshot: play in a prepared view (meadow, "
                 "meadow-night, lake-fight or home-dusk)")
      ->type_name("NAME")
      ->check(CLI::IsMember({"meadow", "meadow-night", "lake-fight", "home-dusk"}))
      ->excludes(headlessOpt);
  app.add_flag("--fullscreen", o->fullscreen, "Start in (borderless) full screen");
  auto* widthOpt =
      app.add_option("--width", widthText, "Window width in pixels (320 to 16384)")->type_name("W");
  auto* heightOpt = app.add_option("--height", heightText, "Window height in pixels (240 to 16384)")
                        ->type_name("H");
  auto* seedOpt = app.add_option("--seed", seedText, "Seed of the random source (0 to 4294967295)")
                      ->type_name("N");
  std::string clockText;
  auto* clockOpt = app.add_option("--clock-offset", clockText,
                                  "Move the wall clock by S whole seconds, either way (up to " +
                                      std::to_string(kMaxClockOffset) + "): the eggs hatch by it")
                       ->type_name("S");

  auto* sceneOpt = app.add_option("--scene", o->scene,
                                  "Open this scene after start-up: GamePlayScene (the default) or "
                                  "MenuScene")
                       ->type_name("NAME");

  // Requests for help and version arrive as exceptions derived from ParseError, so their handlers
  // must stand before the general one; otherwise asking for help would print an error and leave
  // with 2.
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

  // Doubles as the stop signal for the checks below: once it holds a message, the later ones do
  // nothing, so the user sees the first problem only.
  std::string error;
  // Gives nothing when the option is absent, when an earlier check failed or when the value is
  // bad. The field then keeps its default, and only the bad value sets `error`.
  auto whole = [&](CLI::Option* opt, const std::string& text, long long lo,
                   long long hi) -> std::optional<long long> {
    long long n = 0;
    if (!opt->count() || !error.empty()) return std::nullopt;
    if (ParseWhole(text, lo, hi, &n)) return n;
    error = opt->get_name() + " must be a whole number from " + std::to_string(lo) + " to " +
            std::to_string(hi) + ", not '" + text + "'";
    return std::nullopt;
  };
  // Works like `whole`; zeroToo decides both whether 0 passes and how the message words the lower
  // limit.
  auto seconds = [&](CLI::Option* opt, const std::string& text,
                     bool zeroToo) -> std::optional<double> {
    double d = 0;
    if (!opt->count() || !error.empty()) return std::nullopt;
    if (ParseSeconds(text, zeroToo, &d)) return d;
    error = opt->get_name() + " must be a number of seconds " + (zeroToo ? "from 0" : "above 0") +
            " up to " + Whole(kMaxSeconds) + ", not '" + text + "'";
    return std::nullopt;
  };
  if (auto n = whole(framesOpt, framesText, 1, kMaxFrames)) o->frames = *n;
  if (auto n = whole(benchOpt, benchText, 1, kMaxBenchmarkFrames)) o->benchmarkFrames = *n;
  // The upper limit keeps the cast to int from losing anything.
  if (auto n = whole(widthOpt, widthText, 320, 16384)) o->width = static_cast<int>(*n);
  if (auto n = whole(heightOpt, heightText, 240, 16384)) o->height = static_cast<int>(*n);
  // The limit is the largest unsigned value, so the cast cannot wrap: one more than it is an
  // error, not seed 0.
  if (auto n = whole(seedOpt, seedText, 0, std::numeric_limits<unsigned>::max()))
    o->seed = static_cast<unsigned>(*n);
  // The range is symmetric, so -3600 moves the clock back an hour.
  if (auto n = whole(clockOpt, clockText, -kMaxClockOffset, kMaxClockOffset)) o->clockOffset = *n;
  // A run of zero seconds is refused, while the two times below may be 0, meaning from the start.
  if (auto s = seconds(secondsOpt, secondsText, false)) o->seconds = *s;
  if (auto s = seconds(atOpt, atText, true)) o->screenshotAt = *s;
  if (auto s = seconds(benchAfterOpt, benchAfterText, true)) o->benchmarkAfter = *s;
  // The comparison is exact, including upper and lower case.
  if (error.empty() && sceneOpt->count() && o->scene != "GamePlayScene" && o->scene != "MenuScene")
    error = "--scene must be GamePlayScene or MenuScene, not '" + o->scene + "'";
  if (error.empty()) {
    // Must follow the number checks, because it compares the stored screenshot time with the
    // stored frames and seconds. The counts tell an option given with an empty value from one left
    // out.
    error = PathError(*o, dataDirOpt->count() > 0, scriptOpt->count() > 0, shot->count() > 0);
  }
  if (!error.empty()) {
    std::cerr << "moonpixy: " << error << ".\nRun 'moonpixy --help' for the options.\n";
    return 2;
  }
  return std::nullopt;
}
