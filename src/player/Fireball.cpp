#include "player/Fireball.h"

#include "enemies/Enemy.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kits/VisualEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/QuillPlayer.h"
#include "progress/Controller.h"

using platform::Vector3;

namespace {

// The throw, in the thrower's frame: up and ahead, scaled by the physics step as the impulse
// of one step's push.
const Vector3 kThrowDirection{0.0f, 0.8f, 1.0f};
constexpr float kThrowForce = 1000.0f;

}  // namespace

Fireball::Fireball() {
  RegisterMethod("Explode", &Fireball::Explode);
  RegisterMethod("DisableFireballAndApplyDamage", &Fireball::DisableFireballAndApplyDamage);
  RegisterMethod("Remove", &Fireball::Remove);
}

void Fireball::Throw(platform::Transform* playerTransform, int damage) {
  if (!myTransform) myTransform = transform();
  if (!myCollider) myCollider = GetComponent<platform::BoxCollider>();
  if (!myRigidbody) myRigidbody = GetComponent<platform::Rigidbody>();

  // Off the hand first: from here on the ball is its own body in the world. It is set upright,
  // heading the thrower's way: a paw tilted in the throw must not tilt the up its bounce is
  // read against, or a ball thrown with the head raised would never see itself rise.
  myTransform->SetParent(nullptr, true);
  if (playerTransform) {
    Vector3 heading = playerTransform->forward();
    heading.y = 0.0f;
    if (glm::length(heading) > 1e-4f) {
      myTransform->SetRotation(platform::math::LookRotation(glm::normalize(heading)));
    }
  } else {
    myTransform->SetRotation(platform::Quaternion(1, 0, 0, 0));
  }
  if (myCollider) myCollider->SetEnabled(true);
  if (myRigidbody) {
    myRigidbody->SetIsKinematic(false);
    if (playerTransform) {
      const Vector3 push = playerTransform->TransformDirection(kThrowDirection) * kThrowForce *
                           platform::Time::fixedDeltaTime();
      myRigidbody->AddForce(push, platform::ForceMode::kImpulse);
    }
  }
  damageValue = damage;
  hasExploded = false;
  lastVelY = 0.0f;
  thrown_ = true;

  reach_ = 0.0f;
  enemyLayer_ = 0;
  if (playerTransform) {
    if (const auto* thrower = playerTransform->gameObject()->GetComponent<QuillPlayer>()) {
      reach_ = kReachFactor * thrower->attackRadius;
      enemyLayer_ = thrower->enemyLayer;
    }
  }
  CancelInvoke("Explode");
  Invoke("Explode", lifetime);
}

void Fireball::FixedUpdate() {
  if (!thrown_ || hasExploded || !myRigidbody) return;
  const float v = myTransform->InverseTransformDirection(myRigidbody->velocity()).y;
  // Falling at the last step and rising now: it has bounced.
  if (lastVelY < 0.0f && v > 0.0f) Explode();
  lastVelY = v;
}

void Fireball::Explode() {
  if (hasExploded) return;
  hasExploded = true;
  CancelInvoke("Explode");
  if (explosionEffect) explosionEffect->SetActive(true);
  Invoke("DisableFireballAndApplyDamage", kBurstDelay);
}

void Fireball::DisableFireballAndApplyDamage() {
  if (fireballEffect) fireballEffect->SetActive(false);
  const int magic = Controller::GetMagicPoints();
  const int damage = static_cast<int>(static_cast<float>(damageValue * magic * 2) * 0.25f);
  const Vector3 center = myCollider ? myCollider->bounds().center : transform()->position();
  if (reach_ > 0.0f) {
    for (platform::Collider* collider :
         platform::Physics::OverlapSphere(center, reach_, enemyLayer_)) {
      Enemy* enemy = collider->gameObject()->GetComponent<Enemy>();
      if (enemy && enemy->State() != Constants::EnemyState::kEnemyDead) enemy->ApplyDamage(damage);
    }
  }
  // The spent ball rests where it burned, so no unseen box rolls on into the fight while the
  // explosion fades.
  if (myCollider) myCollider->SetEnabled(false);
  if (myRigidbody) myRigidbody->SetIsKinematic(true);
  Invoke("Remove", kRemoveDelay);
}

void Fireball::Remove() { platform::VisualEffect::Retire(gameObject(), true); }

// A ball out of the pool is a ball in the hand again: unlit by any burst, resting, burning.
void Fireball::OnTakenFromPool() {
  hasExploded = false;
  lastVelY = 0.0f;
  damageValue = 0;
  thrown_ = false;
  reach_ = 0.0f;
  enemyLayer_ = 0;
  if (myCollider) myCollider->SetEnabled(false);
  if (myRigidbody) myRigidbody->SetIsKinematic(true);
  if (fireballEffect) fireballEffect->SetActive(true);
  if (explosionEffect) explosionEffect->SetActive(false);
}
