#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "bench/AllocationCounter.h"
#include "content/scenes/Scenes.h"
#include "platform/core/World.h"
#include "platform/render/DrawList.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

namespace {

// What the desktop backend asks of the real gameplay scene every frame before it draws: the
// draw items of every renderer. Headless, so only the engine's side of the frame is measured.
void BM_CollectDrawItemsOfTheGameplayScene(benchmark::State& state) {
  platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryPreferenceStore>());
  auto world = std::make_unique<platform::World>();
  RegisterScenes(*world);
  world->LoadSceneNow("GamePlayScene");
  for (int i = 0; i < 120; ++i) world->Frame(1.0 / 60.0);

  platform::DrawList list;
  list.Collect(*world);  // the lists reach their size once
  const long long before = gAllocations.load();
  for (auto _ : state) {
    list.Collect(*world);
    benchmark::DoNotOptimize(list.meshes().data());
  }
  state.counters["allocations per collection"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["mesh items"] = static_cast<double>(list.meshes().size());
  state.counters["point items"] = static_cast<double>(list.points().size());
  state.counters["ribbon items"] = static_cast<double>(list.ribbons().size());
  world.reset();
}
BENCHMARK(BM_CollectDrawItemsOfTheGameplayScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
