// One frame of the gameplay scene with the world's whole population, headless, on one core.
//
// Three cases, each in a fresh scene played past the opening fly-over:
//   rest    the population as placed, the creature at its start: who is near paces, the rest
//           rest unseen and far away;
//   fight   the kFighters enemies nearest the creature provoked at once and given time to reach
//           it (the creature cannot be hurt, so the fight goes on), the rest resting far away;
//   empty   every enemy switched off: the world without its population, to set the others
//           against.
// The time is the median frame by the wall clock; cpu_ms the median processor time. The parts
// come from the world's own frame timings (medians): fixed_ms every FixedUpdate (the enemies'
// steering), physics_ms the simulation and its contact entries, update_ms every Update,
// anim_ms the animators, visibility_ms the visibility pass, scheduled_ms the calls by name
// and routines (bites, removals). allocs/frame counts every operator new in the timed frames.
//
//   taskset -c 0 build-rel/game_fight_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/GameSession.h"
#include "enemies/Enemy.h"
#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "platform/physics/Rigidbody.h"
#include "player/QuillPlayer.h"

namespace {

using bench_support::kFrame;

constexpr size_t kFighters = 20;
constexpr double kEngageSeconds = 8.0;  // the provoked close in before the timing starts
constexpr int kMinFrames = 30;
constexpr int kMaxFrames = 600;
constexpr double kRunSeconds = 3.0;

enum Case { kRest = 0, kFight = 1, kEmpty = 2 };

std::vector<Enemy*> Population(platform::World& world) {
  std::vector<Enemy*> all;
  for (const auto& slot : world.objects()) {
    if (Enemy* e = slot->GetComponent<Enemy>()) all.push_back(e);
  }
  return all;
}

void BM_Population(benchmark::State& state) {
  const Case which = static_cast<Case>(state.range(0));
  bench_support::GameSession session;
  platform::World& world = session.world();
  session.Step(bench_support::kOpeningSeconds);
  GameController* gc = GameController::SharedController();
  QuillPlayer* player = gc ? gc->player.Get() : nullptr;
  if (!player) {
    state.SkipWithError("the gameplay scene has no creature");
    return;
  }
  player->isInvincible = true;
  const platform::Vector3 at = player->transform()->position();

  std::vector<Enemy*> enemies = Population(world);
  int provoked = 0;
  if (which == kEmpty) {
    for (Enemy* e : enemies) e->gameObject()->SetActive(false);
  } else if (which == kFight) {
    std::vector<Enemy*> nearest = enemies;
    std::sort(nearest.begin(), nearest.end(), [&](Enemy* a, Enemy* b) {
      return platform::math::Distance(a->transform()->position(), at) <
             platform::math::Distance(b->transform()->position(), at);
    });
    for (Enemy* e : nearest) {
      if (static_cast<size_t>(provoked) == kFighters) break;
      if (e->State() != Constants::EnemyState::kEnemyIdle) continue;
      e->Provoked(true);
      ++provoked;
    }
  }
  session.Step(kEngageSeconds);

  std::vector<double> frames, cpu, fixed, physics, update, anim, visibility, scheduled;
  long long allocations = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const long long before = gAllocations.load(std::memory_order_relaxed);
    const Clock::time_point start = Clock::now();
    while (static_cast<int>(frames.size()) < kMaxFrames) {
      const Clock::time_point t0 = Clock::now();
      const double c0 = bench_support::ThreadSeconds();
      world.Frame(kFrame);
      const double c1 = bench_support::ThreadSeconds();
      const Clock::time_point t1 = Clock::now();
      frames.push_back(std::chrono::duration<double>(t1 - t0).count());
      cpu.push_back(c1 - c0);
      const platform::FrameTimings& t = world.lastFrameTimings();
      fixed.push_back(t.fixedUpdates);
      physics.push_back(t.physicsSteps);
      update.push_back(t.updates);
      anim.push_back(t.afterUpdate);
      visibility.push_back(t.afterLate);
      scheduled.push_back(t.scheduled);
      if (static_cast<int>(frames.size()) >= kMinFrames &&
          std::chrono::duration<double>(t1 - start).count() > kRunSeconds)
        break;
    }
    allocations = gAllocations.load(std::memory_order_relaxed) - before;
    state.SetIterationTime(bench_support::Median(frames));
  }

  int live = 0, running = 0, seen = 0, physical = 0;
  for (Enemy* e : Population(world)) {
    if (!e->gameObject()->activeInHierarchy()) continue;
    seen += e->IsVisible();
    physical += e->myRigidbody && !e->myRigidbody->isKinematic();
    const auto s = e->State();
    live += s == Constants::EnemyState::kEnemyIdle || s == Constants::EnemyState::kEnemyRunning ||
            s == Constants::EnemyState::kEnemyAttacking;
    running += s == Constants::EnemyState::kEnemyRunning ||
               s == Constants::EnemyState::kEnemyAttacking;
  }
  const double n = static_cast<double>(frames.size());
  state.counters["p95_ms"] = bench_support::Percentile(frames, 95) * 1e3;
  state.counters["cpu_ms"] = bench_support::Median(cpu) * 1e3;
  state.counters["fixed_ms"] = bench_support::Median(fixed);
  state.counters["physics_ms"] = bench_support::Median(physics);
  state.counters["update_ms"] = bench_support::Median(update);
  state.counters["anim_ms"] = bench_support::Median(anim);
  state.counters["visibility_ms"] = bench_support::Median(visibility);
  state.counters["scheduled_ms"] = bench_support::Median(scheduled);
  state.counters["allocs/frame"] = static_cast<double>(allocations) / n;
  state.counters["enemies"] = static_cast<double>(enemies.size());
  state.counters["live"] = live;
  state.counters["provoked"] = provoked;
  state.counters["chasing"] = running;
  state.counters["seen"] = seen;
  state.counters["physical"] = physical;
  state.counters["objects"] = static_cast<double>(world.objects().size());
}
BENCHMARK(BM_Population)
    ->ArgName("rest0_fight1_empty2")
    ->Arg(kRest)
    ->Arg(kFight)
    ->Arg(kEmpty)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
