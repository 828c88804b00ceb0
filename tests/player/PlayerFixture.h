#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "content/scenes/CreatureBuilder.h"
#include "content/scenes/GameControllerBuilder.h"
#include "content/scenes/HudBuilder.h"
#include "content/scenes/SoundManagerBuilder.h"
#include "enemies/Enemy.h"
#include "gameplay/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "player/PlayerModel.h"
#include "player/QuillPlayer.h"
#include "progress/Controller.h"
#include "progress/LegacyPrefsLibrary.h"
#include "progress/QuillPlayerPrefs.h"
#include "progress/RemoteServices.h"
#include "support/TestWorld.h"
#include "ui/UIController.h"

namespace player_test {

// An enemy that writes down every blow it takes.
class SpyEnemy : public Enemy {
 public:
  bool ApplyDamage(int playerDamage) override {
    blows.push_back(playerDamage);
    return false;
  }
  bool IsVisible() const override { return isVisible; }
  std::vector<int> blows;
  bool isVisible = true;
};

// The creature's animator graph, cut down to the parameters the creature drives. A bite raises
// "Throw" at 0.2 s and "AttackComplete" at 0.4 s; "Idle" and "InAir" are never consumed, so a
// test can read whether they were fired.
inline std::shared_ptr<const platform::AnimatorGraph> CreatureGraph() {
  using namespace platform;
  auto g = std::make_shared<AnimatorGraph>("TestCreature");
  g->AddFloat("SpeedX").AddFloat("SpeedY");
  for (const char* t : {"InAir", "Idle", "Attack", "GotHit", "Dead"}) g->AddTrigger(t);
  auto idle = std::make_shared<AnimationClip>("idle", 1.0f, true);
  auto attack = std::make_shared<AnimationClip>("attack", 0.5f);
  attack->AddEvent("Throw", 0.2f).AddEvent("AttackComplete", 0.4f);
  g->AddState("Idle", idle);
  g->AddState("Attack", attack);
  g->AddState("GotHit", std::make_shared<AnimationClip>("hit", 0.6f));
  g->AddState("Dead", std::make_shared<AnimationClip>("dead", 1.0f));
  g->AddAnyStateTransition("Attack").If("Attack").Duration(0.0f);
  g->AddAnyStateTransition("GotHit").If("GotHit").Duration(0.0f);
  g->AddAnyStateTransition("Dead").If("Dead").Duration(0.0f);
  g->AddTransition("Attack", "Idle").ExitTime(1.0f).Duration(0.0f);
  g->AddTransition("GotHit", "Idle").ExitTime(1.0f).Duration(0.0f);
  return g;
}

// The creature's body is heavy enough that the glide force of 300 slows its fall without lifting
// it; its model stands this high on the ground.
constexpr float kMass = 40.0f;
constexpr float kModelY = 0.04f;

// A fresh launch with flat frictionless ground tagged "Terrain" and, on demand, the creature,
// the heads-up display and enemies.
class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() {
    Forget();
    Controller::Init();
    terrainLayer = platform::Layers::Define("Terrain");
    enemyLayer = platform::Layers::Define("Enemy");
    Controller::SetSFXValue(1.0f);
    Controller::SetAttack(70);
    Controller::SetMagic(10);
    ground = MakeBox("Ground", "Terrain", terrainLayer, {0, -0.5f, 0}, {400, 1, 400});
  }
  ~PlayerTest() override { Forget(); }

  // None of the class-wide state an earlier test left behind.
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
    auto* collider = box->AddComponent<platform::BoxCollider>(size);
    collider->SetMaterial({0.0f, 0.0f});
    return box;
  }

  // The creature, standing at `position`, with its fields set before it starts: the
  // creature of the gameplay scene with the plain figures, the cut-down graph on a box, an
  // upright frictionless capsule two units tall and silent clips. Call Ready() to let it start and
  // take joystick input.
  QuillPlayer* MakePlayer(const platform::Vector3& position = {0, 0, 0}) {
    using namespace platform;
    auto* root = GameObject::Create("Player");
    root->transform()->SetPosition(position);
    player = BuildCreature(root, {.graph = CreatureGraph(),
                                  .modelHeight = kModelY,
                                  .moonpixyFigures = false,
                                  .capsule = {0.5f, 2.0f, 1, Vector3(0, 1, 0)},
                                  .surface = PhysicMaterial{0.0f, 0.0f},
                                  .sounds = false});
    modelObject = player->model.Get();
    animator = modelObject->GetComponent<Animator>();
    renderer = modelObject->GetComponent<MeshRenderer>();
    player->runningClip = AudioClip::Silent("run", 1.0f);
    player->flyingClip = AudioClip::Silent("fly", 1.0f);
    player->deathClip = AudioClip::Silent("death", 0.5f);
    player->eatingClip = AudioClip::Silent("eat", 0.5f);
    player->foodDropClip = AudioClip::Silent("drop", 0.5f);
    player->foodPickUpClip = AudioClip::Silent("pick", 0.5f);
    player->attackingClip = {AudioClip::Silent("bite0", 0.3f), AudioClip::Silent("bite1", 0.3f),
                             AudioClip::Silent("bite2", 0.3f)};
    player->startingClip = {AudioClip::Silent("hello0", 0.5f), AudioClip::Silent("hello1", 0.5f)};
    player->randomSoundClip = {AudioClip::Silent("hum", 0.5f)};
    return player;
  }

  // Lets the creature start and settle on the ground, then releases the joystick to it.
  void Ready() {
    tw.StepFrames(2);
    player->CameraRotationComplete();
  }

  // The gameplay controller with its heads-up display (stamina bar full, drink button hidden)
  // and sound manager, as the gameplay scene builds them, with silent clips.
  void MakeHud() {
    using namespace platform;
    World::BuildScope scope(tw.world());
    sound = BuildSoundManager(GameObject::Create("Sound"), {.clips = false});
    controller = BuildGameController(GameObject::Create("GameController"),
                                     {.soundManager = sound, .music = false});
    hud = BuildHud(controller).ui;
    stamina = hud->gameMenuStaminaSlider.Get();
    drinkButton = hud->drinkButton.Get();
  }

  SpyEnemy* MakeEnemy(const std::string& name, const platform::Vector3& position) {
    auto* object = MakeBox(name, "Enemy", enemyLayer, position, {1, 1, 1});
    auto* enemy = object->AddComponent<SpyEnemy>();
    enemy->state = Constants::EnemyState::kEnemyIdle;
    return enemy;
  }

  float Yaw() const { return platform::math::ToEuler(player->transform()->rotation()).y; }
  float ModelY() const { return modelObject->transform()->localPosition().y; }
  const platform::AudioClip* RunningClip() const { return player->runningSource->clip().get(); }
  bool RunningSoundOn() const { return player->runningSource->isPlaying(); }
  bool Fired(const char* trigger) const { return animator->GetBool(trigger); }

  testing_support::TestWorld tw;
  int terrainLayer = -1;
  int enemyLayer = -1;
  platform::GameObject* ground = nullptr;
  QuillPlayer* player = nullptr;
  platform::GameObject* modelObject = nullptr;
  platform::Animator* animator = nullptr;
  platform::MeshRenderer* renderer = nullptr;
  UIController* hud = nullptr;
  platform::Slider* stamina = nullptr;
  platform::Button* drinkButton = nullptr;
  SoundManager* sound = nullptr;
  GameController* controller = nullptr;
};

}  // namespace player_test
