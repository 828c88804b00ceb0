#pragma once

// A small gameplay scene for enemies: flat ground tagged "Terrain" on the placement layer, the
// creature with its engage volume ("EnemyGeneratorTrigger") and attack range
// ("AttackCheckCollider"), the gameplay controller with its display and sound manager, an
// enemy generator, the world's unlocker, a camera, and enemies built on a box with a small
// animator graph whose states have known lengths.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "content/scenes/CreatureBuilder.h"
#include "content/scenes/GameControllerBuilder.h"
#include "content/scenes/HudBuilder.h"
#include "content/scenes/SoundManagerBuilder.h"
#include "content/world/WorldBuilder.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyRenderer.h"
#include "enemies/PhysicalIdleMovement.h"
#include "gameplay/GameController.h"
#include "gameplay/InteractableItemsController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/kits/HealthBar.h"
#include "platform/kits/MiniMap.h"
#include "platform/kits/VisualEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Text.h"
#include "player/PlayerFixture.h"
#include "player/QuillPlayer.h"
#include "player/RagdollSwitcher.h"
#include "progress/Controller.h"
#include "progress/LegacyPrefsLibrary.h"
#include "progress/QuillPlayerPrefs.h"
#include "progress/RemoteServices.h"
#include "support/TestWorld.h"
#include "ui/QuillSlider.h"
#include "ui/UIController.h"

namespace enemy_test {

// Lengths of the states of the test graph, in seconds.
constexpr float kIdleLength = 1.0f;
constexpr float kRunLength = 1.2f;
constexpr float kAttackLength = 0.8f;
constexpr float kSwimLength = 1.0f;
constexpr float kDeadLength = 1.5f;

// Radii of the creature's volumes.
constexpr float kEngageRadius = 30.0f;
constexpr float kAttackRadius = 2.5f;

// An enemy's animator graph: a trigger per state ("Swim" and "Dead" only when asked for), each
// switching at once from any state. Idle, Run, Attack and Swim loop; Dead stays.
inline std::shared_ptr<const platform::AnimatorGraph> EnemyGraph(bool swim = true,
                                                                 bool dead = true) {
  using namespace platform;
  auto g = std::make_shared<AnimatorGraph>("TestEnemy");
  struct S {
    const char* name;
    float length;
    bool loop;
    bool wanted;
  };
  const S states[] = {{"Idle", kIdleLength, true, true},
                      {"Run", kRunLength, true, true},
                      {"Attack", kAttackLength, true, true},
                      {"Swim", kSwimLength, true, swim},
                      {"Dead", kDeadLength, false, dead}};
  for (const S& s : states) {
    if (!s.wanted) continue;
    g->AddTrigger(s.name);
    g->AddState(s.name, std::make_shared<AnimationClip>(s.name, s.length, s.loop));
    g->AddAnyStateTransition(s.name).If(s.name).Duration(0.0f);
  }
  return g;
}

// Records what the world would switch on when a quest enemy falls.
class SpyWorldUnlocker : public InteractableItemsController {
 public:
  void ActivateBees() override { ++bees; }
  void ActivateBoss(Constants::EnemyBossType boss) override {
    bosses.push_back(static_cast<int>(boss));
  }
  int bees = 0;
  std::vector<int> bosses;
};

// Records the enemies handed back to the pool before the generator takes them.
class SpyGenerator : public EnemyGenerator {
 public:
  void ReduceEnemies(Enemy* enemy) override {
    handedBack.push_back(enemy);
    EnemyGenerator::ReduceEnemies(enemy);
  }
  std::vector<Enemy*> handedBack;
};

// How one test enemy is made.
struct EnemySetup {
  platform::Vector3 position{0.0f, 0.5f, 20.0f};
  float yaw = 180.0f;  // facing the creature at the origin from the default position
  bool canAttack = true;
  int maxHealth = 80;
  int rewardValue = 60;
  int damageValue = 25;
  int speed = 250;  // five units a second at the 0.02 s physics step
  bool paces = false;
  float moveDistance = 15.0f;
  bool swim = true;  // the graph has "Swim"
  bool dead = true;  // the graph has "Dead"
  bool dieEffect = false;
  bool ragdoll = false;
  bool sounds = true;
  bool selfStarting = false;  // isColliderTriggerEnemy: starts by itself, not pooled
  Constants::EnemyType type = Constants::EnemyType::kEnemySpider;
};

// The parts of one test enemy.
struct TestEnemy {
  Enemy* enemy = nullptr;
  platform::GameObject* object = nullptr;
  platform::GameObject* model = nullptr;
  platform::Animator* animator = nullptr;
  platform::MeshRenderer* renderer = nullptr;
  platform::HealthBar* bar = nullptr;
  platform::Rigidbody* body = nullptr;
  platform::BoxCollider* collider = nullptr;
  platform::GameObject* dieEffect = nullptr;
  platform::Rigidbody* limb = nullptr;  // the ragdoll's one limb

