/*
 * Runs the playable creature: the stick, clip events, contacts and timers all act on one state
 * value, and Update and DoPhysics move the body by it. Start must run first, since it caches the
 * parts and builds most of the sound sources. SetState guards jumps, attacks and death, though
 * Move and the attack and hit methods also write the state directly. Fireballs are counted as owed
 * from the press until they are launched or refunded. The model's height is a target that other
 * methods set and Update glides towards. Contacts keep the water, roof, cave and food flags that
 * later calls rely on.
 */
#include "player/QuillPlayer.h"

#include <algorithm>
#include <cmath>

#include "audio/EffectsHandler.h"
#include "audio/SoundManager.h"
#include "camera/CameraLookAt.h"
#include "colony/Helper.h"
#include "enemies/Enemy.h"
#include "family/Log.h"
#include "gameplay/Book.h"
#include "gameplay/GameController.h"
#include "gameplay/InteractableItemsController.h"
#include "gameplay/WiseObject.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "player/CaveArea.h"
#include "player/Fireball.h"
#include "player/Food.h"
#include "player/PlayerModel.h"
#include "player/RagdollSwitcher.h"
#include "progress/Controller.h"
#include "ui/UIController.h"

using platform::AudioClipPtr;
using platform::AudioSource;
using platform::Handle;
using platform::Quaternion;
using platform::Routine;
using platform::Time;
using platform::Vector2;
using platform::Vector3;
using platform::WaitForSeconds;
using PS = Constants::PlayerState;
namespace math = platform::math;

namespace {

// Joystick units: below 1 on both axes the stick rests; from 4 forward the creature runs.
constexpr float kIdleZone = 1.0f;
constexpr float kRunThreshold = 4.0f;
// Degrees per second for each stick unit: a sideways push of 5 turns the creature 10 degrees in a
// second.
constexpr float kTurnDegreesPerUnit = 2.0f;
// This rate and the two below are multiplied by the frame time to give a share of the remaining
// gap: 10 x 0.02 s closes a fifth of it per frame.
constexpr float kModelGlideRate = 10.0f;
constexpr float kLookDistance = 20.0f;
constexpr float kLookRate = 5.0f;
constexpr float kSlopeRate = 2.0f;
// Keeps a falling creature gliding after high flight, until it lands.
constexpr float kGlideForce = 300.0f;
constexpr float kScalePerLevel = 0.0125f;
constexpr float kMaxScale = 1.2f;
constexpr float kFlyOverSpeedPerScale = 4.0f;
constexpr int kStartDamageCap = 200;
constexpr float kMaterialDelay = 0.2f;
constexpr float kVolumeRegisterDelay = 0.25f;
constexpr float kStartingSoundDelay = 0.5f;
constexpr float kRandomSoundInterval = 30.0f;
constexpr float kAttackReturnDelay = 0.001f;
constexpr float kHitReturnMargin = 0.05f;
constexpr float kSendBackDelay = 1.0f;
constexpr float kPowerRadiusFactor = 3.0f;
constexpr float kOrderMessageSeconds = 3.0f;
// How long a fireball waits for the throw of its clip. A cast cut short (a hit, a clip that
// never reaches its throw) still throws when this is up, so a bought ball is never lost; a
// creature that died meanwhile gives it back to the stock.
constexpr float kThrowGrace = 1.0f;

platform::PhysicsWorld& Physics() {
  return platform::World::Current().Module<platform::PhysicsWorld>();
}

// Null when there is no controller or it has no display, so each caller tests the result before
// using it.
UIController* Display() {
  GameController* gc = GameController::SharedController();
  return gc ? gc->uiController.Get() : nullptr;
}

void HideFoodButtons() {
  if (UIController* ui = Display()) {
    ui->ShowEatButton(false);
    ui->ShowPickUpButton(false);
    ui->ShowDropDownButton(false);
  }
}

// The world activation, which releases the colony members the quest has come to.
InteractableItemsController* Activation() {
  GameController* gc = GameController::SharedController();
  return gc ? gc->workersController.Get() : nullptr;
}

// Accepts null and gives null for an item without a Food part, which lets callers pass an
// unchecked handle.
Food* FoodOf(platform::GameObject* item) { return item ? item->GetComponent<Food>() : nullptr; }

// The instructions of the stage after `stage`, when the quest stands at it. The first step
// starts the rows afresh at 1; a later one moves on to the next row, which is the next stage's
// (counting from the stage's own number would show the row of another stage).
void AdvanceQuestPast(QuillMessageType stage) {
  // Food can be eaten or carried at other stages too; only the stage named here moves the quest
  // on, so repeating the act does not skip instructions.
  if (Controller::GetMessageType() != stage) return;
  Controller::IncrementMessageType(stage == QuillMessageType::kFood ? stage
                                                                    : QuillMessageType::kNone);
  if (GameController* gc = GameController::SharedController()) gc->ShowInstructions();
}

}  // namespace

// These strings are what Invoke, InvokeRepeating and CancelInvoke use to find a method. Renaming
// one means changing it here and in each of those calls.
QuillPlayer::QuillPlayer() {
  RegisterMethod("UpdateMaterial", &QuillPlayer::UpdateMaterial);
  RegisterMethod("TurnOffInvincibility", &QuillPlayer::TurnOffInvincibility);
  RegisterMethod("RegisterForVolume", &QuillPlayer::RegisterForVolume);
  RegisterMethod("SendBackFamilyMembers", &QuillPlayer::SendBackFamilyMembers);
  RegisterMethod("PlayRandomSound", &QuillPlayer::PlayRandomSound);
  RegisterMethod("ReleaseBall", &QuillPlayer::ReleaseBall);
}

// ---- Start-up -----------------------------------------------------------------------------

