#pragma once

#include "platform/core/GameObject.h"

class EffectsHandler;

// Makes `root` the scene's effects handler, with the lightning's discharge from the
// "ElectricityPropeller" template (RegisterPowerTemplates).
EffectsHandler* BuildEffectsHandler(platform::GameObject* root);
