#pragma once

#include "platform/core/Component.h"

class Enemy;

// Brings enemies into play around the creature and takes back those that leave it.
class EnemyGenerator : public platform::Component {
 public:
  // Game over: no more enemies are brought in.
  void StopGeneration();
  // An enemy that removed itself goes back to the pool.
  void ReduceEnemies(Enemy* enemy);

  bool WantsUpdate() const override { return false; }
};
