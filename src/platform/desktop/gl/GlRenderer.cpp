/*
 * Draws the desktop picture with OpenGL: the world goes into an offscreen target, that target is
 * laid over the window, and the widgets follow on top. RenderFrame drives it all: RenderWorld
 * collects the draw list, brings the shadow maps up to date and runs one pass per camera, then the
 * UI is laid out between BeginUi and EndUi, which also presents the world. What a pass draws comes
 * from a table of member pointers indexed by draw kind, and meshes are grouped into instanced
 * batches along the way. Nothing is drawn until Init has succeeded, and Shutdown has to run with
 * the context still current if the GL objects are to be deleted rather than just forgotten.
 */
#include "platform/desktop/gl/GlRenderer.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/SystemLibraryAllocations.h"
#include "platform/desktop/gl/GlProgram.h"
#include "platform/desktop/gl/GlRendererImpl.h"
#include "platform/desktop/gl/GlShaderSources.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/PreferenceStore.h"

namespace platform {
namespace {
using namespace gl;
}  // namespace

// Packs one object for the instanced mesh shaders. glm indexes a matrix by column first, so
// model[col][row] writes it out by rows, which puts the translation in rows[3], rows[7] and
// rows[11]. The fourth row is left out: for an affine matrix it is always 0, 0, 0, 1.
Instance gl::MakeInstance(const Matrix4& model, const Vector4& tint, bool receiveShadows,
                          bool unlit) {
  Instance in;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) in.rows[row * 4 + col] = model[col][row];
  in.tint[0] = tint.r;
  in.tint[1] = tint.g;
  in.tint[2] = tint.b;
  in.tint[3] = tint.a;
  // Two switches in one float: 1 for receiving shadows plus 2 for unlit, so 3 means both and 0
  // neither.
  in.flags = (receiveShadows ? 1.0f : 0.0f) + (unlit ? 2.0f : 0.0f);
  return in;
}

// ---- Set-up ----------------------------------------------------------------------------

bool GlRenderer::Impl::BuildPrograms() {
  // The order of the pieces matters: GLSL wants its version line before anything else, and the
  // defines have to precede the code whose variants they select.
  auto litWith = [](const char* defines, const char* body) {
    return std::string(glsl::kVersion) + defines + glsl::kFog + body;
  };
  const std::string litVs = litWith("", glsl::kLitVertex), litFs = litWith("", glsl::kLitFragment);
  const std::string hardVs = litWith(glsl::kShadowed, glsl::kLitVertex),
                    hardFs = litWith(glsl::kShadowed, glsl::kLitFragment);
  const std::string softVs = litWith(glsl::kSoftShadows, glsl::kLitVertex),
                    softFs = litWith(glsl::kSoftShadows, glsl::kLitFragment);
  std::string partVs = std::string(glsl::kVersion) + glsl::kFog + glsl::kParticleVertex;
  std::string partFs = std::string(glsl::kVersion) + glsl::kFog + glsl::kParticleFragment;
  // The chain stops at the first program that fails, so error keeps that program's log and the
  // later ones are not built. The joined sources are named locals because c_str() has to stay
  // valid during the calls.
  return lit.Build("lit", litVs.c_str(), litFs.c_str(), &error) &&
         litHardShadows.Build("lit with hard shadows", hardVs.c_str(), hardFs.c_str(), &error) &&
         litSoftShadows.Build("lit with soft shadows", softVs.c_str(), softFs.c_str(), &error) &&
         shadow.Build("shadow", glsl::kShadowVertex, glsl::kShadowFragment, &error) &&
         sky.Build("sky", glsl::kSkyVertex, glsl::kSkyFragment, &error) &&
         particles.Build("particle", partVs.c_str(), partFs.c_str(), &error) &&
         lines.Build("line", glsl::kLineVertex, glsl::kLineFragment, &error) &&
         present.Build("picture", glsl::kPresentVertex, glsl::kPresentFragment, &error) &&
         BuildUiPrograms();
}

// The names go back to 0 so that a second call deletes nothing and EnsureTarget sees that there is
// no target.
void GlRenderer::Impl::ReleaseTarget() {
  if (targetFbo) glDeleteFramebuffers(1, &targetFbo);
  if (targetColor) glDeleteTextures(1, &targetColor);
  if (targetDepth) glDeleteRenderbuffers(1, &targetDepth);
  targetFbo = targetColor = targetDepth = 0;
}

// Keeps the target while the size is unchanged and otherwise builds a new one, since its colour
// and depth storage both have to match the size.
void GlRenderer::Impl::EnsureTarget(int w, int h) {
  if (targetFbo && w == targetW && h == targetH) return;
  ReleaseTarget();
  targetW = w;
  targetH = h;
  // A new texture starts with GL's default filters. 0 equals neither filter that Present chooses,
  // so Present will set them on its next call.
  targetFilter = 0;
  glGenFramebuffers(1, &targetFbo);
  glGenTextures(1, &targetColor);
  glBindTexture(GL_TEXTURE_2D, targetColor);
  // Blue first, as the window keeps its pixels: a software rasteriser then reads the picture
  // along its fast path when it lays it over the window.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  // There is only level 0; without this limit the default mipmapping filter would make the texture
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &targetDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, targetDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetColor, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            targetDepth);
  // An incomplete target is only logged: the frame goes on and the line in the log is the one sign
  // of it.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Line("The world's target of " + std::to_string(w) + " x " + std::to_string(h) +
              " is incomplete.");
}

