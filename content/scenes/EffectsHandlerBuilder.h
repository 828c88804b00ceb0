#pragma once

#include "platform/core/GameObject.h"

namespace platform {
class Light;
}

class EffectsHandler;

// Makes `root` the scene's effects handler, with the lightning's discharge from the
// "ElectricityPropeller" template (RegisterPowerTemplates), two kinds of shower (a light and a
// heavy one, each with its sound), the storm's lightning with its thunder, which flashes `sun`
// when one is given, and the heart and floor effects.
EffectsHandler* BuildEffectsHandler(platform::GameObject* root, platform::Light* sun = nullptr);