void QuillPlayer::Start() {
  if (model) modelAnimator = model->GetComponent<platform::Animator>();
  if (ragdollSwitcher) ragdollSwitcher->EnableRagdoll(false);
  // The home marker stays where the scene put it while the creature wanders off.
  if (homeTransform) homeTransform->SetParent(transform()->parent());

  // Until this is set, Update and DoPhysics return at once.
  myTransform = transform();
  myRigidBody = GetComponent<platform::Rigidbody>();
  state = PS::kPlayerIdle;
  movingVec = Vector2(0.0f);
  isCameraRotationComplete = false;

  // Read once for the sources made here; later changes of volume arrive through
  // HandleAdjustVolume.
  const float v = Controller::GetSFXValue();
  attackSource =
      CreateAudioSource(attackingClip.empty() ? nullptr : attackingClip.front(), v, false);
  eatingSource = CreateAudioSource(eatingClip, v, false);
  foodPickDropSource = CreateAudioSource(foodDropClip, v, false);
  runningSource = CreateAudioSource(runningClip, RunningSourceVolume(v), true);
  rotationTargetEnemy.Reset();
  SetGroundedPos();

  // The creature grows with its level, up to a fifth above its first size.
  const int level = Controller::GetLevel();
  // Level 9 gives 1 + 8 x 0.0125 = 1.1, and level 17 is the first to reach the cap of 1.2.
  myScale = std::min(1.0f + static_cast<float>(level - 1) * kScalePerLevel, kMaxScale);
  myTransform->SetLocalScale(Vector3(myScale));
  // The opening fly-over keeps pace with a bigger creature.
  if (platform::Camera* camera = platform::Camera::main()) {
    if (auto* flyOver = camera->gameObject()->GetComponent<CameraLookAt>()) {
      flyOver->SetSpeed(myScale * kFlyOverSpeedPerScale);
    }
  }

  UpdateDamageValue();
  // The cap applies to the start value only: a later UpdateDamageValue stores the controller's
  // attack as it is.
  damageValue = std::min(damageValue, kStartDamageCap);

  myCollider = GetComponent<platform::Collider>();
  if (model) groundedModelYPos = model->transform()->localPosition().y;

  // Both run once, after a short delay. RegisterForVolume does nothing if the sound manager is
  // still absent by then, and it is not tried again from here.
  Invoke("UpdateMaterial", kMaterialDelay);
  Invoke("RegisterForVolume", kVolumeRegisterDelay);
}

void QuillPlayer::OnDestroy() {
  // Leaving the scene mid-cast: the ball paid for goes back to the stock.
  RefundFireballs();
  fireballPool_.reset();
  // The sound manager can outlive the creature. Left registered, the handler would be called on a
  // destroyed object at the next change of volume.
  if (volumeSource) volumeSource->AdjustVolume.Remove(this, &QuillPlayer::HandleAdjustVolume);
  volumeSource.Reset();
}

// ---- Movement -----------------------------------------------------------------------------

void QuillPlayer::Move(Vector2 movingVal) {
  // Death is final: no stick, held or let go, raises the creature again.
  if (!isCameraRotationComplete || state == PS::kPlayerDead) return;
  movingVec = movingVal;
  if (isDoubleRun) {
    UIController* ui = Display();
    // Doubled before the walk or run choice below, so a forward push of 2.5 counts as 5 and runs.
    // Once the bar has nothing to give, the push stays as it was.
    if (ui && ui->DepleteStaminaBar()) movingVec.y *= 2.0f;
  }
  // Set straight away: a moving stick ends attacks and hit reactions at once.
  state =
      (movingVec.y > 0.0f && movingVec.y < kRunThreshold) ? PS::kPlayerWalking : PS::kPlayerRunning;
  // A howl holds the creature still: the state just chosen is put back to idle and neither Walk
  // nor Run is reached. DoPhysics tests the same flag.
  if (isHowling) {
    state = PS::kPlayerIdle;
    return;
  }
  if (state == PS::kPlayerWalking) {
    Walk();
  } else {
    Run(false);
  }
}

void QuillPlayer::Walk() {
  // In the air a gentle push keeps the flying trigger and the flying sound instead of the steps.
  if (isInAir) {
    SetAnimatorTrigger("InAir");
    PlayRunningSound(true);
  } else {
    SetState(PS::kPlayerWalking, false);
    PlayRunningSound(false);
  }
  if (canFlyOnWalk) {
    SetFlyingPos();
  } else {
    SetGroundedPos();
  }
}

void QuillPlayer::Run(bool isForced) {
  // Move has already chosen running, so for a swimmer this changes it to walking and the height
  // choice at the end is skipped. It does not slow the creature, as DoPhysics uses the same
  // movingVec.y in both states.
  if (isOnWater && canSwim) {
    SetState(PS::kPlayerWalking, false);
  } else {
    SetState(PS::kPlayerRunning, isForced);
  }
  // Swimming fast sounds like flying too.
  PlayRunningSound(true);
  if (state == PS::kPlayerRunning) {
    // Move also counts a zero or backward push as running. A push of -2, or one straight to the
    // side, comes through here and keeps the model on the ground.
    if (movingVec.y > 0.0f) {
      SetFlyingPos();
    } else {
      SetGroundedPos();
    }
  }
}

// Unforced, a change is refused during a jump or an attack but may end a hit reaction. Forced, it
// goes through from any state except death. The running sound stops only on a real change to idle.
void QuillPlayer::SetState(PS newState, bool isForcing) {
  if (state == PS::kPlayerDead) return;
  const PS before = state;
  if (isForcing) {
    state = newState;
  } else if (newState != state && state != PS::kPlayerJumpingUp &&
             state != PS::kPlayerJumpingDown && state != PS::kPlayerAttacking) {
    state = newState;
  }
  if (state != before && state == PS::kPlayerIdle) StopRunningSound();
}

// The sound stops and the model sinks even when an unforced change is refused, so an attack can go
// on with the model already on its way down.
void QuillPlayer::BecomeIdle(bool isForcing) {
  if (isInAir) SetAnimatorTrigger("InAir");
  SetState(PS::kPlayerIdle, isForcing);
  StopRunningSound();
  SetGroundedPos();
}

Routine QuillPlayer::GoToIdle(float delay, bool isForcing) {
  co_await WaitForSeconds(delay);
  // The creature may have died during the wait, and a dead one must not get the flying or idle
  // trigger.
  if (state == PS::kPlayerDead) co_return;
  // In high flight the creature keeps flying instead of dropping to rest.
  if (isHighFlying) {
    // Forced, because this usually follows an attack and an unforced run would be refused.
    Run(true);
  } else {
    BecomeIdle(isForcing);
  }
}

