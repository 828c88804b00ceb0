#pragma once

// Only the desktop renderer's own sources include this header: the renderer's frame state,
// shared by the frame code (GlRenderer.cpp) and the handler of each kind of draw item
// (GlMeshItems.cpp, GlPointItems.cpp, GlRibbonItems.cpp, GlMapItems.cpp, GlBarItems.cpp).

#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/desktop/gl/GlProgram.h"
#include "platform/desktop/gl/GlRenderer.h"
#include "platform/math/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/render/DrawList.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderSettings.h"

struct ImDrawData;

namespace platform {

class Camera;
class Mesh;

namespace gl {

inline constexpr int kShadowMapSize = 1024;
inline constexpr int kMinimapTexels = 160;
// Meshes not drawn for this many frames give their buffers back.
inline constexpr long long kMeshIdleFrames = 600;
// The driver is told to start on what it has after about this many triangles. A software
// rasteriser only shades once a batch of work is handed over: drawing the first part of the
// frame while the rest is still being set up saves about a quarter of a frame there, and costs a
// hardware driver nothing.
inline constexpr int kTrianglesPerFlush = 12000;

// What the shaders read per drawn part: the model matrix's top three rows (the last is always
// 0 0 0 1), the tint, and flags (1: receives shadows, 2: unlit, added). Small, because the
// software rasteriser fetches it for every vertex.
struct Instance {
  float rows[12];
  float tint[4];
  float flags;
};
static_assert(sizeof(Instance) == 17 * sizeof(float));

struct Item {
  const Mesh* mesh;
  Instance instance;
  Bounds bounds;
  int layerBit;
  bool castShadows;
  bool transparent;
  float groundCell = 0.0f;  // a piece of terrain: the world size of its finest cells
  // Frames this part has stood exactly where it is (with the same mesh), this one included.
  int stillFrames = 1;
  uint64_t key = 0;  // the mesh and where it stands
};

// A part that has stood still this many frames goes into the kept shadow map; one that moves
// (a flapping wing, a walking enemy) is drawn over a copy of it each frame.
inline constexpr int kStillShadowFrames = 30;

struct GpuVertex {
  float pos[3];
  float normal[3];
  uint8_t color[4];
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
  uint32_t version = 0;
  long long lastUsed = 0;
};

struct Batch {
  const Mesh* mesh = nullptr;
  std::vector<Instance> instances;
};

struct ParticleVertex {
  float pos[3];
  float size;
  float color[4];
};

struct LineVertex {
  float pos[3];
  float color[4];
};

// The mesh level to draw: finer ones only where they show. A part is judged by its size on

// One view of the world being drawn: a camera's, or the sun's for the shadow map.
struct View {
  const Camera* camera = nullptr;
  Matrix4 viewProj{1.0f};
  Frustum frustum;
  Vector3 eye{0.0f};        // the camera's position (for shadows too: detail follows the eye)
  float pixelScale = 1.0f;  // pixels across for a unit at distance one
  float viewportHeight = 1.0f;
  int cullingMask = ~0;
};

Instance MakeInstance(const Matrix4& model, const Vector4& tint, bool receiveShadows, bool unlit);

}  // namespace gl

struct GlRenderer::Impl {
  using Instance = gl::Instance;
  using Item = gl::Item;
  using View = gl::View;

  using Part = void (Impl::*)();
  using ViewPart = void (Impl::*)(const View& view);
  // What the frame does with one kind of draw item, part by part; none: nothing in that part.
  struct KindHandler {
    Part prepare = nullptr;            // once a frame, after the items are collected
    ViewPart shadowCasters = nullptr;  // into the shadow batches, seen from the sun
    ViewPart opaque = nullptr;
    ViewPart blended = nullptr;  // after the sky, with blending on and depth writes off
    Part ui = nullptr;           // inside the UI pass
  };
  static const std::array<KindHandler, static_cast<size_t>(DrawKind::kCount)>& Handlers();

  DesktopWindow* window = nullptr;
  std::string error;
  bool ready = false;
  bool imguiUp = false;
  bool inUi = false;
  bool shadowsEnabled = true;
  std::function<void(int, int)> uiHook;
  FrameStats stats;
  long long frame = 0;

  GlProgram lit, litHardShadows, litSoftShadows, shadow, sky, particles, lines, present;
  GlProgram uiTextured, uiFlat, uiDisc;
  GLuint uiVao = 0, uiVbo = 0, uiEbo = 0, uiFontTex = 0;
  GLuint emptyVao = 0;
  GLuint instanceVbo = 0;
  GLuint particleVao = 0, particleVbo = 0;
  GLuint lineVao = 0, lineVbo = 0;

