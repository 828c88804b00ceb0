#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

// Every heap allocation of the program is counted, Bullet's included (it allocates through
// malloc), so a benchmark can report how many its loop made. Not under the address sanitizer,
// which brings its own malloc.
namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* malloc(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
#endif

namespace {

using platform::GameObject;
using platform::Vector3;

constexpr int kResolution = 257;
constexpr float kSize = 512.0f;
constexpr int kBodies = 200;

float Ground(float x, float z) {
  return 12.0f * std::sin(x * 0.02f) * std::cos(z * 0.015f) +
         2.0f * std::sin(x * 0.13f + z * 0.07f);
}

// A world like the gameplay scene's: a large terrain on its own layer and ~200 creatures with
// bodies and box or capsule colliders resting on it, plus a few trigger volumes and a field of
// static props. `extra` more stand-in enemies (a body and a capsule each) stand on a grid.
class TerrainScene {
 public:
  explicit TerrainScene(int extra) : world_(std::make_unique<platform::World>()), extra_(extra) {
    terrainLayer_ = platform::Layers::Define("Terrain");
    enemyLayer_ = platform::Layers::Define("Enemy");
    std::vector<float> heights(static_cast<size_t>(kResolution) * kResolution);
    for (int z = 0; z < kResolution; ++z) {
      for (int x = 0; x < kResolution; ++x) {
        heights[static_cast<size_t>(z) * kResolution + x] =
            Ground(kSize * x / (kResolution - 1), kSize * z / (kResolution - 1));
      }
    }
    GameObject* terrain = GameObject::Create("terrain");
    terrain->SetLayer(terrainLayer_);
    terrain->AddComponent<platform::HeightFieldCollider>(kResolution, std::move(heights),
                                                         platform::Vector2(kSize, kSize));
    for (int i = 0; i < kBodies; ++i) {
      float x = 20.0f + std::fmod(i * 37.7f, kSize - 40.0f);
      float z = 20.0f + std::fmod(i * 91.3f, kSize - 40.0f);
      GameObject* go = GameObject::Create("enemy" + std::to_string(i));
      go->SetLayer(enemyLayer_);
      go->transform()->SetPosition(Vector3(x, Ground(x, z) + 2.0f, z));
      if (i % 2) {
        go->AddComponent<platform::BoxCollider>(Vector3(1.0f, 0.8f, 1.6f));
      } else {
        go->AddComponent<platform::CapsuleCollider>(0.4f, 1.6f);
      }
      go->AddComponent<platform::Rigidbody>()->SetConstraints(
          platform::RigidbodyConstraints::kFreezeRotation);
    }
    for (int i = 0; i < 20; ++i) {
      GameObject* volume = GameObject::Create("volume" + std::to_string(i));
      float x = 25.0f * i + 10.0f;
      volume->transform()->SetPosition(Vector3(x, Ground(x, x), x));
      volume->AddComponent<platform::SphereCollider>(6.0f)->SetIsTrigger(true);
    }
    // Rocks and trees of the gameplay scene: static boxes under a few parent objects.
    for (int g = 0; g < 10; ++g) {
      GameObject* group = GameObject::Create("props" + std::to_string(g));
      for (int i = 0; i < 100; ++i) {
        float x = 7.0f + std::fmod((g * 100 + i) * 53.3f, kSize - 14.0f);
        float z = 7.0f + std::fmod((g * 100 + i) * 17.9f, kSize - 14.0f);
        GameObject* prop = GameObject::Create("prop", group);
        prop->transform()->SetPosition(Vector3(x, Ground(x, z), z));
        prop->AddComponent<platform::BoxCollider>(Vector3(0.6f, 3.0f, 0.6f));
      }
    }
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(extra))));
    for (int i = 0; i < extra; ++i) {
      float x = 10.0f + (kSize - 20.0f) * (static_cast<float>(i % side) + 0.5f) / side;
      float z = 10.0f + (kSize - 20.0f) * (static_cast<float>(i / side) + 0.5f) / side;
      GameObject* go = GameObject::Create("stand-in" + std::to_string(i));
      go->SetLayer(enemyLayer_);
      go->transform()->SetPosition(Vector3(x, Ground(x, z) + 1.0f, z));
      go->AddComponent<platform::CapsuleCollider>(0.4f, 1.6f);
      go->AddComponent<platform::Rigidbody>()->SetConstraints(
          platform::RigidbodyConstraints::kFreezeRotation);
    }
    for (int i = 0; i < 300; ++i) world_->Frame(0.02);  // let the bodies settle
  }

  int extra() const { return extra_; }
  int terrainMask() const { return 1 << terrainLayer_; }
  int enemyMask() const { return 1 << enemyLayer_; }
  platform::World& world() { return *world_; }

 private:
  std::unique_ptr<platform::World> world_;
  int extra_ = 0;
  int terrainLayer_ = 0;
  int enemyLayer_ = 0;
};

// One scene at a time (one world is current at a time); rebuilt when a benchmark asks for
// another number of extra bodies.
TerrainScene& Scene(int extra = 0) {
  static std::unique_ptr<TerrainScene> scene;
  if (!scene || scene->extra() != extra) {
    scene.reset();
    scene = std::make_unique<TerrainScene>(extra);
  }
  return *scene;
}

