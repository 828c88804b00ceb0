#pragma once

#include "platform/core/Component.h"
#include "progress/Constants.h"

// The extra part of a clan's boss. The enemy asks it at these moments; what a boss does then
// (its sound, its stored defeat) comes with the bosses themselves.
class EnemyClanBoss : public platform::Component {
 public:
  int enemyClanNumber = -1;
  // The enemy was provoked.
  virtual void PlayBossSound() {}
  // The enemy was put into play: a boss already beaten does not come back.
  virtual void CheckIfKilled() {}
  // The enemy was killed.
  virtual void Killed() {}

  bool WantsUpdate() const override { return false; }
};
