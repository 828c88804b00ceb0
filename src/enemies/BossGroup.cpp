/*
 * Finds which boss a group holds by searching its children for an EnemyBoss.
 */
#include "enemies/BossGroup.h"

#include "enemies/EnemyBoss.h"

Constants::EnemyBossType BossGroup::GetBossType() const {
  auto* boss = gameObject()->GetComponentInChildren<EnemyBoss>(true);
  return boss ? boss->bossType : Constants::EnemyBossType::kBossNone;
}
