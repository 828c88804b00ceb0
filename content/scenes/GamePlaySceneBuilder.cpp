#include "content/scenes/GamePlaySceneBuilder.h"

#include "content/scenes/BossBuilder.h"
#include "content/scenes/CameraRigBuilder.h"
#include "content/scenes/ColonyBuilder.h"
#include "content/scenes/CreatureBuilder.h"
#include "content/scenes/EffectsHandlerBuilder.h"
#include "content/scenes/FamilyBuilder.h"
#include "content/scenes/FireballBuilder.h"
#include "content/scenes/GameControllerBuilder.h"
#include "content/scenes/HomeBaseBuilder.h"
#include "content/scenes/HudBuilder.h"
#include "content/scenes/PopulationBuilder.h"
#include "content/scenes/QuestObjectsBuilder.h"
#include "content/scenes/SkyBuilder.h"
#include "content/scenes/SoundManagerBuilder.h"
#include "content/world/BossPlacements.h"
#include "content/world/ColonyPlacements.h"
#include "content/world/EnemyPlacements.h"
#include "content/world/HomeBasePlacements.h"
#include "content/world/QuestPlacements.h"
#include "content/world/WorldBuilder.h"
#include "content/world/WorldLayout.h"
#include "enemies/DependentUnlocker.h"
#include "family/BonfireController.h"
#include "family/FamilyPanelSwitch.h"
#include "gameplay/GameController.h"
#include "gameplay/InteractableItemsController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/kits/MiniMap.h"
#include "platform/physics/Physics.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "player/QuillPlayer.h"

using platform::GameObject;
using platform::Layers;
using platform::Physics;
using platform::Vector3;

void BuildGamePlayScene() {
  DefineWorldLayers();
  WorldLayout layout = WorldLayout::Make();
  BuiltWorld world = BuildWorld(layout);
  // The trigger volumes kept out of ray casts (the creature's engage and bite volumes above all)
  // have nothing to tell the ground or the water, and the engage volume against the height field
  // would cost more than the rest of a physics step. Nothing solid stands on "Ignore Raycast":
  // the thrown effects there are kinematic and never meet static ground anyway.
  for (const char* ground : {"Terrain", "Water"})
    Physics::IgnoreLayerCollision(Layers::kIgnoreRaycast, Layers::NameToLayer(ground));
  const EnemyPlacements enemies = EnemyPlacements::Make(layout);
  BuiltPopulation population = BuildPopulation(enemies);

  // The creature is a template of the scene: the scene, the tests and any later copy share one
  // wiring.
  platform::World& engine = platform::World::Current();
  RegisterPowerTemplates();
  engine.RegisterTemplate(
      "Moonpixy", [min = layout.playAreaMin, max = layout.playAreaMax](GameObject& root) {
        BuildCreature(
            &root,
            {.playAreaMin = min, .playAreaMax = max, .enemyVolumes = true, .colonyVolume = true});
      });
  GameObject* creature =
      engine.Instantiate("Moonpixy", layout.creatureStart + Vector3(0.0f, 0.2f, 0.0f),
                         platform::math::Euler({0.0f, layout.creatureStartYaw, 0.0f}));
  auto* player = creature->GetComponent<QuillPlayer>();
  // The skin editor's skins colour the body and the head; the abdomen keeps its teal.
  player->skinList = [] { return MoonpixySkins(); };
  if (player->myRenderer.size() > 2) player->myRenderer.resize(2);
  BuildCameraRig(creature, {.flyOverPath = layout.flyOverPath});

  SoundManager* sound = BuildSoundManager(GameObject::Create("SoundManager"));
  auto* sun = world.sun ? world.sun->GetComponent<platform::Light>() : nullptr;
  // The sky's clock takes the music over from the first frames: day or night as it starts.
  BuildSkyClock(sun, world.terrain.Get());
  GameController* gc = BuildGameController(
      GameObject::Create("GameController"),
      {.player = player,
       .soundManager = sound,
       .effectsHandler = BuildEffectsHandler(GameObject::Create("EffectsHandler"), sun),
       .sun = sun,
       .enemyGenerator = population.generator.Get(),
       .music = false});

  Hud hud = BuildHud(gc);
  if (auto* map = hud.miniMap->GetComponent<platform::MiniMap>()) {
    map->target = player->transform();
    map->worldRadius = 120.0f;
  }
  platform::MiniMap::AddItem(player->gameObject(), "player", {1.0f, 0.85f, 0.3f, 1.0f});

  // ---- The colony and the world activation that releases it stage by stage ----
  const ColonyPlacements colonyPlacements = ColonyPlacements::Make(layout, &enemies);
  {
    const BuiltColony colony = BuildColony(colonyPlacements);
    auto* activation =
        GameObject::Create("WorldActivation")->AddComponent<InteractableItemsController>();
    activation->workerData = colony.workerData;
    activation->soliderData = colony.soliderData;
    activation->queen = colony.queen;
    gc->workersController = activation;
    player->soliders = colony.soldiers;
    player->queen = colony.queen;
  }

  // The quest's objects: the instruction table, food, fires, trunks, books, wise ones, tasks
  // and the instruction enemies, which the world activation wakes at their stages.
  const QuestPlacements questPlacements = QuestPlacements::Make(layout);
  {
    BuiltQuestObjects quest = BuildQuestObjects(questPlacements);
    gc->messageController = quest.messageController;
    if (InteractableItemsController* activation = gc->workersController.Get()) {
      activation->plantMonsters = quest.plantMonsters;
      activation->bees = quest.bees;
    }
  }

  // The bosses, the rival clans and the super bosses, each group waiting switched off until the
  // chain or the unlocker brings it out, and the invaders that raid the home between fights.
  const BossPlacements bossPlacements = BossPlacements::Make(layout);
  {
    BuiltBosses bosses = BuildBosses(bossPlacements);
    gc->dependentUnlocker = bosses.unlocker;
    FinishInGameMenu(hud.inGameMenu, hud.ui, player, bossPlacements);
    if (InteractableItemsController* activation = gc->workersController.Get()) {
      activation->bossGroups = bosses.bossGroups;
      activation->clanGroups = bosses.clanGroups;
      activation->superBossesGroups = bosses.superBossesGroups;
      activation->invaderTemplates = bosses.invaderTemplates;
      activation->invaderKinds = bosses.invaderKinds;
      activation->clanInvaderTemplates = bosses.clanInvaderTemplates;
    }
  }

  // The home base near the colony's home, the family waiting across the map, and the family
  // panel the display's Family button opens.
  {
    const HomeBasePlacements home = HomeBasePlacements::Make(
        layout, colonyPlacements, questPlacements, bossPlacements, &enemies);
    const BuiltHomeBase base = BuildHomeBase(home);
    gc->bonfireController = base.controller;
    BuildFamily(home);
    const BuiltFamilyPanel panel = BuildFamilyPanel(hud.gameUI, hud.canvas);
    if (hud.familyButton)
      hud.familyButton->onClick.Add(panel.panelSwitch, &FamilyPanelSwitch::Toggle);
  }
}
