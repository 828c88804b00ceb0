/*
 * Turns world positions into marker positions on the screen and passes the shared marker calls on
 * to the registry module of the current world. In Markers(), a shown item's position goes through
 * WorldToMap() into map units, IsOnMap() decides whether it stays there or counts as off the map,
 * and MapToScreen() gives pixels. Centre and heading are read anew for each marker, so a moved
 * target shows at the next call.
 */
#include "platform/kits/MiniMap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/kits/MiniMapRegistry.h"

namespace platform {
namespace {
MiniMapRegistry& Registry() { return World::Current().Module<MiniMapRegistry>(); }
}  // namespace

MiniMapItem* MiniMap::AddItem(GameObject* object, const std::string& iconName,
                              const Vector4& color) {
  return Registry().Add(object, iconName, color);
}

bool MiniMap::RemoveItem(MiniMapItem* item) { return Registry().Remove(item); }
int MiniMap::RemoveItem(GameObject* object) { return Registry().RemoveAll(object); }
bool MiniMap::HasItem(GameObject* object) { return Registry().Has(object); }
std::vector<MiniMapItem*> MiniMap::items() { return Registry().Items(); }

Vector3 MiniMap::centrePosition() const {
  Transform* t = target.Get();
  return t ? t->position() : centre;
}

float MiniMap::heading() const {
  Transform* t = target.Get();
  if (!rotateWithTarget || !t) return 0.0f;
  Vector3 f = t->forward();
  if (std::fabs(f.x) < 1e-6f && std::fabs(f.z) < 1e-6f) return 0.0f;  // looking straight down
  // Looking along +Z gives 0 degrees, along +X gives 90.
  return std::atan2(f.x, f.z) * math::kRad2Deg;
}

Vector2 MiniMap::WorldToMap(const Vector3& world) const {
  Vector3 off = world - centrePosition();
  float r = worldRadius > 1e-6f ? worldRadius : 1e-6f;
  // With a heading of 90 and worldRadius 100, a point 50 units toward +X has forward (1, 0) and
  // lands at (0, 0.5), straight up from the centre.
  float h = heading() * math::kDeg2Rad;
  // Right and forward of the heading on the ground plane (yaw turns +Z toward +X).
  Vector2 right(std::cos(h), -std::sin(h));
  Vector2 forward(std::sin(h), std::cos(h));
  Vector2 flat(off.x, off.z);
  return Vector2(glm::dot(flat, right), glm::dot(flat, forward)) / r;
}

bool MiniMap::IsOnMap(const Vector2& p) const {
  if (circular) return glm::length(p) <= 1.0f;
  return std::fabs(p.x) <= 1.0f && std::fabs(p.y) <= 1.0f;
}

Vector2 MiniMap::MapToScreen(const Vector2& p) const {
  return mapRect.center() + p * (mapRect.size() * 0.5f);
}

std::vector<MiniMap::Marker> MiniMap::Markers() const {
  std::vector<Marker> out;
  for (MiniMapItem* item : items()) {
    if (!item->isShown()) continue;
    Marker m;
    m.item = item;
    // isShown() has just found the object alive, so it can be dereferenced here.
    m.mapPosition = WorldToMap(item->gameObject()->transform()->position());
    m.size = item->size;
    if (!IsOnMap(m.mapPosition)) {
      if (!item->showWhenOffMap) continue;
      float edge = 1.0f - std::clamp(item->offMapBorder, 0.0f, 1.0f);
      if (circular) {
        m.mapPosition = glm::normalize(m.mapPosition) * edge;
      } else {
        // Dividing by the larger coordinate keeps the direction and lands on the square's side:
        // with a border of 0.01, (2, 1) becomes (0.99, 0.495).
        float big = std::max(std::fabs(m.mapPosition.x), std::fabs(m.mapPosition.y));
        m.mapPosition = m.mapPosition / big * edge;
      }
      m.offMap = true;
      m.size = item->offMapSize;
    }
    m.screenPosition = MapToScreen(m.mapPosition);
    out.push_back(m);
  }
  return out;
}

}  // namespace platform
