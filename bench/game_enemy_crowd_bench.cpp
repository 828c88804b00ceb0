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

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/GameSession.h"
#include "content/models/EnemyModels.h"
#include "content/scenes/EnemyBuilder.h"
#include "enemies/Enemy.h"
#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "player/QuillPlayer.h"

namespace {

using platform::GameObject;
using platform::Vector3;

using bench_support::kFrame;
using bench_support::Median;
using bench_support::ThreadSeconds;

constexpr double kSettleSeconds = 3.0;
constexpr int kWarmFrames = 20;
constexpr int kMinFrames = 10;
constexpr int kMaxFrames = 400;
constexpr double kRunSeconds = 2.0;
constexpr float kSpacing = 6.0f;
constexpr float kClearance = 40.0f;  // beyond the creature's engage volume: they stay at rest

// The gameplay scene past its opening, with the crowd built on open ground and settled.
class Session {
 public:
  explicit Session(int enemies) {
    session_.Step(bench_support::kOpeningSeconds);
    Add(enemies);
    session_.Step(kSettleSeconds);
    for (int i = 0; i < kWarmFrames; ++i) world().Frame(kFrame);
  }

  platform::World& world() { return session_.world(); }
  int count() const { return count_; }
  long long logLines() const { return session_.logLines(); }

 private:
  // Every kind in turn, on a grid around the creature, nearest cells first.
  void Add(int count) {
    if (count == 0) return;
    const Vector3 centre = GameController::SharedController()->player->transform()->position();
    const auto& kinds = EnemyModels::Kinds();
    platform::World::BuildScope scope(world());
    for (const Vector3& ground :
         bench_support::OpenGroundAround(centre, kSpacing, kClearance, count)) {
      GameObject* root = GameObject::Create("Enemy");
      root->transform()->SetPositionAndRotation(
          ground, platform::math::Euler(0.0f, static_cast<float>((count_ * 47) % 360), 0.0f));
      BuildEnemy(root, kinds[count_ % kinds.size()]);
      ++count_;
    }
  }

  bench_support::GameSession session_;
  int count_ = 0;
};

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
  state.counters["log lines"] = static_cast<double>(session.logLines());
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