// Unlike GoToIdle this ignores high flight and always asks for rest. It has its own coroutine
// name, so TakeDamage can stop it without touching the return from a bite.
Routine QuillPlayer::GoToIdleForced(float delay) {
  co_await WaitForSeconds(delay);
  if (state == PS::kPlayerDead) co_return;
  BecomeIdle(true);
}

// With a forward push of 3 and a controller speed of 10 this reports 30. DoPhysics moves the body
// by movingVec.y alone, so changing this value does not change the movement.
float QuillPlayer::Speed() const {
  return movingVec.y * static_cast<float>(Controller::GetSpeed());
}

bool QuillPlayer::MakeLookAt(Enemy* enemy) {
  // One enemy at a time holds the gaze. The true result tells the caller that it has it and that
  // its own StopLookAt will release it.
  if (rotationTargetEnemy) return false;
  rotationTargetEnemy = enemy;
  return true;
}

void QuillPlayer::StopLookAt(Enemy* enemy) {
  // Only the enemy that holds the gaze can end it; a call from another one changes nothing.
  if (rotationTargetEnemy && rotationTargetEnemy.Get() == enemy) rotationTargetEnemy.Reset();
}

void QuillPlayer::Howl() {
  if (state != PS::kPlayerDead) isHowling = true;
}

// ---- High flight --------------------------------------------------------------------------

void QuillPlayer::StartHighFly() {
  if (!canHighFly || isHighFlying) return;
  // Flight starts only out of a run or an attack, so a resting or walking creature stays down.
  if (state != PS::kPlayerRunning && state != PS::kPlayerAttacking) return;
  // Taking off again from the air keeps the height it was climbing to.
  if (!isInAir) highFlyingYPos = transform()->localPosition().y + highFlyingYAddPos;
  if (myRigidBody) {
    // With the height frozen, physics no longer pulls the creature down and Update can ease it to
    // its target. The rotation freeze is named again because the call sets all constraints at
    // once.
    myRigidBody->SetConstraints(platform::RigidbodyConstraints::kFreezePositionY |
                                platform::RigidbodyConstraints::kFreezeRotation);
  }
  // Two flags, because they end at different times: isHighFlying stops with EndHighFly, while
  // isInAir lasts until the creature touches terrain or water.
  isHighFlying = true;
  isInAir = true;
}

void QuillPlayer::EndHighFly() {
  if (!canHighFly || !isHighFlying) return;
  // Only the height is released. isInAir stays set, so DoPhysics now adds the glide force on the
  // way down.
  if (myRigidBody) myRigidBody->SetConstraints(platform::RigidbodyConstraints::kFreezeRotation);
  isHighFlying = false;
}

// ---- Every frame and every physics step ----------------------------------------------------

void QuillPlayer::Update() {
  if (!myTransform) return;
  const float dt = Time::deltaTime();

  if (state == PS::kPlayerWalking || state == PS::kPlayerRunning) {
    myTransform->Rotate(math::kUp, movingVec.x * dt * kTurnDegreesPerUnit);
  }
  if (state == PS::kPlayerRunning && isHighFlying) {
    const Vector3 p = myTransform->localPosition();
    // Under a roof the height held is the one at which it was touched, until the contact ends.
    const float h = isStoppedByRoof ? highFlyingRoofPosY : highFlyingYPos;
    // The frame time itself is the share: at 0.02 s, a creature 10 units below its target climbs
    // 0.2 in this frame and less in the next.
    myTransform->SetLocalPosition(math::Lerp(p, Vector3(p.x, h, p.z), dt));
  }
  Look();
  RotateOnSlope();
  // Only the model's local height glides here; the creature's own transform is left alone.
  if ((canFly || canChangeModelPosForSwim) && model) {
    platform::Transform* m = model->transform();
    const Vector3 p = m->localPosition();
    m->SetLocalPosition(math::Lerp(p, Vector3(p.x, targetModelYPos, p.z), kModelGlideRate * dt));
  }
  if (state == PS::kPlayerDead) return;

  SetAnimatorFloat("SpeedY", movingVec.y);
  SetAnimatorFloat("SpeedX", movingVec.x);
  // One-sided on purpose: a small backward push keeps the creature moving.
  if (movingVec.x >= 0.0f && movingVec.x < kIdleZone && movingVec.y >= 0.0f &&
      movingVec.y < kIdleZone) {
    // Unforced, so a resting stick lets an attack run to its end. The next line leaves the model
    // at its attacking height for the same reason.
    SetState(PS::kPlayerIdle, false);
    if (state != PS::kPlayerAttacking) SetGroundedPos();
  }
}

void QuillPlayer::FixedUpdate() { DoPhysics(); }

void QuillPlayer::DoPhysics() {
  if (!myRigidBody || !myTransform) return;
  // The howling test is needed beside the state: a howl can begin while the state still says
  // walking or running.
  if ((state == PS::kPlayerWalking || state == PS::kPlayerRunning) && !isHowling) {
    const Vector3 forward = myTransform->forward() * movingVec.y;
    const Vector3 v = myRigidBody->velocity();
    // Only the horizontal speed is replaced. Keeping v.y leaves falling and landing to physics.
    myRigidBody->SetVelocity(Vector3(forward.x, v.y, forward.z));
  }
  if (isInAir && !isHighFlying && canHighFly) {
    myRigidBody->AddForce(math::kUp * kGlideForce, platform::ForceMode::kForce);
  }
}

void QuillPlayer::Look() {
  if (state != PS::kPlayerIdle && state != PS::kPlayerAttacking &&
      state != PS::kPlayerTakingDamage) {
    return;
  }
  Enemy* enemy = rotationTargetEnemy.Get();
  if (!enemy) return;
  const Vector3 me = myTransform->position();
  const Vector3 them = enemy->transform()->position();
  // An enemy 20 units away or farther keeps its hold on the gaze, but the creature does not turn
  // to it until it comes nearer.
  if (math::Distance(me, them) >= kLookDistance) return;
  const Vector3 current = math::ToEuler(myTransform->rotation());
  const Vector3 look = math::ToEuler(math::LookRotation(them - me));
  // Heading from the enemy, pitch and roll from the creature, so an enemy on higher ground does
  // not tip it backwards.
  const Quaternion target = math::Euler(current.x, look.y, current.z);
  myTransform->SetRotation(
      math::Slerp(myTransform->rotation(), target, kLookRate * Time::deltaTime()));
}

