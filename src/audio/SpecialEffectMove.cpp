/*
 * Gives both methods empty bodies, so calling them changes nothing.
 */
#include "audio/SpecialEffectMove.h"

void SpecialEffectMove::Init(platform::Transform*) {}
void SpecialEffectMove::Update() {}