// The world's picture over the whole window: taken as it is at the window's size, smoothly
// scaled up when it was drawn smaller.
void GlRenderer::Impl::Present(int windowW, int windowH) {
  // A 1280 x 720 target in a 1920 x 1080 window is scaled with GL_LINEAR; at equal sizes
  // GL_NEAREST copies pixel for pixel. The texture remembers its filters, so they are set only
  // when the choice changes.
  const GLint filter = windowW == targetW && windowH == targetH ? GL_NEAREST : GL_LINEAR;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, targetColor);
  if (filter != targetFilter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    targetFilter = filter;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowW, windowH);
  // The camera passes and the widgets leave their own state behind. Depth, culling, blending or a
  // scissor box still switched on could drop or tint parts of the picture.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  present.Use();
  present.Set("uPicture", 0);
  // A core profile refuses to draw without a vertex array, even when the draw reads no attributes.
  // This one has none, so the vertex shader has to place the four corners by itself.
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  ++stats.drawCalls;
}

// Makes the depth texture and its framebuffer on first use. The size is a constant, so a map that
// exists never needs rebuilding until Destroy resets it.
void GlRenderer::Impl::EnsureShadowMap(ShadowMap& map) {
  if (map.fbo) return;
  glGenTextures(1, &map.tex);
  glBindTexture(GL_TEXTURE_2D, map.tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // With the compare mode below, a lookup returns the result of a depth test instead of a depth,
  // and linear filtering allows the driver to blend the tests of neighbouring texels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  // The border holds depth 1, the farthest there is. With GL_LEQUAL a lookup outside the map
  // therefore passes, and ground beyond the box counts as lit instead of shadowed.
  const float white[4] = {1, 1, 1, 1};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &map.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.tex, 0);
  // The framebuffer has depth only. Without these two calls GL could expect a colour attachment
  // and call it incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
}

// Returns the GPU copy of a mesh, creating it on first use and uploading again when the mesh's
// version has changed. It may rebind the vertex array and both buffers, so callers bind what they
// need after the call.
GpuMesh& GlRenderer::Impl::Gpu(const Mesh& mesh) {
  GpuMesh& g = meshes[mesh.id()];
  // Stamped before the early return, so that a mesh which never changes still counts as used and
  // ReleaseIdleMeshes leaves it alone.
  g.lastUsed = frame;
  if (g.vao && g.version == mesh.version()) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    const GLsizei stride = sizeof(GpuVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    // Attributes 3 to 7 advance once per instance, not per vertex. Only the divisors are fixed
    // here; PointInstances sets the pointers before each draw, because every batch starts
    // elsewhere in the shared buffer.
    for (GLuint a = 3; a <= 7; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    // The element buffer binding is stored in the vertex array, so it has to be made while g.vao
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  }
  std::vector<GpuVertex> data(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vector3& p = mesh.positions[i];
    // Normals and colours may be shorter than the positions: a missing normal points up and a
    // missing colour is white.
    Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : math::kUp;
    Vector4 c = i < mesh.colors.size() ? glm::clamp(mesh.colors[i], Vector4(0.0f), Vector4(1.0f))
                                       : Vector4(1.0f);
    GpuVertex& v = data[i];
    v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {}};
    // Adding 0.5 rounds to the nearest byte: 0.5 gives 128.0 and so 128, 1.0 gives 255.5 and so
    // 255. The clamp above keeps the value within what a byte can hold.
    for (int k = 0; k < 4; ++k) v.color[k] = static_cast<uint8_t>(c[k] * 255.0f + 0.5f);
  }
  // Indices that point past the vertices would read outside the buffer: draw none of them.
  std::vector<uint32_t> indices;
  indices.reserve(mesh.indices.size());
  // Steps by whole triangles, so leftovers at the end are dropped: 8 indices yield two triangles.
  // Writing i + 2 < size, not i < size - 2, keeps an empty list from wrapping round.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    if (std::max({a, b, c}) < mesh.positions.size()) indices.insert(indices.end(), {a, b, c});
  }
  // Bound before the element buffer; otherwise that binding would land in whichever vertex array
  // was current.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(GpuVertex)),
               data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  // Counts the indices that were kept, not those in the mesh. The version is recorded last, once
  // both buffers match it.
  g.indexCount = static_cast<GLsizei>(indices.size());
  g.version = mesh.version();
  return g;
}

// Aims the per-instance attributes at the batch that starts base bytes into instanceVbo. The
// pointers are recorded in the bound vertex array, so the mesh's own must be bound first. Counted
// in floats, 0 to 11 are the matrix rows for attributes 3 to 5, 12 to 15 the tint for 6, and 16
// the flags for 7; a change to Instance has to be repeated here.
void GlRenderer::Impl::PointInstances(size_t base) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  const GLsizei stride = sizeof(Instance);
  auto at = [base](size_t floats) {
    return reinterpret_cast<void*>(base + floats * sizeof(float));
  };
  for (GLuint i = 0; i < 3; ++i)
    glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride, at(4 * i));
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, at(12));
  glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, stride, at(16));
}

// ---- The frame's parts -----------------------------------------------------------------

const std::array<GlRenderer::Impl::KindHandler, static_cast<size_t>(DrawKind::kCount)>&
GlRenderer::Impl::Handlers() {
  // Built once, on the first call. Parts that a kind does not set stay null and are skipped by the
  // loops. Within a pass the handlers run in the order of DrawKind, so that order also decides
  // which kind of blended drawing comes later and lies on top.
  static const auto table = [] {
    std::array<KindHandler, static_cast<size_t>(DrawKind::kCount)> t{};
    auto at = [&t](DrawKind kind) -> KindHandler& { return t[static_cast<size_t>(kind)]; };
    at(DrawKind::kMesh) = {&Impl::PrepareMeshes, &Impl::AddMeshShadowCasters,
                           &Impl::DrawOpaqueMeshes, &Impl::DrawBlendedMeshes, nullptr};
    at(DrawKind::kPoints).blended = &Impl::DrawPoints;
    at(DrawKind::kRibbon).blended = &Impl::DrawRibbons;
    at(DrawKind::kBar).blended = &Impl::DrawBars;
    at(DrawKind::kMap).ui = &Impl::DrawMinimap;
    return t;
  }();
  return table;
}

