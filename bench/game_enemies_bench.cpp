// A crowd of resting enemies: what a frame costs with hundreds of them placed around the creature,
// a part of them in the camera's view (physical, some pacing) and the rest out of it (resting
// bodies), and how many allocations a steady frame makes (the counter "allocs/frame" should
// read 0).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "content/scenes/CreatureBuilder.h"
#include "content/scenes/GameControllerBuilder.h"
#include "content/world/WorldBuilder.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyRenderer.h"
#include "enemies/PhysicalIdleMovement.h"
#include "gameplay/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/kits/HealthBar.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "player/QuillPlayer.h"

namespace {

using namespace platform;

// Builds one state for each name, with a trigger of the same name that switches to it from
// whatever state is current, at zero duration. The four share no other transitions, so adding a
// name to the list is enough to add a state.
std::shared_ptr<const AnimatorGraph> Graph() {
  auto g = std::make_shared<AnimatorGraph>("BenchEnemy");
  for (const char* name : {"Idle", "Run", "Attack", "Dead"}) {
    g->AddTrigger(name);
    g->AddState(name, std::make_shared<AnimationClip>(name, 1.0f, true));
    g->AddAnyStateTransition(name).If(name).Duration(0.0f);
  }
  return g;
}

// Puts together a minimal enemy by hand: body and collider on the root, animator and mesh on a
// child, the bar on another. The result is not in play yet; the caller still has to run Reset,
// SetActive and Init on it, in that order.
Enemy* MakeEnemy(const std::shared_ptr<const AnimatorGraph>& graph, const Vector3& at, bool paces) {
  GameObject* object = GameObject::Create("Enemy");
  object->SetTag("Enemy");
  object->SetLayer(Layers::NameToLayer("Enemy"));
  object->transform()->SetPosition(at);
  object->AddComponent<Rigidbody>();
  // A unit box centred half a unit up spans y 0 to 1, so the object's origin is at its feet. The
  // model child is raised by the same half unit to match.
  object->AddComponent<BoxCollider>(Vector3(1.0f), Vector3(0, 0.5f, 0));
  GameObject* model = GameObject::Create("Model", object);
  model->transform()->SetLocalPosition({0, 0.5f, 0});
  model->AddComponent<Animator>(graph);
  model->AddComponent<MeshRenderer>(Primitives::Box(Vector3(1.0f)));
  auto* bar = GameObject::Create("HealthBar", object)->AddComponent<HealthBar>();
  auto* enemy = object->AddComponent<Enemy>();
  model->AddComponent<EnemyRenderer>()->parent = enemy;
  enemy->model = model;
  enemy->energyBar = bar;
  enemy->canAttack = true;
  enemy->speed = 250;
  if (paces) object->AddComponent<PhysicalIdleMovement>();
  return enemy;
}

void BM_FrameWithRestingEnemies(benchmark::State& state) {
  World world;
  // Must come before the layer lookups below, which find layers by name.
  DefineWorldLayers();
  const int n = static_cast<int>(state.range(0));
  // Plain pointers: the objects belong to the world, so they are used only while it lives.
  std::vector<Enemy*> enemies;
  {
    World::BuildScope scope(world);
    auto* ground = GameObject::Create("Ground");
    ground->SetTag("Terrain");
    ground->SetLayer(Layers::NameToLayer("Terrain"));
    // The slab is 1 thick, so centring it at -0.5 puts its top at y 0.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>(Vector3(400, 1, 400));

    auto* creature = GameObject::Create("Player");
    QuillPlayer* player = BuildCreature(creature, {.sounds = false});
    GameController* gc = BuildGameController(GameObject::Create("GameController"),
                                             {.player = player, .music = false});
    auto* generator = GameObject::Create("EnemyGenerator")->AddComponent<EnemyGenerator>();
    generator->enemyPlacementLayer = Layers::GetMask({"Terrain", "Water"});
    gc->enemyGenerator = generator;

    auto* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 20, -30});
    camera->transform()->LookAt({0, 0, 40});
    camera->AddComponent<Camera>();

    // One graph serves every enemy, so its cost does not grow with n.
    auto graph = Graph();
    for (int i = 0; i < n; ++i) {
      // A ring beyond the creature's reach: those behind the camera rest unseen.
      const float angle = static_cast<float>(i) * 2.399963f;
      // Distances run from 40 to 159 and then repeat: i = 119 gives 159, i = 120 gives 40 again,
      // at another angle. Angle 0 points along +z, the way the camera looks, so i = 0 stands at
      // (0, 1, 40).
      const float distance = 40.0f + static_cast<float>(i % 120);
      const Vector3 at{std::sin(angle) * distance, 1.0f, std::cos(angle) * distance};
      // Every third enemy paces: 34 of 100, 167 of 500.
      enemies.push_back(MakeEnemy(graph, at, i % 3 == 0));
    }
  }
  for (Enemy* e : enemies) {
    e->Reset();
    e->gameObject()->SetActive(true);
    e->Init(nullptr);
  }
  // Two seconds of game time pass untimed, so first-use growth falls before the allocation count
  // is read.
  for (int i = 0; i < 120; ++i) world.Frame(1.0 / 60.0);

  const long long before = gAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    world.Frame(1.0 / 60.0);
    ++frames;
  }
  int seen = 0;
  // Visibility is sampled once, as the last timed frame left it.
  for (Enemy* e : enemies) seen += e->IsVisible() ? 1 : 0;
  state.counters["allocs/frame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
  state.counters["seen"] = static_cast<double>(seen);
}
BENCHMARK(BM_FrameWithRestingEnemies)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
