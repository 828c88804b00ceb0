#pragma once

#include <string>
#include <vector>

#include "content/world/EnemyPlacements.h"
#include "content/world/WorldLayout.h"
#include "platform/math/Math.h"
#include "progress/Constants.h"

// Where the creature's colony lives and where its members wait to be found, from the world's
// layout. The home is at the cave: the King stands just outside the mouth, the workers wait in
// a row beside its place until the King comes, then work in the ground before the mouth; the
// walks home end in a box over that row. The first workers wait a short way ahead of the
// creature on the meadow, the second ones a little further, the King on the way to the cave;
// the soldiers patrol short rounds on either side of the home. Every member waits on open,
// dry, gentle ground, clear of the props and well away from the enemies, and every walk (a path
// home, a soldier's round) goes over such ground from point to point.
struct ColonyPlacements {
  struct Member {
    HelperType type = HelperType::kWorker;
    int category = 1;                   // its group: 1 or 2 (the King's is 0)
    int number = 1;                     // 1 to 3 within its group
    std::string name;                   // "Worker1_2", "Soldier2_3", "King"
    platform::Vector3 position{0.0f};   // on the ground
    float yaw = 0.0f;                   // degrees about Y
    int path = -1;                      // index into paths
    platform::Vector3 home{0.0f};       // where it stands at home
    platform::Vector3 workPoint{0.0f};  // where a worker serves the King
  };

  // Points in walking order, on the ground. A round is walked again from its first point.
  struct Path {
    std::string name;
    std::vector<platform::Vector3> points;
  };

  std::vector<Member> members;
  std::vector<Path> paths;

  // The box where the walks home end: its middle on the ground, its size, turned by homeYaw.
  platform::Vector3 homeCentre{0.0f};
  platform::Vector3 homeSize{0.0f};
  float homeYaw = 0.0f;
  // The King's place at home, on the ground just outside the cave's mouth.
  platform::Vector3 kingStand{0.0f};

  // `enemies` (optional) keeps members that far from where enemies stand.
  static ColonyPlacements Make(const WorldLayout& layout, const EnemyPlacements* enemies = nullptr);

  // The names of the members as the scene gives them.
  static std::string WorkerName(int category, int number);
  static std::string SoldierName(int category, int number);
  static constexpr const char* kKingName = "King";

  // The creature drops food for the King within this of its place.
  static constexpr float kFoodEaterRadius = 6.0f;
  // No member waits this close to an enemy: beyond the reach at which the creature stirs
  // enemies up, so that finding the colony is not a fight.
  static constexpr float kEnemyClearance = 36.0f;
  // Nothing solid within this of a member's middle, where it waits or walks.
  static constexpr float kClearance = 1.6f;
  // The steepest ground a member waits or walks on (the smallest up component of its normal).
  static constexpr float kSteepest = 0.88f;
  // The longest leg between two points of a path.
  static constexpr float kLongestLeg = 24.0f;
};