// Without a world the list is emptied, or the objects of the last one would go on being drawn. The
// prepare handlers run in both cases, since what they worked out for the previous frame has to be
// replaced too.
void GlRenderer::Impl::Collect() {
  if (World* world = World::CurrentOrNull()) {
    drawList.Collect(*world);
  } else {
    drawList.Clear();
  }
  for (const KindHandler& h : Handlers())
    if (h.prepare) (this->*h.prepare)();
}

// Takes two steps: part names a field of the table's entries, and that field holds the member
// function to call. The same loop thus serves shadow casters, opaque and blended drawing.
void GlRenderer::Impl::RunHandlers(ViewPart KindHandler::*part, const View& view) {
  for (const KindHandler& h : Handlers())
    if (ViewPart run = h.*part) (this->*run)(view);
}

// batchOf holds indices into batches, so the two have to be emptied together.
void GlRenderer::Impl::ClearBatches() {
  for (Batch& b : batches) b.instances.clear();
  batches.clear();
  batchOf.clear();
}

// Finds the batch for this mesh or opens one. The size passed to try_emplace is the index the new
// batch is about to get: with two batches present, a third mesh is stored under 2. The mesh
// pointer is kept, so the mesh has to live until DrawBatches is done.
void GlRenderer::Impl::AddToBatch(const Mesh* mesh, const Instance& instance) {
  auto [it, fresh] = batchOf.try_emplace(mesh->id(), batches.size());
  if (fresh) {
    batches.emplace_back();
    batches.back().mesh = mesh;
  }
  batches[it->second].instances.push_back(instance);
}

// Uploads the instances of all batches in one go, then issues one instanced draw per batch. The
// caller has already chosen the program and set its uniforms. Shadow passes give false: their draw
// calls are counted, but their instances and triangles stay out of the statistics.
void GlRenderer::Impl::DrawBatches(bool litPass) {
  staging.clear();
  for (const Batch& b : batches)
    staging.insert(staging.end(), b.instances.begin(), b.instances.end());
  if (staging.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  // Allocating the store anew lets the driver hand out fresh memory instead of waiting for earlier
  // draws that still read the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging.size() * sizeof(Instance)),
               staging.data(), GL_STREAM_DRAW);
  size_t offset = 0;
  for (const Batch& b : batches) {
    // Fetched before the bindings below, because an upload in Gpu changes the array buffer and the
    // vertex array.
    GpuMesh& g = Gpu(*b.mesh);
    glBindVertexArray(g.vao);
    PointInstances(offset * sizeof(Instance));
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.instances.size()));
    // Counted in instances: after batches of 3 and 5, the next one starts at instance 8.
    offset += b.instances.size();
    ++stats.drawCalls;
    // A mesh of 36 indices drawn 100 times counts as 1200 triangles.
    const int triangles = g.indexCount / 3 * static_cast<int>(b.instances.size());
    if (litPass) {
      stats.instances += static_cast<int>(b.instances.size());
      stats.triangles += triangles;
    }
    trianglesSinceFlush += triangles;
    // Long runs are handed over in portions, so that the driver can start on them while the
    // remaining batches are still being issued. The count carries over from one DrawBatches call
    // to the next and starts at 0 with the frame.
    if (trianglesSinceFlush >= kTrianglesPerFlush) {
      glFlush();
      trianglesSinceFlush = 0;
    }
  }
}

void GlRenderer::Impl::SetFogUniforms(GlProgram& p) {
  const SceneLook& look = RenderSettings::Current();
  // 0 is reserved for no fog, so the mode values are shifted up by one: a fogMode of 0 reaches the
  // shader as 1.
  p.Set("uFogMode", look.fog ? static_cast<int>(look.fogMode) + 1 : 0);
  p.Set("uFogColor", Vector3(look.fogColor));
  p.Set("uFogParams", Vector3(look.fogStartDistance, look.fogEndDistance, look.fogDensity));
}

namespace {
// Half the shadow distance, since the box reaches this far to both sides of its centre. A distance
// of 80 gives a radius of 40; one of 6 would give 3 and is raised to 5.
float ShadowRadius() { return std::max(5.0f, RenderSettings::Current().shadowDistance * 0.5f); }
// Casters up to this far towards the sun still throw shadows into the box.
constexpr float kShadowReach = 200.0f;
}  // namespace

// The shadows cover a box in front of the eye.
Vector3 GlRenderer::Impl::ShadowCentre(const Camera& cam) const {
  // The centre lies one radius ahead, so that the box begins near the eye and ends near the shadow
  // distance: with a radius of 40 it covers about 0 to 80 along the view.
  const Transform* t = cam.transform();
  return t->position() + t->forward() * ShadowRadius();
}

// A map made a frame ago still serves while the box has moved only a little and the sun has
// not turned; after a cut or a fast turn it would leave shadows missing at the edges.
bool GlRenderer::Impl::ShadowMapFits(const ShadowMap& map, const Camera& cam) const {
  // With a radius of 40 the centre may drift by up to 4 units. Turning the camera moves it too,
  // and about 6 degrees uses up that allowance. For unit vectors, a dot product of 0.9995 is a
  // turn of the sun of roughly 1.8 degrees.
  return map.ready && glm::distance(map.centre, ShadowCentre(cam)) < ShadowRadius() * 0.1f &&
         glm::dot(map.sunDirection, sun.direction) > 0.9995f;
}