  // The world's picture, drawn at the render size and then laid over the whole window.
  GLuint targetFbo = 0, targetColor = 0, targetDepth = 0;
  int targetW = 0, targetH = 0;  // the size the world is drawn at
  bool worldDrawn = false;       // this frame's picture is drawn and not yet laid over the window
  GLint targetFilter = 0;        // how the picture is read when it is laid over the window
  int trianglesSinceFlush = 0;
  // Two shadow maps: the kept one holds the parts that stand still and is drawn again only when
  // the sun turns, the view moves on, or one of those parts moves, comes or goes; the other is
  // a copy of it with the moving parts drawn over, made each frame that something moves. Most
  // of the ground and the trees stand still, so most frames pay for a copy and a few parts.
  struct ShadowMap {
    GLuint fbo = 0, tex = 0;
    Matrix4 viewProj{1.0f};
    float texelWorld = 0.0f;
    Vector3 centre{0.0f};
    Vector3 sunDirection{0.0f};
    uint64_t casters = 0;  // what the still parts in it were, as one number
    bool ready = false;
  };
  enum { kKeptShadows = 0, kMovingShadows = 1 };
  ShadowMap shadowMaps[2];
  int shadowCurrent = 0;
  // Which casters the shadow handlers gather: the still ones or the moving ones.
  bool gatherMoving = false;
  uint64_t stillCasters = 0;  // the gathered still casters, as one number
  bool movingCasters = false;
  std::unordered_map<uint64_t, int> stillFramesOf;  // by Item::key, as of the last frame
  std::unordered_map<uint64_t, int> stillFramesNext;
  bool copyImage = false;  // the driver copies a depth texture straight (no drawing)

  GLuint minimapTex = 0;
  uint64_t minimapVersion = 0;
  Vector3 minimapOrigin{0.0f};
  float minimapSize = 0.0f;
  Vector4 minimapWater{0.16f, 0.42f, 0.58f, 1.0f};
  std::vector<Vector2> minimapRim;

  std::unordered_map<uint64_t, gl::GpuMesh> meshes;
  DrawList drawList;
  std::vector<Item> items;
  std::vector<gl::Batch> batches;
  std::vector<std::pair<float, const Item*>> visible;
  std::vector<const Item*> transparent;
  std::unordered_map<uint64_t, size_t> batchOf;
  std::vector<Instance> staging;
  std::vector<gl::ParticleVertex> particleVerts;
  std::vector<gl::LineVertex> lineVerts;
  std::vector<std::pair<float, size_t>> barOrder;  // depth, index of the bar

  // Sun and shadow state of this frame.
  RenderSettings::Sun sun{};
  bool shadowsThisFrame = false;

  bool BuildPrograms();
  bool BuildUiPrograms();
  void EnsureUiBuffers();
  void EnsureUiFontTexture();
  void DrawUiLists(const ImDrawData* data);
  void EnsureTarget(int w, int h);
  void Present(int windowW, int windowH);
  void ReleaseTarget();
  void EnsureShadowMap(ShadowMap& map);
  gl::GpuMesh& Gpu(const Mesh& mesh);
  void PointInstances(size_t byteOffset);
  void Collect();
  void RunHandlers(ViewPart KindHandler::*part, const View& view);
  void ClearBatches();
  void AddToBatch(const Mesh* mesh, const Instance& instance);
  void DrawBatches(bool litPass);
  Vector3 ShadowCentre(const Camera& cam) const;
  bool ShadowMapFits(const ShadowMap& map, const Camera& cam) const;
  void Shadows(const Camera& cam);
  View ShadowView(const Camera& cam, const ShadowMap& map) const;
  void GatherShadowCasters(const View& fromSun, bool moving);
  void DrawShadowCasters(const ShadowMap& map, bool clear);
  void PlaceShadowMap(const Camera& cam, ShadowMap& map);
  void CameraPass(const Camera& cam);
  // This frame's shadows: 0 none, 1 hard, 2 soft; and the lit program that draws them.
  int ShadowMode() const;
  GlProgram& LitProgram();
  // Sets the lit program up for a view and leaves it in use.
  void SetLitUniforms(const Matrix4& viewProj, const Vector3& camPos);
  void DrawSky(const Camera& cam);
  void SetFogUniforms(GlProgram& p);

  // The handlers of the kinds of draw item.
  void PrepareMeshes();
  void AddMeshShadowCasters(const View& sun);
  void DrawOpaqueMeshes(const View& view);
  void DrawBlendedMeshes(const View& view);
  void DrawPoints(const View& view);
  void DrawRibbons(const View& view);
  void DrawBars(const View& view);
  void DrawMinimap();
  void DrawOverlay();
  void DrawSaveWarning();
  void ReleaseIdleMeshes();
  void Destroy(bool haveContext);
};

}  // namespace platform
