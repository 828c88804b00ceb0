#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/PreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace {

using Clock = std::chrono::steady_clock;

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
    for (int i = 0; i < kKeys; ++i) store_->SetInt(Key(i), i);
    store_->Flush();
  }
  ~StoreInScratchFolder() {
    store_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  static constexpr int kKeys = 200;
  static std::string Key(int i) { return "kEnemyKilled_" + std::to_string(i); }

  platform::PreferenceStore& Store() { return *store_; }

 private:
  std::string folder_;
  std::unique_ptr<platform::SqlitePreferenceStore> store_;
};

double Percentile(std::vector<double>& samples, double fraction) {
  if (samples.empty()) return 0.0;
  const size_t at = std::min(samples.size() - 1, static_cast<size_t>(fraction * samples.size()));
  std::nth_element(samples.begin(), samples.begin() + at, samples.end());
  return samples[at];
}

void Report(benchmark::State& state, std::vector<double>& microseconds) {
  state.counters["p50_us"] = Percentile(microseconds, 0.50);
  state.counters["p99_us"] = Percentile(microseconds, 0.99);
  state.counters["max_us"] = *std::max_element(microseconds.begin(), microseconds.end());
}

// A read as game code makes it: through the interface, from the copy loaded at open.
void BM_GetIntFromCopy(benchmark::State& state) {
  StoreInScratchFolder scratch;
  platform::PreferenceStore& store = scratch.Store();
  const std::string key = StoreInScratchFolder::Key(137);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key));
}
BENCHMARK(BM_GetIntFromCopy);

// A write as the frame sees it, the way the game makes it (set, then save) during a fight: a few
// writes in a frame, the end of the frame (which wakes the writer), then the rest of the frame,
// while the writer commits behind. Each write is timed on its own; the counters give the spread,
// and the end of the frame's own cost.
void BM_SetIntAsTheFrameSeesIt(benchmark::State& state) {
  StoreInScratchFolder scratch;
  platform::PreferenceStore& store = scratch.Store();
  const int writesPerFrame = static_cast<int>(state.range(0));
  std::vector<double> samples;
  std::vector<double> frameEnds;
  int value = 1000;
  for (auto _ : state) {
    for (int i = 0; i < writesPerFrame; ++i) {
      const std::string& key = StoreInScratchFolder::Key(value % StoreInScratchFolder::kKeys);
      const Clock::time_point start = Clock::now();
      const bool kept = store.SetInt(key, ++value);
      store.Save();
      samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      if (!kept) state.SkipWithError("a write was refused");
    }
    const Clock::time_point endStart = Clock::now();
    store.FrameEnded();
    frameEnds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - endStart).count());
    state.PauseTiming();
    // The rest of a 60 Hz frame.
    std::this_thread::sleep_for(std::chrono::microseconds(16'000));
    state.ResumeTiming();
  }
  Report(state, samples);
  state.counters["frame_end_p99_us"] = Percentile(frameEnds, 0.99);
}
BENCHMARK(BM_SetIntAsTheFrameSeesIt)
    ->Arg(2)
    ->Arg(8)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// The same writes back to back, eight to a frame with no time between frames: the writer is
// always busy, so this is the worst the queue sees.
void BM_SetIntBackToBack(benchmark::State& state) {
  StoreInScratchFolder scratch;
  platform::PreferenceStore& store = scratch.Store();
  std::vector<double> samples;
  samples.reserve(1 << 20);
  int value = 1000;
  for (auto _ : state) {
    const std::string& key = StoreInScratchFolder::Key(value % StoreInScratchFolder::kKeys);
    const Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(store.SetInt(key, ++value));
    store.Save();
    samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    if (value % 8 == 0) store.FrameEnded();
  }
  Report(state, samples);
}
BENCHMARK(BM_SetIntBackToBack)->Iterations(200000)->Unit(benchmark::kMicrosecond);

// How long a change takes to be on the disk when nothing else is queued: one batch committed and
// synced (Flush waits for it).
void BM_SetIntUntilOnDisk(benchmark::State& state) {
  StoreInScratchFolder scratch;
  platform::PreferenceStore& store = scratch.Store();
  std::vector<double> samples;
  int value = 1000;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    store.SetInt(StoreInScratchFolder::Key(7), ++value);
    if (!store.Flush()) state.SkipWithError("a write failed");
    samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  Report(state, samples);
}
BENCHMARK(BM_SetIntUntilOnDisk)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