// Reports the allocations made per iteration of the loop that ran since `before`.
void ReportAllocations(benchmark::State& state, long long before) {
  state.counters["allocs/iter"] = benchmark::Counter(
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
}

void ExtraBodies(benchmark::internal::Benchmark* b) {
  b->ArgName("extra");
  for (int n : {0, 200, 800, 3200}) b->Arg(n);
}

// The creatures' ground probe: a short ray down against the terrain layer.
void BM_RaycastDownOnTerrain(benchmark::State& state) {
  TerrainScene& scene = Scene(static_cast<int>(state.range(0)));
  int i = 0;
  long long before = gAllocations.load();
  for (auto _ : state) {
    float x = 5.0f + std::fmod(i * 13.1f, kSize - 10.0f);
    float z = 5.0f + std::fmod(i * 29.7f, kSize - 10.0f);
    ++i;
    platform::RaycastHit hit;
    bool found = platform::Physics::Raycast(Vector3(x, Ground(x, z) + 1.0f, z), Vector3(0, -1, 0),
                                            &hit, 4.0f, scene.terrainMask());
    benchmark::DoNotOptimize(found);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_RaycastDownOnTerrain)->Apply(ExtraBodies);

// An enemy looking for the player: a ray of 30 units along the ground, default layers.
void BM_RaycastAcross(benchmark::State& state) {
  Scene(static_cast<int>(state.range(0)));
  int i = 0;
  long long before = gAllocations.load();
  for (auto _ : state) {
    float x = 40.0f + std::fmod(i * 13.1f, kSize - 80.0f);
    float z = 40.0f + std::fmod(i * 29.7f, kSize - 80.0f);
    ++i;
    platform::RaycastHit hit;
    bool found = platform::Physics::Raycast(Vector3(x, Ground(x, z) + 1.5f, z),
                                            Vector3(0.6f, 0.0f, 0.8f), &hit, 30.0f);
    benchmark::DoNotOptimize(found);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_RaycastAcross)->Apply(ExtraBodies);

// Enemy placement: an unlimited ray from high above, default layers.
void BM_RaycastUnlimitedFromAbove(benchmark::State& state) {
  Scene();
  int i = 0;
  for (auto _ : state) {
    float x = 5.0f + std::fmod(i * 13.1f, kSize - 10.0f);
    float z = 5.0f + std::fmod(i * 29.7f, kSize - 10.0f);
    ++i;
    platform::RaycastHit hit;
    bool found = platform::Physics::Raycast(Vector3(x, 500.0f, z), Vector3(0, -1, 0), &hit);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_RaycastUnlimitedFromAbove);

// The melee hit test: colliders of the enemy layer within a few units.
void BM_OverlapSphereEnemies(benchmark::State& state) {
  TerrainScene& scene = Scene(static_cast<int>(state.range(0)));
  int i = 0;
  long long before = gAllocations.load();
  for (auto _ : state) {
    float x = 20.0f + std::fmod(i * 37.7f, kSize - 40.0f);
    float z = 20.0f + std::fmod(i * 91.3f, kSize - 40.0f);
    ++i;
    auto found = platform::Physics::OverlapSphere(Vector3(x, Ground(x, z) + 1.0f, z), 3.0f,
                                                  scene.enemyMask());
    benchmark::DoNotOptimize(found.data());
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_OverlapSphereEnemies)->Apply(ExtraBodies);

// Every layer, so the terrain's triangles are tested too.
void BM_OverlapSphereAllLayers(benchmark::State& state) {
  Scene();
  int i = 0;
  for (auto _ : state) {
    float x = 20.0f + std::fmod(i * 37.7f, kSize - 40.0f);
    float z = 20.0f + std::fmod(i * 91.3f, kSize - 40.0f);
    ++i;
    auto found = platform::Physics::OverlapSphere(Vector3(x, Ground(x, z), z), 5.0f);
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_OverlapSphereAllLayers);

// One frame with one physics step of the whole scene, contacts included, every body at rest.
void BM_PhysicsStepResting(benchmark::State& state) {
  TerrainScene& scene = Scene(static_cast<int>(state.range(0)));
  long long before = gAllocations.load();
  for (auto _ : state) scene.world().Frame(0.02);
  ReportAllocations(state, before);
}
BENCHMARK(BM_PhysicsStepResting)->Apply(ExtraBodies);

// The physics step alone (no frame around it), to tell its own cost and allocations apart.
void BM_PhysicsStepOnly(benchmark::State& state) {
  TerrainScene& scene = Scene(static_cast<int>(state.range(0)));
  auto& physics = scene.world().Module<platform::PhysicsWorld>();
  long long before = gAllocations.load();
  for (auto _ : state) physics.PhysicsStep(0.02f);
  ReportAllocations(state, before);
}
BENCHMARK(BM_PhysicsStepOnly)->Apply(ExtraBodies);

// The melee hit test into a kept buffer, as a creature asking every frame would.
void BM_OverlapSphereIntoBuffer(benchmark::State& state) {
  TerrainScene& scene = Scene(static_cast<int>(state.range(0)));
  std::vector<platform::Collider*> found;
  int i = 0;
  long long before = gAllocations.load();
  for (auto _ : state) {
    float x = 20.0f + std::fmod(i * 37.7f, kSize - 40.0f);
    float z = 20.0f + std::fmod(i * 91.3f, kSize - 40.0f);
    ++i;
    int n = platform::Physics::OverlapSphere(Vector3(x, Ground(x, z) + 1.0f, z), 3.0f, found,
                                             scene.enemyMask());
    benchmark::DoNotOptimize(n);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_OverlapSphereIntoBuffer)->Apply(ExtraBodies);

}  // namespace

BENCHMARK_MAIN();
