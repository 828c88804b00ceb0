#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "progress/Constants.h"

class Task;

// The extra part of a rival clan's boss: whether the clan comes back at all, the attack sound,
// and what the clan's defeat means for the chain, the map and the super bosses it releases.
class EnemyClanBoss : public platform::Component {
 public:
  platform::Handle<platform::GameObject> myCompleteGroup;
  int enemyClanNumber = -1;
  platform::Handle<Task> task;
  bool canPlayBossAttackSound = true;

  // The enemy was provoked: the attack sound once per clan boss.
  virtual void PlayBossSound();
  // The enemy was put into play: a clan already beaten takes its whole group away.
  virtual void CheckIfKilled();
  // The enemy was killed.
  virtual void Killed();

  bool WantsUpdate() const override { return false; }
};
