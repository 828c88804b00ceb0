#include "enemies/EnemyTrigger.h"

#include "enemies/EnemyCreatorPlace.h"

void EnemyTrigger::OnTriggerEnter(platform::Collider*) {}