void QuillPlayer::RotateOnSlope() {
  platform::Collider* collider = myCollider.Get();
  if (!collider) return;
  const platform::Bounds bounds = collider->bounds();
  platform::RaycastHit hit;
  // The ray runs from the centre down for a full body height: with a half-height of 0.5 it is 1
  // long and ends 0.5 below the feet. When it finds no ground the tilt is left as it is.
  if (!Physics().Raycast(bounds.center, -math::kUp, &hit, 2.0f * bounds.extents.y,
                         platform::Layers::GetMask({"Terrain"}))) {
    return;
  }
  platform::GameObject* ground = hit.gameObject();
  if (ground && ground->CompareTag("Terrain")) {
    const Quaternion rotation = myTransform->rotation();
    // The shortest turn from the creature's up to the ground's normal, laid over the present
    // rotation. The line below takes 2 x 0.02 s = 4% of it per frame, which smooths sharp edges.
    const Quaternion target = math::FromToRotation(myTransform->up(), hit.normal) * rotation;
    myTransform->SetRotation(math::Lerp(rotation, target, kSlopeRate * Time::deltaTime()));
  } else {
    // Ground in the Terrain layer without the Terrain tag sets the creature upright in one step
    // and keeps its heading.
    myTransform->SetLocalEulerAngles(Vector3(0.0f, myTransform->localEulerAngles().y, 0.0f));
  }
}

// ---- Model height -------------------------------------------------------------------------

void QuillPlayer::SetGroundedPos() {
  // For a creature with none of these abilities the target is not touched.
  if (canFly || canChangeModelPosForSwim || canSwim) targetModelYPos = groundedModelYPos;
}

void QuillPlayer::SetFlyingPos() {
  if (canFly) targetModelYPos = flyingModelYPos;
}

void QuillPlayer::SetAttackingPos() {
  if (canFly) targetModelYPos = attackModelYPos;
}

// ---- Running sound ------------------------------------------------------------------------

float QuillPlayer::RunningSourceVolume(float effectsVolume) const {
  // The effects volume works only as a switch here: 0 silences the source, while 0.2 and 1.0 both
  // give runningVolume.
  return effectsVolume == 0.0f ? 0.0f : runningVolume;
}

// One source serves both sounds. The clip is changed only when the other one is loaded, so calling
// this on each stick move does not restart the loop. The Stop before a change is what lets the
// last line start the new clip.
void QuillPlayer::PlayRunningSound(bool isFlying) {
  AudioSource* source = runningSource.Get();
  if (!source) return;
  if (isFlying && source->clip() == runningClip) {
    source->Stop();
    source->SetVolume(RunningSourceVolume(Controller::GetSFXValue()));
    source->SetClip(flyingClip);
  } else if (!isFlying && source->clip() == flyingClip) {
    source->Stop();
    source->SetVolume(RunningSourceVolume(Controller::GetSFXValue()));
    source->SetClip(runningClip);
  }
  if (!source->isPlaying()) source->Play();
}

void QuillPlayer::StopRunningSound() {
  if (runningSource && runningSource->isPlaying()) runningSource->Stop();
}

// ---- Contacts -----------------------------------------------------------------------------

void QuillPlayer::OnCollisionEnter(const platform::Collision& collision) {
  platform::GameObject* other = collision.gameObject;
  if (!other) return;
  if (other->CompareTag("Terrain") || other->CompareTag("Water")) {
    // Forced, because an unforced change out of a jump is refused.
    if (state == PS::kPlayerJumpingDown) SetState(PS::kPlayerIdle, true);
    if (isInAir && !isHighFlying && canHighFly) {
      // Cleared before BecomeIdle, which would otherwise fire the InAir trigger again straight
      // after Idle.
      isInAir = false;
      SetAnimatorTrigger("Idle");
      BecomeIdle(true);
    }
    if (other->CompareTag("Water")) {
      ++waterContacts_;
      isOnWater = true;
      SetGroundedPos();
      // The creature can drink wherever it stands in water.
      if (UIController* ui = Display()) ui->ShowDrinkButton(true);
    }
  } else if (other->CompareTag("Log")) {
    if (Log* log = other->GetComponent<Log>()) log->Touch();
  } else if (other->CompareTag("SpecialEffect")) {
    // A thrower's sting or spit: it costs energy and plays the hit, unless nothing can hurt
    // the creature now.
    if (state != PS::kPlayerDead && !isInvincible) {
      // This switch governs only the energy lost; the hit reaction is asked for either way, and
      // TakeDamage then decides whether the state allows it.
      if (Constants::canAttack) {
        if (GameController* gc = GameController::SharedController()) gc->ApplyPlayerDamage(10);
      }
      TakeDamage();
    }
  } else if (other->CompareTag("Roof")) {
    if (isInAir && isHighFlying && canHighFly) {
      // The height at the moment of contact becomes the ceiling Update holds to, in place of the
      // one the creature was climbing to.
      highFlyingRoofPosY = transform()->localPosition().y;
      isStoppedByRoof = true;
    }
  }
}

void QuillPlayer::OnCollisionExit(const platform::Collision& collision) {
  platform::GameObject* other = collision.gameObject;
  if (!other) return;
  if (other->CompareTag("Water")) {
    // Crossing from one sheet of water onto the next touches the new one before it leaves the
    // old: the creature is off the water only when it touches none.
    waterContacts_ = std::max(0, waterContacts_ - 1);
    // Stepping from one sheet to the next counts 1, 2, 1 and stays on the water; only the last
    // exit brings the count to 0 and hides the drink button.
    if (waterContacts_ > 0) return;
    isOnWater = false;
    SetGroundedPos();
    if (UIController* ui = Display()) ui->ShowDrinkButton(false);
  } else if (other->CompareTag("Roof")) {
    // Unlike the entry, this does not ask for high flight: if the flight ended under the roof, the
    // ceiling must still be cleared for the next one.
    if (isInAir && canHighFly) {
      isStoppedByRoof = false;
      highFlyingRoofPosY = -1.0f;
    }
  }
}

