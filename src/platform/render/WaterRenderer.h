#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace platform {

// A sheet of water centred on the object, size.x by size.y, blended after the opaque world.
class WaterRenderer : public Renderer {
 public:
  WaterRenderer() { castShadows = false; }
  explicit WaterRenderer(const Vector2& size,
                         const Vector4& color = Vector4(0.16f, 0.42f, 0.58f, 0.72f))
      : size(size), color(color) {
    castShadows = false;
  }

  Vector2 size{100.0f, 100.0f};
  Vector4 color{0.16f, 0.42f, 0.58f, 0.72f};

  std::shared_ptr<const Mesh> mesh() const;
  Bounds bounds() const override;
  void CollectDrawItems(DrawList& out) override;
};

}  // namespace platform
