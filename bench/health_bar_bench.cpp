// Health bars over a crowd: what a frame's visibility and the collection of the bars' draw items
// cost with hundreds of enemies whose health changes every frame, half of them behind the
// camera, and how many allocations that makes (the counter "allocs/frame" should read 0).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kits/HealthBar.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"

namespace {

using namespace platform;

void BM_FrameWithHealthBars(benchmark::State& state) {
  World world;
  GameObject::Create("camera")->AddComponent<Camera>();
  const int n = static_cast<int>(state.range(0));
  std::vector<HealthBar*> bars;
  for (int i = 0; i < n; ++i) {
    GameObject* enemy = GameObject::Create("enemy");
    // A ring around the camera: those behind it are not drawn.
    const float angle = static_cast<float>(i) * 2.399963f;
    const float distance = 5.0f + static_cast<float>(i % 40);
    enemy->transform()->SetPosition({std::sin(angle) * distance, 0, std::cos(angle) * distance});
    HealthBar* bar = GameObject::Create("health", enemy)->AddComponent<HealthBar>();
    bar->SetMaxValue(100);
    bars.push_back(bar);
  }
  DrawList list;
  for (int i = 0; i < 120; ++i) {
    world.Frame(1.0 / 60.0);
    list.Collect(world);
  }
  const long long before = gAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < bars.size(); ++i)
      bars[i]->SetValue(static_cast<float>((frames + static_cast<long long>(i)) % 101));
    world.Frame(1.0 / 60.0);
    list.Collect(world);
    benchmark::DoNotOptimize(list.bars().data());
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
  state.counters["bars drawn"] = static_cast<double>(list.bars().size());
}
BENCHMARK(BM_FrameWithHealthBars)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
