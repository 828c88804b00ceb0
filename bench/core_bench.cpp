// The engine core alone: what a frame costs with many idle or updating components, what a copy
// of a template and a pool's take and give-back cost, and how many allocations a steady frame
// makes (the counter "allocs/frame" should read 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "bench/AllocationCounter.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"

namespace {

using platform::Component;
using platform::GameObject;
using platform::World;

// A component with nothing to do each frame (a collider, a renderer, a marker).
struct IdlePart : Component {
  void Awake() override { awake = true; }
  bool awake = false;
};

// A component that works every frame and has a repeating call, as an enemy's brain does.
struct BusyPart : Component {
  BusyPart() {
    RegisterMethod("Tick", [this] { ++ticks; });
  }
  void Start() override { InvokeRepeating("Tick", 0.5f, 0.5f); }
  void Update() override {
    t += 0.016f;
    if (t > 1.0f) t = 0.0f;
  }
  void LateUpdate() override { ++lates; }
  float t = 0.0f;
  int ticks = 0;
  int lates = 0;
};

template <class Part>
void RunFrames(benchmark::State& state) {
  World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* o = GameObject::Create(std::to_string(i));
    o->AddComponent<Part>();
    GameObject::Create("child", o)->AddComponent<IdlePart>();
  }
  for (int i = 0; i < 120; ++i) world.Frame(1.0 / 60.0);  // steady: every list has grown
  long long before = gAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    world.Frame(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
  state.counters["components"] = 2.0 * n;
}

void BM_FrameIdleComponents(benchmark::State& state) { RunFrames<IdlePart>(state); }
void BM_FrameUpdatingComponents(benchmark::State& state) { RunFrames<BusyPart>(state); }
BENCHMARK(BM_FrameIdleComponents)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameUpdatingComponents)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

void RegisterEnemy(World& world) {
  world.RegisterTemplate("Enemy", [](GameObject& root) {
    root.AddComponent<BusyPart>();
    GameObject* body = GameObject::Create("Body", &root);
    body->AddComponent<IdlePart>();
    GameObject::Create("Head", body)->AddComponent<IdlePart>();
  });
}

// A resting crowd around what is measured: it should cost the measured work nothing.
void MakeCrowd() {
  for (int i = 0; i < 1000; ++i) GameObject::Create("rock")->AddComponent<IdlePart>();
}

// A copy made and destroyed, with the frame that destroys it.
void BM_InstantiateAndDestroy(benchmark::State& state) {
  World world;
  RegisterEnemy(world);
  MakeCrowd();
  for (auto _ : state) {
    GameObject* copy = world.Instantiate("Enemy");
    GameObject::Destroy(copy);
    world.Frame(0.0);
  }
}
BENCHMARK(BM_InstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

// A pool's take and give-back of a copy that has run before.
void BM_PoolTakeAndGiveBack(benchmark::State& state) {
  World world;
  RegisterEnemy(world);
  MakeCrowd();
  platform::ObjectPool pool("Enemy");
  pool.Prewarm(8);
  for (int i = 0; i < 8; ++i) {
    GameObject* copy = pool.Take();
    world.Frame(0.0);
    pool.GiveBack(copy);
  }
  long long before = gAllocations.load();
  long long rounds = 0;
  for (auto _ : state) {
    GameObject* copy = pool.Take(platform::Vector3(1, 0, 1), platform::Quaternion(1, 0, 0, 0));
    pool.GiveBack(copy);
    ++rounds;
  }
  state.counters["allocs/round"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(rounds);
}
BENCHMARK(BM_PoolTakeAndGiveBack)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
