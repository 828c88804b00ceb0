#pragma once

#include <vector>

#include "content/world/WorldLayout.h"
#include "platform/math/Math.h"
#include "progress/Constants.h"

// Where the bosses, the rival clans' camps and the super bosses wait, drawn from the terrain:
// each on open, dry, gentle ground, spread over the whole map, far from the creature's start,
// from the colony's home at the cave and from each other, so that every fight is its own
// journey. A group stands in a ring around its spot: the leader in the middle, its escort or
// its warriors a few strides around it.
struct BossPlacements {
  struct Spot {
    // The ground under the leader's middle, raised so its footprint clears the slope.
    platform::Vector3 centre{0.0f};
    float yaw = 0.0f;  // degrees about Y, the way the leader faces
    // The ground under each escort or warrior, raised likewise.
    std::vector<platform::Vector3> escorts;
  };

  struct Boss {
    Constants::EnemyBossType type = Constants::EnemyBossType::kBossNone;
    Constants::EnemyType kind = Constants::EnemyType::kEnemyNone;
    Spot spot;
  };

  struct Clan {
    int number = 0;  // 1..4
    Spot spot;
  };

  std::vector<Boss> bosses;       // the six bosses of the chain, in its order
  std::vector<Clan> clans;        // clans 1..4
  std::vector<Boss> superBosses;  // one of each counted kind

  static BossPlacements Make(const WorldLayout& layout);

  // The kind a boss of the type is a big one of.
  static Constants::EnemyType KindOf(Constants::EnemyBossType type);

  // How far every spot stays from the creature's start and from the cave's mouth and hollow.
  static constexpr float kStartClearance = 120.0f;
  static constexpr float kCaveClearance = 90.0f;
  // The least distance between two spots.
  static constexpr float kSpotSpacing = 70.0f;
  // Spots keep this far inside the boundary walls.
  static constexpr float kEdgeClearance = 30.0f;
  // The ground of a spot, out to kFlatRadius, is no steeper than this (up component of normal).
  static constexpr float kSteepest = 0.9f;
  static constexpr float kFlatRadius = 9.0f;
  // Escorts stand this far from the leader.
  static constexpr float kEscortRing = 6.5f;
};
