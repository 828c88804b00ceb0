#pragma once

#include "platform/core/Component.h"
#include "progress/Constants.h"

// A creature of the world that the player's creature can bite. Only what the creature needs to
// hit and face it is here so far; the behaviour comes with the enemies themselves.
class Enemy : public platform::Component {
 public:
  Constants::EnemyState state = Constants::EnemyState::kEnemyFree;

  virtual Constants::EnemyState State() const { return state; }
  // Whether a camera sees it; only seen enemies are worth calling the colony against.
  bool isVisible = true;
  virtual bool IsVisible() const { return isVisible; }
  // Lowers the enemy's health by the blow; true when the blow killed it.
  virtual bool ApplyDamage(int playerDamage);
};
