#include "content/scenes/GamePlaySceneBuilder.h"

#include <string>

#include "audio/MusicStarter.h"
#include "audio/SoundManager.h"
#include "camera/CameraLookAt.h"
#include "camera/QuillCamera.h"
#include "content/animators/MoonpixyAnimator.h"
#include "content/models/MoonpixyModel.h"
#include "content/scenes/HudBuilder.h"
#include "content/sounds/SoundLibrary.h"
#include "content/world/WorldBuilder.h"
#include "content/world/WorldLayout.h"
#include "gameplay/GameController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/kits/MiniMap.h"
#include "platform/kits/PathFollower.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "player/PlayerModel.h"
#include "player/QuillPlayer.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// The orbit camera's two views, relative to the creature.
const Vector3 kBackViewPosition{0.0f, 3.4f, -8.0f};
const Vector3 kBackViewAngles{14.0f, 0.0f, 0.0f};
const Vector3 kTopViewPosition{0.0f, 15.0f, -5.0f};
const Vector3 kTopViewAngles{68.0f, 0.0f, 0.0f};
// Heavier than the glide force can lift (300 / 9.81), so a glide sinks slowly to the ground.
constexpr float kCreatureMass = 40.0f;

void LoadSounds(SoundManager* s) {
  s->dayBackgroundClip = LoadSound("dayBackgroundClip");
  s->nightBackgroundClip = LoadSound("nightBackgroundClip");
  s->caveClip = LoadSound("caveClip");
  struct Named {
    platform::AudioClipPtr SoundManager::*clip;
    const char* name;
  };
  const Named effects[] = {
      {&SoundManager::battleStartClip, "battleStartClip"},
      {&SoundManager::gameOverClip, "gameOverClip"},
      {&SoundManager::familyClip, "familyClip"},
      {&SoundManager::bossClip, "bossClip"},
      {&SoundManager::eatClip, "eatClip"},
      {&SoundManager::lowEnergyClip, "lowEnergyClip"},
      {&SoundManager::taskClip, "taskClip"},
      {&SoundManager::levelUpClip, "levelUpClip"},
      {&SoundManager::fireClip, "fireClip"},
      {&SoundManager::logTouchClip, "logTouchClip"},
      {&SoundManager::drinkClip, "drinkClip"},
      {&SoundManager::bossAttackClip, "bossAttackClip"},
      {&SoundManager::mushroomClip, "mushroomClip"},
      {&SoundManager::bossDefeatClip, "bossDefeatClip"},
      {&SoundManager::clanBossDefeatClip, "clanBossDefeatClip"},
      {&SoundManager::allBossesDefeatClip, "allBossesDefeatClip"},
      {&SoundManager::allSuperBossesDefeatClip, "allSuperBossesDefeatClip"},
      {&SoundManager::invincibilityClip, "invincibilityClip"},
      {&SoundManager::homeCompleteClip, "homeCompleteClip"},
      {&SoundManager::gameWonClip, "gameWonClip"},
      {&SoundManager::healthRechargeClip, "healthRechargeClip"},
      {&SoundManager::callClip, "callClip"},
      {&SoundManager::clanFoundClip, "clanFoundClip"},
      {&SoundManager::wiseClip, "wiseClip"},
      {&SoundManager::workerFoundClip, "workerFoundClip"},
      {&SoundManager::soliderFoundClip, "soliderFoundClip"},
      {&SoundManager::queenArriveClip, "queenArriveClip"},
      {&SoundManager::queenFedClip, "queenFedClip"},
      {&SoundManager::instructionCompleteClip, "instructionCompleteClip"},
      {&SoundManager::partCompleteClip, "partCompleteClip"},
      {&SoundManager::invasionClip, "invasionClip"},
  };
  for (const Named& e : effects) s->*(e.clip) = LoadSound(e.name);
}

