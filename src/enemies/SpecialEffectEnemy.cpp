/*
 * Gives the thrower's methods empty bodies: here it neither throws, turns nor animates.
 */
#include "enemies/SpecialEffectEnemy.h"

#include "enemies/Enemy.h"

SpecialEffectEnemy::SpecialEffectEnemy() = default;
void SpecialEffectEnemy::Init(platform::Transform*) {}
void SpecialEffectEnemy::Stop() {}
void SpecialEffectEnemy::GoToIdle() {}
void SpecialEffectEnemy::Update() {}
