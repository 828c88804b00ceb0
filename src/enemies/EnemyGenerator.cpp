#include "enemies/EnemyGenerator.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "platform/core/GameObject.h"

void EnemyGenerator::StopGeneration() { CancelInvoke(); }

void EnemyGenerator::ReduceEnemies(Enemy* enemy) {
  // More hand-backs than placements (an enemy placed by the scene, not by the generator) must
  // not leave the counter owing enemies.
  totalEnemies = std::max(0, totalEnemies - 1);
  if (!enemy) return;
  if (enemy->extra == Constants::ExtraType::kExtraNone) {
    enemy->Reset();
    return;
  }
  auto it = std::find_if(enemyList.begin(), enemyList.end(),
                         [enemy](const platform::Handle<Enemy>& e) { return e.Get() == enemy; });
  if (it == enemyList.end()) return;
  enemyList.erase(it);
  platform::GameObject::Destroy(enemy->gameObject());
}

void EnemyGenerator::OnDestroy() { CancelInvoke(); }
