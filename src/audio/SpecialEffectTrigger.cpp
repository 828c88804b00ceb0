/*
 * Both trigger callbacks are empty, so contacts have no effect.
 */
#include "audio/SpecialEffectTrigger.h"

#include "enemies/SpecialEffectEnemy.h"

void SpecialEffectTrigger::OnTriggerEnter(platform::Collider*) {}
void SpecialEffectTrigger::OnTriggerExit(platform::Collider*) {}
