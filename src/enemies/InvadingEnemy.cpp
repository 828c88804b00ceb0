#include "enemies/InvadingEnemy.h"

#include "enemies/Enemy.h"

void InvadingEnemy::Died() {
  if (reported) return;
  reported = true;
  if (!OnDeath.empty()) OnDeath.Raise(this);
}

void InvadingEnemy::OnDisable() {
  // A killed invader has been counted; one that is put away still alive (a scene closing) is
  // not out of the fight. Only a dead one that was never killed is gone.
  if (reported) return;
  const Enemy* enemy = GetComponent<Enemy>();
  if (!enemy || enemy->State() != Constants::EnemyState::kEnemyDead) return;
  reported = true;
  if (!OnGone.empty()) OnGone.Raise(this);
}
