/*
 * Gathers the particles of the visible items into one vertex array, uploads it and draws it with a
 * single call. Particles keep the order of the draw list, with no sorting by depth.
 */
#include "platform/desktop/gl/GlRendererImpl.h"
#include "platform/render/ParticleSystem.h"

// Points: particles as round sprites, sized by distance, fogged like the world.
namespace platform {
namespace {
using namespace gl;
}  // namespace

void GlRenderer::Impl::DrawPoints(const View& view) {
  particleVerts.clear();
  for (const PointsItem& item : drawList.points()) {
    // Culling is by whole item: if its bounds touch the frustum, all its particles are sent.
    if (!(view.cullingMask & item.layerBit) || !view.frustum.Intersects(item.bounds)) continue;
    for (size_t i = 0; i < item.count; ++i) {
      const Particle& p = item.particles[i];
      particleVerts.push_back({{p.position.x, p.position.y, p.position.z},
                               p.size,
                               {p.color.r, p.color.g, p.color.b, p.color.a}});
    }
  }
  if (particleVerts.empty()) return;
  glBindVertexArray(particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(particleVerts.size() * sizeof(ParticleVertex)),
               particleVerts.data(), GL_STREAM_DRAW);
  // Without this GL ignores the size written by the vertex shader and uses the fixed glPointSize.
  glEnable(GL_PROGRAM_POINT_SIZE);
  particles.Use();
  particles.Set("uViewProj", view.viewProj);
  particles.Set("uCameraPos", view.eye);
  particles.Set("uPointScale", view.pixelScale);
  SetFogUniforms(particles);
  glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(particleVerts.size()));
  ++stats.drawCalls;
}

}  // namespace platform
