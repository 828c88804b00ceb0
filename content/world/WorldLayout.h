#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/world/Terrain.h"
#include "platform/math/Math.h"

// The points of the open world that the gameplay scene needs, taken from one generated terrain.
// Make it once per scene and hand it to BuildWorld; every point is on (or above) the ground of
// that terrain.
struct WorldLayout {
  std::shared_ptr<const Terrain> terrain;
  float waterLevel = Terrain::kWaterLevel;

  // The playing area inside the boundary walls (x and z; y spans the ground to the sky).
  platform::Vector3 playAreaMin{0.0f};
  platform::Vector3 playAreaMax{0.0f};

  // Where the creature stands when the scene opens, on the ground of the meadow, and the way it
  // faces (degrees about Y; 0 looks along +Z).
  platform::Vector3 creatureStart{0.0f};
  float creatureStartYaw = 0.0f;

  // The opening fly-over: a spiral around the meadow, 20 to 40 units up, that ends behind the
  // creature; meant to be followed smoothly (a curve through the points) at the fly-over speed,
  // 4 to 5 units a second, which takes 20 to 25 seconds.
  std::vector<platform::Vector3> flyOverPath;

  // The cave: its entrance (on the ground, just outside the mouth), the middle of its hollow
  // and the way its mouth faces.
  platform::Vector3 caveEntrance{0.0f};
  platform::Vector3 caveCentre{0.0f};
  float caveYaw = 0.0f;

  // The roofed rock: the ground under the middle of the slab, and the world height of the
  // slab's underside.
  platform::Vector3 roofRockPosition{0.0f};
  float roofUndersideHeight = 0.0f;

  // The middle of the lake, on the water's surface.
  platform::Vector3 lakeCentre{0.0f};

  static WorldLayout Make(uint32_t seed = Terrain::kDefaultSeed);
  // For a terrain that is already generated.
  static WorldLayout For(std::shared_ptr<const Terrain> terrain);

  // How far the slab's underside stands above the ground.
  static constexpr float kRoofClearance = 24.0f;
  // How far inside the terrain's edge the boundary walls stand.
  static constexpr float kEdgeMargin = 8.0f;
};
