#include "platform/render/WaterRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/Primitives.h"

namespace platform {

std::shared_ptr<const Mesh> WaterRenderer::mesh() const {
  // Fog and light are worked out for every pixel and the sheet is flat, so a few cells do.
  return Primitives::PlaneGrid(size, 2);
}

Bounds WaterRenderer::bounds() const {
  const Transform* t = gameObject()->transform();
  return TransformBounds(Bounds(Vector3(0.0f), Vector3(size.x, 0.0f, size.y)),
                         t->localToWorldMatrix());
}

void WaterRenderer::CollectDrawItems(DrawList& out) {
  out.Add(MapItem{nullptr, color});
  const Mesh* sheet = mesh().get();  // the primitives' cache keeps it
  if (!sheet || sheet->indices.empty()) return;
  MeshItem item;
  item.mesh = sheet;
  item.model = transform()->localToWorldMatrix();
  item.bounds = TransformBounds(sheet->bounds(), item.model);
  item.tint = color;
  item.layerBit = layerBit();
  item.castShadows = false;
  item.receiveShadows = receiveShadows;
  item.transparent = true;
  out.Add(item);
}

}  // namespace platform
