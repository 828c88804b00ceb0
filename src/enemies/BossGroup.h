#pragma once

#include "platform/core/Component.h"
#include "progress/Constants.h"

// The root of one boss with its escort and scenery, switched off until the boss is unlocked.
class BossGroup : public platform::Component {
 public:
  // The bossType of the EnemyBoss among its descendants; kBossNone without one.
  Constants::EnemyBossType GetBossType() const;
  Constants::EnemyBossType BossType() const { return GetBossType(); }
  bool WantsUpdate() const override { return false; }
};
