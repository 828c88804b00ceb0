#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Enemy;

// The scene's keeper of enemies: which layers count as ground for placing one, how far behind
// the creature colony members and invaders are brought in, and the pool that takes back the
// enemies that remove themselves after death.
class EnemyGenerator : public platform::Component {
 public:
  // Scene values.
  float placementDifference = 0.0f;
  int enemyPlacementLayer = 0;  // a layer mask

  // Placements minus hand-backs; never below zero.
  int totalEnemies = 0;
  // Enemies owned by the generator; nothing adds to it during play.
  std::vector<platform::Handle<Enemy>> enemyList;

  // Game over: every pending call of the generator ends.
  void StopGeneration();
  // An enemy that removed itself: one without an extra role goes back to the inactive pool;
  // one with a role that the generator owns is dropped from its list and destroyed.
  virtual void ReduceEnemies(Enemy* enemy);

  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }
};
