#include "enemies/EnemyCreatorPlace.h"

#include "enemies/Enemy.h"

void EnemyCreatorPlace::ProvokeSmallEnemies() {}
void EnemyCreatorPlace::ProvokeBigEnemy() {}
void EnemyCreatorPlace::Start() {}
