// The effects kit in a fight: bursts taken from a pool and handed back, lightning striking and
// fading, thrown effects flying, hitting and going back to their pool, over and over. The
// counter "allocs/frame" should read 0 once every pool and list has grown.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/World.h"
#include "platform/kits/LightningStrike.h"
#include "platform/kits/TravellingEffect.h"
#include "platform/kits/VisualEffect.h"
#include "platform/render/ParticleSystem.h"

namespace {

using namespace platform;

// Throws, bursts and strikes on a steady beat, as a fighting group would.
struct Fight : Component {
  ObjectPool* bursts = nullptr;
  ObjectPool* thrown = nullptr;
  LightningStrike* strike = nullptr;
  Transform* target = nullptr;
  int frame = 0;
  void Update() override {
    ++frame;
    if (frame % 6 == 0) bursts->Take(Vector3(frame % 20, 0, 10), Quaternion(1, 0, 0, 0));
    if (frame % 4 == 0) {
      auto* fx = thrown->Take<TravellingEffect>(Vector3(0), Quaternion(1, 0, 0, 0));
      fx->LaunchFrom(Vector3(frame % 10, 1, 0), nullptr, target);
    }
    if (frame % 30 == 0) strike->StrikeFromSky(target->position());
  }
};

void BM_EffectsInAFight(benchmark::State& state) {
  World world;
  world.RegisterTemplate("Burst", [](GameObject& root) {
    auto* fx = root.AddComponent<VisualEffect>();
    fx->duration = 0.8f;
    EffectBurst sparks;
    sparks.count = 40;
    sparks.gravity = 1.0f;
    fx->AddBurst(sparks);
  });
  world.RegisterTemplate("Thrown", [](GameObject& root) {
    auto* fx = root.AddComponent<TravellingEffect>();
    fx->speed = 12.0f;
    auto* trail = root.AddComponent<ParticleSystem>();
    trail->playOnAwake = false;
    trail->emissionRate = 60.0f;
    trail->startLifetime = 0.3f;
  });
  ObjectPool bursts("Burst");
  ObjectPool thrown("Thrown");
  GameObject* target = GameObject::Create("target");
  target->transform()->SetPosition({0, 1, 20});
  auto* fight = GameObject::Create("fight")->AddComponent<Fight>();
  fight->bursts = &bursts;
  fight->thrown = &thrown;
  fight->strike = GameObject::Create("lightning")->AddComponent<LightningStrike>();
  fight->target = target->transform();
  for (int i = 0; i < 600; ++i) world.Frame(1.0 / 60.0);  // steady: the pools have grown
  long long before = gAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    world.Frame(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
  state.counters["copies"] = bursts.madeCount() + thrown.madeCount();
}
BENCHMARK(BM_EffectsInAFight);

}  // namespace

BENCHMARK_MAIN();
