#pragma once

#include "platform/core/GameObject.h"

// The map markers of a boss's own object.
namespace boss_markers {

// Takes every marker of the object off the map.
void Remove(platform::GameObject* object);
// Shows the object's markers, when it has any.
void Enable(platform::GameObject* object);

}  // namespace boss_markers
