/*
 * Finds which enemies are in play and which is nearest to a point, by kind or by role. The two
 * nearest searches share a cached list of handles, so a newly made enemy can go unseen until the
 * next recount, but states and positions are read afresh on each call. LiveByKind bypasses the
 * cache and walks all the world's objects.
 */
#include "app/EnemyCensus.h"

#include <cctype>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/InvadingEnemy.h"
#include "platform/core/World.h"

namespace {

using Kind = Constants::EnemyType;

// An enemy in any state other than these three, or on an inactive object, is not live. The pointer
// must not be null.
bool InPlay(const Enemy* enemy) {
  if (!enemy->gameObject()->activeInHierarchy()) return false;
  const auto s = enemy->State();
  return s == Constants::EnemyState::kEnemyIdle || s == Constants::EnemyState::kEnemyRunning ||
         s == Constants::EnemyState::kEnemyAttacking;
}

// Every enemy of the world, looked for again every kRecountFrames frames: a script asks for the
// nearest one every frame, and a walk over all the world's objects each time slows the run.
constexpr long long kRecountFrames = 30;

// Recounts for another world, after 30 frames, or when the frame number has gone backwards, as it
// can if a new world takes the old one's address. Enemies may be destroyed between counts, so
// callers must check each handle's Get().
const std::vector<platform::Handle<Enemy>>& AllEnemies() {
  static std::vector<platform::Handle<Enemy>> enemies;
  static const platform::World* world = nullptr;
  static long long countedAt = -kRecountFrames;
  platform::World& current = platform::World::Current();
  const long long frame = current.frameCount();
  if (world != &current || frame - countedAt >= kRecountFrames || frame < countedAt) {
    enemies.clear();
    for (const auto& slot : current.objects())
      if (Enemy* enemy = slot->GetComponent<Enemy>()) enemies.emplace_back(enemy);
    world = &current;
    countedAt = frame;
  }
  return enemies;
}

std::string Lower(std::string s) {
  // The unsigned char cast matters: tolower on a negative char is undefined.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

Kind EnemyCensus::KindNamed(const std::string& word) {
  const std::string want = Lower(word);
  for (const auto& [kind, name] : EnumNames<Kind>::entries) {
    if (kind == Kind::kEnemyNone) continue;
    const std::string full = Lower(std::string(name));  // kenemyspider
    // Dropping the six letters of "kenemy" lets "Spider" match as well as the full name. An entry
    // name shorter than six characters would make substr throw.
    if (want == full || want == full.substr(6)) return kind;
  }
  return Kind::kEnemyNone;
}

// A kind with no live enemy has no entry, rather than a zero.
std::map<Kind, int> EnemyCensus::LiveByKind() {
  std::map<Kind, int> live;
  for (const auto& slot : platform::World::Current().objects()) {
    platform::GameObject* object = slot.get();
    const Enemy* enemy = object->GetComponent<Enemy>();
    if (enemy && InPlay(enemy)) ++live[enemy->type];
  }
  return live;
}

bool EnemyCensus::IsLive(const platform::GameObject* object) {
  const Enemy* enemy = object ? object->GetComponent<Enemy>() : nullptr;
  return enemy && InPlay(enemy);
}

bool EnemyCensus::IsKindWord(const std::string& word) {
  const std::string w = Lower(word);
  return w == kAttacker || w == kInvader || KindNamed(word) != Kind::kEnemyNone;
}

platform::GameObject* EnemyCensus::NearestLive(const std::string& word,
                                               const platform::Vector3& from) {
  const bool attacker = Lower(word) == kAttacker;
  const bool invader = Lower(word) == kInvader;
  const Kind kind = KindNamed(word);
  if (kind == Kind::kEnemyNone && !attacker && !invader) return nullptr;
  platform::GameObject* best = nullptr;
  float bestDistance = 0.0f;
  for (const platform::Handle<Enemy>& handle : AllEnemies()) {
    const Enemy* enemy = handle.Get();
    if (!enemy || !InPlay(enemy)) continue;
    platform::GameObject* object = enemy->gameObject();
    // Being live is not enough here: an idle enemy, or one that cannot attack, is passed over.
    if (attacker) {
      const auto s = enemy->State();
      if (!enemy->canAttack ||
          (s != Constants::EnemyState::kEnemyRunning && s != Constants::EnemyState::kEnemyAttacking))
        continue;
    } else if (invader) {
      if (!object->GetComponent<InvadingEnemy>()) continue;
    } else if (enemy->type != kind) {
      continue;
    }
    platform::Vector3 at = object->transform()->position();
    // Levelling the heights makes the distance horizontal, so an enemy straight overhead is at 0.
    at.y = from.y;
    const float distance = platform::math::Distance(at, from);
    // Only attackers have a reach; a kind or an invader is found at any distance.
    if (attacker && distance > kAttackerReach) continue;
    // The strict comparison leaves a tie with the enemy listed first.
    if (!best || distance < bestDistance) best = object, bestDistance = distance;
  }
  return best;
}

platform::GameObject* EnemyCensus::NearestBiting(const platform::Vector3& from, float reach) {
  platform::GameObject* best = nullptr;
  // Starting from the reach makes one comparison serve as both limit and running best. Since it is
  // <=, an enemy exactly at the reach counts, and of two equally near the later one wins.
  float bestDistance = reach;
  for (const platform::Handle<Enemy>& handle : AllEnemies()) {
    const Enemy* enemy = handle.Get();
    if (!enemy || !enemy->canAttack || enemy->State() != Constants::EnemyState::kEnemyAttacking ||
        !enemy->gameObject()->activeInHierarchy())
      continue;
    platform::GameObject* object = enemy->gameObject();
    platform::Vector3 at = object->transform()->position();
    at.y = from.y;
    const float distance = platform::math::Distance(at, from);
    if (distance <= bestDistance) best = object, bestDistance = distance;
  }
  return best;
}
