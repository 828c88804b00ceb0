#include "platform/render/DrawList.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/VisibilityModule.h"

namespace platform {

void DrawList::Clear() {
  meshes_.clear();
  points_.clear();
  ribbons_.clear();
  maps_.clear();
  bars_.clear();
  ribbonPoints_.clear();
}

void DrawList::Collect(World& world) {
  Clear();
  VisibilityModule* roster = world.FindModule<VisibilityModule>();
  if (!roster) return;
  roster->ForEachRenderer([&](Renderer* r) {
    // The group first: most of the world is in groups out of view, and asking a part whether
    // it is active reads its object as well.
    if (!r->inGroupOutOfView() && r->gameObject() && r->isActiveAndEnabled())
      r->CollectDrawItems(*this);
  });
}

size_t DrawList::Count(DrawKind kind) const {
  switch (kind) {
    case DrawKind::kMesh:
      return meshes_.size();
    case DrawKind::kPoints:
      return points_.size();
    case DrawKind::kRibbon:
      return ribbons_.size();
    case DrawKind::kMap:
      return maps_.size();
    case DrawKind::kBar:
      return bars_.size();
    case DrawKind::kCount:
      break;
  }
  return 0;
}

}  // namespace platform
