#include <benchmark/benchmark.h>

#include <cmath>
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
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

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
// bodies and box or capsule colliders resting on it, plus a few trigger volumes.
class TerrainScene {
 public:
  TerrainScene() : world_(std::make_unique<platform::World>()) {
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
    for (int i = 0; i < 100; ++i) world_->Frame(0.02);  // let the bodies settle
  }

  int terrainMask() const { return 1 << terrainLayer_; }
  int enemyMask() const { return 1 << enemyLayer_; }
  platform::World& world() { return *world_; }

 private:
  std::unique_ptr<platform::World> world_;
  int terrainLayer_ = 0;
  int enemyLayer_ = 0;
};

TerrainScene& Scene() {
  static TerrainScene scene;
  return scene;
}

// The creatures' ground probe: a short ray down against the terrain layer.
void BM_RaycastDownOnTerrain(benchmark::State& state) {
  TerrainScene& scene = Scene();
  int i = 0;
  for (auto _ : state) {
    float x = 5.0f + std::fmod(i * 13.1f, kSize - 10.0f);
    float z = 5.0f + std::fmod(i * 29.7f, kSize - 10.0f);
    ++i;
    platform::RaycastHit hit;
    bool found = platform::Physics::Raycast(Vector3(x, Ground(x, z) + 1.0f, z), Vector3(0, -1, 0),
                                            &hit, 4.0f, scene.terrainMask());
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_RaycastDownOnTerrain);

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
  TerrainScene& scene = Scene();
  const float radius = static_cast<float>(state.range(0));
  int i = 0;
  for (auto _ : state) {
    float x = 20.0f + std::fmod(i * 37.7f, kSize - 40.0f);
    float z = 20.0f + std::fmod(i * 91.3f, kSize - 40.0f);
    ++i;
    auto found = platform::Physics::OverlapSphere(Vector3(x, Ground(x, z) + 1.0f, z), radius,
                                                  scene.enemyMask());
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_OverlapSphereEnemies)->Arg(3)->Arg(15);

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

// One physics step of the whole scene, contacts included.
void BM_PhysicsStep(benchmark::State& state) {
  TerrainScene& scene = Scene();
  for (auto _ : state) scene.world().Frame(0.02);
}
BENCHMARK(BM_PhysicsStep);

}  // namespace

BENCHMARK_MAIN();