// Where the map's box lies: in front of the eye, snapped to whole texels so that shadow edges
// do not crawl as the camera moves.
void GlRenderer::Impl::PlaceShadowMap(const Camera& cam, ShadowMap& map) {
  const float radius = ShadowRadius();
  const Vector3 centre = ShadowCentre(cam);
  const Vector3 dir = sun.direction;
  // A view matrix cannot be built when the up vector is parallel to the viewing direction, so a
  // sun that stands almost straight above or below gets another axis.
  const Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  // The viewpoint is set back towards the sun by the reach, and the far plane below lies two radii
  // beyond the centre, so casters in front of the box and ground behind it both fit in the depth
  // range.
  Matrix4 view = glm::lookAtLH(centre - dir * kShadowReach, centre, up);
  Matrix4 proj =
      glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, kShadowReach + radius * 2.0f);
  // The world's origin serves as a fixed mark. Clip space spans 2 units, so half the map size
  // turns it into texels. If the origin falls at 10.3 texels, the projection is shifted by -0.3 to
  // put it at 10. The projection is orthographic, so w stays 1 and the shift moves all points
  // alike.
  Vector4 origin = proj * view * Vector4(0, 0, 0, 1);
  Vector2 texels = Vector2(origin) * (kShadowMapSize * 0.5f);
  Vector2 snapped = glm::round(texels);
  proj[3][0] += (snapped.x - texels.x) / (kShadowMapSize * 0.5f);
  proj[3][1] += (snapped.y - texels.y) / (kShadowMapSize * 0.5f);
  map.viewProj = proj * view;
  // How wide one texel is in the world; SetLitUniforms derives its offset along the normal from
  // it.
  map.texelWorld = 2.0f * radius / kShadowMapSize;
  // The centre before snapping, which is what ShadowMapFits compares with a new ShadowCentre.
  map.centre = centre;
  map.sunDirection = sun.direction;
}

// Mixes two viewpoints on purpose: matrix and frustum belong to the sun, so culling keeps what can
// cast into the map, while eye and pixel scale stay the camera's, so distances and sizes on screen
// are judged as the player sees them.
GlRenderer::Impl::View GlRenderer::Impl::ShadowView(const Camera& cam,
                                                    const ShadowMap& map) const {
  View fromSun;
  fromSun.camera = &cam;
  fromSun.viewProj = map.viewProj;
  fromSun.frustum = Frustum::FromMatrix(map.viewProj);
  fromSun.eye = cam.transform()->position();
  // In a perspective view this is how many pixels one unit covers at distance 1. A height of 1080
  // and a 90 degree field of view give 540; divided by a distance of 10, that is 54 pixels.
  fromSun.pixelScale = cam.pixelHeight() * cam.projectionMatrix()[1][1] * 0.5f;
  fromSun.viewportHeight = static_cast<float>(kShadowMapSize);
  fromSun.cullingMask = cam.cullingMask;
  return fromSun;
}

// Fills the batches with either the still or the moving casters, as gatherMoving tells the
// handlers. It throws away what was gathered before, so the still casters have to be drawn before
// the moving ones are collected. The two results are reset first because Shadows reads them right
// after the call.
void GlRenderer::Impl::GatherShadowCasters(const View& fromSun, bool moving) {
  ClearBatches();
  gatherMoving = moving;
  stillCasters = 0;
  movingCasters = false;
  RunHandlers(&KindHandler::shadowCasters, fromSun);
}

void GlRenderer::Impl::DrawShadowCasters(const ShadowMap& map, bool clear) {
  glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Has to come before the clear, since glClear leaves depth alone while depth writes are off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
  // Both faces: the terrain and the wings are open surfaces.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths away from the sun, more on slopes than on faces that look at it, so
  // that rounding does not make lit surfaces shadow themselves.
  glPolygonOffset(1.5f, 3.0f);
  shadow.Use();
  shadow.Set("uLightViewProj", map.viewProj);
  DrawBatches(false);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
}

// The frame's shadows: the kept map of still parts, drawn again only when it no longer serves,
// and over a copy of it the parts that move.
void GlRenderer::Impl::Shadows(const Camera& cam) {
  ShadowMap& kept = shadowMaps[kKeptShadows];
  ShadowMap& moving = shadowMaps[kMovingShadows];
  EnsureShadowMap(kept);
  EnsureShadowMap(moving);
  const bool fits = ShadowMapFits(kept, cam);
  if (!fits) {
    // Placed before ShadowView, which takes its matrix and frustum from the map. While the map
    // still fits, its old box is kept for gathering, drawing and sampling alike, so that the three
    // agree.
    PlaceShadowMap(cam, kept);
    kept.ready = false;
  }
  const View fromSun = ShadowView(cam, kept);
  GatherShadowCasters(fromSun, false);
  // Even a box that still fits is drawn again when stillCasters differs from the value it was
  // drawn with.
  if (!kept.ready || stillCasters != kept.casters) {
    kept.casters = stillCasters;
    kept.ready = true;
    DrawShadowCasters(kept, true);
  }
  GatherShadowCasters(fromSun, true);
  // With nothing moving, the kept map already holds all the shadows and is sampled directly, which
  // saves the copy and a second pass.
  if (!movingCasters) {
    shadowCurrent = kKeptShadows;
    return;
  }
  // Both ways give the same result. EnsureShadowMap gives the two maps one size and format, which
  // the blit of a depth buffer requires, along with GL_NEAREST.
  if (copyImage) {
    glCopyImageSubData(kept.tex, GL_TEXTURE_2D, 0, 0, 0, 0, moving.tex, GL_TEXTURE_2D, 0, 0, 0, 0,
                       kShadowMapSize, kShadowMapSize, 1);
  } else {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, kept.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, moving.fbo);
    glBlitFramebuffer(0, 0, kShadowMapSize, kShadowMapSize, 0, 0, kShadowMapSize, kShadowMapSize,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  }
  // The same box as the kept map, in its own texture.
  moving.viewProj = kept.viewProj;
  moving.texelWorld = kept.texelWorld;
  moving.centre = kept.centre;
  moving.sunDirection = kept.sunDirection;
  moving.ready = true;
  // Not cleared: that would wipe out the still shadows just copied in.
  DrawShadowCasters(moving, false);
  shadowCurrent = kMovingShadows;
}

