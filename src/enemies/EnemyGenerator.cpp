#include "enemies/EnemyGenerator.h"

#include "enemies/Enemy.h"

void EnemyGenerator::StopGeneration() {}
void EnemyGenerator::ReduceEnemies(Enemy*) {}
void EnemyGenerator::OnDestroy() {}
