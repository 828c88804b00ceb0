#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/kits/MiniMapItem.h"

namespace platform {

// The markers of the current world, shared by every map (the small one and the full one show
// the same items). A marker leaves the map as soon as its object is being destroyed; the item
// itself is deleted (its handles read none) when the next frame begins, before any component
// runs, or earlier when the registry is read.
class MiniMapRegistry : public WorldModule {
 public:
  MiniMapItem* Add(GameObject* object, const std::string& iconName, const Vector4& color);
  bool Remove(MiniMapItem* item);
  int RemoveAll(GameObject* object);
  bool Has(GameObject* object);
  std::vector<MiniMapItem*> Items();

  void BeginFrame() override { Prune(); }
  void OnSceneUnloaded() override { Prune(); }

 private:
  void Prune();

  std::vector<std::unique_ptr<MiniMapItem>> items_;
};

}  // namespace platform
