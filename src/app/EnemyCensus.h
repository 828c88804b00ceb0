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
  // kAttacker: any hunter that is after someone or biting, within kAttackerReach, or kInvader:
  // any raider of the home, wherever it is.
  static platform::GameObject* NearestLive(const std::string& kind, const platform::Vector3& from);
  static constexpr const char* kAttacker = "attacker";
  static constexpr const char* kInvader = "invader";
  static constexpr float kAttackerReach = 30.0f;
  // The hunter biting at `from` nearest to it, within `reach` along the ground, or none.
  static platform::GameObject* NearestBiting(const platform::Vector3& from, float reach);
  // Whether the object is an enemy in play.
  static bool IsLive(const platform::GameObject* object);
  // Whether a word names a kind, or is kAttacker or kInvader.
  static bool IsKindWord(const std::string& word);
  // The kind that a word names, or none.
  static Constants::EnemyType KindNamed(const std::string& word);
};
