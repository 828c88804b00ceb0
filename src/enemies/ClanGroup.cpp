/*
 * Reads a group's clan number from the EnemyClanBoss among its children.
 */
#include "enemies/ClanGroup.h"

#include "enemies/EnemyClanBoss.h"

int ClanGroup::GetClanNumber() const {
  auto* boss = gameObject()->GetComponentInChildren<EnemyClanBoss>(true);
  return boss ? boss->enemyClanNumber : -1;
}
