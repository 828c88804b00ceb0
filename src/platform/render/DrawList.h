#pragma once

#include <cstddef>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/Bounds.h"

namespace platform {

class Mesh;
class TerrainRenderer;
class World;
struct Particle;

// The kinds of thing a backend draws. Each renderer hands over items of one or more kinds; the
// backend keeps one handler for each kind, so a new kind of renderer only adds items.
enum class DrawKind { kMesh, kPoints, kRibbon, kMap, kBar, kCount };

// A mesh lit by the sun, placed by a model matrix and tinted (parts, pieces of ground, water).
struct MeshItem {
  const Mesh* mesh = nullptr;
  Matrix4 model{1.0f};
  Bounds bounds;  // world box
  Vector4 tint{1.0f};
  int layerBit = 1;
  bool castShadows = true;
  bool receiveShadows = true;
  bool transparent = false;  // blended after the opaque world, far to near
  // A piece of terrain: the world size of its finest cells, by which its detail is chosen.
  float groundCell = 0.0f;
};

// Round sprites facing the eye, in world space (rain, fire, sparks). The particles belong to
// the renderer and stay put until the next frame's simulation.
struct PointsItem {
  const Particle* particles = nullptr;
  size_t count = 0;
  Bounds bounds;
  int layerBit = 1;
};

// A strip through points, turned towards the eye, drawn unlit (lightning, trails). Its points
// are DrawList::ribbonPoints()[firstPoint, firstPoint + pointCount), in world space.
struct RibbonItem {
  size_t firstPoint = 0;
  size_t pointCount = 0;
  float width = 0.1f;
  Vector4 color{1.0f};
  Bounds bounds;
  int layerBit = 1;
};

// What the minimap is drawn from: the ground's colours, or the colour of water.
struct MapItem {
  const TerrainRenderer* terrain = nullptr;  // none: a water colour
  Vector4 waterColor{0.0f};
};

// A flat bar floating over a world point and facing the eye (health bars): a border, a dark
// background and a fill from the left by `fraction`. Its size follows the world size with the
// distance, kept between a smallest and a largest width in pixels of the window so it stays
// readable.
struct BarItem {
  Vector3 anchor{0.0f};      // the middle of the bar, in world space
  Vector2 size{1.0f, 0.1f};  // world units across and up
  float minPixelWidth = 0.0f;
  float maxPixelWidth = 1e6f;
  float borderPixels = 1.0f;
  float fraction = 1.0f;  // 0..1
  Vector4 fill{1.0f};
  Vector4 background{0.0f, 0.0f, 0.0f, 1.0f};
  Vector4 border{0.0f, 0.0f, 0.0f, 1.0f};
  int layerBit = 1;
  float maxDistance = 1e6f;  // not drawn farther than this in front of the eye
};

// Everything to be drawn this frame, gathered from the renderers in creation order. The lists
// keep their memory from frame to frame, so a steady scene allocates nothing here.
class DrawList {
 public:
  // Empties the lists and asks every active and enabled renderer of the world for its items.
  void Collect(World& world);
  void Clear();

  void Add(const MeshItem& item) { meshes_.push_back(item); }
  void Add(const PointsItem& item) { points_.push_back(item); }
  void Add(const RibbonItem& item) { ribbons_.push_back(item); }
  void Add(const MapItem& item) { maps_.push_back(item); }
  void Add(const BarItem& item) { bars_.push_back(item); }
  // Where a ribbon appends its world points before it adds its item.
  std::vector<Vector3>& ribbonPoints() { return ribbonPoints_; }

  const std::vector<MeshItem>& meshes() const { return meshes_; }
  const std::vector<PointsItem>& points() const { return points_; }
  const std::vector<RibbonItem>& ribbons() const { return ribbons_; }
  const std::vector<MapItem>& maps() const { return maps_; }
  const std::vector<BarItem>& bars() const { return bars_; }
  const std::vector<Vector3>& ribbonPoints() const { return ribbonPoints_; }
  size_t Count(DrawKind kind) const;

 private:
  std::vector<MeshItem> meshes_;
  std::vector<PointsItem> points_;
  std::vector<RibbonItem> ribbons_;
  std::vector<MapItem> maps_;
  std::vector<BarItem> bars_;
  std::vector<Vector3> ribbonPoints_;
};

}  // namespace platform