int GlRenderer::Impl::ShadowMode() const {
  // Soft shadows take four taps: only the High quality pays for them.
  const bool soft = sun.shadows == LightShadows::kSoft && RenderQuality::level() == RenderQuality::Level::kHigh;
  // 0 is no shadows, 1 hard and 2 soft. LitProgram and SetLitUniforms both ask here, so the
  // program and the uniforms it gets agree.
  return !shadowsThisFrame ? 0 : soft ? 2 : 1;
}

GlProgram& GlRenderer::Impl::LitProgram() {
  const int mode = ShadowMode();
  return mode == 0 ? lit : mode == 1 ? litHardShadows : litSoftShadows;
}

// Chooses the lit program for the frame's shadow mode, leaves it in use and fills in its uniforms.
// With shadows on, it has to run after Shadows, which decides the map to sample.
void GlRenderer::Impl::SetLitUniforms(const Matrix4& viewProj, const Vector3& camPos) {
  const int mode = ShadowMode();
  GlProgram& p = LitProgram();
  p.Use();
  p.Set("uViewProj", viewProj);
  p.Set("uCameraPos", camPos);
  p.Set("uSunDir", sun.direction);
  p.Set("uSunColor", sun.color);
  p.Set("uAmbient", Vector3(RenderSettings::Current().ambientLight));
  SetFogUniforms(p);
  if (mode > 0) {
    const ShadowMap& map = shadowMaps[shadowCurrent];
    p.Set("uLightViewProj", map.viewProj);
    // One and a half texels in world units: texels 0.04 wide give an offset of 0.06. It grows with
    // the box, as the depth error of a coarser map does.
    p.Set("uNormalOffset", map.texelWorld * 1.5f);
    p.Set("uShadowMap", 1);
    p.Set("uShadowStrength", math::Clamp01(sun.shadowStrength));
    p.Set("uShadowTexel", Vector2(1.0f / kShadowMapSize));
    // The shadow map sits on unit 1, and unit 0 is made active again because EnsureTarget and
    // EnsureShadowMap bind textures without choosing a unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, map.tex);
    glActiveTexture(GL_TEXTURE0);
  }
}

// Drawn after the opaque world, at the far plane, so that only what the world leaves open is
// shaded.
void GlRenderer::Impl::DrawSky(const Camera& cam) {
  glEnable(GL_DEPTH_TEST);
  // The cleared depth is the far plane's own, so the usual GL_LESS would reject the sky
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  sky.Use();
  Quaternion rot = cam.transform()->rotation();
  // The columns are the camera's right, up and forward in the world, which turns a ray from camera
  // space into a world direction.
  sky.Set("uCameraBasis", glm::mat3(rot * math::kRight, rot * math::kUp, rot * math::kForward));
  // The projection holds 1 / tan(half the vertical angle). At 60 degrees that is 1.732, so tanUp
  // is 0.577, and at 16:9 the sideways value is about 1.026.
  float tanUp = 1.0f / cam.projectionMatrix()[1][1];
  sky.Set("uTanHalf", Vector2(tanUp * cam.aspect(), tanUp));
  sky.Set("uTop", Vector3(RenderSettings::Current().skyTopColor));
  sky.Set("uHorizon", Vector3(RenderSettings::Current().skyHorizonColor));
  sky.Set("uGround", Vector3(RenderSettings::Current().skyGroundColor));
  sky.Set("uSunDir", sun.direction);
  sky.Set("uSunColor", sun.color);
  sky.Set("uSunDisc", RenderSettings::Current().sunDisc);
  sky.Set("uGlare", RenderSettings::Current().sunGlare);
  sky.Set("uMoonDir", math::Normalized(RenderSettings::Current().moonDirection));
  sky.Set("uMoonDisc", RenderSettings::Current().moonDisc);
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
}