  Enemy* operator->() const { return enemy; }
  Constants::EnemyState state() const { return enemy->State(); }
  const std::string& animation() const { return animator->GetCurrentStateName(); }
  platform::Vector3 position() const { return object->transform()->position(); }
};

class EnemyTest : public ::testing::Test {
 protected:
  EnemyTest() {
    Forget();
    Controller::Init();
    Controller::SetSFXValue(1.0f);
    DefineWorldLayers();
    terrainLayer = platform::Layers::NameToLayer("Terrain");
    waterLayer = platform::Layers::NameToLayer("Water");
    enemyLayer = platform::Layers::NameToLayer("Enemy");
    ground = MakeBox("Ground", "Terrain", terrainLayer, {0, -0.5f, 0}, {400, 1, 400});
    // Patches of ground far out, for enemies and a creature more than 300 units apart.
    MakeBox("FarNorth", "Terrain", terrainLayer, {0, -0.5f, 320}, {60, 1, 60});
    MakeBox("FarSouth", "Terrain", terrainLayer, {0, -0.5f, -320}, {60, 1, 60});
  }
  ~EnemyTest() override {
    Forget();
    Constants::canAttack = true;
  }

  static void Forget() {
    Controller::ResetClassValues();
    QuillPlayerPrefs::ForgetSession();
    LegacyPrefsLibrary::SetCurrent(nullptr);
    RemoteServices::SetInstance(nullptr);
  }

  platform::GameObject* MakeBox(const std::string& name, const std::string& tag, int layer,
                                const platform::Vector3& position, const platform::Vector3& size) {
    auto* box = platform::GameObject::Create(name);
    box->SetTag(tag);
    box->SetLayer(layer);
    box->transform()->SetPosition(position);
    box->AddComponent<platform::BoxCollider>(size);
    return box;
  }

  // The creature at `position`, the controller with its display, sound manager, generator and
  // unlocker, and a camera over the field. Runs the start-up until the run has begun, so that
  // enemies made afterwards meet a playing creature.
  void MakeScene(const platform::Vector3& creatureAt = {0, 0, 0}) {
    using namespace platform;
    {
      World::BuildScope scope(tw.world());
      auto* root = GameObject::Create("Player");
      root->transform()->SetPosition(creatureAt);
      player = BuildCreature(root, {.graph = player_test::CreatureGraph(),
                                    .modelHeight = player_test::kModelY,
                                    .moonpixyFigures = false,
                                    .capsule = {0.5f, 2.0f, 1, Vector3(0, 1, 0)},
                                    .sounds = false});
      player->deathClip = AudioClip::Silent("death", 0.5f);
      player->attackingClip = {AudioClip::Silent("bite", 0.3f)};
      engageVolume = Volume(root, "EngageVolume", "EnemyGeneratorTrigger", kEngageRadius);
      attackRange = Volume(root, "AttackRange", "AttackCheckCollider", kAttackRadius);

      sound = BuildSoundManager(GameObject::Create("Sound"), {.clips = false});
      controller = BuildGameController(GameObject::Create("GameController"),
                                       {.player = player, .soundManager = sound, .music = false});
      hud = BuildHud(controller).ui;

      generator = GameObject::Create("EnemyGenerator")->AddComponent<SpyGenerator>();
      generator->enemyPlacementLayer = Layers::GetMask({"Terrain", "Water"});
      controller->enemyGenerator = generator;
      unlocker = GameObject::Create("WorldUnlocker")->AddComponent<SpyWorldUnlocker>();
      controller->workersController = unlocker;

      cameraObject = GameObject::Create("Main Camera");
      cameraObject->SetTag("MainCamera");
      cameraObject->transform()->SetPosition({0, 40, -60});
      cameraObject->transform()->LookAt({0, 0, 20});
      cameraObject->AddComponent<Camera>();
    }
    tw.Step(6.0);
    ASSERT_TRUE(controller->CanInteract());
  }

