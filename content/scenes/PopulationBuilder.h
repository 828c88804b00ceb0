#pragma once

#include <vector>

#include "content/world/EnemyPlacements.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class Enemy;
class EnemyCreatorPlace;
class EnemyGenerator;
class SpecialEffectEnemy;

// What BuildPopulation made, for the scene builder to wire in.
struct BuiltPopulation {
  platform::Handle<platform::GameObject> root;
  platform::Handle<EnemyGenerator> generator;
  // One per placement, in the placements' order.
  std::vector<platform::Handle<Enemy>> enemies;
  // One per placed group, in the placements' order.
  std::vector<platform::Handle<EnemyCreatorPlace>> groups;
  std::vector<platform::Handle<SpecialEffectEnemy>> throwers;
};

// How far behind the creature the colony's members and the invaders are brought in (the
// invaders at a quarter of it).
constexpr float kPlacementDifference = 40.0f;

// The layer of the groups' alarms and the throwers' ranges: it meets "Player" and no other, so the
// enemies resting inside them cost nothing. Ray casts on the default layers do see these spheres
// (only those starting inside one pass through it): ask for the ground's layers to find ground.
constexpr const char* kAlarmLayer = "Alarms";

// Makes `root` the scene's keeper of enemies: ground for placing them is "Terrain" and "Water".
EnemyGenerator* BuildEnemyGenerator(platform::GameObject* root);

// Builds the world's enemies into the current scene under one object named "Population": the
// templates of every enemy kind and of the thrown effects, each placed enemy (self-starting,
// resting where it stands), the groups with their alarm spheres (small members wait inactive until
// their group starts), the throwers with the volumes they throw in, and the EnemyGenerator. Call it
// from a scene builder, inside the scene's build.
BuiltPopulation BuildPopulation(const EnemyPlacements& placements);
