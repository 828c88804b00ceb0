/*
 * Passes a Player-tagged entry to the linked group by type, and spends the alarm even when no
 * group is linked.
 */
#include "enemies/EnemyTrigger.h"

#include "enemies/EnemyCreatorPlace.h"
#include "platform/core/GameObject.h"
#include "platform/physics/SphereCollider.h"

void EnemyTrigger::OnTriggerEnter(platform::Collider* other) {
  // Other colliders leave before the sphere goes off, so they don't use it up.
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  if (EnemyCreatorPlace* place = creatorPlace.Get()) {
    if (type == Constants::EnemyTriggerType::kEnemyTriggerBig) {
      place->ProvokeBigEnemy();
    } else {
      place->ProvokeSmallEnemies();
    }
  }
  // One alarm per play: the group is already on its way.
  if (auto* sphere = GetComponent<platform::SphereCollider>()) sphere->SetEnabled(false);
}
