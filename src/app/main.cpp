// moonpixy: the command line, the choice of backend and the frame loop.
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/DesktopRunner.h"
#include "app/EnemyCensus.h"
#include "app/RunReport.h"
#include "app/ScriptPlayer.h"
#include "content/scenes/Scenes.h"
#include "menu/Splash.h"
#include "platform/core/Screen.h"
#include "progress/DesktopSettings.h"
#include "platform/anim/AnimationModule.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/InputModule.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/PreferenceStoreModule.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
// A headless run with no limit stops after a minute of game time.
constexpr long long kDefaultHeadlessFrames = 3600;

// Opens the player's store; a store that cannot be kept on disk falls back to memory, loudly.
void OpenStore(const AppOptions& options) {
  std::string dir = options.dataDir.empty() ? platform::DefaultDataDirectory() : options.dataDir;
  if (dir.empty()) {
    platform::Log::Line(
        "No home folder is known, so progress is kept in memory and will not be saved. "
        "Pass --data-dir DIR to save it.");
    platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryPreferenceStore>());
    return;
  }
  std::string message;
  auto store =
      platform::SqlitePreferenceStore::Open(dir + "/" + platform::kPreferenceFileName, &message);
  if (!message.empty()) platform::Log::Line(message);
  if (!store) {
    platform::Log::Line("Progress is kept in memory for this run and will not be saved.");
    platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryPreferenceStore>());
    return;
  }
  platform::PlayerPrefs::SetStore(std::move(store));
}

long long FrameLimit(const AppOptions& o) {
  if (o.frames) return *o.frames;
  if (o.seconds) return static_cast<long long>(std::ceil(*o.seconds / kHeadlessFrame - 1e-9));
  return kDefaultHeadlessFrames;
}

// Runs the frame loop without a window; returns the number of frames run.
long long RunHeadless(const AppOptions& options, platform::World& world) {
  const long long limit = FrameLimit(options);
  long long frames = 0;
  while (frames < limit && !platform::Application::quitRequested()) {
    world.Frame(kHeadlessFrame);
    ++frames;
  }
  return frames;
}

}  // namespace

int main(int argc, char** argv) {
  AppOptions options;
  if (auto exitCode = AppOptions::Parse(argc, argv, &options)) return *exitCode;

  std::vector<ScriptPlayer::Event> script;
  if (!options.script.empty()) {
    std::string error;
    auto events = ScriptPlayer::Load(options.script, &error);
    if (!events) {
      std::cerr << "moonpixy: --script: " << error << "\n";
      return 2;
    }
    script = std::move(*events);
  }

  OpenStore(options);
  platform::Random::InitState(options.seed);
  if (options.clockOffset)
    platform::Clock::SetWallOffset(static_cast<double>(*options.clockOffset));

  auto world = std::make_unique<platform::World>();
  world->Module<platform::InputModule>();
  world->Module<platform::PreferenceStoreModule>();
  if (!options.script.empty()) {
    auto& player = world->Module<ScriptPlayer>();
    player.SetEvents(std::move(script));
    player.SetKindFinder(&EnemyCensus::NearestLive);
  }
  RegisterScenes(*world);
  Splash::firstScene = options.scene;
  // The window opens as the player left it.
  if (DesktopSettings::GetFullScreen()) platform::Screen::SetWindowFullScreen(true);
  world->LoadSceneNow("Splash");

  long long frames = 0;
  int status = 0;
  if (options.headless) {
    // Nothing is drawn, so nothing is posed; states, lengths and events run the same.
    platform::AnimationModule::SetPosesEnabled(false);
    frames = RunHeadless(options, *world);
  } else {
    status = RunDesktop(options, *world, &frames);
  }
  if (options.report) std::cout << RunReport(frames) << std::endl;
  world.reset();
  platform::PlayerPrefs::SetStore(nullptr);
  return status;
}