QuillPlayer* BuildCreature(const WorldLayout& layout) {
  auto* root = GameObject::Create("Moonpixy");
  root->SetTag("Player");
  root->SetLayer(platform::Layers::NameToLayer("Player"));
  root->transform()->SetPosition(layout.creatureStart + Vector3(0.0f, 0.2f, 0.0f));
  root->transform()->SetEulerAngles({0.0f, layout.creatureStartYaw, 0.0f});

  auto* body = root->AddComponent<platform::Rigidbody>();
  body->SetMass(kCreatureMass);
  body->SetDrag(0.5f);
  body->SetConstraints(platform::RigidbodyConstraints::kFreezeRotation);
  root->AddComponent<platform::CapsuleCollider>(MoonpixyModel::ColliderRadius(),
                                                MoonpixyModel::ColliderLength(), 2,
                                                MoonpixyModel::ColliderCenter());

  auto* model = GameObject::Create("model", root);
  MoonpixyModel::Parts parts = MoonpixyModel::Build(model);
  MoonpixyAnimator::Attach(model);
  model->AddComponent<PlayerModel>();
  model->SetLayerRecursively(platform::Layers::NameToLayer("Player"));

  auto* p = root->AddComponent<QuillPlayer>();
  p->model = model;
  p->canFly = true;
  p->canHighFly = true;
  p->canSwim = true;
  p->canChangeModelPosForSwim = true;
  p->canChangeModelPosOnDeath = true;
  p->flyingModelYPos = 0.7f;
  p->attackModelYPos = 0.4f;
  p->deathModelYPos = -0.1f;
  p->sphereRadius = 30.0f;
  p->terrainLayer = platform::Layers::GetMask({"Terrain"});
  p->enemyLayer = platform::Layers::GetMask({"Enemy"});
  p->xDownLimit = layout.playAreaMin.x;
  p->xUpLimit = layout.playAreaMax.x;
  p->zDownLimit = layout.playAreaMin.z;
  p->zUpLimit = layout.playAreaMax.z;
  for (const char* n : {"attackingClip0", "attackingClip1", "attackingClip2"})
    p->attackingClip.push_back(LoadSound(n));
  for (const char* n : {"startingClip0", "startingClip1"}) p->startingClip.push_back(LoadSound(n));
  for (const char* n : {"randomSoundClip0", "randomSoundClip1", "randomSoundClip2"})
    p->randomSoundClip.push_back(LoadSound(n));
  p->runningClip = LoadSound("runningClip");
  p->flyingClip = LoadSound("flyingClip");
  p->deathClip = LoadSound("deathClip");
  p->eatingClip = LoadSound("eatingClip");
  p->foodPickUpClip = LoadSound("foodPickUpClip");
  p->foodDropClip = LoadSound("foodDropClip");
  p->myRenderer = parts.skin;
  p->faceTransform = parts.face;
  p->throwHandTransform = parts.mouth;
  p->foodPickupLocation = parts.mouth;
  p->effectHitTarget = parts.hitTarget ? parts.hitTarget->gameObject() : nullptr;

  auto* home = GameObject::Create("Home", root);
  p->homeTransform = home->transform();
  return p;
}

// The main camera rides under the creature: first the fly-over along the world's path, then the
// orbit camera behind it.
GameObject* BuildCamera(const WorldLayout& layout, QuillPlayer* player) {
  auto* pivot = GameObject::Create("CameraTarget", player->gameObject());
  pivot->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});

  auto* cam = GameObject::Create("Main Camera", player->gameObject());
  cam->SetTag("MainCamera");
  if (!layout.flyOverPath.empty()) cam->transform()->SetPosition(layout.flyOverPath.front());
  auto* camera = cam->AddComponent<platform::Camera>();
  camera->fieldOfView = 55.0f;
  camera->nearClipPlane = 0.3f;
  camera->farClipPlane = 1400.0f;
  cam->AddComponent<platform::AudioListener>();

  auto* follower = cam->AddComponent<platform::PathFollower>();
  follower->SetPath(layout.flyOverPath);
  follower->smooth = true;
  auto* lookAt = cam->AddComponent<CameraLookAt>();
  lookAt->target = player->transform();

  auto* orbit = cam->AddComponent<QuillCamera>();
  orbit->target = pivot->transform();
  orbit->player = player;
  orbit->targetPos = kBackViewPosition;
  orbit->targetRotation = kBackViewAngles;
  orbit->topTargetPos = kTopViewPosition;
  orbit->topTargetRotation = kTopViewAngles;
  orbit->SetEnabled(false);  // the fly-over switches it on at the end of its path
  return cam;
}

}  // namespace

void BuildGamePlayScene() {
  DefineWorldLayers();
  WorldLayout layout = WorldLayout::Make();
  BuiltWorld world = BuildWorld(layout);

  QuillPlayer* player = BuildCreature(layout);
  BuildCamera(layout, player);

  auto* soundObject = GameObject::Create("SoundManager");
  auto* sound = soundObject->AddComponent<SoundManager>();
  LoadSounds(sound);

  auto* controllerObject = GameObject::Create("GameController");
  auto* gc = controllerObject->AddComponent<GameController>();
  gc->player = player;
  gc->soundManager = sound;
  if (world.sun) gc->shadowsLight = world.sun->GetComponent<platform::Light>();
  controllerObject->AddComponent<MusicStarter>();

  Hud hud = BuildHud(gc);
  if (auto* map = hud.miniMap->GetComponent<platform::MiniMap>()) {
    map->target = player->transform();
    map->worldRadius = 120.0f;
  }
  platform::MiniMap::AddItem(player->gameObject(), "player", {1.0f, 0.85f, 0.3f, 1.0f});
}