void GlRenderer::Impl::CameraPass(const Camera& cam) {
  // The rectangle is given in fractions of the target: x = 0.5 on a width of 1280 starts at pixel
  // 640. Width and height are kept at 1 or more, so that a sliver does not round to nothing.
  const Vector4 r = cam.rect;
  int x = static_cast<int>(std::lround(r.x * targetW)),
      y = static_cast<int>(std::lround(r.y * targetH));
  int w = std::max(1, static_cast<int>(std::lround(r.z * targetW)));
  int h = std::max(1, static_cast<int>(std::lround(r.w * targetH)));
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  glViewport(x, y, w, h);
  // glClear ignores the viewport but respects the scissor box. Without it, a camera that covers
  // half the target would also clear the picture of its neighbour.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  switch (cam.clearFlags) {
    case CameraClearFlags::kSkybox:
      // Colour needs no clearing here, as DrawSky paints the pixels that the opaque world leaves
      // open.
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::kSolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::kDepth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    // Depth stays too, so this camera's objects are tested against what earlier cameras drew.
    case CameraClearFlags::kNothing:
      break;
  }
  glDisable(GL_SCISSOR_TEST);

  View view;
  view.camera = &cam;
  // Applied from right to left: world to camera, then camera to clip space.
  view.viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
  view.frustum = Frustum::FromMatrix(view.viewProj);
  view.eye = cam.transform()->position();
  view.viewportHeight = static_cast<float>(h);
  // Uses the height of this camera's rectangle, so that a view of half the height counts half the
  // pixels for the same object.
  view.pixelScale = view.viewportHeight * cam.projectionMatrix()[1][1] * 0.5f;
  view.cullingMask = cam.cullingMask;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The engine's meshes turn their fronts clockwise on screen (a left-handed world).
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  RunHandlers(&KindHandler::opaque, view);
  // The sky goes between the two: it needs the opaque depths to stay behind them, and blended
  // drawing needs the finished sky to mix with.
  if (cam.clearFlags == CameraClearFlags::kSkybox) DrawSky(cam);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are still hidden by opaque ones in front of them, but do not write depth, or
  // a near one would cut out those drawn behind it later.
  glDepthMask(GL_FALSE);
  RunHandlers(&KindHandler::blended, view);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Looks only at every 300th frame, so an idle mesh can outstay its limit by up to 299 frames. A
// mesh that is gone simply stops being stamped by Gpu and its buffers are freed here; one that
// returns is uploaded again.
void GlRenderer::Impl::ReleaseIdleMeshes() {
  if (frame % 300 != 0) return;
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (frame - it->second.lastUsed > kMeshIdleFrames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ebo);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- The UI pass -----------------------------------------------------------------------

void GlRenderer::Impl::DrawOverlay() {
  // Needs an open ImGui frame, so it runs between BeginUi and EndUi.
  if (!DebugOverlay::visible() || DebugOverlay::lines().empty()) return;
  // Straight onto the foreground, so the text shows from the first frame it is switched on.
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  const float pad = 6.0f, lineHeight = ImGui::GetTextLineHeightWithSpacing();
  // The text is measured before anything is drawn, because the box has to be added first to lie
  // beneath it.
  float widest = 0.0f;
  for (const std::string& line : DebugOverlay::lines())
    widest = std::max(widest, ImGui::CalcTextSize(line.c_str()).x);
  const ImVec2 origin(10.0f, 10.0f);
  const float height = lineHeight * static_cast<float>(DebugOverlay::lines().size());
  dl->AddRectFilled(origin, ImVec2(origin.x + widest + 2 * pad, origin.y + height + 2 * pad),
                    IM_COL32(0, 0, 0, 150), 4.0f);
  float y = origin.y + pad;
  for (const std::string& line : DebugOverlay::lines()) {
    dl->AddText(ImVec2(origin.x + pad, y), IM_COL32(235, 240, 245, 255), line.c_str());
    y += lineHeight;
  }
}

// A player who cannot see the console still learns that progress is not being kept, and why.
void GlRenderer::Impl::DrawSaveWarning() {
  const std::string warning = PlayerPrefs::SaveWarning();
  if (warning.empty()) return;
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  ImFont* font = ImGui::GetFont();
  const float width = static_cast<float>(window->width());
  // A width of 1280 gives size 20; 640 would give 10 and is raised to 13, 1920 would give 30 and
  // is held at 22. The text wraps at half the window or 40 font sizes, whichever is less: 640 for
  // a width of 1280, but 880 for 1920.
  const float fontSize = std::clamp(width / 64.0f, 13.0f, 22.0f);
  const float wrap = std::min(width * 0.5f, 40.0f * fontSize);
  // Measured with the same size and wrap width as the text drawn below, or the box would not fit
  // it.
  const ImVec2 size = font->CalcTextSizeA(fontSize, FLT_MAX, wrap, warning.c_str());
  const float pad = 0.5f * fontSize;
  // Of the three pads at the bottom, one is the box's own margin and two are the gap to the
  // window's edge.
  const ImVec2 at((width - size.x) * 0.5f, static_cast<float>(window->height()) - size.y - 3 * pad);
  dl->AddRectFilled(ImVec2(at.x - pad, at.y - pad),
                    ImVec2(at.x + size.x + pad, at.y + size.y + pad), IM_COL32(120, 30, 20, 210),
                    pad);
  dl->AddText(font, fontSize, at, IM_COL32(255, 244, 230, 255), warning.c_str(), nullptr, wrap);
}

// Deletes the GL objects when there is a context and resets the bookkeeping either way. GL ignores
// the name 0, so this also works when set-up stopped halfway. The programs are not included:
// Shutdown releases them.
void GlRenderer::Impl::Destroy(bool haveContext) {
  if (haveContext) {
    for (auto& [id, g] : meshes) {
      glDeleteVertexArrays(1, &g.vao);
      glDeleteBuffers(1, &g.vbo);
      glDeleteBuffers(1, &g.ebo);
    }
    GLuint vaos[] = {emptyVao, particleVao, lineVao, uiVao};
    glDeleteVertexArrays(4, vaos);
    GLuint buffers[] = {instanceVbo, particleVbo, lineVbo, uiVbo, uiEbo};
    glDeleteBuffers(5, buffers);
    ReleaseTarget();
    GLuint fbos[] = {shadowMaps[0].fbo, shadowMaps[1].fbo};
    glDeleteFramebuffers(2, fbos);
    GLuint textures[] = {shadowMaps[0].tex, shadowMaps[1].tex, minimapTex, uiFontTex};
    glDeleteTextures(4, textures);
  }
  meshes.clear();
  emptyVao = particleVao = lineVao = instanceVbo = particleVbo = lineVbo = 0;
  uiVao = uiVbo = uiEbo = uiFontTex = 0;
  targetFbo = targetColor = minimapTex = targetDepth = 0;
  // Clears the ready flags along with the names, so that the next Shadows call makes and draws new
  // maps.
  for (ShadowMap& map : shadowMaps) map = ShadowMap{};
  targetW = targetH = 0;
  worldDrawn = false;
  minimapVersion = 0;
}

// ---- GlRenderer ------------------------------------------------------------------------

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() { Shutdown(); }

bool GlRenderer::Init(DesktopWindow& window) {
  // Runs before the window pointer changes, so that what an earlier Init made is released against
  // the window it was made for.
  Shutdown();
  SystemLibraryAllocations quiet;  // the driver compiles and caches shaders
  Impl& m = *impl_;
  m.error.clear();
  if (!window.isOpen()) {
    m.error = "The renderer needs an open window.";
    return false;
  }
  // Stored before the programs are built, so that a later Shutdown can find the context and
  // release those that did build. The window is not owned and has to outlive its use here.
  m.window = &window;
  if (!m.BuildPrograms()) return false;
  // epoxy reports the version as major times ten plus minor, so 43 is OpenGL 4.3, where image
  // copies became core.
  m.copyImage = epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image");
  {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, which std::string must not be built from.
    const std::string renderer = name ? name : "";
    RenderQuality::SetSoftwareRenderer(renderer.find("llvmpipe") != std::string::npos ||
                                       renderer.find("softpipe") != std::string::npos ||
                                       renderer.find("swrast") != std::string::npos ||
                                       renderer.find("SWR") != std::string::npos);
  }

  glGenVertexArrays(1, &m.emptyVao);
  glGenBuffers(1, &m.instanceVbo);

  glGenVertexArrays(1, &m.particleVao);
  glGenBuffers(1, &m.particleVbo);
  glBindVertexArray(m.particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, m.particleVbo);
  glEnableVertexAttribArray(0);
  // The offsets are written out by hand: three floats for attribute 0, one for attribute 1 and
  // four for attribute 2. Reordering ParticleVertex means changing them too.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                        reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                        reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                        reinterpret_cast<void*>(4 * sizeof(float)));

  glGenVertexArrays(1, &m.lineVao);
  glGenBuffers(1, &m.lineVbo);
  glBindVertexArray(m.lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, m.lineVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void*>(0));
  // Attribute 1 is left off: a line vertex has its three position floats followed directly by the
  // four for attribute 2.
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<void*>(3 * sizeof(float)));
  // Leaves no vertex array bound, so that later buffer bindings cannot change this one by
  // accident.
  glBindVertexArray(0);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // nothing to remember between runs
  // The widgets' pass draws ImGui's lists itself, offsets into its vertices included.
  ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  ImGui::StyleColorsDark();
  // On failure the ImGui context has to be destroyed here, because imguiUp is still false and
  // Shutdown would pass it by.
  if (!ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext())) {
    m.error = "Dear ImGui could not start on this window.";
    ImGui::DestroyContext();
    m.Destroy(true);
    return false;
  }
  m.imguiUp = true;
  window.SetEventHook([](const SDL_Event& e) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    return false;
  });
  m.ready = true;
  return true;
}

