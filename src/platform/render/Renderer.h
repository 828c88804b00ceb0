#pragma once

#include <cstddef>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/physics/Bounds.h"

namespace platform {

class DrawList;
class VisibilityGroup;
class VisibilityModule;

// Base of everything that draws: it knows its world box and whether a scene camera sees it.
// Visibility is computed by the core after LateUpdate (VisibilityModule), headless as well.
class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  // The world-space box around what is drawn.
  virtual Bounds bounds() const = 0;
  // Seen by at least one enabled scene camera at the end of the last frame.
  bool isVisible() const { return isVisible_; }
  // Hands the backend what this renderer draws this frame; called once a frame while the
  // renderer is active and enabled. Draws nothing unless a kind of renderer says otherwise.
  virtual void CollectDrawItems(DrawList& /*out*/) {}
  // The bit of the object's layer, as the cameras' culling masks read it.
  int layerBit() const;
  // Part of a model whose visibility group lay outside every view at the last pass: nothing of
  // it can show, so it hands the backend nothing (its shadow just outside the view included).
  bool inGroupOutOfView() const;

  bool castShadows = true;
  bool receiveShadows = true;
  // Where the surface pattern of the material starts (a scrolling surface moves it on).
  Vector2 mainTextureOffset{0.0f};

  bool WantsUpdate() const override { return false; }

  // The world box around a local box carried through a transform matrix.
  static Bounds TransformBounds(const Bounds& local, const Matrix4& localToWorld);

 private:
  friend class VisibilityModule;
  friend class VisibilityGroup;
  bool isVisible_ = false;
  VisibilityGroup* group_ = nullptr;  // judged with its group while the group is far
  VisibilityModule* roster_ = nullptr;
  size_t rosterSlot_ = 0;
};

}  // namespace platform
