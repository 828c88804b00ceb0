#include "enemies/InvasionController.h"

#include "audio/SoundManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/InvadingEnemy.h"
#include "gameplay/GameController.h"
#include "gameplay/QuestChain.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "player/QuillPlayer.h"

using platform::Vector3;
namespace math = platform::math;

namespace {

// Invaders are brought in a quarter of the usual distance behind the creature.
constexpr float kPlacementShare = 0.25f;
// When the ground lies above the arrival point (a slope rising behind the creature), it is
// looked for again from this high up.
constexpr float kGroundSearchHeight = 1000.0f;

platform::Transform* CreatureTransform() {
  GameController* gc = GameController::SharedController();
  return gc && gc->player ? gc->player->transform() : nullptr;
}

}  // namespace

void InvasionController::Init(const platform::Template<Enemy>& enemyPrefab, int count) {
  totalCount = count;
  deathCount = 0;
  ended = false;
  GameController* gc = GameController::SharedController();
  if (gc && gc->soundManager) gc->soundManager->PlayInvasionSound();
  // A wave with nobody in it is beaten before it starts; waiting would hold the chain for ever.
  if (totalCount < 1) {
    EndWave();
    return;
  }
  StartCoroutine("AddEnemies", AddEnemies(enemyPrefab));
}

platform::Routine InvasionController::AddEnemies(platform::Template<Enemy> enemyPrefab) {
  // The wave may end inside this routine (a place left empty): it then only returns, and the
  // controller's destruction at the end of the frame takes the routine with it.
  for (int k = 1; k <= totalCount && !ended; ++k) {
    AddEnemy(enemyPrefab, k);
    if (ended) co_return;
    co_await platform::WaitForSeconds(kArrivalInterval);
  }
}

void InvasionController::AddEnemy(const platform::Template<Enemy>& enemyPrefab, int k) {
  Enemy* enemy = enemyPrefab.Instantiate();
  if (!enemy) {
    // A template that makes no enemy brings nobody to beat: that place in the wave is empty.
    UpdateDeathCount(nullptr);
    return;
  }
  platform::GameObject* object = enemy->gameObject();
  // On before the enemy's parts are cached, so that its death is told from the first frame on.
  auto* invader = object->AddComponent<InvadingEnemy>();
  enemy->Reset();
  enemy->EnableComponents(true, false);
  object->SetActive(true);
  // Self-managed: once dead and out of view it is only put away, never handed to the pool, and
  // its collider stays on while unseen, so the creature's engage volume still finds it.
  enemy->isColliderTriggerEnemy = true;
  enemy->canColliderTriggerEnemyBeAttacked = true;

  platform::GameObject* self = gameObject();
  const platform::Transform* creature = CreatureTransform();
  GameController* gc = GameController::SharedController();
  const float distance = gc && gc->enemyGenerator ? gc->enemyGenerator->placementDifference : 0.0f;
  const float height = creature ? creature->position().y : 0.0f;
  const Vector3 origin =
      GetEnemyPosition(distance * kPlacementShare, height + kArrivalHeight, k + 1);
  const Vector3 at = GroundBelow(origin);
  object->transform()->SetPosition(at);
  if (creature) {
    Vector3 toCreature = creature->position() - at;
    toCreature.y = 0.0f;
    if (toCreature.x * toCreature.x + toCreature.z * toCreature.z > 1e-8f)
      object->transform()->SetRotation(math::LookRotation(math::Normalized(toCreature)));
  }

  invader->OnDeath.Add(this, &InvasionController::UpdateDeathCount);
  invader->OnGone.Add(this, &InvasionController::UpdateDeathCount);
  object->transform()->SetParent(self->transform(), true);
}

Vector3 InvasionController::GetEnemyPosition(float zPosDiff, float yPos, int enemyNum) const {
  const float x = enemyNum >= 1 && enemyNum <= static_cast<int>(kLateralTable.size())
                      ? kLateralTable[enemyNum - 1]
                      : 0.0f;
  const platform::Transform* creature = CreatureTransform();
  const Vector3 local = Vector3(x, 0.0f, -1.0f) * zPosDiff;
  const Vector3 p = creature ? creature->TransformPoint(local) : local;
  return Vector3(p.x, yPos, p.z);
}

Vector3 InvasionController::GroundBelow(const Vector3& origin) const {
  // Only the ground counts: roofs, trees and water would hold an invader up or drown it.
  const int ground = platform::Layers::GetMask({"Terrain"});
  const Vector3 down(0.0f, -1.0f, 0.0f);
  platform::RaycastHit hit;
  if (platform::Physics::Raycast(origin, down, &hit, platform::Physics::kInfinity, ground))
    return hit.point;
  const Vector3 above = origin + Vector3(0.0f, kGroundSearchHeight, 0.0f);
  if (platform::Physics::Raycast(above, down, &hit, platform::Physics::kInfinity, ground))
    return hit.point;
  // No ground under that spot at all: at the creature's own height rather than in the air.
  return Vector3(origin.x, origin.y - kArrivalHeight, origin.z);
}

void InvasionController::UpdateDeathCount(InvadingEnemy* enemy) {
  if (ended) return;
  if (enemy) {
    // The body outlives the controller: it goes to the top of the scene.
    platform::Transform* parent = transform()->root()->parent();
    enemy->transform()->SetParent(parent, true);
    enemy->OnDeath.Remove(this, &InvasionController::UpdateDeathCount);
    enemy->OnGone.Remove(this, &InvasionController::UpdateDeathCount);
  }
  ++deathCount;
  if (deathCount < totalCount) return;
  EndWave();
}

void InvasionController::EndWave() {
  if (ended) return;
  ended = true;
  QuestChain::InvasionEnded();
  platform::GameObject::Destroy(gameObject());
}
