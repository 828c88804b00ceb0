#include "enemies/EnemyRenderer.h"

#include "enemies/Enemy.h"

void EnemyRenderer::OnBecameVisible() {}
void EnemyRenderer::OnBecameInvisible() {}
