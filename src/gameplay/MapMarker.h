#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/kits/MiniMapItem.h"
#include "platform/math/Math.h"

// A creature's marker on the minimap: drawn while it is on the map, never pinned to the map's
// edge, and not clicked. One per creature, however often it is shown: putting one takes down
// the one `marker` held before.
void PutMapMarker(platform::GameObject* object, const std::string& icon,
                  const platform::Vector4& color, float size,
                  platform::Handle<platform::MiniMapItem>* marker);
void TakeMapMarker(platform::Handle<platform::MiniMapItem>* marker);
