/*
 * Owns the markers in one list, in the order they were added, and hands out plain pointers that
 * last until the marker is erased. Prune() deletes markers whose object handle reads null; Has()
 * and Items() call it first, then pass over objects that still exist but are being destroyed.
 */
#include "platform/kits/MiniMapRegistry.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

MiniMapItem* MiniMapRegistry::Add(GameObject* object, const std::string& iconName,
                                  const Vector4& color) {
  if (!object || !object->IsAlive()) {
    Log::Line("A minimap item \"" + iconName +
              "\" was asked for without an object; none was added.");
    return nullptr;
  }
  items_.push_back(std::make_unique<MiniMapItem>(object, iconName, color));
  return items_.back().get();
}

// Looks the pointer up by address without dereferencing it; null or a pointer not in the list
// gives false.
bool MiniMapRegistry::Remove(MiniMapItem* item) {
  auto it = std::find_if(items_.begin(), items_.end(),
                         [item](const std::unique_ptr<MiniMapItem>& p) { return p.get() == item; });
  if (!item || it == items_.end()) return false;
  items_.erase(it);
  return true;
}

// Add() does not check for duplicates, so one object may have several markers.
int MiniMapRegistry::RemoveAll(GameObject* object) {
  if (!object) return 0;
  auto before = items_.size();
  items_.erase(std::remove_if(items_.begin(), items_.end(),
                              [object](const std::unique_ptr<MiniMapItem>& p) {
                                return p->gameObject() == object;
                              }),
               items_.end());
  return static_cast<int>(before - items_.size());
}

bool MiniMapRegistry::Has(GameObject* object) {
  if (!object) return false;
  Prune();
  return std::any_of(items_.begin(), items_.end(), [object](const std::unique_ptr<MiniMapItem>& p) {
    return p->gameObject() == object && !object->isBeingDestroyed();
  });
}

std::vector<MiniMapItem*> MiniMapRegistry::Items() {
  Prune();
  std::vector<MiniMapItem*> out;
  for (auto& p : items_) {
    GameObject* o = p->gameObject();
    if (o && !o->isBeingDestroyed()) out.push_back(p.get());
  }
  return out;
}

// Erasing moves the owning pointers within the list, not the markers themselves, so pointers to
// the remaining markers stay valid.
void MiniMapRegistry::Prune() {
  items_.erase(std::remove_if(items_.begin(), items_.end(),
                              [](const std::unique_ptr<MiniMapItem>& p) {
                                return p->gameObject() == nullptr;
                              }),
               items_.end());
}

}  // namespace platform
