// GCC pairs the replaced operator new with its own idea of delete and warns of a mismatch that
// is not there: both ends below go through malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "content/scenes/Scenes.h"
#include "platform/core/World.h"
#include "platform/render/DrawList.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

// Every allocation of the program, so the benchmark can say how many a collection makes.
namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
