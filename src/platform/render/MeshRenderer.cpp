#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"

namespace platform {

Bounds MeshRenderer::bounds() const {
  const Transform* t = gameObject()->transform();
  if (!mesh) return Bounds(t->position(), Vector3(0.0f));
  return TransformBounds(mesh->bounds(), t->localToWorldMatrix());
}

}  // namespace platform
