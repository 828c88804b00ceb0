#pragma once

#include <vector>

#include "content/models/Props.h"
#include "content/world/WorldLayout.h"
#include "platform/math/Math.h"

// Scatters the world's trees, rocks, bushes, grass and flowers from the terrain's seed: forests
// in clumps, rocks on slopes and in the mountains, flowers and grass in the meadow. Props keep
// out of the water, off steep ground and clear of the places the scene uses: the start meadow
// (only grass, flowers and low bushes grow there), the cave and the roofed rock.
class PropPlacer {
 public:
  // One prop standing in the world.
  struct Placement {
    Props::Kind kind = Props::Kind::kRock;
    int variant = 0;
    platform::Vector3 position{0.0f};  // on the ground
    float yaw = 0.0f;                  // degrees
    float scale = 1.0f;
    platform::Vector4 tint{1.0f};
  };

  // Solid props stand at least this far from the creature's start.
  static constexpr float kMeadowClearance = 40.0f;
  // Nothing grows this close to the start, so the creature has open ground around it.
  static constexpr float kStartClearance = 6.0f;
  // Solid props keep this far from open water.
  static constexpr float kWaterClearance = 2.0f;
  static constexpr float kCaveClearance = 24.0f;
  static constexpr float kRoofRockClearance = 32.0f;

  static std::vector<Placement> Place(const WorldLayout& layout);
};