void QuillPlayer::OnTriggerEnter(platform::Collider* other) {
  if (!other) return;
  platform::GameObject* object = other->gameObject();
  if (object->CompareTag("CaveArea")) {
    // Decided when the creature comes out of the curtain, by the side it comes out on.
  } else if (object->CompareTag("WiseCat")) {
    if (auto* wise = object->GetComponent<WiseObject>()) wise->PresentTip();
  } else if (object->CompareTag("Book")) {
    if (auto* book = object->GetComponent<Book>()) book->Pick();
  } else if (object->CompareTag("Mushroom")) {
    // With food in its grip the creature ignores other food, so eatingObject keeps pointing at the
    // item it carries.
    if (isPickingUpFood) return;
    eatingObject = object;
    if (UIController* ui = Display()) {
      ui->ShowEatButton(true);
      ui->ShowPickUpButton(true);
      ui->ShowDropDownButton(false);
    }
  } else if (object->CompareTag("QueenFoodEater")) {
    // Nothing is eaten on entering. DroppedFood reads this flag to tell feeding from simply
    // putting the food down.
    isUnderQueenEatingLimit = true;
  }
}

void QuillPlayer::OnTriggerExit(platform::Collider* other) {
  if (!other) return;
  platform::GameObject* object = other->gameObject();
  if (object->CompareTag("CaveArea")) {
    // Backing out of the curtain leaves the creature where it was; passing through it changes
    // sides.
    if (auto* cave = object->GetComponent<CaveArea>()) {
      // SetInCave ignores an unchanged side, so walking in and out at the same end does not start
      // the music again.
      SetInCave(cave->IsInside(transform()->position()), cave);
    }
  } else if (object->CompareTag("Mushroom")) {
    // While food is carried, eatingObject is the only hold on it. Forgetting it here would leave
    // DroppedFood with nothing to put down.
    if (!eatingObject || isPickingUpFood) return;
    eatingObject.Reset();
    if (UIController* ui = Display()) {
      ui->ShowEatButton(false);
      ui->ShowPickUpButton(false);
    }
  } else if (object->CompareTag("QueenFoodEater")) {
    isUnderQueenEatingLimit = false;
  }
}

// ---- Combat -------------------------------------------------------------------------------

PlayerModel* QuillPlayer::ModelEvents() const {
  return model ? model->GetComponent<PlayerModel>() : nullptr;
}

void QuillPlayer::SetAnimatorFloat(const char* name, float value) {
  if (modelAnimator) modelAnimator->SetFloat(name, value);
}

void QuillPlayer::SetAnimatorTrigger(const char* name) {
  if (modelAnimator) modelAnimator->SetTrigger(name);
}

// Shared by the bite and the lightning. Dead enemies are passed over, as are colliders in the
// enemy layers whose object has no Enemy part.
void QuillPlayer::HitEnemies(const Vector3& center, float radius, int damage) {
  for (platform::Collider* collider : Physics().OverlapSphere(center, radius, enemyLayer)) {
    Enemy* enemy = collider->gameObject()->GetComponent<Enemy>();
    if (enemy && enemy->State() != Constants::EnemyState::kEnemyDead) enemy->ApplyDamage(damage);
  }
}

// Looks for the nearest living, visible enemy within sphereRadius and sends the members against
// it. Without such an enemy nobody is asked, and the result says so.
Constants::HelpState QuillPlayer::CallFamilyMembers() {
  using HS = Constants::HelpState;
  if (state == PS::kPlayerDead || !myCollider) return HS::kHelpNoEnemy;
  const Vector3 me = transform()->position();
  Enemy* nearest = nullptr;
  float best = 0.0f;
  for (platform::Collider* collider :
       Physics().OverlapSphere(myCollider->bounds().center, sphereRadius, enemyLayer)) {
    Enemy* enemy = collider->gameObject()->GetComponent<Enemy>();
    if (!enemy || enemy->State() == Constants::EnemyState::kEnemyDead || !enemy->IsVisible())
      continue;
    float d = glm::distance(me, enemy->transform()->position());
    // The first enemy that qualifies is taken whatever its distance; after that only a strictly
    // nearer one replaces it.
    if (!nearest || d < best) {
      nearest = enemy;
      best = d;
    }
  }
  if (!nearest) return HS::kHelpNoEnemy;
  // Left, forward, right and back of the creature, in world axes.
  const Vector3 sides[] = {{-1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, -1}};
  int declined = 0, asked = 0;
  bool helping = false;
  for (size_t i = 0; i < soliders.size(); ++i) {
    Helper* member = soliders[i].Get();
    if (!member) continue;
    ++asked;
    // The side goes by the place in the list, and an empty place still uses up its side. From the
    // fifth place on, the direction is zero.
    Vector3 direction = i < 4 ? sides[i] : Vector3(0.0f);
    if (!member->Help(1, direction, nearest->transform())) ++declined;
    // Asked after Help, so a member that declines because it is already helping still counts as
    // help.
    helping = helping || member->IsHelping();
  }
  // Help already under way outweighs refusals. Otherwise three asked and three declined gives
  // kHelpNoFamily, while two declined out of three gives kHelpOn.
  if (helping) return HS::kHelpOn;
  // Nobody to ask counts as nobody answering.
  return declined == asked ? HS::kHelpNoFamily : HS::kHelpOn;
}

// The first steps of a bite and of lightning; the caller has checked that the creature lives.
void QuillPlayer::AttackStart() {
  // A creature in mid-jump keeps its jumping state but still plays the attack.
  if (state != PS::kPlayerJumpingUp && state != PS::kPlayerJumpingDown &&
      state != PS::kPlayerAttacking) {
    state = PS::kPlayerAttacking;
  }
  SetAnimatorFloat("SpeedY", 0.0f);
  SetAnimatorFloat("SpeedX", 0.0f);
  SetAnimatorTrigger("Attack");
}

