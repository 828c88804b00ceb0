#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/store/PreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace {

// A store in a fresh folder under /tmp, filled like a played game's, removed afterwards.
class StoreInScratchFolder {
 public:
  StoreInScratchFolder() {
    char pattern[] = "/tmp/moonpixy-store-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    std::string message;
    store_ = platform::SqlitePreferenceStore::Open(folder_ + "/moonpixy.db", &message);
    if (!store_) throw std::runtime_error(message);
    for (int i = 0; i < 200; ++i) store_->SetInt("kEnemyKilled_" + std::to_string(i), i);
  }
  ~StoreInScratchFolder() {
    store_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  platform::PreferenceStore& Store() { return *store_; }

 private:
  std::string folder_;
  std::unique_ptr<platform::SqlitePreferenceStore> store_;
};

// A read as game code makes it: through the interface, from the copy loaded at open.
void BM_GetIntFromCopy(benchmark::State& state) {
  StoreInScratchFolder scratch;
  platform::PreferenceStore& store = scratch.Store();
  const std::string key = "kEnemyKilled_137";
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key));
}
BENCHMARK(BM_GetIntFromCopy);

// A durable write: its own transaction, synced to disk before it returns.
void BM_SetIntDurable(benchmark::State& state) {
  StoreInScratchFolder scratch;
  platform::PreferenceStore& store = scratch.Store();
  int value = 0;
  for (auto _ : state) {
    if (!store.SetInt("kEnemyKilled_137", ++value)) state.SkipWithError("a write failed");
  }
}
BENCHMARK(BM_SetIntDurable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
