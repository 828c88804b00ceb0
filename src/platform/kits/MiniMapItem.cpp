/*
 * Ties a marker to its object through a handle, so isShown() also turns false when the object goes
 * away.
 */
#include "platform/kits/MiniMapItem.h"

namespace platform {

MiniMapItem::MiniMapItem(GameObject* object, std::string icon, const Vector4& tint)
    : iconName(std::move(icon)), color(tint), object_(object) {}

bool MiniMapItem::isShown() const {
  GameObject* o = object_.Get();
  return enabled && o && !o->isBeingDestroyed() && o->activeInHierarchy();
}

}  // namespace platform