void QuillPlayer::Attack() {
  if (state == PS::kPlayerDead) return;
  AttackStart();
  Controller::SetPlayerAttackType();
  StopRunningSound();
  SetAttackingPos();
  if (myRigidBody) myRigidBody->SetVelocity(myRigidBody->velocity() * 0.5f);

  // The damage falls at the press, not at a moment in the clip, so only enemies in reach right now
  // are hurt.
  if (myCollider) HitEnemies(myCollider->bounds().center, attackRadius, damageValue);

  const int clipIndex = Controller::GetAttackClipIndex();
  // An index outside the list leaves the bite silent. The sound does not depend on a hit.
  if (attackSource && clipIndex >= 0 && clipIndex < static_cast<int>(attackingClip.size())) {
    attackSource->SetClip(attackingClip[clipIndex]);
    attackSource->Play();
  }
  if (PlayerModel* events = ModelEvents()) {
    // Once, and once only while it waits: a second press must not leave a handler behind
    // that would fire on a later clip.
    events->onCompleteAttackComplete.AddOnce(this, &QuillPlayer::AttackComplete);
  }
}

void QuillPlayer::AttackComplete() {
  if (PlayerModel* events = ModelEvents()) {
    events->onCompleteAttackComplete.Remove(this, &QuillPlayer::AttackComplete);
  }
  // Forced, as the attacking state refuses anything less. In high flight GoToIdle takes up running
  // again instead.
  StartCoroutine("GoToIdle", GoToIdle(kAttackReturnDelay, true));
}

void QuillPlayer::ThrowFireball() {
  if (state == PS::kPlayerDead) return;
  SetAnimatorFloat("SpeedY", 0.0f);
  SetAnimatorFloat("SpeedX", 0.0f);
  SetAnimatorTrigger("Attack");
  Controller::SetPlayerAttackType();
  // Unforced, so a creature in a jump keeps that state while it casts.
  SetState(PS::kPlayerAttacking, false);
  StopRunningSound();
  SetAttackingPos();
  if (myRigidBody) myRigidBody->SetVelocity(myRigidBody->velocity() * 0.5f);
  // Every press took a ball from the stock: each one is owed a throw.
  ++fireballsOwed_;
  // The clip's throw and the timer both lead to ReleaseBall, and whichever comes first cancels the
  // other. A new press restarts the timer: with presses at 0 s and 0.6 s and no throw from the
  // clip, both balls leave at 1.6 s.
  if (PlayerModel* events = ModelEvents()) events->onThrow.AddOnce(this, &QuillPlayer::ReleaseBall);
  CancelInvoke("ReleaseBall");
  Invoke("ReleaseBall", kThrowGrace);
}

// At the clip's throw, or when the wait for it is up: every ball owed leaves the hand together.
void QuillPlayer::ReleaseBall() {
  if (PlayerModel* events = ModelEvents()) events->onThrow.Remove(this, &QuillPlayer::ReleaseBall);
  CancelInvoke("ReleaseBall");
  // A dead creature throws nothing: the balls still in its paw go back to the stock.
  if (state == PS::kPlayerDead) {
    RefundFireballs();
    return;
  }
  while (fireballsOwed_ > 0) {
    // The count drops only after a launch has worked. With three owed, one launched and the second
    // failing, two go back to the stock.
    if (!LaunchBall()) {
      RefundFireballs();
      return;
    }
    --fireballsOwed_;
  }
}

bool QuillPlayer::LaunchBall() {
  if (!fireballPrefab) return false;
  // The pool belongs to one template, so a changed fireballPrefab gets a new pool.
  if (!fireballPool_ || !(fireballPool_->source() == fireballPrefab)) {
    fireballPool_ = std::make_unique<platform::ObjectPool>(fireballPrefab);
  }
  // Without a hand the ball starts from the creature's own transform.
  platform::Transform* hand = throwHandTransform ? throwHandTransform.Get() : transform();
  platform::GameObject* copy = fireballPool_->Take(hand->gameObject());
  Fireball* ball = fireballPrefab.RootPart(copy);
  if (!ball) {
    // A copy without a Fireball part cannot fly; it is handed back so that the pool does not lose
    // it.
    if (copy) fireballPool_->GiveBack(copy);
    return false;
  }
  ball->Throw(transform(), damageValue);
  return true;
}

// Clearing the count makes a repeated call harmless: a refund at death followed by OnDestroy pays
// only once.
void QuillPlayer::RefundFireballs() {
  if (fireballsOwed_ <= 0) return;
  Controller::UpdateFireballs(fireballsOwed_);
  fireballsOwed_ = 0;
  if (UIController* ui = Display()) ui->UpdateGameUI();
}

void QuillPlayer::ApplyThunderbolt() {
  if (state == PS::kPlayerDead) return;
  AttackStart();
  StopRunningSound();
  SetAttackingPos();
  if (myRigidBody) myRigidBody->SetVelocity(myRigidBody->velocity() * 0.5f);
  if (PlayerModel* events = ModelEvents()) {
    // The bolt strikes at the clip's throw. AddOnce keeps a second press before that moment from
    // striking twice.
    events->onThrow.AddOnce(this, &QuillPlayer::ApplyThunderEffect);
  }
}

void QuillPlayer::ApplyThunderEffect() {
  if (PlayerModel* events = ModelEvents()) {
    events->onThrow.Remove(this, &QuillPlayer::ApplyThunderEffect);
  }
  if (GameController* gc = GameController::SharedController(); gc && gc->effectsHandler) {
    gc->effectsHandler->ShowThunderEffect();
  }
  // A quarter of the bite for each magic point, with the fraction cut off: a bite of 70 with 3
  // points gives 52.5 and so 52.
  const int damage =
      static_cast<int>(static_cast<float>(damageValue * Controller::GetMagicPoints()) * 0.25f);
  if (myCollider) {
    // Three times the bite's reach: an attackRadius of 3 strikes enemies within 9 units.
    HitEnemies(myCollider->bounds().center, kPowerRadiusFactor * attackRadius, damage);
  }
}

