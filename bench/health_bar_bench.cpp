// Health bars over a crowd: what a frame's visibility and the collection of the bars' draw items
// cost with hundreds of enemies whose health changes every frame, half of them behind the
// camera, and how many allocations that makes (the counter "allocs/frame" should read 0).

// GCC pairs the replaced operator new with its own idea of delete and warns of a mismatch that
// is not there: both ends below go through malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kits/HealthBar.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