void GlRenderer::Shutdown() {
  SystemLibraryAllocations quiet;
  Impl& m = *impl_;
  // Closing the window first takes the context and everything in it: then only forget.
  const bool haveContext = m.window && m.window->isOpen() && SDL_GL_GetCurrentContext() != nullptr;
  if (m.imguiUp) {
    // A frame that was begun but not ended has to be closed before its context goes away.
    if (m.inUi) ImGui::EndFrame();
    m.inUi = false;
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    m.imguiUp = false;
  }
  // The hook calls into the ImGui backend, which is gone by now; left in place, it would run on
  // the next event.
  if (m.window) m.window->SetEventHook(nullptr);
  m.Destroy(haveContext);
  for (GlProgram* p : {&m.lit, &m.litHardShadows, &m.litSoftShadows, &m.shadow, &m.sky,
                       &m.particles, &m.lines, &m.present, &m.uiTextured, &m.uiFlat,
                       &m.uiDisc})
    p->Release(haveContext);
  m.ready = false;
  m.window = nullptr;
}

const std::string& GlRenderer::error() const { return impl_->error; }

void GlRenderer::RenderWorld() {
  Impl& m = *impl_;
  if (!m.ready) return;
  SystemLibraryAllocations quiet;  // the driver builds its drawing code as it meets new states
  ++m.frame;
  const int rw = Screen::renderWidth(), rh = Screen::renderHeight();
  const int dw = m.window->drawableWidth(), dh = m.window->drawableHeight();
  // Returns with worldDrawn still false, so EndUi closes the widgets' frame but presents nothing.
  if (dw <= 0 || dh <= 0) return;  // minimised
  m.EnsureTarget(rw, rh);
  m.trianglesSinceFlush = 0;

  // Comes before the shadows and the cameras, as both draw from the lists prepared here.
  m.Collect();
  std::vector<Camera*> cameras = Camera::allCameras();
  // Lower depths are drawn first and later cameras paint over them. The stable sort keeps cameras
  // of equal depth in their given order, so they do not swap from frame to frame.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });

  m.sun = RenderSettings::CurrentSun();
  m.shadowsThisFrame = false;
  Camera* lead = nullptr;
  if (!cameras.empty() && m.shadowsEnabled && m.sun.shadows != LightShadows::kNone) {
    lead = Camera::main();
    // The main camera may be missing from the list; then the one with the lowest depth leads. The
    // cameras of the frame share the one shadow box placed for the lead.
    if (std::find(cameras.begin(), cameras.end(), lead) == cameras.end()) lead = cameras.front();
    m.Shadows(*lead);
    m.shadowsThisFrame = true;
  } else {
    // The maps are not kept up while shadows are off, so they are marked stale and drawn anew when
    // shadows return.
    for (auto& map : m.shadowMaps) map.ready = false;
  }
  // Cleared after the shadows, so the driver does not finish a picture holding only a clear.
  glBindFramebuffer(GL_FRAMEBUFFER, m.targetFbo);
  glViewport(0, 0, rw, rh);
  glDepthMask(GL_TRUE);
  // Clears the whole target, so that parts outside the cameras' rectangles are black instead of
  // showing the last frame.
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (Camera* cam : cameras) m.CameraPass(*cam);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindVertexArray(0);
  glFlush();
  m.worldDrawn = true;
  // Follows the drawing, so that the meshes used in this frame carry its stamp.
  m.ReleaseIdleMeshes();
}

