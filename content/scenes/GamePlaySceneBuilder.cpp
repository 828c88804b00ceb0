#include "content/scenes/GamePlaySceneBuilder.h"

#include "content/scenes/CameraRigBuilder.h"
#include "content/scenes/CreatureBuilder.h"
#include "content/scenes/GameControllerBuilder.h"
#include "content/scenes/HudBuilder.h"
#include "content/scenes/SoundManagerBuilder.h"
#include "content/world/WorldBuilder.h"
#include "content/world/WorldLayout.h"
#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/kits/MiniMap.h"
#include "platform/render/Light.h"
#include "player/QuillPlayer.h"

using platform::GameObject;
using platform::Vector3;

void BuildGamePlayScene() {
  DefineWorldLayers();
  WorldLayout layout = WorldLayout::Make();
  BuiltWorld world = BuildWorld(layout);

  auto* creature = GameObject::Create("Moonpixy");
  creature->transform()->SetPosition(layout.creatureStart + Vector3(0.0f, 0.2f, 0.0f));
  creature->transform()->SetEulerAngles({0.0f, layout.creatureStartYaw, 0.0f});
  QuillPlayer* player = BuildCreature(
      creature, {.playAreaMin = layout.playAreaMin, .playAreaMax = layout.playAreaMax});
  BuildCameraRig(creature, {.flyOverPath = layout.flyOverPath});

  SoundManager* sound = BuildSoundManager(GameObject::Create("SoundManager"));
  GameController* gc = BuildGameController(
      GameObject::Create("GameController"),
      {.player = player,
       .soundManager = sound,
       .sun = world.sun ? world.sun->GetComponent<platform::Light>() : nullptr});

  Hud hud = BuildHud(gc);
  if (auto* map = hud.miniMap->GetComponent<platform::MiniMap>()) {
    map->target = player->transform();
    map->worldRadius = 120.0f;
  }
  platform::MiniMap::AddItem(player->gameObject(), "player", {1.0f, 0.85f, 0.3f, 1.0f});
}
