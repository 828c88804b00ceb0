#include "enemies/EnemyGenerator.h"

// The population rules are not in yet; until they are, there is nothing to stop or take back.
void EnemyGenerator::StopGeneration() {}

void EnemyGenerator::ReduceEnemies(Enemy*) {}
