/*
 * Finds an object's minimap items by their owner and removes or re-enables them.
 */
#include "enemies/BossMarkers.h"

#include "platform/kits/MiniMap.h"
#include "platform/kits/MiniMapItem.h"

namespace boss_markers {

void Remove(platform::GameObject* object) {
  // A null object or one without an item is passed over.
  if (object && platform::MiniMap::HasItem(object)) platform::MiniMap::RemoveItem(object);
}

void Enable(platform::GameObject* object) {
  for (platform::MiniMapItem* item : platform::MiniMap::items()) {
    if (item->gameObject() == object) item->enabled = true;
  }
}

}  // namespace boss_markers
