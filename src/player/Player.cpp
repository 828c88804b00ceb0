/*
 * Drives a creature through a single state value that decides what each frame and each physics
 * step may do. Move scales the stick, stores it and picks walking, running or idle; Update then
 * turns and tilts the body, and FixedUpdate turns the stored vector into velocity. Start must come
 * first, because it finds the body, the collider and the clip names and builds the audio sources
 * that the other methods test for. A bite or a blow holds its state until the delayed ReturnToIdle
 * forces idle, and starting a new one cancels the return still waiting.
 */
#include "player/Player.h"

#include <algorithm>
#include <cmath>

#include "enemies/Enemy.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "progress/Controller.h"

using platform::Handle;
using platform::Quaternion;
using platform::Routine;
using platform::Time;
using platform::Vector2;
using platform::Vector3;
using platform::WaitForSeconds;
namespace math = platform::math;

namespace Quill {
namespace {

using PS = PlayerState;

// Scales from stick to stored movement. A forward push of 4 at scale 1 and speed 5 is stored as 4
// x 1 x 5 x 0.03 = 0.6.
constexpr float kStepX = 0.02f;
constexpr float kStepY = 0.03f;
constexpr float kTurnDegreesPerUnit = 2.0f;
// Multiplied by the frame time this is a share of the remaining angle, not degrees: 5 x 0.02 s
// closes a tenth of the gap per frame.
constexpr float kLookRate = 5.0f;
constexpr float kSlopeRate = 2.0f;
constexpr float kFade = 0.3f;
constexpr float kHitReturnMargin = 0.05f;
constexpr float kStartingSoundDelay = 0.5f;
constexpr float kStartingVolume = 0.5f;
constexpr float kRunningVolume = 0.4f;

platform::PhysicsWorld& Physics() {
  return platform::World::Current().Module<platform::PhysicsWorld>();
}

}  // namespace

Player::Player() = default;

void Player::Start() {
  myTransform = transform();
  myRigidBody = GetComponent<platform::Rigidbody>();
  myCollider = GetComponent<platform::Collider>();
  // Without a model or its animation the name list stays empty: fades then only record their
  // number and clip lengths read as 0.
  animation_ = model ? model->GetComponent<platform::Animation>() : nullptr;
  animations = animation_ ? animation_->clipNames() : std::vector<std::string>{};
  // Having more names than kRun's place also covers kWalk, which stands before it.
  if (animation_ && animations.size() > kRun) {
    animation_->SetSpeed(animations[kRun], runAnimSpeed);
    animation_->SetSpeed(animations[kWalk], walkAnimSpeed);
  }
  state = PS::kPlayerIdle;
  movingVec = Vector2(0.0f);

  const int level = Controller::GetLevel();
  // Level 1 keeps scale 1.0, level 3 gives 1.1, and from level 7 the cap of 1.3 holds.
  myScale = std::min(1.0f + static_cast<float>(level - 1) * kScalePerLevel, kMaxScale);
  myTransform->SetLocalScale(Vector3(myScale));
  // Level 10 bites for 10 x 7 + 70 = 140; level 19 would reach 203 and is held at 200.
  damageValue = std::min(static_cast<int>(static_cast<float>(level * kDamagePerLevel)) + kBaseDamage,
                         kMaxDamage);

  attackSource = MakeSource(attackingClip.empty() ? nullptr : attackingClip.front(), 1.0f, false);
  runningSource = MakeSource(runningClip, kRunningVolume, true);
  StartCoroutine("SetupStartingSound", SetupStartingSound());
}

Handle<platform::AudioSource> Player::MakeSource(platform::AudioClipPtr clip, float volume,
                                                 bool loop) {
  auto* source = gameObject()->AddComponent<platform::AudioSource>();
  source->playOnAwake = false;
  source->SetClip(std::move(clip));
  source->SetLoop(loop);
  source->SetVolume(volume);
  return source;
}

// A source of its own lets the clip sound over the others. The handle is tested again after the
// wait because the source may be gone by then.
Routine Player::PlayAndDrop(platform::AudioClipPtr clip, float volume) {
  if (!clip) co_return;
  Handle<platform::AudioSource> source = MakeSource(clip, volume, false);
  source->Play();
  co_await WaitForSeconds(clip->length());
  if (source) platform::GameObject::Destroy(source.Get());
}

Routine Player::SetupStartingSound() {
  co_await WaitForSeconds(kStartingSoundDelay);
  const int index = Controller::GetStartClipIndex();
  if (index >= 0 && index < static_cast<int>(startingClip.size()))
    StartCoroutine(PlayAndDrop(startingClip[index], kStartingVolume));
}

// ---- Clips --------------------------------------------------------------------------------

void Player::FadeTo(int clip) {
  // Recorded even when the model cannot play the clip, so currentClip() tells what was asked for,
  // not what is showing.
  currentClip_ = clip;
  if (animation_ && clip >= 0 && clip < static_cast<int>(animations.size()))
    animation_->CrossFade(animations[clip], kFade);
}

float Player::ClipLength(int clip) const {
  if (!animation_ || clip < 0 || clip >= static_cast<int>(animations.size())) return 0.0f;
  return animation_->GetLength(animations[clip]);
}

// ---- Movement -----------------------------------------------------------------------------

bool Player::Protected() const {
  // In these states Walk and Run leave both the state and the clip alone, so the stick cannot cut
  // a jump or a bite short.
  return state == PS::kPlayerJumpingUp || state == PS::kPlayerJumpingDown ||
         state == PS::kPlayerAttacking || state == PS::kPlayerDead;
}

void Player::Move(Vector2 movingVal, PlayerState currentState) {
  // The stick is dead until CameraRotationComplete has been called.
  if (!isCameraRotationComplete) return;
  const float speed = static_cast<float>(Controller::GetSpeed());
  movingVec = Vector2(movingVal.x * myScale * speed * kStepX, movingVal.y * myScale * speed * kStepY);
  switch (currentState) {
    case PS::kPlayerWalking:
      Walk();
      break;
    case PS::kPlayerRunning:
      Run();
      break;
    case PS::kPlayerDead:
      break;
    default:
      // Unforced, so letting go of the stick does not break off a jump or a bite.
      BecomeIdle(false);
  }
}

void Player::Walk() {
  if (runningSource && !runningSource->isPlaying()) runningSource->Play();
  // Returning when already walking keeps a held stick from starting the cross-fade again on each
  // call.
  if (state == PS::kPlayerWalking || Protected()) return;
  state = PS::kPlayerWalking;
  FadeTo(isOnWater ? kSwim : kWalk);
}

void Player::Run() {
  if (runningSource && !runningSource->isPlaying()) runningSource->Play();
  if (state == PS::kPlayerRunning || Protected()) return;
  state = PS::kPlayerRunning;
  FadeTo(isOnWater ? kSwim : kRun);
}

// Unforced, this leaves jumps and bites running but does end a hit reaction; forced, it ends
// everything except death. The running sound stops either way, even when the state is kept.
void Player::BecomeIdle(bool isForcing) {
  if (state != PS::kPlayerDead) {
    const PS before = state;
    if (isForcing || (state != PS::kPlayerJumpingUp && state != PS::kPlayerJumpingDown &&
                      state != PS::kPlayerAttacking)) {
      state = PS::kPlayerIdle;
    }
    if (state != before) FadeTo(kIdle);
  }
  if (runningSource) runningSource->Stop();
}

Routine Player::ReturnToIdle(float delay) {
  co_await WaitForSeconds(delay);
  // Forced, because an attacking creature would refuse an unforced return.
  BecomeIdle(true);
}

float Player::Speed() const { return movingVec.y * static_cast<float>(Controller::GetSpeed()); }

bool Player::MakeLookAt(Enemy* enemy) {
  // The first enemy to ask keeps the creature's gaze; later ones get false until StopLookAt is
  // called by the holder.
  if (rotationTargetEnemy) return false;
  rotationTargetEnemy = enemy;
  return true;
}

void Player::StopLookAt(Enemy* enemy) {
  if (rotationTargetEnemy && rotationTargetEnemy.Get() == enemy) rotationTargetEnemy.Reset();
}

// ---- Every frame and every physics step ----------------------------------------------------

void Player::Update() {
  if (!myTransform) return;
  // movingVec.x counts as half-degrees per second: 10 turns the creature 20 degrees in a second.
  if (state == PS::kPlayerWalking || state == PS::kPlayerRunning)
    myTransform->Rotate(math::kUp, movingVec.x * Time::deltaTime() * kTurnDegreesPerUnit);
  ProvokeEnemies();
  Look();
  AlignToSlope();
}

void Player::ProvokeEnemies() {
  if (state == PS::kPlayerDead || !myCollider) return;
  for (platform::Collider* c :
       Physics().OverlapSphere(myCollider->bounds().center, sphereRadius, enemyLayer)) {
    Enemy* enemy = c->gameObject()->GetComponent<Enemy>();
    if (!enemy || enemy->extra == Constants::ExtraType::kExtraMate) continue;
    if (enemy->CanProvoke()) enemy->Provoked(false);  // running after it: no longer safe
  }
}

// Turns only the heading towards the enemy; pitch and roll are kept, so the tilt from AlignToSlope
// survives. While walking or running the stick has the heading to itself.
void Player::Look() {
  if (state != PS::kPlayerIdle && state != PS::kPlayerAttacking &&
      state != PS::kPlayerTakingDamage) {
    return;
  }
  Enemy* enemy = rotationTargetEnemy.Get();
  if (!enemy) return;
  const Vector3 me = myTransform->position();
  const Vector3 current = math::ToEuler(myTransform->rotation());
  const Vector3 look = math::ToEuler(math::LookRotation(enemy->transform()->position() - me));
  myTransform->SetRotation(math::Slerp(myTransform->rotation(),
                                       math::Euler(current.x, look.y, current.z),
                                       kLookRate * Time::deltaTime()));
}

void Player::AlignToSlope() {
  platform::Collider* collider = myCollider.Get();
  if (!collider) return;
  const platform::Bounds b = collider->bounds();
  // The ray starts at the centre and is one full body height long: with a half-height of 1 it
  // reaches 1 unit below the feet.
  for (const platform::RaycastHit& hit : Physics().RaycastAll(
           b.center, -math::kUp, 2.0f * b.extents.y, platform::Layers::kAllLayers)) {
    // All layers are searched, so the creature's own collider has to be passed over. The first
    // other hit in the returned order is used and the rest are ignored.
    if (hit.collider == collider) continue;
    const Quaternion rotation = myTransform->rotation();
    const float roll = math::ToEuler(rotation).z;
    const Vector3 aligned =
        math::ToEuler(math::FromToRotation(myTransform->up(), hit.normal) * rotation);
    // Pitch and heading follow the ground, but the roll the creature already had is put back.
    const Quaternion target = math::Euler(aligned.x, aligned.y, roll);
    myTransform->SetRotation(math::Lerp(rotation, target, kSlopeRate * Time::deltaTime()));
    return;
  }
}

void Player::FixedUpdate() {
  platform::Rigidbody* body = myRigidBody.Get();
  if (!body || !myTransform) return;
  const float dt = Time::fixedDeltaTime();
  if (state == PS::kPlayerWalking || state == PS::kPlayerRunning) {
    const Vector3 forward = myTransform->forward() * movingVec.y;
    // The body's own vertical speed is kept, so walking does not cancel a fall.
    body->SetVelocity(Vector3(forward.x, body->velocity().y, forward.z));
  } else if (state == PS::kPlayerJumpingUp) {
    body->AddForce(math::kUp * kJumpUpForce * dt, platform::ForceMode::kForce);
  } else if (state == PS::kPlayerJumpingDown) {
    body->AddForce(-math::kUp * kJumpDownForce * dt, platform::ForceMode::kForce);
  }
}

void Player::OnCollisionEnter(const platform::Collision& collision) {
  if (!collision.gameObject) return;
  const bool water = collision.gameObject->CompareTag("Water");
  if (!water && !collision.gameObject->CompareTag("Terrain")) return;
  // Landing comes before the swim check: a creature that lands in water is idle by then and does
  // not fade to swimming.
  if (state == PS::kPlayerJumpingDown) BecomeIdle(true);
  if (!water) return;
  isOnWater = true;
  if (state == PS::kPlayerWalking || state == PS::kPlayerRunning) FadeTo(kSwim);
}

void Player::OnCollisionExit(const platform::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Water")) return;
  isOnWater = false;
  if (state == PS::kPlayerWalking) FadeTo(kWalk);
  if (state == PS::kPlayerRunning) FadeTo(kRun);
}

// ---- Combat -------------------------------------------------------------------------------

void Player::Attack() {
  if (state == PS::kPlayerDead) return;
  // Read before the next call, so this bite uses the type that was stored until now. Both run
  // ahead of the Protected test, so a press that starts no bite still reaches the controller.
  const int attackType = Controller::GetPlayerAttackType();
  Controller::SetPlayerAttackType();
  if (Protected()) return;
  state = PS::kPlayerAttacking;
  const int clip = attackType == 1 ? kAttack1 : kAttack2;
  FadeTo(clip);
  if (runningSource) runningSource->Stop();
  if (myRigidBody) myRigidBody->SetVelocity(myRigidBody->velocity() * 0.5f);
  StopCoroutine("ReturnToIdle");
  // The bite ends at 83% of its clip: a 1 s clip gives control back after 0.83 s. Without a clip
  // the delay is 0.
  StartCoroutine("ReturnToIdle", ReturnToIdle(kAttackReturnShare * ClipLength(clip)));

  bool hit = false;
  if (myCollider) {
    for (platform::Collider* c :
         Physics().OverlapSphere(myCollider->bounds().center, kBiteRadius, enemyLayer)) {
      Enemy* enemy = c->gameObject()->GetComponent<Enemy>();
      if (!enemy || enemy->State() == Constants::EnemyState::kEnemyDead) continue;
      enemy->ApplyDamage(damageValue);
      hit = true;
    }
  }
  // A bite that touches no living enemy is silent.
  if (!hit) return;
  const int index = Controller::GetAttackClipIndex();
  if (attackSource && index >= 0 && index < static_cast<int>(attackingClip.size())) {
    attackSource->SetClip(attackingClip[index]);
    attackSource->Play();
  }
}

void Player::TakeDamage() {
  // Only a resting creature flinches, so blows during a hit reaction do not start it over.
  if (state != PS::kPlayerIdle) return;
  state = PS::kPlayerTakingDamage;
  FadeTo(kHit);
  if (runningSource) runningSource->Stop();
  StopCoroutine("ReturnToIdle");
  StartCoroutine("ReturnToIdle", ReturnToIdle(ClipLength(kHit) + kHitReturnMargin));
}

void Player::Die() {
  if (state == PS::kPlayerDead) return;
  state = PS::kPlayerDead;
  FadeTo(kDeath);
  // No return to idle is left waiting behind the death clip.
  StopCoroutine("ReturnToIdle");
  if (myRigidBody) myRigidBody->SetVelocity(Vector3(0.0f));
  if (runningSource) runningSource->Stop();
  StartCoroutine(PlayAndDrop(deathClip, 1.0f));
}

}  // namespace Quill
