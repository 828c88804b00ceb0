#include "platform/render/WaterRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/Primitives.h"

namespace platform {

std::shared_ptr<const Mesh> WaterRenderer::mesh() const {
  // Enough cells that fog and light vary across a wide lake.
  return Primitives::PlaneGrid(size, 16);
}

Bounds WaterRenderer::bounds() const {
  const Transform* t = gameObject()->transform();
  return TransformBounds(Bounds(Vector3(0.0f), Vector3(size.x, 0.0f, size.y)),
                         t->localToWorldMatrix());
}

}  // namespace platform
