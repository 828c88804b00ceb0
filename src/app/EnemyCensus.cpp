#include "app/EnemyCensus.h"

#include <cctype>

#include "enemies/Enemy.h"
#include "platform/core/World.h"

namespace {

using Kind = Constants::EnemyType;

bool InPlay(const Enemy* enemy) {
  if (!enemy->gameObject()->activeInHierarchy()) return false;
  const auto s = enemy->State();
  return s == Constants::EnemyState::kEnemyIdle || s == Constants::EnemyState::kEnemyRunning ||
         s == Constants::EnemyState::kEnemyAttacking;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

Kind EnemyCensus::KindNamed(const std::string& word) {
  const std::string want = Lower(word);
  for (const auto& [kind, name] : EnumNames<Kind>::entries) {
    if (kind == Kind::kEnemyNone) continue;
    const std::string full = Lower(std::string(name));  // kenemyspider
    if (want == full || want == full.substr(6)) return kind;
  }
  return Kind::kEnemyNone;
}

std::map<Kind, int> EnemyCensus::LiveByKind() {
  std::map<Kind, int> live;
  for (const auto& slot : platform::World::Current().objects()) {
    platform::GameObject* object = slot.get();
    const Enemy* enemy = object->GetComponent<Enemy>();
    if (enemy && InPlay(enemy)) ++live[enemy->type];
  }
  return live;
}

bool EnemyCensus::IsKindWord(const std::string& word) {
  return Lower(word) == kAttacker || KindNamed(word) != Kind::kEnemyNone;
}

platform::GameObject* EnemyCensus::NearestLive(const std::string& word,
                                               const platform::Vector3& from) {
  const bool attacker = Lower(word) == kAttacker;
  const Kind kind = KindNamed(word);
  if (kind == Kind::kEnemyNone && !attacker) return nullptr;
  platform::GameObject* best = nullptr;
  float bestDistance = 0.0f;
  for (const auto& slot : platform::World::Current().objects()) {
    platform::GameObject* object = slot.get();
    const Enemy* enemy = object->GetComponent<Enemy>();
    if (!enemy || !InPlay(enemy)) continue;
    if (attacker) {
      const auto s = enemy->State();
      if (!enemy->canAttack ||
          (s != Constants::EnemyState::kEnemyRunning && s != Constants::EnemyState::kEnemyAttacking))
        continue;
    } else if (enemy->type != kind) {
      continue;
    }
    platform::Vector3 at = object->transform()->position();
    at.y = from.y;
    const float distance = platform::math::Distance(at, from);
    if (attacker && distance > kAttackerReach) continue;
    if (!best || distance < bestDistance) best = object, bestDistance = distance;
  }
  return best;
}