  // An enemy built as the content builds one, on a one-unit box: tag and layer "Enemy", a body
  // locked against turning, a box collider, a model child with the animator, the renderer and
  // the visibility relay, a floating health bar, and what the setup asks for. It is reset into
  // the pool (or, self-starting, starts by itself on its first frame).
  TestEnemy MakeEnemy(const EnemySetup& s = {}) {
    using namespace platform;
    TestEnemy e;
    {
      World::BuildScope scope(tw.world());
      e.object = GameObject::Create("Enemy" + std::to_string(++enemyCount));
      e.object->SetTag("Enemy");
      e.object->SetLayer(enemyLayer);
      e.object->transform()->SetPosition(s.position);
      e.object->transform()->SetRotation(math::Euler(0.0f, s.yaw, 0.0f));
      e.body = e.object->AddComponent<Rigidbody>();
      e.body->SetConstraints(RigidbodyConstraints::kFreezeRotation);
      e.collider = e.object->AddComponent<BoxCollider>(Vector3(1.0f), Vector3(0, 0.5f, 0));

      e.model = GameObject::Create("Model", e.object);
      e.model->transform()->SetLocalPosition({0, 0.5f, 0});
      e.animator = e.model->AddComponent<Animator>(EnemyGraph(s.swim, s.dead));
      e.renderer = e.model->AddComponent<MeshRenderer>(Primitives::Box(Vector3(1.0f)));

      auto* barObject = GameObject::Create("HealthBar", e.object);
      e.bar = barObject->AddComponent<HealthBar>();

      e.enemy = e.object->AddComponent<Enemy>();
      e.model->AddComponent<EnemyRenderer>()->parent = e.enemy;
      e.enemy->model = e.model;
      e.enemy->energyBar = e.bar;
      e.enemy->type = s.type;
      e.enemy->canAttack = s.canAttack;
      e.enemy->maxHealth = s.maxHealth;
      e.enemy->rewardValue = s.rewardValue;
      e.enemy->damageValue = s.damageValue;
      e.enemy->speed = s.speed;
      e.enemy->isColliderTriggerEnemy = s.selfStarting;
      e.enemy->graphicPrefab = "spider";
      if (s.paces) e.object->AddComponent<PhysicalIdleMovement>()->moveDistance = s.moveDistance;
      if (s.sounds) {
        e.enemy->deathSource = Source(e.object, "death");
        e.enemy->attackSource = Source(e.object, "bite");
      }
      if (s.dieEffect) {
        e.dieEffect = GameObject::Create("DieEffect", e.object);
        e.dieEffect->SetActive(false);
        e.dieEffect->AddComponent<VisualEffect>()->duration = 1.0f;
        e.enemy->dieEffect = e.dieEffect;
      }
      if (s.ragdoll) {
        e.enemy->ragdollSwitcher = e.model->AddComponent<RagdollSwitcher>();
        e.enemy->enableRagdoll = true;
        auto* limb = GameObject::Create("Limb", e.model);
        limb->transform()->SetLocalPosition({0.6f, 0.2f, 0});
        limb->AddComponent<SphereCollider>(0.2f);
        e.limb = limb->AddComponent<Rigidbody>();
      }
    }
    if (!s.selfStarting) e.enemy->Reset();
    return e;
  }

  // Takes the enemy out of the pool at `at` (above the ground) and puts it into play, as the
  // population does.
  void Place(const TestEnemy& e, const platform::Vector3& at) {
    e.object->transform()->SetPosition(at);
    e.object->SetActive(true);
    e.enemy->Init(nullptr);
  }
  void Place(const TestEnemy& e) { Place(e, e.object->transform()->position()); }

  // The camera sees the field or nothing at all.
  void Look(bool on) { cameraObject->SetActive(on); }

  // Steps frame by frame until `done` holds or `seconds` have passed; whether it held.
  template <class F>
  bool StepUntil(F done, double seconds) {
    const double end = tw.world().time() + seconds;
    while (tw.world().time() < end) {
      if (done()) return true;
      tw.StepFrames(1);
    }
    return done();
  }

  float Energy() const { return hud->healthSlider->value(); }
  const std::string& Message() const { return hud->msgText->text; }
  double Now() { return tw.world().time(); }

  testing_support::TestWorld tw;
  int terrainLayer = -1;
  int waterLayer = -1;
  int enemyLayer = -1;
  int enemyCount = 0;
  platform::GameObject* ground = nullptr;
  platform::GameObject* cameraObject = nullptr;
  platform::GameObject* engageVolume = nullptr;
  platform::GameObject* attackRange = nullptr;
  QuillPlayer* player = nullptr;
  SoundManager* sound = nullptr;
  GameController* controller = nullptr;
  UIController* hud = nullptr;
  SpyGenerator* generator = nullptr;
  SpyWorldUnlocker* unlocker = nullptr;

 private:
  static platform::GameObject* Volume(platform::GameObject* creature, const char* name,
                                      const char* tag, float radius) {
    using namespace platform;
    auto* v = GameObject::Create(name, creature);
    v->SetTag(tag);
    v->SetLayer(Layers::kIgnoreRaycast);
    v->transform()->SetLocalPosition({0, 1, 0});
    v->AddComponent<SphereCollider>(radius)->SetIsTrigger(true);
    return v;
  }

  static platform::AudioSource* Source(platform::GameObject* object, const char* clip) {
    auto* source = object->AddComponent<platform::AudioSource>();
    source->playOnAwake = false;
    source->SetClip(platform::AudioClip::Silent(clip, 0.5f));
    return source;
  }
};

}  // namespace enemy_test
