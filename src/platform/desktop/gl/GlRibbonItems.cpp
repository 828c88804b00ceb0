/*
 * Turns the visible ribbons of the draw list into eye-facing quads gathered in lineVerts, then
 * uploads and draws them together, so more ribbons cost more vertices but not more draw calls.
 */
#include "platform/desktop/gl/GlRendererImpl.h"

// Ribbons: strips through points, turned towards the eye, unlit.
namespace platform {
namespace {
using namespace gl;
}  // namespace

void GlRenderer::Impl::DrawRibbons(const View& view) {
  lineVerts.clear();
  const Vector3& eye = view.eye;
  for (const RibbonItem& item : drawList.ribbons()) {
    if (!(view.cullingMask & item.layerBit) || !view.frustum.Intersects(item.bounds)) continue;
    const Vector3* pts = &drawList.ribbonPoints()[item.firstPoint];
    const Vector4 c = item.color;
    const float half = item.width * 0.5f;
    // With i + 1 on the left, a ribbon of 0 or 1 points gives no segment; 4 points give 3.
    for (size_t i = 0; i + 1 < item.pointCount; ++i) {
      Vector3 a = pts[i], b = pts[i + 1];
      // A ribbon turned towards the eye.
      Vector3 side = math::Normalized(glm::cross(b - a, eye - (a + b) * 0.5f)) * half;
      // A segment seen end on has a zero cross product, so no side to widen towards.
      if (glm::length(side) == 0.0f) continue;
      const Vector3 quad[6] = {a - side, a + side, b + side, a - side, b + side, b - side};
      for (const Vector3& p : quad) lineVerts.push_back({{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}});
    }
  }
  if (lineVerts.empty()) return;
  glBindVertexArray(lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVerts.size() * sizeof(LineVertex)),
               lineVerts.data(), GL_STREAM_DRAW);
  lines.Use();
  lines.Set("uViewProj", view.viewProj);
  glDisable(GL_CULL_FACE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVerts.size()));
  // Culling is context-wide state, so it goes back on for whatever draws next.
  glEnable(GL_CULL_FACE);
  ++stats.drawCalls;
}

}  // namespace platform
