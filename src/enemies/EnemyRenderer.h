#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Enemy;

// Sits on the part of an enemy's model that a camera sees and tells the enemy when it comes
// into view or leaves it: a dead enemy then vanishes, a live one loses its physical presence.
class EnemyRenderer : public platform::Component {
 public:
  platform::Handle<Enemy> parent;

  void OnBecameVisible() override;
  void OnBecameInvisible() override;
  bool WantsUpdate() const override { return false; }
};
