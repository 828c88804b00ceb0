#pragma once

// The headless gameplay world the scene tests use (in-memory store, set clocks, seeded random,
// no sound device), built here because the benchmarks do not link the test support, and the
// frame timing the game benchmarks share.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/math/Math.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

namespace bench_support {

constexpr double kFrame = 1.0 / 60.0;
// The fly-over hands the creature to the player at about 12 s.
constexpr double kOpeningSeconds = 15.0;

class GameSession {
 public:
  // Log lines are counted, not printed, so the table stays readable.
  GameSession() {
    platform::Log::SetSink([this](const std::string&) { ++logLines_; });
    platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryPreferenceStore>());
    platform::Clock::SetWallSeconds(1'800'000'000.0);
    platform::Random::InitState(1234u);
    platform::Input::Reset();
    platform::Screen::Reset();
    platform::Application::SetPlatform(platform::PlatformKind::kDesktop);
    platform::Application::ClearQuit();
    world_ = std::make_unique<platform::World>();
    world_->Module<platform::InputModule>();
    RegisterScenes(*world_);
    world_->LoadSceneNow("GamePlayScene");
  }
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  ~GameSession() {
    world_.reset();
    platform::Clock::UseSystemClock();
    platform::PlayerPrefs::SetStore(nullptr);
    platform::Log::SetSink(nullptr);
  }

  platform::World& world() { return *world_; }
  long long logLines() const { return logLines_; }

  void Step(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) world_->Frame(kFrame);
  }

 private:
  std::unique_ptr<platform::World> world_;
  long long logLines_ = 0;
};

// Up to `count` points of open terrain (no prop, no water) on a grid of `spacing` around
// `centre`, nearest first, none nearer than `clearance`: where a benchmark puts its crowd.
inline std::vector<platform::Vector3> OpenGroundAround(const platform::Vector3& centre,
                                                       float spacing, float clearance,
                                                       int count) {
  using platform::Vector3;
  struct Cell {
    float x, z, distance;
  };
  std::vector<Cell> cells;
  const int reach = static_cast<int>(std::ceil(std::sqrt(count * 2.0f))) + 8;
  for (int gz = -reach; gz <= reach; ++gz) {
    for (int gx = -reach; gx <= reach; ++gx) {
      const float x = centre.x + gx * spacing, z = centre.z + gz * spacing;
      const float d = std::hypot(x - centre.x, z - centre.z);
      if (d >= clearance) cells.push_back({x, z, d});
    }
  }
  std::stable_sort(cells.begin(), cells.end(),
                   [](const Cell& a, const Cell& b) { return a.distance < b.distance; });
  const int terrain = platform::Layers::NameToLayer("Terrain");
  std::vector<Vector3> points;
  for (const Cell& c : cells) {
    if (static_cast<int>(points.size()) == count) break;
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(Vector3(c.x, 400.0f, c.z), Vector3(0.0f, -1.0f, 0.0f), &hit))
      continue;
    if (hit.collider && hit.gameObject()->layer() == terrain) points.push_back(hit.point);
  }
  return points;
}

// This thread's processor time: on a busy machine it shows what a frame costs, where the wall
// clock also shows the waits for a turn on the processor.
inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

inline double Percentile(std::vector<double> values, int percent) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() * static_cast<size_t>(percent) / 100];
}

}  // namespace bench_support
