#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace platform {

// Draws a shared mesh with the object's transform, its vertex colours multiplied by a tint.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, const Vector4& color = Vector4(1.0f))
      : mesh(std::move(mesh)), color(color) {}

  std::shared_ptr<const Mesh> mesh;
  Vector4 color{1.0f};
  // Blended after every opaque part, by the tint's alpha.
  bool transparent = false;

  Bounds bounds() const override;
  void CollectDrawItems(DrawList& out) override;
};

}  // namespace platform
