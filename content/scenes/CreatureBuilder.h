#pragma once

#include <memory>
#include <optional>

#include "content/models/MoonpixyModel.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "platform/physics/PhysicMaterial.h"

class QuillPlayer;

// The creature's collider on its root; by default the one that holds the Moonpixy's model,
// lying along its length.
struct CreatureCapsule {
  float radius = MoonpixyModel::ColliderRadius();
  float height = MoonpixyModel::ColliderLength();
  int direction = 2;  // 0, 1, 2: along X, Y, Z
  platform::Vector3 center = MoonpixyModel::ColliderCenter();
};

struct CreatureOptions {
  // The world's play area, which the creature may not leave; an empty area sets no edges.
  platform::Vector3 playAreaMin{0.0f}, playAreaMax{0.0f};
  // The animator graph that drives the creature. None: the Moonpixy's own graph on its modelled
  // parts. Given: the graph on one plain box in place of the parts, for scenes that check the
  // creature's rules and not its looks.
  std::shared_ptr<const platform::AnimatorGraph> graph{};
  // How high the model stands over the creature's root.
  float modelHeight = 0.0f;
  // The Moonpixy's own figures: it swims, sinks its model on death, senses enemies from far,
  // feels air drag, grounds itself on "Terrain" and flies a little higher. Off keeps the
  // creature's plain defaults.
  bool moonpixyFigures = true;
  CreatureCapsule capsule{};
  // Surface of the capsule; none keeps the engine's default.
  std::optional<platform::PhysicMaterial> surface{};
  // Loads the creature's voice and steps; off leaves the clips empty for the caller to set.
  bool sounds = true;
  // The two volumes enemies answer to: "EnemyGeneratorTrigger", where they engage the creature,
  // and "AttackCheckCollider", where they bite it. The gameplay scene's creature has them; off
  // by default, so scenes that check the creature alone, or make volumes of their own, get none.
  bool enemyVolumes = false;
  // The volume "WorkerFollowCollider" around the creature, in which the colony's followers stop
  // and wait; off by default, like the enemies' volumes.
  bool colonyVolume = false;
};

// How near the creature its followers come before they stop and wait.
constexpr float kWorkerFollowRadius = 5.0f;

// How far from the creature enemies engage it.
constexpr float kEngageRadius = 30.0f;
// How much further than the creature's own bite an enemy bites from: a little, so an enemy that
// bites stands where the creature's bite reaches it.
constexpr float kEnemyBiteMargin = 0.5f;

// Makes `root` the player's creature: tag and layer "Player", a heavy upright body, the capsule
// that holds the model, the model with its animator and event relay, the creature's component
// wired to its parts, and, when asked, the enemies' two volumes around it (children
// "EnemyGeneratorTrigger" and "AttackCheckCollider", sphere triggers on "Ignore Raycast" around
// the capsule's middle) and the followers' "WorkerFollowCollider", likewise. The root's name and
// place are the caller's.
QuillPlayer* BuildCreature(platform::GameObject* root, const CreatureOptions& o = {});
