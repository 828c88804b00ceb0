#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/math/Math.h"

class Enemy;
class InvadingEnemy;

// One invasion of the home: brings the wave's invaders in one by one behind the creature,
// wherever it is, and counts them out of the fight. When the last is down the chain moves on to
// the next boss or clan and the controller goes. Lives on its own object, "InvasionController".
class InvasionController : public platform::Component {
 public:
  // Sideways placement of the invaders, by their number (1 to 6); any other number stands
  // straight behind the creature.
  static constexpr std::array<float, 6> kLateralTable{-0.7f, -0.5f, -0.3f, -0.1f, 0.1f, 0.3f};
  // Time between two invaders.
  static constexpr float kArrivalInterval = 5.0f;
  // Invaders come from this high above the creature's height.
  static constexpr float kArrivalHeight = 5.0f;

  int totalCount = 0;  // invaders to bring in and to beat
  int deathCount = 0;  // invaders out of the fight so far

  // Starts the wave: the invasion sound, then one copy of the template every 5 s.
  void Init(const platform::Template<Enemy>& enemyPrefab, int totalCount);
  // The spot an invader is brought to: zPosDiff behind the creature, shifted sideways by the
  // table's factor for enemyNum, at height yPos.
  platform::Vector3 GetEnemyPosition(float zPosDiff, float yPos, int enemyNum) const;
  // An invader is out of the fight (killed, or gone from the world).
  void UpdateDeathCount(InvadingEnemy* enemy);

  bool WantsUpdate() const override { return false; }

 private:
  platform::Routine AddEnemies(platform::Template<Enemy> enemyPrefab);
  void AddEnemy(const platform::Template<Enemy>& enemyPrefab, int enemyNum);
  // Where an invader brought in at `origin` stands: on the ground below it.
  platform::Vector3 GroundBelow(const platform::Vector3& origin) const;
  void EndWave();

  bool ended = false;
};
