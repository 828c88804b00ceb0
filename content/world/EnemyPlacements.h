#pragma once

#include <vector>

#include "content/world/WorldLayout.h"
#include "platform/math/Math.h"
#include "progress/Constants.h"

// Where the world's enemies stand when the gameplay scene opens, drawn from the terrain's seed:
// lone creatures spread over the whole map by habitat (spiders and scorpions in the dry hills,
// plant monsters at the meadow's edge, bees and dragonflies by the flowers and the water, rhino
// beetles in the woods, ants on open ground, a camp of clan warriors, rival Moonpixys far out),
// small groups with a big one among them that wake when the creature comes near, one big
// group, and a few that throw things at the creature from where they rest.
//
// Nothing stands within kCalmRadius of the creature's start, so the opening is quiet; a few prey
// and a couple of hunters wait within kFirstFightRadius, so a new player soon finds a fight; the
// way to the cave is left calm.
// Every enemy stands on the ground (kinds that live on the water, on its swimming floor), clear
// of solid props, the cave and the roofed rock, and well inside the boundary walls.
struct EnemyPlacements {
  // What a thrower throws.
  enum class Thrown { kNone, kSting, kSpit, kSpear };

  struct Placement {
    Constants::EnemyType kind = Constants::EnemyType::kEnemyNone;
    // The ground under its middle, raised just enough that its footprint clears the slope.
    platform::Vector3 position{0.0f};
    float yaw = 0.0f;   // degrees about Y
    float size = 1.0f;  // times the kind's own size
    // A clan warrior's colour; alpha 0 keeps the kind's own.
    platform::Vector4 clanColor{0.0f};
    // The group it belongs to (index into groups), or -1 for a lone one.
    int group = -1;
    bool big = false;  // the big one of its group
    // A thrower rests and throws at the creature while it stands within throwRange.
    Thrown thrown = Thrown::kNone;
    float throwRange = 0.0f;
    // Whether the creature's engage volume provokes it. Off for group members, which only their
    // group's alarms wake, and for rooted throwers, which keep throwing from where they stand.
    bool provokedByVolume = true;
  };

  // A one-shot alarm sphere of a group.
  struct Trigger {
    platform::Vector3 centre{0.0f};
    float radius = 0.0f;
    Constants::EnemyTriggerType type = Constants::EnemyTriggerType::kEnemyTriggerSmall;
  };

  struct Group {
    platform::Vector3 centre{0.0f};
    std::vector<int> small;  // indices into enemies
    int big = -1;
    // An outer sphere that wakes the small ones and an inner one around the big one.
    std::vector<Trigger> triggers;
  };

  std::vector<Placement> enemies;
  std::vector<Group> groups;
  // The middle of the clan warriors' camp.
  platform::Vector3 campCentre{0.0f};

  static EnemyPlacements Make(const WorldLayout& layout);

  // About how far an enemy of the kind and size reaches out from its middle along the ground.
  static float Reach(Constants::EnemyType kind, float size);

  // No enemy stands this close to the creature's start: the engage volume (30) does not reach
  // one from there, even one that paces a few units toward it.
  static constexpr float kCalmRadius = 45.0f;
  // The first fight: a few prey and a couple of hunters stand between kCalmRadius and this.
  static constexpr float kFirstFightRadius = 80.0f;
  // The way from the start to the cave's mouth, where the colony makes its home, stays calm:
  // nobody but the first fight stands this close to it and no thrower's range reaches it.
  static constexpr float kCaveWayClearance = 35.0f;
  // Enemies keep this far inside the boundary walls, which kill an enemy that touches them.
  static constexpr float kEdgeClearance = 20.0f;
  // Nothing stands this close to the middle of the cave or of the roofed rock.
  static constexpr float kCaveClearance = 22.0f;
  static constexpr float kRoofRockClearance = 24.0f;
  // The steepest ground an enemy rests on (the smallest up component of the ground's normal).
  static constexpr float kSteepest = 0.86f;
};
