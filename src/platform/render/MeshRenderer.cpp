/*
 * Works out a mesh's world box and fills its draw item from the object's transform. The item holds
 * a plain pointer, so the mesh must outlive the drawing of the list.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"

namespace platform {

Bounds MeshRenderer::bounds() const {
  const Transform* t = gameObject()->transform();
  // Without a mesh the box shrinks to the object's position.
  if (!mesh) return Bounds(t->position(), Vector3(0.0f));
  return TransformBounds(mesh->bounds(), t->localToWorldMatrix());
}

void MeshRenderer::CollectDrawItems(DrawList& out) {
  if (!mesh || mesh->indices.empty()) return;
  MeshItem item;
  item.mesh = mesh.get();
  item.model = transform()->localToWorldMatrix();
  item.bounds = TransformBounds(mesh->bounds(), item.model);
  item.tint = color;
  item.layerBit = layerBit();
  // A see-through part throws no shadow.
  item.castShadows = castShadows && !transparent;
  item.receiveShadows = receiveShadows;
  item.transparent = transparent;
  out.Add(item);
}

}  // namespace platform
