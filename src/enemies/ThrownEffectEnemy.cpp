/*
 * Runs a repeating throw at a target, driven by named timers. Init sets the target and starts the
 * beat; each beat plays the attack clip and schedules two follow-ups from its length, the return
 * to idle and the release. Update turns the thrower toward the target as long as one is set, and
 * the release takes a copy from the pool and sends it at the hit point. Stop cancels the timers
 * and drops the target, which ends the turning as well.
 */
#include "enemies/ThrownEffectEnemy.h"

#include "audio/ThrownEffectMove.h"
#include "enemies/Enemy.h"
#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/kits/TravellingEffect.h"
#include "platform/math/Math.h"
#include "player/QuillPlayer.h"

using platform::Quaternion;
using platform::Transform;
using platform::Vector3;

namespace {

// How fast the thrower turns to keep facing the creature.
constexpr float kTurnRate = 25.0f;

}  // namespace

SpecialEffectEnemy::SpecialEffectEnemy() {
  RegisterMethod("PerformSpecialEffect", &SpecialEffectEnemy::PerformSpecialEffect);
  RegisterMethod("ReleaseEffect", &SpecialEffectEnemy::ReleaseEffect);
  RegisterMethod("GoToIdle", &SpecialEffectEnemy::GoToIdle);
}

SpecialEffectEnemy::~SpecialEffectEnemy() = default;

Enemy* SpecialEffectEnemy::MyEnemy() {
  if (!enemy_) enemy_ = GetComponent<Enemy>();
  return enemy_.Get();
}

void SpecialEffectEnemy::Init(Transform* target) {
  if (!gameObject()->activeInHierarchy() || !target) return;
  Enemy* enemy = MyEnemy();
  if (!enemy || !enemy->IsIdle()) return;
  myTransform = transform();
  // Set before the length check below, so an enemy without an attack still turns toward the
  // target.
  targetTransform = target;
  const float length = enemy->GetAttackAnimLength();
  // Without an attack to time the throws by there is nothing to repeat.
  if (length <= 0.0f) return;
  // A second entry restarts the beat instead of adding another one.
  CancelInvoke("PerformSpecialEffect");
  // The first attack comes one full length after Init: with a 2 s clip, at 2 s, 4 s and so on.
  InvokeRepeating("PerformSpecialEffect", length, length);
}

void SpecialEffectEnemy::Update() {
  Transform* target = targetTransform.Get();
  if (!target) return;
  Transform* self = myTransform ? myTransform.Get() : transform();
  const Vector3 to = target->position() - self->position();
  if (glm::length(to) < 1e-5f) return;
  // Turn about the vertical only: the thrower keeps the lean the ground gives it.
  const Vector3 look = platform::math::ToEuler(platform::math::LookRotation(to));
  const Vector3 now = platform::math::ToEuler(self->rotation());
  const Quaternion facing = platform::math::Euler(now.x, look.y, now.z);
  self->SetRotation(
      platform::math::Slerp(self->rotation(), facing, kTurnRate * platform::Time::deltaTime()));
}

void SpecialEffectEnemy::PerformSpecialEffect() {
  Enemy* enemy = MyEnemy();
  if (!enemy) return;
  const float length = enemy->PlayAttackAnim();
  Invoke("ReleaseEffect", length * releaseEffectTime);
  // Idle is asked for a twentieth of the clip before the release: at 0.3 and a 2 s clip, idle at
  // 0.5 s and the effect at 0.6 s.
  Invoke("GoToIdle", length * (releaseEffectTime - 0.05f));
}

// Looks for the creature on the target first, then in the shared controller, and aims at its
// effectHitTarget; without either, at the target itself.
Transform* SpecialEffectEnemy::HitTargetOf(Transform* target) const {
  QuillPlayer* player = target ? target->gameObject()->GetComponent<QuillPlayer>() : nullptr;
  if (!player) {
    if (GameController* gc = GameController::SharedController()) player = gc->player.Get();
  }
  if (player && player->effectHitTarget) return player->effectHitTarget->transform();
  return target;
}

void SpecialEffectEnemy::ReleaseEffect() {
  Transform* target = targetTransform.Get();
  if (!target || specialEffect.empty()) return;
  // The pool hands out copies of one template, so a changed specialEffect needs a new pool.
  if (!pool_ || pool_->source() != specialEffect) {
    pool_ = std::make_unique<platform::ObjectPool>(specialEffect);
  }
  const Vector3 from =
      specialEffectOriginator ? specialEffectOriginator->position() : transform()->position();
  const Vector3 to = target->position() - from;
  const Quaternion look =
      glm::length(to) > 1e-5f ? platform::math::LookRotation(to) : platform::math::Identity();
  platform::GameObject* copy = pool_->Take(from, look);
  if (!copy) return;
  copy->transform()->SetLocalScale(Vector3(1.0f));
  Transform* hitTarget = HitTargetOf(target);
  if (auto* flight = copy->GetComponent<platform::TravellingEffect>()) {
    flight->LaunchFrom(from, gameObject(), hitTarget);
  } else if (auto* homing = copy->GetComponent<SpecialEffectMove>()) {
    homing->Init(hitTarget);
  }
}

void SpecialEffectEnemy::Stop() {
  // Cancels a release already scheduled too, so nothing leaves after the stop.
  CancelInvoke();
  GoToIdle();
  targetTransform.Reset();
}

void SpecialEffectEnemy::OnDestroy() { pool_.reset(); }

void SpecialEffectEnemy::GoToIdle() {
  if (Enemy* enemy = MyEnemy()) enemy->PlayIdleAnim();
}
