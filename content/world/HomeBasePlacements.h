#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "content/world/BossPlacements.h"
#include "content/world/ColonyPlacements.h"
#include "content/world/EnemyPlacements.h"
#include "content/world/QuestPlacements.h"
#include "content/world/WorldLayout.h"
#include "platform/math/Math.h"
#include "progress/Constants.h"

// Where the home base stands and where the creature's family waits, from the world's layout.
//
// The home base is a square yard near the colony's home at the cave, on open, dry, level ground
// clear of the colony's paths and rounds, the King's place, the quest's things and the enemies.
// Its fence runs round the square in twenty pieces, five a side; a log lies where each piece will
// stand. The middle piece of every side is the player's; the two pieces on either side of a
// corner belong to the mate of that corner (mates 1 to 4, going round), whose bonfire burns
// inside the corner and who stands just outside it when at home. Members 5 and 6 stand outside
// two sides of the yard.
//
// The six members wait far apart across the map, on open dry ground away from the bosses' spots
// and the enemies, each where its run home, straight over the ground, meets nothing: no water,
// no steep ground, no tree or rock, no yard.
struct HomeBasePlacements {
  struct LogSpot {
    Constants::LogOwner owner = Constants::LogOwner::kOwnerPlayer;
    int mateNumber = -1;               // -1 on the player's logs
    int logNumber = 1;                 // 1 to 4 within its owner
    std::string logName;               // "PlayerLog1", "Mate2Log3"
    std::string fenceName;             // "PlayerFence1", "Mate2Fence3"
    platform::Vector3 position{0.0f};  // the ground under its middle
    float yaw = 0.0f;                  // the log and its fence lie along this heading's X
  };

  struct Member {
    int number = 1;
    std::string name;  // "FamilyMember1"
    platform::Vector3 start{0.0f};
    float startYaw = 0.0f;
    platform::Vector3 home{0.0f};
  };

  platform::Vector3 centre{0.0f};  // the ground under the yard's middle
  float yaw = 0.0f;                // the yard's front (+Z) faces the colony's home
  // The player's four, then mate 1's four, mate 2's, mate 3's and mate 4's.
  std::vector<LogSpot> logs;
  std::array<platform::Vector3, 4> bonfires{};  // mate 1 to 4
  std::vector<Member> members;                  // 1 to 6

  static HomeBasePlacements Make(const WorldLayout& layout, const ColonyPlacements& colony,
                                 const QuestPlacements& quest, const BossPlacements& bosses,
                                 const EnemyPlacements* enemies = nullptr);

  // The yard alone, its middle on the ground at `centre`, its front turned to `yaw`: the logs,
  // the bonfires and the homes, each on the ground `groundHeight` gives; the members wait at
  // home. For a world without a terrain (tests build the yard on their own ground).
  static HomeBasePlacements AroundYard(const platform::Vector3& centre, float yaw,
                                       const std::function<float(float x, float z)>& groundHeight);

  static std::string MemberName(int number);

  // The yard's side and its fence: five pieces a side.
  static constexpr float kSide = 20.0f;
  static constexpr int kPiecesPerSide = 5;
  static constexpr float kPiece = kSide / kPiecesPerSide;
  // A mate's home stands this far out from its corner, its bonfire this far in (along both
  // sides).
  static constexpr float kMateHomeOut = 3.0f;
  static constexpr float kBonfireIn = 3.0f;
  // Members 5 and 6 stand this far outside a side, this far along it from its middle.
  static constexpr float kKinHomeOut = 4.5f;
  static constexpr float kKinHomeAlong = 2.0f;
  // Nothing of the colony, the quest or the enemies stands this close to the yard's middle.
  static constexpr float kYardReach = 17.5f;
  // Members wait at least this far from one another, and from the yard.
  static constexpr float kMemberSpacing = 110.0f;
  static constexpr float kFromYard = 90.0f;
  // No member waits this close to an enemy or a boss's spot.
  static constexpr float kEnemyClearance = 36.0f;
  static constexpr float kBossClearance = 45.0f;
  // The steepest ground a member waits or runs on (the smallest up component of its normal).
  static constexpr float kSteepestRun = 0.8f;
  // Mate 1 waits this far from the creature's start: a first journey, not the last.
  static constexpr float kFirstMateNear = 90.0f;
  static constexpr float kFirstMateFar = 170.0f;
};
