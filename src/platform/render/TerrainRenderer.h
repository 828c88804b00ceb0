#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace platform {

// A height-field terrain: resolution x resolution heights spread over size x size world units,
// from the object's position towards +X and +Z. It is coloured by height and slope (sand by the
// water, grass, rock on steep slopes, snow high up) and builds its mesh once.
class TerrainRenderer : public Renderer {
 public:
  // heights[z * resolution + x] in world units above the object. A wrong count, a size that is
  // not positive or a height that is not a number is refused with a message and leaves the
  // terrain as it was.
  bool SetHeights(int resolution, std::vector<float> heights, float size);

  int resolution() const { return resolution_; }
  float size() const { return size_; }
  float HeightAt(int x, int z) const;
  // World height of the ground under a world position, on the same triangles as the terrain's
  // height-field collider (each cell split from (x, z + 1) to (x + 1, z)); clamped to the edge.
  float SampleHeight(const Vector3& worldPosition) const;
  Vector3 NormalAt(const Vector3& worldPosition) const;
  // The ground colour under a world position (the same the mesh uses).
  Vector4 ColorAt(const Vector3& worldPosition) const;

  // The colour bands, read when the mesh is built.
  float waterLevel = 0.0f;   // world height of the water surface
  float sandHeight = 1.5f;   // sand up to this far above the water
  float snowHeight = 60.0f;  // snow from this far above the water
  float rockSlope = 38.0f;   // degrees; steeper ground is rock
  Vector4 sandColor{0.83f, 0.76f, 0.55f, 1.0f};
  Vector4 grassColor{0.33f, 0.55f, 0.22f, 1.0f};
  Vector4 rockColor{0.46f, 0.42f, 0.38f, 1.0f};
  Vector4 snowColor{0.94f, 0.95f, 0.97f, 1.0f};

  // The drawn ground in square pieces, in the object's space, so that the renderer can leave
  // out those the camera does not see; each has coarser versions (Mesh::lowerDetail) for far
  // away, with a curtain round its edge that hides the seams between levels. Built on first use
  // after SetHeights; large terrains are drawn with every n-th height.
  const std::vector<std::shared_ptr<const Mesh>>& chunks();
  // Builds the pieces again (after the colour bands changed).
  void Rebuild();
  // Changes whenever the heights or the pieces change; no two terrains share a version.
  uint64_t version() const { return version_; }
  // World size of one drawn cell of the finest pieces.
  float drawnCellSize() const;

  Bounds bounds() const override;
  void CollectDrawItems(DrawList& out) override;

 private:
  Vector4 ColorFor(float heightAboveObject, const Vector3& normal, float variation) const;
  Vector3 GridNormal(float gx, float gz) const;
  float GridHeight(float gx, float gz) const;
  std::shared_ptr<Mesh> BuildPiece(const std::vector<int>& xs, const std::vector<int>& zs,
                                   float skirtDepth) const;

  int resolution_ = 0;
  float size_ = 0.0f;
  std::vector<float> heights_;
  float minHeight_ = 0.0f, maxHeight_ = 0.0f;
  std::vector<std::shared_ptr<const Mesh>> chunks_;
  uint64_t version_ = 0;
};

}  // namespace platform
