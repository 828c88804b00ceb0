#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Enemy;

// The extra part of an enemy of an invasion wave: it tells the wave that this invader is out
// of the fight, once, whether it was killed or left the world without a kill (through its
// edge), so that a wave always comes to an end.
class InvadingEnemy : public platform::Component {
 public:
  // Raised once, when the invader is killed.
  platform::Event<InvadingEnemy*> OnDeath;
  // Raised once, when the invader leaves play dead but not killed (the world's edge took it).
  platform::Event<InvadingEnemy*> OnGone;

  // Called by the enemy on a killing blow.
  virtual void Died();
  // Whether the wave has been told about this invader already.
  bool HasLeftTheFight() const { return reported; }

  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  bool reported = false;
};
