/*
 * Switches a group's small enemies on at start and passes later provocations, small or big,
 * through one helper that skips empty handles.
 */
#include "enemies/EnemyCreatorPlace.h"

#include "enemies/Enemy.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace {

// A resting group member's body is kinematic; the charge needs it physical first.
void Provoke(Enemy* enemy) {
  if (!enemy) return;
  platform::Rigidbody* body = enemy->myRigidbody.Get();
  // Falls back to a lookup when the enemy's own handle is empty, so the body is still freed before
  // Provoked runs.
  if (!body) body = enemy->GetComponent<platform::Rigidbody>();
  if (body) body->SetIsKinematic(false);
  enemy->Provoked(false);
}

}  // namespace

void EnemyCreatorPlace::ProvokeSmallEnemies() {
  for (const auto& enemy : smallEnemies) Provoke(enemy.Get());
}

void EnemyCreatorPlace::ProvokeBigEnemy() { Provoke(bigEnemy.Get()); }

void EnemyCreatorPlace::Start() {
  for (const auto& enemy : smallEnemies) {
    if (enemy) enemy->gameObject()->SetActive(true);
  }
}
