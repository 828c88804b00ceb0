#include <algorithm>
#include <cstdint>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/desktop/gl/GlRendererImpl.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"

// Meshes: parts, pieces of ground and water, lit and batched by shared mesh.
namespace platform {
namespace {

using namespace gl;

// The mesh level to draw: finer ones only where they show. A part is judged by its size on
// screen, a piece of ground by the size of its cells where it comes nearest the eye.
const Mesh* PickDetail(const Item& item, const Vector3& eye, float pixelScale, int coarser) {
  const Bounds& b = item.bounds;
  int level;
  if (item.groundCell > 0) {
    Vector3 nearest = glm::clamp(eye, b.min(), b.max());
    float pixels = item.groundCell / std::max(1.0f, glm::distance(eye, nearest)) * pixelScale;
    level = pixels > 48.0f ? 0 : pixels > 20.0f ? 1 : 2;
  } else {
    float pixels =
        glm::length(b.extents) / std::max(0.01f, glm::distance(eye, b.center)) * pixelScale;
    level = pixels > 100.0f ? 0 : pixels > 32.0f ? 1 : 2;
  }
  const Mesh* mesh = item.mesh;
  for (level += coarser; level > 0 && mesh->lowerDetail; --level) mesh = mesh->lowerDetail.get();
  return mesh;
}

// A part that covers fewer pixels than this is left out: a grass tuft on the far hills costs
// as many vertices as one at the creature's feet, and shows as nothing.
constexpr float kSmallestPartPixels = 6.0f;
// Shadows of small parts show only close by.
constexpr float kSmallestShadowPixels = 16.0f;

// How big a part looks from the eye, in pixels across; the ground is never too small.
float ScreenPixels(const Item& item, const Vector3& eye, float pixelScale) {
  if (item.groundCell > 0) return 1e9f;
  const Bounds& b = item.bounds;
  return 2.0f * glm::length(b.extents) / std::max(0.01f, glm::distance(eye, b.center)) * pixelScale;
}

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

// A mesh and where it stands, as one number.
uint64_t KeyOf(const Mesh* mesh, const Instance& instance) {
  uint64_t h = Mix(0, reinterpret_cast<uintptr_t>(mesh));
  for (float f : instance.rows) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    h = Mix(h, bits);
  }
  return h;
}

}  // namespace

void GlRenderer::Impl::PrepareMeshes() {
  items.clear();
  stillFramesNext.clear();
  for (const MeshItem& m : drawList.meshes()) {
    Item item{m.mesh, gl::MakeInstance(m.model, m.tint, m.receiveShadows, false), m.bounds,
              m.layerBit, m.castShadows, m.transparent, m.groundCell};
    if (item.castShadows) {
      item.key = KeyOf(item.mesh, item.instance);
      auto was = stillFramesOf.find(item.key);
      item.stillFrames = was == stillFramesOf.end() ? 1 : std::min(was->second + 1, kStillShadowFrames);
      stillFramesNext[item.key] = item.stillFrames;
    }
    items.push_back(item);
  }
  stillFramesOf.swap(stillFramesNext);
}

void GlRenderer::Impl::AddMeshShadowCasters(const View& sun) {
  for (const Item& item : items) {
    if (!item.castShadows || (item.stillFrames < kStillShadowFrames) != gatherMoving ||
        !(sun.cullingMask & item.layerBit) || !sun.frustum.Intersects(item.bounds))
      continue;
    if (ScreenPixels(item, sun.eye, sun.pixelScale) < kSmallestShadowPixels) continue;
    // Shadows are soft at the edges anyway: one level coarser than the part itself.
    const Mesh* mesh = PickDetail(item, sun.eye, sun.pixelScale, 1);
    AddToBatch(mesh, item.instance);
    if (gatherMoving) {
      movingCasters = true;
    } else {
      // Added, so the order the parts come in does not matter.
      stillCasters += Mix(item.key, reinterpret_cast<uintptr_t>(mesh));
    }
  }
}

void GlRenderer::Impl::DrawOpaqueMeshes(const View& view) {
  const Vector3& eye = view.eye;
  transparent.clear();
  visible.clear();
  for (const Item& item : items) {
    if (!(view.cullingMask & item.layerBit) || !view.frustum.Intersects(item.bounds)) continue;
    if (ScreenPixels(item, eye, view.pixelScale) < kSmallestPartPixels) continue;
    float distance =
        std::max(0.01f, glm::distance(eye, item.bounds.center) - glm::length(item.bounds.extents));
    if (item.transparent) {
      transparent.push_back(&item);
    } else {
      visible.push_back({distance, &item});
    }
  }
  // Near to far (by the nearest point of each box), so that the depth test throws away hidden
  // pixels before they are shaded; each batch keeps that order.
  std::sort(visible.begin(), visible.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  ClearBatches();
  for (const auto& [distance, item] : visible) {
    AddToBatch(PickDetail(*item, eye, view.pixelScale, 0), item->instance);
  }
  SetLitUniforms(view.viewProj, eye);
  DrawBatches(true);
}

// Water and see-through parts, far to near, over the opaque world: those the opaque part of
// this view found.
void GlRenderer::Impl::DrawBlendedMeshes(const View& view) {
  if (transparent.empty()) return;
  const Vector3& eye = view.eye;
  std::sort(transparent.begin(), transparent.end(), [&](const Item* a, const Item* b) {
    return glm::distance(a->bounds.center, eye) > glm::distance(b->bounds.center, eye);
  });
  LitProgram().Use();  // set up for this view by its opaque part
  // Neighbours in that order that share a mesh (tiles of water) still go in one draw.
  for (size_t i = 0; i < transparent.size();) {
    ClearBatches();
    const Mesh* mesh = transparent[i]->mesh;
    for (; i < transparent.size() && transparent[i]->mesh == mesh; ++i)
      AddToBatch(mesh, transparent[i]->instance);
    DrawBatches(true);
  }
}

}  // namespace platform
