/*
 * Ties a renderer's lifetime to the visibility pass: the constructor enrols it with the current
 * world, and the destructor takes it off its roster and out of its group, so neither keeps a
 * pointer to it.
 */
#include "platform/render/Renderer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/VisibilityGroup.h"
#include "platform/render/VisibilityModule.h"

namespace platform {

Renderer::Renderer() {
  if (World* w = World::CurrentOrNull()) w->Module<VisibilityModule>().Add(this);
}

Renderer::~Renderer() {
  if (roster_) roster_->Remove(this);
  if (group_) group_->Forget(this);
}

bool Renderer::inGroupOutOfView() const { return group_ && group_->outOfView_; }

// The mask keeps the shift below 32, so layer 33 shares the bit of layer 1.
int Renderer::layerBit() const { return 1 << (gameObject()->layer() & 31); }

Bounds Renderer::TransformBounds(const Bounds& local, const Matrix4& m) {
  // Arvo's method: the new half-size is the absolute linear part applied to the old one.
  Bounds out;
  out.center = Vector3(m * Vector4(local.center, 1.0f));
  for (int row = 0; row < 3; ++row) {
    // Matrices are indexed column first. A quarter turn about Y swaps the x and z extents.
    out.extents[row] = std::fabs(m[0][row]) * local.extents.x +
                       std::fabs(m[1][row]) * local.extents.y +
                       std::fabs(m[2][row]) * local.extents.z;
  }
  return out;
}

}  // namespace platform
