#pragma once

#include "platform/core/GameObject.h"

namespace platform {
class Light;
class SkyClock;
}  // namespace platform

// The sky of the gameplay scene: its clock, which turns and colours `sun` through the day and
// night, the game's start-up rule for the time of day, and the sun's glare, which shows while
// `glareHolder` (a renderer's object, the open ground) is in sight.
platform::SkyClock* BuildSkyClock(platform::Light* sun, platform::GameObject* glareHolder);
