#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace platform {

// A marker of one object on the small and full maps. Made and owned by the minimap registry
// (MiniMap::AddItem); hold it through a Handle, which reads as none once the item is removed
// or its object is destroyed.
class MiniMapItem : public Object {
 public:
  MiniMapItem(GameObject* object, std::string iconName, const Vector4& color);

  GameObject* gameObject() const { return object_.Get(); }

  std::string iconName;
  Vector4 color{1.0f};
  float size = 10.0f;           // icon size on the map, pixels
  bool interactable = false;    // the icon reacts to clicks (not used by the game yet)
  bool showWhenOffMap = false;  // keep the icon on the map's edge when the object is outside it
  float offMapBorder = 0.01f;   // how far inside the edge such an icon sits, fraction of the map
  float offMapSize = 10.0f;     // its size there
  bool enabled = true;

  // Drawn at all: enabled, and its object alive and active.
  bool isShown() const;

 private:
  Handle<GameObject> object_;
};

}  // namespace platform
