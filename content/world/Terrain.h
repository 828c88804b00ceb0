#pragma once

#include <cstdint>
#include <vector>

#include "content/world/WorldNoise.h"
#include "platform/math/Math.h"

// The ground of the open world, generated from a seed: rolling hills, a mountain ridge along
// the north and west edges, a lake, a river that winds from the foot of the ridge into the lake,
// a flat meadow where the creature starts, and level pads where the cave and the roofed rock
// stand. The same seed gives the same heights on every run.
//
// The grid covers kSize x kSize world units centred on the world's origin; heights are world
// heights (the terrain object stands at y = 0). Queries between grid points use the same two
// triangles per cell as the height-field collider, so what stands on HeightAt stands on the
// ground the physics sees.
class Terrain {
 public:
  static constexpr uint32_t kDefaultSeed = 7231;
  static constexpr int kResolution = 257;  // the renderer draws it at full detail
  static constexpr float kSize = 800.0f;
  static constexpr float kWaterLevel = 0.0f;

  explicit Terrain(uint32_t seed = kDefaultSeed);

  uint32_t seed() const { return seed_; }
  int resolution() const { return kResolution; }
  float size() const { return kSize; }
  float cellSize() const { return kSize / (kResolution - 1); }
  float waterLevel() const { return kWaterLevel; }
  // The grid's first corner: where the terrain object stands.
  platform::Vector3 origin() const { return {-kSize * 0.5f, 0.0f, -kSize * 0.5f}; }
  // heights[z * resolution + x], measured up from the origin.
  const std::vector<float>& heights() const { return heights_; }

  bool Contains(float x, float z) const;
  // Ground height at a world point (clamped to the grid's edge).
  float HeightAt(float x, float z) const;
  // Ground normal at a world point, smoothed over a cell either side.
  platform::Vector3 NormalAt(float x, float z) const;
  // A point on the ground.
  platform::Vector3 GroundPoint(float x, float z) const { return {x, HeightAt(x, z), z}; }
  bool IsUnderWater(float x, float z) const { return HeightAt(x, z) < kWaterLevel; }
  // Roughly how far a point is from open water (negative inside the lake or the river).
  float WaterDistance(float x, float z) const;

  // The places the world is shaped around (x, z).
  platform::Vector2 meadowCentre() const { return {-30.0f, -20.0f}; }
  float meadowRadius() const { return 34.0f; }
  platform::Vector2 lakeCentre() const { return {140.0f, 95.0f}; }
  platform::Vector2 caveSite() const { return {-125.0f, -95.0f}; }
  platform::Vector2 roofRockSite() const { return {75.0f, -115.0f}; }
  // The river's centre line from its spring to where it meets the lake, a point every few units.
  const std::vector<platform::Vector2>& riverPath() const { return river_; }
  float RiverHalfWidth(float along) const;  // along: 0 at the spring, 1 at the mouth

  float DistanceToRiver(float x, float z, float* along = nullptr) const;
  // The lake's shore measure: negative inside (about world units from the shore), positive out.
  float LakeShoreDistance(float x, float z) const;

 private:
  float Shape(float x, float z) const;  // the generated height before water is carved
  float Carve(float x, float z, float h) const;
  float GridHeight(int gx, int gz) const;

  uint32_t seed_;
  WorldNoise noise_;
  std::vector<platform::Vector2> river_;
  std::vector<float> riverAlong_;  // 0..1 at each river point
  std::vector<float> heights_;
  float meadowHeight_ = 6.0f;
  float caveHeight_ = 6.0f;
  float roofHeight_ = 6.0f;
};
