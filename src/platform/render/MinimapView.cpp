#include "platform/render/MinimapView.h"

#include <cmath>

#include "platform/core/World.h"

namespace platform {
namespace {

// What the loaded scene's minimap shows: a scene that has none shows none.
class MinimapModule : public WorldModule {
 public:
  void OnSceneUnloaded() override { view = MinimapView{}; }
  MinimapView view;
};

MinimapView& Slot() {
  static MinimapView spare;
  if (World* w = World::CurrentOrNull()) return w->Module<MinimapModule>().view;
  return spare;
}

}  // namespace

Vector2 MinimapView::WorldToMap(const Vector3& world) const {
  Vector3 off = world - centre;
  float r = radius > 1e-6f ? radius : 1e-6f;
  float h = heading * math::kDeg2Rad;
  // Right and up of the map on the ground plane: the heading turns +Z towards +X.
  Vector2 right(std::cos(h), -std::sin(h));
  Vector2 up(std::sin(h), std::cos(h));
  Vector2 flat(off.x, off.z);
  return Vector2(glm::dot(flat, right), glm::dot(flat, up)) / r;
}

void MinimapView::Show(MinimapView view) {
  view.visible = true;
  Slot() = std::move(view);
}

void MinimapView::Hide() { Slot().visible = false; }

const MinimapView& MinimapView::Current() { return Slot(); }

}  // namespace platform
