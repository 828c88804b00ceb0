#include "enemies/EnemyRenderer.h"

#include "enemies/Enemy.h"

void EnemyRenderer::OnBecameVisible() {
  if (Enemy* enemy = parent.Get()) enemy->EnableComponents(true, true);
}

void EnemyRenderer::OnBecameInvisible() {
  // A dead enemy vanishes once out of sight; a live one only loses its physical presence.
  Enemy* enemy = parent.Get();
  if (enemy && !enemy->Remove()) enemy->EnableComponents(false, true);
}
