// One frame of the gameplay scene, headless, with a crowd of real enemies (BuildEnemy, every kind
// in turn) resting around the creature, as the world's population will have them: each with its
// model, animator, bar, sounds and pacing, put into play by itself.
//
// The benchmark's time is the median frame by the wall clock; cpu_ms the median processor time
// of a frame; allocs/frame what a steady frame allocates. Run it on one core for figures that
// compare:
//
//   taskset -c 0 build-rel/game_enemy_crowd_bench

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "content/models/EnemyModels.h"
#include "content/scenes/EnemyBuilder.h"
#include "content/scenes/Scenes.h"
#include "enemies/Enemy.h"
#include "gameplay/GameController.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "player/QuillPlayer.h"

namespace {

using platform::GameObject;
using platform::Vector3;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kOpeningSeconds = 15.0;  // past the fly-over
constexpr double kSettleSeconds = 3.0;
constexpr int kWarmFrames = 20;
constexpr int kMinFrames = 10;
constexpr int kMaxFrames = 400;
constexpr double kRunSeconds = 2.0;
constexpr float kSpacing = 6.0f;
constexpr float kClearance = 40.0f;  // beyond the creature's engage volume: they stay at rest
long long gLogLines = 0;

class Session {
 public:
  explicit Session(int enemies) {
    platform::Log::SetSink([](const std::string&) { ++gLogLines; });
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
    Step(kOpeningSeconds);
    Add(enemies);
    Step(kSettleSeconds);
    for (int i = 0; i < kWarmFrames; ++i) world_->Frame(kFrame);
  }
  ~Session() {
    world_.reset();
    platform::Clock::UseSystemClock();
    platform::PlayerPrefs::SetStore(nullptr);
    platform::Log::SetSink(nullptr);
  }

  platform::World& world() { return *world_; }
  int count() const { return count_; }

 private:
  void Step(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) world_->Frame(kFrame);
  }

  // A grid around the creature, nearest cells first, on open terrain only.
  void Add(int count) {
    if (count == 0) return;
    const int terrain = platform::Layers::NameToLayer("Terrain");
    const Vector3 centre = GameController::SharedController()->player->transform()->position();
    struct Cell {
      float x, z, distance;
    };
    std::vector<Cell> cells;
    const int reach = static_cast<int>(std::ceil(std::sqrt(count * 2.0f))) + 8;
    for (int gz = -reach; gz <= reach; ++gz)
      for (int gx = -reach; gx <= reach; ++gx) {
        const float x = centre.x + gx * kSpacing, z = centre.z + gz * kSpacing;
        const float d = std::hypot(x - centre.x, z - centre.z);
        if (d >= kClearance) cells.push_back({x, z, d});
      }
    std::stable_sort(cells.begin(), cells.end(),
                     [](const Cell& a, const Cell& b) { return a.distance < b.distance; });
    const auto& kinds = EnemyModels::Kinds();
    platform::World::BuildScope scope(*world_);
    for (const Cell& c : cells) {
      if (count_ == count) break;
      platform::RaycastHit hit;
      if (!platform::Physics::Raycast(Vector3(c.x, 400.0f, c.z), Vector3(0.0f, -1.0f, 0.0f), &hit))
        continue;
      if (!hit.collider || hit.gameObject()->layer() != terrain) continue;
      GameObject* root = GameObject::Create("Enemy");
      root->transform()->SetPositionAndRotation(
          hit.point, platform::math::Euler(0.0f, static_cast<float>((count_ * 47) % 360), 0.0f));
      BuildEnemy(root, kinds[count_ % kinds.size()]);
      ++count_;
    }
  }

  std::unique_ptr<platform::World> world_;
  int count_ = 0;
};

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_EnemyCrowdFrame(benchmark::State& state) {
  const int requested = static_cast<int>(state.range(0));
  Session session(requested);
  if (session.count() != requested) {
    state.SkipWithError("not enough open ground for the crowd");
    return;
  }
  platform::World& world = session.world();
  std::vector<double> frames, cpu;
  long long allocations = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    frames.clear();
    cpu.clear();
    const long long before = gAllocations.load(std::memory_order_relaxed);
    const Clock::time_point start = Clock::now();
    while (static_cast<int>(frames.size()) < kMaxFrames) {
      const Clock::time_point t0 = Clock::now();
      const double c0 = ThreadSeconds();
      world.Frame(kFrame);
      cpu.push_back(ThreadSeconds() - c0);
      const Clock::time_point t1 = Clock::now();
      frames.push_back(std::chrono::duration<double>(t1 - t0).count());
      if (static_cast<int>(frames.size()) >= kMinFrames &&
          std::chrono::duration<double>(t1 - start).count() > kRunSeconds)
        break;
    }
    allocations = gAllocations.load(std::memory_order_relaxed) - before;
    state.SetIterationTime(Median(frames));
    state.counters["cpu_ms"] = Median(cpu) * 1e3;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / frames.size();
  state.counters["enemies"] = session.count();
  state.counters["objects"] = static_cast<double>(world.objects().size());
  state.counters["log lines"] = static_cast<double>(gLogLines);
}
BENCHMARK(BM_EnemyCrowdFrame)
    ->ArgName("N")
    ->Arg(0)
    ->Arg(100)
    ->Arg(300)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
