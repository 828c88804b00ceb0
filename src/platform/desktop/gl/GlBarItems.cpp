#include <algorithm>
#include <cmath>

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/gl/GlRendererImpl.h"
#include "platform/kits/HealthBar.h"
#include "platform/render/Camera.h"

// Bars floating over the world (health bars): flat rectangles facing the eye, laid out in whole
// pixels so that their thin borders stay sharp, at the depth of the point they float at, so the
// ground and parts in front hide them.
namespace platform {
namespace {
using namespace gl;
}  // namespace

void GlRenderer::Impl::DrawBars(const View& view) {
  if (drawList.bars().empty() || !view.camera) return;
  const float height = view.viewportHeight;
  const float width = height * view.camera->aspect();
  // The limits and the border are pixels of the window: a world drawn at a lower resolution
  // and stretched keeps its bars the same size on the screen.
  const float toTarget =
      static_cast<float>(targetH) / static_cast<float>(std::max(1, window->drawableHeight()));
  // Nearer bars are drawn over farther ones.
  barOrder.clear();
  const std::vector<BarItem>& bars = drawList.bars();
  for (size_t i = 0; i < bars.size(); ++i) {
    const BarItem& item = bars[i];
    if (!(view.cullingMask & item.layerBit) || !view.frustum.Contains(item.anchor)) continue;
    const Vector4 clip = view.viewProj * Vector4(item.anchor, 1.0f);
    if (clip.w <= 0.0f || clip.w > item.maxDistance) continue;
    barOrder.emplace_back(clip.w, i);
  }
  if (barOrder.empty()) return;
  std::sort(barOrder.begin(), barOrder.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });

  lineVerts.clear();
  for (const auto& [depth, index] : barOrder) {
    BarItem item = bars[index];
    item.minPixelWidth *= toTarget;
    item.maxPixelWidth *= toTarget;
    item.borderPixels =
        item.borderPixels > 0.0f ? std::max(1.0f, item.borderPixels * toTarget) : 0.0f;
    const Vector4 clip = view.viewProj * Vector4(item.anchor, 1.0f);
    const float z = clip.z / clip.w;
    const Vector2 px = HealthBar::PixelSize(item, depth, view.pixelScale);
    const float w = std::round(px.x), h = std::round(px.y);
    if (w < 1.0f || h < 1.0f) continue;
    // The bar's bottom left corner on a whole pixel of the viewport.
    const float left = std::round((clip.x / clip.w * 0.5f + 0.5f) * width - w * 0.5f);
    const float bottom = std::round((clip.y / clip.w * 0.5f + 0.5f) * height - h * 0.5f);
    auto rect = [&](float x0, float y0, float x1, float y1, const Vector4& c) {
      if (x1 <= x0 || y1 <= y0 || c.a <= 0.0f) return;
      auto ndc = [&](float x, float y) -> LineVertex {
        return {{(left + x) / width * 2.0f - 1.0f, (bottom + y) / height * 2.0f - 1.0f, z},
                {c.r, c.g, c.b, c.a}};
      };
      const LineVertex a = ndc(x0, y0), b = ndc(x1, y0), d = ndc(x1, y1), e = ndc(x0, y1);
      lineVerts.insert(lineVerts.end(), {a, b, d, a, d, e});
    };
    const float edge = std::round(std::max(0.0f, item.borderPixels));
    const float inner = w - 2.0f * edge;
    rect(0, 0, w, h, item.border);
    rect(edge, edge, w - edge, h - edge, item.background);
    rect(edge, edge, edge + std::round(inner * math::Clamp01(item.fraction)), h - edge, item.fill);
  }
  if (lineVerts.empty()) return;
  glBindVertexArray(lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVerts.size() * sizeof(LineVertex)),
               lineVerts.data(), GL_STREAM_DRAW);
  lines.Use();
  // The corners are worked out on the viewport already.
  lines.Set("uViewProj", Matrix4(1.0f));
  glDisable(GL_CULL_FACE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVerts.size()));
  glEnable(GL_CULL_FACE);
  ++stats.drawCalls;
}

}  // namespace platform
