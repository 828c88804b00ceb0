/*
 * Adds a creature's item to the minimap and removes it again, tracking it through the caller's
 * handle.
 */
#include "gameplay/MapMarker.h"

#include "platform/kits/MiniMap.h"

void PutMapMarker(platform::GameObject* object, const std::string& icon,
                  const platform::Vector4& color, float size,
                  platform::Handle<platform::MiniMapItem>* marker) {
  TakeMapMarker(marker);
  platform::MiniMapItem* item = platform::MiniMap::AddItem(object, icon, color);
  // The previous marker is already gone here, so a failed add leaves the handle empty.
  if (!item) return;
  item->size = size;
  item->interactable = false;
  item->showWhenOffMap = false;
  item->offMapBorder = 0.01f;
  item->offMapSize = 10.0f;
  *marker = item;
}

void TakeMapMarker(platform::Handle<platform::MiniMapItem>* marker) {
  if (!*marker) return;
  platform::MiniMap::RemoveItem(marker->Get());
  marker->Reset();
}