void GlRenderer::BeginUi() {
  Impl& m = *impl_;
  // A second call within the same frame does nothing, as ImGui does not allow a new frame inside
  // an open one.
  if (!m.imguiUp || m.inUi) return;
  SystemLibraryAllocations quiet;
  // ImGui expects its fonts to be built before NewFrame, and the SDL backend goes first because it
  // supplies the window size, time and input for the frame.
  m.EnsureUiFontTexture();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  m.inUi = true;
}

void GlRenderer::EndUi() {
  Impl& m = *impl_;
  SystemLibraryAllocations quiet;
  const ImDrawData* widgets = nullptr;
  if (m.inUi) {
    // The ImGui frame is closed even when there is no world to present, or the next BeginUi would
    // find one still open. The draw data belongs to ImGui and lasts until its next frame.
    m.inUi = false;
    ImGui::Render();
    widgets = ImGui::GetDrawData();
  }
  if (!m.worldDrawn) return;
  // Reset so that one world picture is presented once; without a new RenderWorld, the next EndUi
  // leaves the window alone.
  m.worldDrawn = false;
  m.Present(m.window->drawableWidth(), m.window->drawableHeight());
  // The picture goes to the driver alone: a software rasteriser copies it along its fast path
  // only in the tiles where nothing else is drawn in the same batch, and the widgets reach
  // into many of them.
  glFlush();
  if (widgets) m.DrawUiLists(widgets);
  glBindVertexArray(0);
  glFlush();
}

void GlRenderer::RenderFrame() {
  Impl& m = *impl_;
  if (!m.ready) return;
  auto start = std::chrono::steady_clock::now();
  // Reset before RenderWorld, whose passes add to the counts.
  m.stats = FrameStats{};
  // The world goes to the driver first, so that it draws while the widgets are laid out here.
  RenderWorld();
  BeginUi();
  // These handlers draw through ImGui and so need its frame open. They run before the hook, and
  // the overlay and the save warning go to the foreground list, above ordinary windows.
  for (const Impl::KindHandler& h : Impl::Handlers())
    if (h.ui) (m.*h.ui)();
  if (m.uiHook) m.uiHook(m.window->width(), m.window->height());
  m.DrawOverlay();
  m.DrawSaveWarning();
  EndUi();
  // Time spent on this thread: glFlush does not wait for the drawing, so work the driver does
  // elsewhere is not included.
  m.stats.cpuMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Replaces the hook that RenderFrame calls inside the ImGui frame with the window's size, not the
// drawable's; an empty function switches it off.
void GlRenderer::SetUiHook(std::function<void(int, int)> hook) { impl_->uiHook = std::move(hook); }

bool GlRenderer::WriteScreenshot(const std::string& path) {
  Impl& m = *impl_;
  if (!m.ready) {
    Log::Line("No screenshot: the renderer is not running.");
    return false;
  }
  const int w = m.window->drawableWidth(), h = m.window->drawableHeight();
  if (w <= 0 || h <= 0) {
    Log::Line("No screenshot: the window has no size.");
    return false;
  }
  // Widened before multiplying, so that the byte count is not worked out in int.
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 3);
  {
    SystemLibraryAllocations quiet;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Reads the back buffer, whose contents are undefined after a swap, so the screenshot has to
    // be taken between drawing and swapping.
    glReadBuffer(GL_BACK);
    // By default GL pads rows to 4 bytes: 1366 pixels take 4098 bytes but would be written as
    // 4100, past the end of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  }
  // GL's rows run bottom to top, a PNG's top to bottom.
  const size_t row = static_cast<size_t>(w) * 3;
  std::vector<unsigned char> flipped(pixels.size());
  // At a height of 1080, output row 0 comes from GL's row 1079 and row 1079 from row 0.
  for (int y = 0; y < h; ++y) std::memcpy(&flipped[y * row], &pixels[(h - 1 - y) * row], row);
  if (!stbi_write_png(path.c_str(), w, h, 3, flipped.data(), static_cast<int>(row))) {
    Log::Line("Could not write the screenshot to \"" + path +
              "\": check that its folder exists and is writable.");
    return false;
  }
  return true;
}

// Takes effect with the next RenderWorld.
void GlRenderer::SetShadowsEnabled(bool enabled) { impl_->shadowsEnabled = enabled; }
void GlRenderer::Finish() {
  // Waits until the driver has finished all the work given to it. Needs the context, hence the
  // check.
  if (impl_->ready) glFinish();
}
// Refers to the live counters, which the next RenderFrame resets; copy them to compare frames.
const GlRenderer::FrameStats& GlRenderer::stats() const { return impl_->stats; }

}  // namespace platform