void QuillPlayer::TakeDamage() {
  // Only a resting creature reacts, so a blow never breaks off a walk, a run or an attack.
  if (state != PS::kPlayerIdle || isInvincible) return;
  state = PS::kPlayerTakingDamage;
  StopRunningSound();
  SetGroundedPos();
  // Moving ends a hit reaction but leaves its return waiting. Unless it is stopped here, that old
  // return could cut a new reaction short.
  StopCoroutine("GoToIdleForced");
  SetAnimatorTrigger("GotHit");
  // The trigger takes effect when the animator next advances: this is still what played before.
  const float length = modelAnimator ? modelAnimator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
  // With 0.6 s playing before, rest comes after 0.65 s; without an animator, after the margin of
  // 0.05 s alone.
  StartCoroutine("GoToIdleForced", GoToIdleForced(length + kHitReturnMargin));
}

// Fireballs still owed are not settled here: ReleaseBall comes later, by the clip or its timer,
// sees the dead state and refunds them.
void QuillPlayer::Die() {
  if (state == PS::kPlayerDead) return;
  SetAnimatorTrigger("Dead");
  SetAnimatorFloat("SpeedY", 0.0f);
  SetAnimatorFloat("SpeedX", 0.0f);
  // Written directly and without a way back: from now on SetState, Move and the delayed returns
  // all refuse to act.
  state = PS::kPlayerDead;

  if (myRigidBody) myRigidBody->SetVelocity(Vector3(0.0f));
  StopRunningSound();
  SetGroundedPos();
  if (canChangeModelPosOnDeath && model) {
    platform::Transform* m = model->transform();
    const Vector3 p = m->localPosition();
    m->SetLocalPosition(Vector3(p.x, deathModelYPos, p.z));
  }

  if (deathClip) {
    Handle<AudioSource> source = CreateAudioSource(deathClip, Controller::GetSFXValue(), false);
    source->Play();
    // The wait is the clip's full length, so the source is removed only when the sound has run
    // out.
    StartCoroutine(DestroySourceAfter(source, deathClip->length()));
  }

  isDrinking = false;
  CancelInvoke("SendBackFamilyMembers");
  CancelInvoke("PlayRandomSound");
  Invoke("SendBackFamilyMembers", kSendBackDelay);
}

Routine QuillPlayer::DestroySourceAfter(Handle<AudioSource> source, float seconds) {
  co_await WaitForSeconds(seconds);
  if (source) platform::GameObject::Destroy(source.Get());
}

void QuillPlayer::UpdateDamageValue() { damageValue = Controller::GetAttack(); }

void QuillPlayer::ApplyInvincibility() {
  isInvincible = true;
  if (shield) shield->SetActive(true);
  // A second shield while one is up starts the time again rather than ending with the first.
  CancelInvoke("TurnOffInvincibility");
  Invoke("TurnOffInvincibility", kInvincibilityTime);
  if (GameController* gc = GameController::SharedController()) {
    if (gc->soundManager) gc->soundManager->PlayInvincibilitySound();
  }
}

void QuillPlayer::TurnOffInvincibility() {
  isInvincible = false;
  if (shield) shield->SetActive(false);
}

void QuillPlayer::ApplyHealing() {
  // Refilling the bar plays the recharge sound.
  if (GameController* gc = GameController::SharedController()) gc->RefillEnergy();
}

void QuillPlayer::UpdateMaterial() {
  // With no list supplied, or an empty one, the renderers keep the colours they have. The test for
  // empty also makes falling back to index 0 possible.
  if (!skinList) return;
  const std::vector<platform::Vector4> skins = skinList();
  if (skins.empty()) return;
  // A stored index that is not one of the list's (a damaged save) wears the first skin.
  int index = Controller::GetAvatarMatIndex();
  if (index < 0 || index >= static_cast<int>(skins.size())) {
    platform::Log::Line("QuillPlayer: stored skin " + std::to_string(index) +
                        " is not one of the " + std::to_string(skins.size()) +
                        " skins; the creature wears the first.");
    index = 0;
  }
  for (const auto& renderer : myRenderer) {
    if (renderer) renderer->color = skins[index];
  }
}

// ---- Colony -------------------------------------------------------------------------------

void QuillPlayer::SendBackFamilyMembers() {
  for (const auto& member : soliders) {
    if (member) member->BecomeIdle();
  }
}

// ---- Food and water -----------------------------------------------------------------------

void QuillPlayer::StartDrink() { isDrinking = true; }

void QuillPlayer::EndDrink() { isDrinking = false; }

void QuillPlayer::Eat(bool playSound) {
  // Eating needs a creature at rest. With food in reach but the creature moving, nothing happens
  // and the buttons stay; with no food left, buttons still showing are taken away.
  if (state == PS::kPlayerIdle && eatingObject) {
    ConsumeFood(playSound);
  } else if (!eatingObject) {
    HideFoodButtons();
  }
}

// The caller must have checked eatingObject, which is used without a test. The map marker goes
// first, while the item can still be reached, and the handle is let go last.
void QuillPlayer::ConsumeFood(bool playSound) {
  AdvanceQuestPast(QuillMessageType::kFood);
  if (InteractableItemsController* world = Activation()) world->ActivateWorkers();
  if (Food* food = FoodOf(eatingObject.Get())) food->RemoveMapItem();
  eatingObject->SetActive(false);
  eatingObject.Reset();
  if (playSound && eatingSource) eatingSource->Play();
  if (GameController* gc = GameController::SharedController()) gc->RefillWater();
}

void QuillPlayer::PickedUpFood() {
  if (state != PS::kPlayerDead && eatingObject) {
    // Stays set for as long as the food is carried, not just for the moment of picking up;
    // DroppedFood clears it.
    isPickingUpFood = true;
    if (foodPickupLocation) {
      platform::Transform* food = eatingObject->transform();
      food->SetPosition(foodPickupLocation->position());
      // Takes the same parent as the pick-up point, so the food moves along with whatever carries
      // that point.
      food->SetParent(foodPickupLocation->parent());
    }
    if (Food* food = FoodOf(eatingObject.Get())) food->Pick();
    AdvanceQuestPast(QuillMessageType::kFood);
    if (InteractableItemsController* world = Activation()) world->ActivateWorkers();
    if (foodPickDropSource) {
      foodPickDropSource->SetClip(foodPickUpClip);
      foodPickDropSource->Play();
    }
  } else if (!eatingObject) {
    HideFoodButtons();
  }
}

