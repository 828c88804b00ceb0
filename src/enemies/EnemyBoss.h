#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "progress/Constants.h"

class Task;

// The extra part of a boss enemy, beside its Enemy: whether it comes back at all, its attack
// sound, and what its death means for the chain, the map and what it releases.
class EnemyBoss : public platform::Component {
 public:
  platform::Handle<platform::GameObject> myCompleteGroup;
  Constants::BossCategory bossCategory = Constants::BossCategory::kBossNormal;
  Constants::EnemyBossType bossType = Constants::EnemyBossType::kBossNone;
  platform::Handle<Task> task;
  bool canPlayBossAttackSound = true;

  // The enemy was provoked: the attack sound once per boss.
  virtual void PlayBossSound();
  // The enemy was put into play: a boss already beaten takes its whole group away.
  virtual void CheckIfKilled();
  // The enemy was killed.
  virtual void Killed();

  bool WantsUpdate() const override { return false; }
};
