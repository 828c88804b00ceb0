#pragma once

#include <map>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "progress/Constants.h"

// Who is alive out there, for the run's report and for scripts that steer toward a kind.
// An enemy counts while its object is active and it is in play: resting, running or biting.
class EnemyCensus {
 public:
  // The live enemies of each kind that has any.
  static std::map<Constants::EnemyType, int> LiveByKind();
  // The live enemy of the kind nearest to `from` (ground distance), or none. The kind is the
  // value name ("kEnemySpider") or the kind's word in any case ("spider", "RhinoBeetle"), or
  // kAttacker: any hunter that is after someone or biting, within kAttackerReach.
  static platform::GameObject* NearestLive(const std::string& kind, const platform::Vector3& from);
  static constexpr const char* kAttacker = "attacker";
  static constexpr float kAttackerReach = 30.0f;
  // Whether a word names a kind, or is kAttacker.
  static bool IsKindWord(const std::string& word);
  // The kind that a word names, or none.
  static Constants::EnemyType KindNamed(const std::string& word);
};
