#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Enemy;

// A placed group: small enemies and one big one that rest until the creature walks into one of
// the group's trigger spheres (EnemyTrigger).
class EnemyCreatorPlace : public platform::Component {
 public:
  std::vector<platform::Handle<Enemy>> smallEnemies;
  platform::Handle<Enemy> bigEnemy;

  void ProvokeSmallEnemies();
  void ProvokeBigEnemy();

  // Activates every small enemy's object; the big one stays as the scene has it.
  void Start() override;
  bool WantsUpdate() const override { return false; }
};
