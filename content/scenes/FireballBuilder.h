#pragma once

#include "platform/core/GameObject.h"

// The creature's thrown fireball and its lightning's discharge, as templates of the gameplay
// scene: "Fireball" (a bouncy burning ball with its explosion) and "ElectricityPropeller" (a
// bright crackling discharge). The ball flies on its own layer, "Fireball", which meets neither
// the creature that throws it nor other balls thrown with it.
inline constexpr const char* kFireballTemplate = "Fireball";
inline constexpr const char* kElectricityPropellerTemplate = "ElectricityPropeller";

// Registers both templates in the current world and sets up the fireball's layer for the
// loaded scene (the layer names and the collision matrix are the scene's): call it for each
// scene that throws fireballs, after the scene's own layers are defined.
void RegisterPowerTemplates();

void BuildFireball(platform::GameObject& root);
void BuildElectricityPropeller(platform::GameObject& root);