void QuillPlayer::DroppedFood() {
  if (state != PS::kPlayerDead && eatingObject) {
    isPickingUpFood = false;
    platform::Transform* food = eatingObject->transform();
    if (foodDropLocation) food->SetPosition(foodDropLocation->position());
    // Released from the creature even when there is no drop point, in which case it stays where it
    // was held.
    food->SetParent(nullptr);
    if (Food* item = FoodOf(eatingObject.Get())) item->Drop();
    if (isUnderQueenEatingLimit) {
      // Kept in a local because AdvanceQuestPast changes the stored stage. At other stages the
      // food is still eaten, but no soldiers are released.
      const QuillMessageType stage = Controller::GetMessageType();
      if (stage == QuillMessageType::kQueenFood1 || stage == QuillMessageType::kQueenFood2) {
        AdvanceQuestPast(stage);
        if (InteractableItemsController* world = Activation()) world->ActivateSoliders();
      }
      // What the King eats is gone, whatever the creature was doing: it cannot be carried
      // back and fed to him again.
      ConsumeFood(false);
      if (queen) queen->FeedQueen();
      return;
    }
    // From here the item is ordinary food again and can be eaten or picked up only after
    // OnTriggerEnter has reported it anew.
    eatingObject.Reset();
    if (foodPickDropSource) {
      foodPickDropSource->SetClip(foodDropClip);
      foodPickDropSource->Play();
    }
  } else if (!eatingObject) {
    HideFoodButtons();
  }
}

// ---- Sound sources ------------------------------------------------------------------------

Handle<AudioSource> QuillPlayer::CreateAudioSource(AudioClipPtr clip, float volume, bool loop) {
  auto* source = gameObject()->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->SetClip(std::move(clip));
  source->SetLoop(loop);
  source->SetRolloffMode(platform::AudioRolloffMode::kLinear);
  source->SetVolume(volume);
  return source;
}

Routine QuillPlayer::SetupStartingSound() {
  co_await WaitForSeconds(kStartingSoundDelay);
  startingSource = CreateAudioSource(startingClip.empty() ? nullptr : startingClip.front(),
                                     Controller::GetSFXValue(), false);
  PlayStartingSource();
  // The first random sound comes 30.5 s after this routine begins, then one every 30 s until Die
  // cancels them.
  InvokeRepeating("PlayRandomSound", kRandomSoundInterval, kRandomSoundInterval);
}

void QuillPlayer::PlayStartingSource() {
  const int index = Controller::GetStartClipIndex();
  // The source exists only once SetupStartingSound has waited its half second. A call before that,
  // or an index outside the list, plays nothing.
  if (!startingSource || index < 0 || index >= static_cast<int>(startingClip.size())) return;
  startingSource->SetClip(startingClip[index]);
  startingSource->SetVolume(Controller::GetSFXValue());
  startingSource->Play();
}

// Borrows the starting source, so the clip chosen here takes the place of whatever that source
// last held.
void QuillPlayer::PlayRandomSound() {
  if (!startingSource || randomSoundClip.empty()) return;
  const int index = platform::Random::Range(0, static_cast<int>(randomSoundClip.size()));
  startingSource->SetClip(randomSoundClip[index]);
  startingSource->SetVolume(Controller::GetSFXValue());
  startingSource->Play();
}

void QuillPlayer::RegisterForVolume() {
  GameController* gc = GameController::SharedController();
  // An existing volumeSource means the handler is already registered; going on would add it a
  // second time.
  if (!gc || !gc->soundManager || volumeSource) return;
  volumeSource = gc->soundManager;
  volumeSource->AdjustVolume.Add(this, &QuillPlayer::HandleAdjustVolume);
}

void QuillPlayer::HandleAdjustVolume(float volume) {
  // Each source is tested because startingSource appears later than the others. The running source
  // is left out, as its volume follows its own rule below.
  for (const auto* source : {&attackSource, &startingSource, &eatingSource, &foodPickDropSource}) {
    if (*source) (*source)->SetVolume(volume);
  }
  if (runningSource) runningSource->SetVolume(RunningSourceVolume(volume));
}

void QuillPlayer::FollowPlayer(bool follow) {
  hasOrderedFollowing = follow;
  bool anySoldier = false;
  for (const auto& handle : soliders) {
    Helper* member = handle.Get();
    if (!member) continue;
    const bool soldier = member->type == HelperType::kSoldier && member->IsSoliderUnlocked();
    anySoldier = anySoldier || soldier;
    // Every member hears the order; whether it may take it is its own affair.
    if (follow) {
      member->FollowPlayer(this, true);
    } else if (soldier && member->State() == HelperState::kFollowingPlayer) {
      member->BecomeIdle();
    }
  }
  const std::string creature = "Moonpixy";
  // Drops the last letter before adding the ending: "Moonpixy" becomes "Moonpix" and then
  // "Moonpixies".
  const std::string plural = creature.substr(0, creature.size() - 1) + "ies";
  std::string text;
  // With no unlocked soldier this message wins whichever order was given, though the order itself
  // is still stored.
  if (!anySoldier) {
    text = "No Attack " + plural + " Found";
  } else if (follow) {
    text = "The Attack " + plural + " are Following You";
  } else {
    text = "You are on your Own";
  }
  if (GameController* gc = GameController::SharedController())
    gc->ShowMessage(text, kOrderMessageSeconds);
}

// ---- Caves --------------------------------------------------------------------------------

void QuillPlayer::SetInCave(bool inside, CaveArea* cave) {
  // Only a real change of side goes further, which keeps the music and the fog from being set
  // again on every pass through the curtain.
  if (inside == isInCave) return;
  isInCave = inside;
  GameController* gc = GameController::SharedController();
  if (SoundManager* sound = gc ? gc->soundManager.Get() : nullptr) {
    if (inside) {
      sound->PlayCaveSound();
    } else {
      sound->PlayNormalBackgroundSound();
    }
  }
  if (cave) cave->EnableFogEffect(inside);
}
