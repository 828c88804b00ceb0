/*
 * Runs the life of one enemy as a set of states: free, idle, running, attacking and dead. ResetTo
 * makes it whole, Init puts it on the ground and sets it idle, and trigger contacts then move it
 * between running (DoPhysics), biting (CheckForAttack and a repeating timer) and calm
 * (BecomeSafe). Die ends the fight but leaves the body in place; Remove, which needs the dead
 * state, takes it out of play. Helpers such as EnableComponents and PlayIdleAnimation test the
 * state themselves, so whether they are called before or after a state change matters.
 */
#include "enemies/Enemy.h"

#include <string>

#include "audio/SoundManager.h"
#include "enemies/AnimatorExtensions.h"
#include "enemies/EnemyBoss.h"
#include "enemies/EnemyClanBoss.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyRenderer.h"
#include "enemies/InvadingEnemy.h"
#include "enemies/PhysicalIdleMovement.h"
#include "enemies/ThrownEffectEnemy.h"
#include "gameplay/GameController.h"
#include "gameplay/InteractableItemsController.h"
#include "gameplay/MapMarker.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/kits/HealthBar.h"
#include "platform/kits/MiniMapItem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "player/QuillPlayer.h"
#include "player/RagdollSwitcher.h"
#include "progress/Controller.h"

using platform::Vector3;
using ES = Constants::EnemyState;
using RC = platform::RigidbodyConstraints;
namespace math = platform::math;

namespace {

const std::string kTerrainTag = "Terrain";
const std::string kWaterTag = "Water";
const std::string kBoundaryTag = "BoundaryCollider";
const std::string kEngageTag = "EnemyGeneratorTrigger";
const std::string kAttackRangeTag = "AttackCheckCollider";
const std::string kUntagged = "Untagged";

const std::string kIdle = "Idle";
const std::string kRun = "Run";
const std::string kAttack = "Attack";
const std::string kSwim = "Swim";
const std::string kDead = "Dead";

const std::string kCheckForRemoval = "CheckForRemoval";
const std::string kRegisterForVolumeEvents = "RegisterForVolumeEvents";
const std::string kDecreasePlayerHealth = "DecreasePlayerHealth";
const std::string kEnableRagdoll = "EnableRagdoll";

// An enemy's marker is smaller than a colony member's: there are hundreds.
constexpr float kMarkerSize = 10.0f;

constexpr RC kRotationLocked = RC::kFreezeRotation;
constexpr RC kFullyLocked = RC::kFreezeAll;
// Only the vertical is free: a dead flyer falls, a drowned body sinks, neither drifts.
constexpr RC kUprightFall = RC::kFreezeRotation | RC::kFreezePositionX | RC::kFreezePositionZ;

// Beyond this distance from the creature an enemy is out of the game.
constexpr float kRemovalDistance = 300.0f;
// Hunters are culled more often than prey, which the creature chases far.
constexpr float kHunterRemovalCheck = 2.0f;
constexpr float kPreyRemovalCheck = 5.0f;
constexpr float kVolumeRegisterDelay = 0.2f;
// The die effect covers the body this long before the body disappears.
constexpr float kRendererOffDelay = 0.25f;
// Rates per second, multiplied by the time step to give a share of what is left: at a 0.02 s step
// the turn covers 4 % of the remaining angle and the brake takes off 20 % of the horizontal speed.
constexpr float kTurnRate = 2.0f;
constexpr float kSlopeRate = 10.0f;
constexpr float kModelGlideRate = 2.0f;
constexpr float kBrakeRate = 10.0f;
// A fleeing enemy swerves only when the creature is above or below it; on level ground it
// keeps the way the creature faced when it was provoked.
constexpr float kFleeClimb = 0.02f;
// Sideways part against 1 forward, which is about 22 degrees off the enemy's own heading.
constexpr float kFleeSwerve = 0.4f;
constexpr float kPlacementLift = 0.5f;
// Multiples of the collider's half height: with 0.5 a small enemy probes 5 units down, another one
// 2.5.
constexpr float kSmallProbe = 10.0f;
constexpr float kProbe = 5.0f;
constexpr int kBossNoticeBlinks = 16;
constexpr int kPartCompleteBlinks = 10;
constexpr float kDominanceDelay = 3.0f;
// A bite rhythm needs a length; an animator that reports none bites once a second.
constexpr float kFallbackAttackLength = 1.0f;

// The renderer that stands for the enemy's body: the one the visibility relay sits on, else the
// first below the model, else the first on the enemy. Floating health bars are renderers too,
// but they are not the body.
platform::Renderer* FirstBodyRenderer(platform::GameObject* root) {
  if (!root) return nullptr;
  // The object's own renderers come before its children's, and a child's whole branch is searched
  // before the next child.
  for (auto* r : root->GetComponents<platform::Renderer>()) {
    if (!dynamic_cast<platform::HealthBar*>(r)) return r;
  }
  for (platform::Transform* child : root->transform()->children()) {
    if (auto* r = FirstBodyRenderer(child->gameObject())) return r;
  }
  return nullptr;
}

platform::Renderer* FindBodyRenderer(platform::GameObject* enemy, platform::GameObject* model) {
  if (auto* relay = enemy->GetComponentInChildren<EnemyRenderer>(true)) {
    // A relay with no body renderer below it falls through to the model. The choice matters beyond
    // looks: IsVisible asks this renderer, and the die effect switches it off.
    if (auto* r = FirstBodyRenderer(relay->gameObject())) return r;
  }
  if (model && model != enemy) {
    if (auto* r = FirstBodyRenderer(model)) return r;
  }
  return FirstBodyRenderer(enemy);
}

}  // namespace

Enemy::Enemy() {
  // Invoke, InvokeRepeating and CancelInvoke know these methods by name, so a new timed method
  // needs an entry here too.
  RegisterMethod(kCheckForRemoval, &Enemy::CheckForRemoval);
  RegisterMethod(kRegisterForVolumeEvents, &Enemy::RegisterForVolumeEvents);
  RegisterMethod(kDecreasePlayerHealth, &Enemy::DecreasePlayerHealth);
  RegisterMethod(kEnableRagdoll, &Enemy::EnableRagdoll);
}

// ---- Parts ---------------------------------------------------------------------------------

void Enemy::CacheParts() {
  // Taken once, at the first call: Die sets the tag to Untagged, and reading it again at a later
  // reset would make that the original.
  if (!partsCached) {
    originalTag = gameObject()->tag();
    partsCached = true;
  }
  // Without a separate model the enemy is its own model; SetModelHeight then does nothing, since
  // it would shift the whole body.
  if (!model) model = gameObject();
  if (!myAnimator && model) {
    myAnimator = model->GetComponent<platform::Animator>();
    if (!myAnimator) myAnimator = model->GetComponentInChildren<platform::Animator>(true);
  }
  myTransform = transform();
  // Parts already found or assigned are kept and missing ones are looked up again, so repeated
  // calls do no harm.
  if (!myRigidbody) myRigidbody = GetComponent<platform::Rigidbody>();
  if (!myCollider) myCollider = GetComponent<platform::BoxCollider>();
  if (!enemyRenderer) enemyRenderer = FindBodyRenderer(gameObject(), model.Get());
  if (!idleMovement) idleMovement = GetComponent<PhysicalIdleMovement>();
  if (!boss) boss = GetComponent<EnemyBoss>();
  if (!clanBoss) clanBoss = GetComponent<EnemyClanBoss>();
  if (!invader) invader = GetComponent<InvadingEnemy>();
  if (!specialEffectEnemy) specialEffectEnemy = GetComponent<SpecialEffectEnemy>();
}

QuillPlayer* Enemy::Player() {
  // Looked up late and kept. Some callers ignore the result and call this just to have
  // playerTransform filled in.
  if (!playerComponent) {
    GameController* gc = GameController::SharedController();
    if (gc && gc->player) playerComponent = gc->player;
  }
  if (!playerTransform && playerComponent) playerTransform = playerComponent->transform();
  return playerComponent.Get();
}

void Enemy::SetConstraints(RC constraints) {
  if (myRigidbody) myRigidbody->SetConstraints(constraints);
}

void Enemy::SetTrigger(const char* name) {
  if (!myAnimator) return;
  // Only the latest request stands: a Run left pending behind an Idle of the same frame would
  // set a resting enemy running a moment later.
  for (const std::string* other : {&kIdle, &kRun, &kAttack, &kSwim, &kDead}) {
    // Animators differ in the triggers they own (Swim is missing on some), so a trigger is reset
    // after its presence is confirmed.
    if (*other != name && myAnimator->HasParameter(*other)) myAnimator->ResetTrigger(*other);
  }
  myAnimator->SetTrigger(name);
}

void Enemy::SetModelHeight(float y) {
  if (!model || model.Get() == gameObject()) return;
  platform::Transform* m = model->transform();
  Vector3 p = m->localPosition();
  p.y = y;
  m->SetLocalPosition(p);
}

// Compares state names with the words used as triggers, so an animator's states have to be named
// like its triggers.
bool Enemy::CurrentStateIs(const char* name) const {
  return myAnimator && myAnimator->GetCurrentStateName() == name;
}

void Enemy::SetLayerByName(const std::string& name) {
  const int layer = platform::Layers::NameToLayer(name);
  // An unknown layer name gives a negative index; the object then keeps the layer it has.
  if (layer >= 0) gameObject()->SetLayer(layer);
}

void Enemy::Face(const Vector3& direction, float t) {
  Vector3 facing = math::Slerp(myTransform->forward(), direction, t);
  // A facing that points almost straight up or down, or has nearly no length, gives no heading, so
  // the old rotation stays.
  if (facing.x * facing.x + facing.z * facing.z < 1e-8f) return;
  myTransform->SetRotation(math::LookRotation(facing));
}

// ---- Engine entries ------------------------------------------------------------------------

void Enemy::Awake() { CacheParts(); }

void Enemy::Start() {
  // Trigger enemies set themselves up here; the others do nothing until Init is called on them.
  // Reset comes first because Init takes over the health it restores.
  if (isColliderTriggerEnemy) {
    Reset();
    Init(nullptr);
  }
}

void Enemy::Update() {
  // Idle and pooled enemies do nothing here; only the moving and the falling do.
  if (state != ES::kEnemyRunning && state != ES::kEnemyAttacking && state != ES::kEnemyDead) return;
  // Runs for the dead as well, so a killed flyer's model sinks to its death height while the body
  // falls.
  if (canFly && model && model.Get() != gameObject()) {
    const float y = model->transform()->localPosition().y;
    SetModelHeight(math::Lerp(y, targetModelYPos, kModelGlideRate * platform::Time::deltaTime()));
  }
  if (state == ES::kEnemyRunning) {
    GameController* gc = GameController::SharedController();
    if (gc && gc->CanInteract()) AdjustRotation();
  }
}

void Enemy::FixedUpdate() {
  // An attacking enemy is not driven from here; CheckForAttack turns it while the contact lasts.
  if (state == ES::kEnemyRunning) DoPhysics();
}

void Enemy::OnDisable() {
  if (isColliderTriggerEnemy) HideMiniMapItem();
}

void Enemy::OnDestroy() {
  CancelInvoke();
  // The sound manager holds a handler bound to this enemy, which must be gone before the enemy is.
  UnregisterFromVolumeEvents();
  HideMiniMapItem();
}

// Made whole but left switched on, unlike Reset, which puts an ordinary enemy out of sight.
void Enemy::OnTakenFromPool() { ResetTo(false); }

// ---- Reset and Init ------------------------------------------------------------------------

void Enemy::Reset() { ResetTo(true); }

void Enemy::ResetTo(bool deactivate) {
  // Has to come before the tag is restored below, as the first call records originalTag.
  CacheParts();
  CancelInvoke();
  Player();
  SetLayerByName(originalEnemyLayerName);
  // Set before the idle animation is asked for: PlayIdleAnimation refuses a dead, running or
  // attacking enemy.
  state = ES::kEnemyFree;
  PlayIdleAnimation();
  shouldStop = false;
  health = maxHealth;
  isOnWater = false;
  // Death left it untagged, as a trigger and, after a ragdoll, without a collider.
  gameObject()->SetTag(originalTag);
  if (myCollider) {
    myCollider->SetIsTrigger(false);
    myCollider->SetEnabled(true);
  }
  SetConstraints(kRotationLocked);
  if (enemyRenderer && !enemyRenderer->enabled()) enemyRenderer->SetEnabled(true);
  // A pooled enemy carries no marker: the next Init gives it one.
  HideMiniMapItem();
  if (deactivate && !isColliderTriggerEnemy) gameObject()->SetActive(false);
}

void Enemy::Init(FamilyMember*) {
  CacheParts();
  // An enemy tied to an instruction stands just while that instruction is the current one and its
  // own kill is not yet recorded.
  if (isInstructionsDependent &&
      (Controller::GetMessageType() != instructionType ||
       Controller::IsInstructionEnemyKilled(instructionType, instructionNumber))) {
    gameObject()->SetActive(false);
    return;
  }
  CreateMiniMapItem();
  if (!Constants::canAttack) damageValue = 0;
  if (ragdollSwitcher) ragdollSwitcher->EnableRagdoll(false);
  // EnableComponents and the idle animation further down act on a free or idle enemy, and pacing
  // is resumed for an idle one, so this comes before them.
  state = ES::kEnemyIdle;
  if (energyBar) {
    energyBar->Show();
    energyBar->SetMaxValue(static_cast<float>(maxHealth));
    energyBar->SetValue(static_cast<float>(health));
    energyBar->SetColor(kBarGreen);
  }
  SetLayerByName(originalEnemyLayerName);
  if (myRigidbody) myRigidbody->SetDrag(0.0f);
  const float sfx = Controller::GetSFXValue();
  if (attackSource) attackSource->SetVolume(sfx);
  if (deathSource) deathSource->SetVolume(sfx);
  if (canDrown && myCollider) myCollider->SetIsTrigger(false);

  if (!isColliderTriggerEnemy) {
    myTransform->SetEulerAngles(Vector3(0.0f));
    GameController* gc = GameController::SharedController();
    const int ground = gc && gc->enemyGenerator ? gc->enemyGenerator->enemyPlacementLayer
                                                : platform::Layers::kDefaultRaycastLayers;
    // From a little above, so that an enemy already standing on its ground finds it again.
    platform::RaycastHit hit;
    bool placed =
        platform::Physics::Raycast(myTransform->position() + math::kUp * kPlacementLift, -math::kUp,
                                   &hit, platform::Physics::kInfinity, ground);
    if (placed) {
      const std::string& tag = hit.collider->gameObject()->tag();
      const bool terrain = tag == kTerrainTag;
      // Terrain and water count as ground, but an enemy for water alone is refused on terrain. A
      // hit on another tag is treated like no hit.
      placed = (terrain || tag == kWaterTag) && !(onWaterOnly && terrain);
    }
    if (!placed) {
      // Never left hanging in the air: it is dropped, with no timers left behind.
      Die(false);
      // Remove acts on the dead alone, so Die must come first; it also cancels the timers.
      Remove();
      return;
    }
    myTransform->SetPosition(hit.point);
    // Turns the enemy's own up onto the ground's normal and keeps its heading, as AdjustRotation
    // does while it runs.
    const platform::Quaternion target =
        math::FromToRotation(myTransform->up(), hit.normal) * myTransform->rotation();
    myTransform->SetRotation(
        math::Slerp(myTransform->rotation(), target, kSlopeRate * platform::Time::deltaTime()));
  }

  SetGroundedModelPos(false);
  if (boss) {
    boss->CheckIfKilled();
  } else if (clanBoss) {
    clanBoss->CheckIfKilled();
  }
  // One removal check and one volume subscription per enemy, however often it is put in play.
  CancelInvoke(kCheckForRemoval);
  const float check = canAttack ? kHunterRemovalCheck : kPreyRemovalCheck;
  InvokeRepeating(kCheckForRemoval, check, check);
  CancelInvoke(kRegisterForVolumeEvents);
  Invoke(kRegisterForVolumeEvents, kVolumeRegisterDelay);
  // Begins as if out of view, kinematic and frozen. The second argument is false so that pacing is
  // left alone until SetupIdleMovement has initialised it.
  EnableComponents(false, false);
  SetupIdleMovement();
  // Already in view, it would wait for a view change that never comes.
  if (IsVisible()) EnableComponents(true, true);
}

// ---- Presence ------------------------------------------------------------------------------

void Enemy::EnableComponents(bool enable, bool isExternal) {
  // A change of view must not freeze an enemy that is chasing, biting or falling dead, so those
  // states are left out.
  if (state != ES::kEnemyFree && state != ES::kEnemyIdle) return;
  if (!isColliderTriggerEnemy && !canColliderTriggerEnemyBeAttacked && myCollider)
    myCollider->SetEnabled(enable);
  if (!myRigidbody) myRigidbody = GetComponent<platform::Rigidbody>();
  if (myRigidbody) myRigidbody->SetIsKinematic(!enable);
  if (energyBar) energyBar->SetShown(enable);
  // Enabling does not undo this lock; Provoked lifts it when the enemy starts to run.
  if (!enable) SetConstraints(kFullyLocked);
  if (state == ES::kEnemyIdle && isExternal) {
    if (enable) {
      ResumeIdleMovement();
    } else {
      StopIdleMovement(true);
    }
  }
}

bool Enemy::IsVisible() const { return enemyRenderer && enemyRenderer->isVisible(); }

// ---- Provocation ---------------------------------------------------------------------------

bool Enemy::CanProvoke() const {
  return state == ES::kEnemyIdle && (!isColliderTriggerEnemy || canColliderTriggerEnemyBeAttacked);
}

void Enemy::Provoked(bool isForced) {
  // A plain provocation needs an idle enemy. A forced one also restarts an attacking or running
  // enemy, but does not wake the dead.
  if (!(state == ES::kEnemyIdle || (isForced && state != ES::kEnemyDead))) return;
  // This and the next call come before the state changes: their guards would turn a running enemy
  // away, and its body would stay kinematic.
  StopIdleMovement(false);
  EnableComponents(true, false);
  if (myRigidbody && myRigidbody->constraints() == kFullyLocked) SetConstraints(kRotationLocked);
  CalculateInitialDirection();
  state = ES::kEnemyRunning;
  // Whichever trigger is set here also clears the Idle that StopIdleMovement has just asked for.
  if (isOnWater && AnimatorExtensions::ContainsParam(myAnimator.Get(), kSwim)) {
    SetTrigger("Swim");
  } else {
    SetTrigger("Run");
  }
  SetFlyingModelPos(false);
  if (boss) {
    boss->PlayBossSound();
    if (!hasShownBossNotification) {
      // ResetTo leaves this flag alone, so the notice comes once per object, not once per chase.
      hasShownBossNotification = true;
      if (GameController* gc = GameController::SharedController())
        gc->ShowAchNotification("The Boss is After You!", kBossNoticeBlinks);
    }
  } else if (clanBoss) {
    clanBoss->PlayBossSound();
  }
  if (specialEffectEnemy) specialEffectEnemy->Stop();
}

void Enemy::CalculateInitialDirection() {
  Player();
  // A hunter starts the way it faces and DoPhysics steers it from there; prey starts the way the
  // creature faces, which leads away from a pursuer.
  if (canAttack || !playerTransform) {
    targetDir = myTransform->forward();
  } else {
    targetDir = playerTransform->forward();
  }
}

void Enemy::BecomeSafe() {
  if (state != ES::kEnemyRunning && state != ES::kEnemyAttacking) return;
  // Idle must be set before PlayIdleAnimation, which would refuse a running or attacking enemy.
  state = ES::kEnemyIdle;
  // A calmed enemy does not bite on.
  CancelInvoke(kDecreasePlayerHealth);
  PlayIdleAnimation();
  if (QuillPlayer* p = Player()) p->StopLookAt(this);
}

void Enemy::Stop() {
  if (shouldStop) return;
  // While this is set, DoPhysics brakes instead of driving and shows the standing pose. The early
  // return keeps repeated calls from locking again.
  shouldStop = true;
  SetConstraints(kFullyLocked);
}

void Enemy::Release() {
  if (!shouldStop) return;
  shouldStop = false;
  SetConstraints(kRotationLocked);
}

// ---- Moving --------------------------------------------------------------------------------

void Enemy::DoPhysics() {
  // Uses the cached transform without looking for it; ResetTo and CalculateInitialDirection have
  // called Player() to fill it.
  if (!playerTransform || !myRigidbody) return;
  const float step = platform::Time::deltaTime();
  const Vector3 here = myTransform->position();
  const Vector3 creature = playerTransform->position();
  if (canAttack) {
    // The height is dropped so that a hunter steers over the ground and does not pitch towards a
    // creature above or below.
    targetDir = math::Normalized(creature - here);
    targetDir.y = 0.0f;
  } else {
    // Reads the slope between the two: a creature 1 unit higher and 20 away gives a y of about
    // -0.05, past the 0.02 limit, so the enemy swerves. On level ground y is near 0 and targetDir
    // stays as it was.
    const Vector3 away = math::Normalized(here - creature);
    if (away.y > kFleeClimb || away.y < -kFleeClimb) {
      // Away from the creature's side: right when it is on the left, else left.
      const float side =
          myTransform->InverseTransformPoint(creature).x < 0.0f ? kFleeSwerve : -kFleeSwerve;
      targetDir = myTransform->TransformDirection(Vector3(side, 0.0f, 1.0f));
    }
  }
  const Vector3 velocity = myRigidbody->velocity();
  if (!shouldStop) {
    Face(targetDir, kTurnRate * step);
    // The speed is scaled by the step and then used as a velocity: 500 at a 0.02 s step moves 10
    // units a second. The vertical part is kept, so gravity goes on working.
    const Vector3 v = myTransform->forward() * (static_cast<float>(speed) * step);
    myRigidbody->SetVelocity(Vector3(v.x, velocity.y, v.z));
  } else {
    myRigidbody->SetVelocity(
        math::Lerp(velocity, Vector3(0.0f, velocity.y, 0.0f), kBrakeRate * step));
    if (canAttack) {
      // Asked for until the animator is in that state; a trigger set during it could stay pending
      // and fire later.
      if (!CurrentStateIs("Attack")) SetTrigger("Attack");
    } else if (!CurrentStateIs("Idle")) {
      SetTrigger("Idle");
    }
  }
}

void Enemy::AdjustRotation() {
  if (!myCollider) return;
  const platform::Bounds box = myCollider->bounds();
  const float length = box.extents.y * (isSmall ? kSmallProbe : kProbe);
  platform::RaycastHit hit;
  // With no ground in reach the tilt is left as it is.
  if (!platform::Physics::Raycast(box.center, -math::kUp, &hit, length)) return;
  const std::string& tag = hit.collider->gameObject()->tag();
  if (tag == kTerrainTag || tag == kWaterTag) {
    const platform::Quaternion target =
        math::FromToRotation(myTransform->up(), hit.normal) * myTransform->rotation();
    myTransform->SetRotation(
        math::Slerp(myTransform->rotation(), target, kSlopeRate * platform::Time::deltaTime()));
  } else {
    // On anything but terrain or water the enemy stands upright and keeps just its heading, so it
    // does not lean on props.
    const Vector3 euler = myTransform->localEulerAngles();
    myTransform->SetLocalEulerAngles(Vector3(0.0f, euler.y, 0.0f));
  }
}

// ---- Contacts ------------------------------------------------------------------------------

void Enemy::OnTriggerEnter(platform::Collider* other) {
  if (state != ES::kEnemyIdle || !other->gameObject()->CompareTag(kEngageTag)) return;
  // Contact with the creature's trigger does not set this kind running.
  if (extra == Constants::ExtraType::kExtraMate) return;
  QuillPlayer* p = Player();
  if (p && p->State() == Constants::PlayerState::kPlayerDead) return;
  if (CanProvoke()) Provoked(false);
}

void Enemy::OnTriggerStay(platform::Collider* other) {
  if (!canAttack || (state != ES::kEnemyRunning && state != ES::kEnemyAttacking)) return;
  // Comes again for as long as the contact lasts: the first call starts the bites, the later ones
  // keep the enemy facing the creature.
  if (other->gameObject()->CompareTag(kAttackRangeTag)) CheckForAttack();
}

void Enemy::OnTriggerExit(platform::Collider* other) {
  const std::string& tag = other->gameObject()->tag();
  if (tag == kAttackRangeTag) {
    EndAttack();
  } else if (tag == kEngageTag) {
    // A trigger enemy keeps its state when the creature moves off; the creature merely stops
    // looking at it. Others calm down.
    if (isColliderTriggerEnemy) {
      if (QuillPlayer* p = Player()) p->StopLookAt(this);
    } else {
      BecomeSafe();
    }
  }
}

void Enemy::OnCollisionEnter(const platform::Collision& collision) {
  const std::string& tag = collision.gameObject->tag();
  if (tag == kBoundaryTag) {
    // Die comes first because Remove refuses an enemy that is not dead. The false means no reward,
    // sound or kill is counted.
    Die(false);
    Remove();
  } else if (tag == kWaterTag) {
    // Remembered after the contact: Provoked chooses between swimming and running by it, and Die
    // decides whether the body sinks.
    isOnWater = true;
    if (state == ES::kEnemyRunning && AnimatorExtensions::ContainsParam(myAnimator.Get(), kSwim) &&
        !CurrentStateIs("Swim"))
      SetTrigger("Swim");
    if (canFly && state == ES::kEnemyDead) SetConstraints(kFullyLocked);
  } else if (tag == kTerrainTag) {
    // The falling body lands and stays.
    if (canFly && state == ES::kEnemyDead) SetConstraints(kFullyLocked);
  }
}

void Enemy::OnCollisionExit(const platform::Collision& collision) {
  if (!collision.gameObject->CompareTag(kWaterTag)) return;
  isOnWater = false;
  // An animator without Swim was running all along, so it has nothing to switch back.
  if (state == ES::kEnemyRunning && AnimatorExtensions::ContainsParam(myAnimator.Get(), kSwim) &&
      !CurrentStateIs("Run"))
    SetTrigger("Run");
}

// ---- Biting --------------------------------------------------------------------------------

void Enemy::CheckForAttack() {
  QuillPlayer* p = Player();
  // Just the first contact starts the attack. Repeating this part would restart the bite timer
  // each time, and no bite would ever fall due.
  if (state != ES::kEnemyAttacking) {
    state = ES::kEnemyAttacking;
    SetTrigger("Attack");
    if (attackInAir) {
      SetFlyingModelPos(true);
    } else {
      SetGroundedModelPos(false);
    }
    CancelInvoke(kDecreasePlayerHealth);
    if (p) p->MakeLookAt(this);
    // The rhythm of the bites is the animation playing as the attack begins.
    float length = GetAttackAnimLength();
    if (length <= 0.0f) length = kFallbackAttackLength;
    // Two bites per animation length, each with half the damage: a length of 1.2 s and a damage of
    // 10 give 5 every 0.6 s. The first falls after half a length, not at once.
    InvokeRepeating(kDecreasePlayerHealth, length / 2.0f, length / 2.0f);
    if (attackSource) attackSource->Play();
  }
  if (!playerTransform) return;
  targetDir = math::Normalized(playerTransform->position() - myTransform->position());
  targetDir.y = 0.0f;
  Face(targetDir, kTurnRate * platform::Time::deltaTime());
}

void Enemy::EndAttack() {
  if (state != ES::kEnemyAttacking) return;
  // Provoked does not stop the timer, so it is cancelled before the chase resumes.
  CancelInvoke(kDecreasePlayerHealth);
  Provoked(true);
}

void Enemy::DecreasePlayerHealth() {
  QuillPlayer* p = Player();
  if (!p) return;
  // Outside the attacking state a late tick takes no health: the enemy goes back to the chase
  // unless it is held, and calms down when the creature cannot be hurt.
  if (state == ES::kEnemyAttacking && p->CanTakeDamage()) {
    if (GameController* gc = GameController::SharedController())
      gc->ApplyPlayerDamage(damageValue / 2);
    p->TakeDamage();
    p->MakeLookAt(this);
  } else if (p->CanTakeDamage()) {
    if (!shouldStop) Provoked(true);
  } else {
    BecomeSafe();
  }
}

float Enemy::PlayAttackAnim() {
  SetTrigger("Attack");
  return GetAttackAnimLength();
}

float Enemy::GetAttackAnimLength() const {
  // The length of whatever state the base layer is in, not of a named attack clip. Zero without an
  // animator, so a caller that needs a period has to supply its own.
  return myAnimator ? myAnimator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
}

// ---- Damage and death ----------------------------------------------------------------------

bool Enemy::ApplyDamage(int playerDamage) {
  // A blow on a dead enemy is ignored, so the reward below is paid once and true comes back for
  // the killing blow alone.
  if (state == ES::kEnemyDead) return false;
  health -= playerDamage;
  if (energyBar) energyBar->SetValue(static_cast<float>(health));
  // Whole percent, cut off: 34 of 110 is 30.9 and counts as 30, so the bar turns yellow. Above 30
  // the colour set by Init stays; a maximum of 0 counts as 0 and shows red.
  const int percent =
      maxHealth > 0
          ? static_cast<int>(static_cast<float>(health) / static_cast<float>(maxHealth) * 100.0f)
          : 0;
  const bool killed = health < 1;
  if (killed) {
    Controller::UpdateCurrency(rewardValue);
    if (GameController* gc = GameController::SharedController())
      gc->UpdateData(rewardValue, type, extra);
    Die(true);
  }
  // Red stays red: a bar under 11 % does not flicker back to yellow with the next blow.
  if (energyBar) {
    if (percent < 11) {
      energyBar->SetColor(kBarRed);
    } else if (percent <= 30) {
      energyBar->SetColor(kBarYellow);
    }
  }
  return killed;
}

// The flag decides more than the sound: with true it is a real kill, reported to the invader,
// boss, clan and instruction progress; with false the enemy just leaves play. The body stays until
// Remove is called.
void Enemy::Die(bool shouldPlaySound) {
  // Dying twice would replay the death look at every removal check.
  if (state == ES::kEnemyDead) return;
  if (energyBar) energyBar->Hide();
  // Set before the reports below, so a call that leads back to Die stops at the check above.
  state = ES::kEnemyDead;
  CancelInvoke(kDecreasePlayerHealth);
  if (myRigidbody) {
    const Vector3 v = myRigidbody->velocity();
    myRigidbody->SetVelocity(Vector3(0.0f, v.y, 0.0f));
  }
  // The whole condition stands before the question mark: a flyer, or a drowner on water, keeps its
  // vertical movement; any other body is pinned where it fell.
  SetConstraints(canFly || (canDrown && isOnWater) ? kUprightFall : kFullyLocked);
  SetLayerByName(deadEnemyLayerName);

  GameController* gc = GameController::SharedController();
  if (shouldPlaySound) {
    if (deathSource) deathSource->Play();
    if (invader) invader->Died();
    if (boss) boss->Killed();
    if (clanBoss) clanBoss->Killed();
    if (gc) gc->RefillEnergy();
    // Goes on when the call reports true for this kill. The next message is then shown, and the
    // instruction type decides whether the bees or the spider boss come out.
    if (isInstructionsDependent &&
        Controller::KillInstructionEnemy(instructionType, instructionNumber)) {
      Controller::IncrementMessageType(QuillMessageType::kNone);
      if (gc) gc->ShowInstructions();
      InteractableItemsController* world = gc ? gc->workersController.Get() : nullptr;
      if (instructionType == QuillMessageType::kEnemyPlantMonsters) {
        if (world) world->ActivateBees();
      } else {
        if (gc) {
          gc->ShowAchNotification("Part 1 Complete!!", kPartCompleteBlinks);
          // Runs on the controller: a bee bursts and leaves play at once, and the next part's
          // notice must still be read.
          gc->StartCoroutine(
              gc->ShowAchNotificationAfterDelay("Establish your Dominance", kDominanceDelay));
          if (gc->soundManager) gc->soundManager->PlayPartCompleteSound();
        }
        Controller::SetUnlockBoss(Constants::EnemyBossType::kBossSpider);
        if (world) world->ActivateBoss(Constants::EnemyBossType::kBossSpider);
      }
    }
  }

  // A death animation is preferred; the die effect is used when the animator has none. With
  // neither, the body just stays still.
  if (AnimatorExtensions::ContainsParam(myAnimator.Get(), kDead)) {
    SetTrigger("Dead");
    SetGroundedModelPos(true);
    // The delay is a share of the current state's length: 2 s with a multiplier of 0.5 lets the
    // ragdoll take over after 1 s.
    if (enableRagdoll && ragdollSwitcher)
      Invoke(kEnableRagdoll, GetAttackAnimLength() * ragdollEnableDelayMultiplier);
  } else if (dieEffect) {
    if (myCollider) myCollider->SetIsTrigger(true);
    // Switched off first so that an effect left on from an earlier life is enabled anew and plays
    // again.
    if (dieEffect->activeSelf()) dieEffect->SetActive(false);
    dieEffect->SetActive(true);
    // The coroutine runs on this enemy, so it is started just while the object is active.
    if (gameObject()->activeInHierarchy()) StartCoroutine(DisableRendererAfter(kRendererOffDelay));
  }
  UnregisterFromVolumeEvents();
  // Code that finds enemies by tag passes the body over from here on; ResetTo gives the tag back.
  gameObject()->SetTag(kUntagged);
  // As a trigger the body sinks through the water's surface, with the vertical left free above.
  if (canDrown && isOnWater && myCollider) myCollider->SetIsTrigger(true);
  if (QuillPlayer* p = Player()) p->StopLookAt(this);
  HideMiniMapItem();
}

platform::Routine Enemy::DisableRendererAfter(float seconds) {
  co_await platform::WaitForSeconds(seconds);
  // ResetTo switches the renderer on again for the next use.
  if (enemyRenderer) enemyRenderer->SetEnabled(false);
}

void Enemy::EnableRagdoll() {
  if (!ragdollSwitcher || !enableRagdoll) return;
  // The body is kept (still and out of the way) rather than destroyed, so that a pooled enemy
  // comes back whole.
  if (myRigidbody) myRigidbody->SetIsKinematic(true);
  if (myCollider) myCollider->SetEnabled(false);
  ragdollSwitcher->EnableRagdoll(true);
}

// ---- Removal -------------------------------------------------------------------------------

bool Enemy::Remove() {
  // Refuses the living, so a caller has to go through Die first; the result tells whether the
  // enemy was taken out.
  if (state != ES::kEnemyDead) return false;
  // Out of play: no distance checks, bites or ragdolls wait for it any more.
  CancelInvoke();
  if (!isColliderTriggerEnemy) {
    // The controller is told before the object is switched off. Trigger enemies are not reported
    // to it.
    if (GameController* gc = GameController::SharedController()) gc->ReduceEnemies(this);
  }
  gameObject()->SetActive(false);
  return true;
}

void Enemy::CheckForRemoval() {
  if (isColliderTriggerEnemy) return;
  Player();
  if (!playerTransform) return;
  if (math::Distance(myTransform->position(), playerTransform->position()) <= kRemovalDistance)
    return;
  // On a body that is already dead this returns at once, so a later check can still remove one
  // that was in view at the time. At 301 units the enemy goes, at 300 it stays.
  Die(false);
  // Out of sight it would wait for ever for the view to let it go.
  if (!IsVisible() && gameObject()->activeInHierarchy()) Remove();
}

// ---- Model height, idle animation and pacing -----------------------------------------------

void Enemy::SetFlyingModelPos(bool halfFlying) {
  if (!canFly || !model) return;
  // Sets a target and moves nothing: Update glides the model there. A flying height of 3 gives 1.5
  // for an attack in the air.
  targetModelYPos = halfFlying ? flyingModelYPos / 2.0f : flyingModelYPos;
}

void Enemy::SetGroundedModelPos(bool isDeath) {
  if (!canFly || !model) return;
  targetModelYPos = isDeath ? deathModelYPos : normalModelYPos;
}

void Enemy::PlayIdleAnimation() {
  // Keeps a late call from putting a running, biting or dead enemy into its resting pose.
  if (state != ES::kEnemyFree && state != ES::kEnemyIdle) return;
  SetTrigger("Idle");
  SetGroundedModelPos(false);
}

void Enemy::SetupIdleMovement() {
  if (!idleMovement) return;
  // Initialised even when unseen, so that ResumeIdleMovement has something to resume once the view
  // returns.
  idleMovement->InitMovement(speed);
  // Unseen, it stands still and costs nothing until the view brings it back.
  if (!IsVisible()) {
    StopIdleMovement(true);
    return;
  }
  SetTrigger("Run");
  // Set directly, as Update does not glide an idle enemy's model.
  if (canFly) SetModelHeight(flyingModelYPos);
}

void Enemy::StopIdleMovement(bool canResume) {
  if (!idleMovement) return;
  // Down to standing height at once, for the same reason; when this is part of a provocation,
  // Provoked then sets the flying height as the new target.
  if (canFly) SetModelHeight(normalModelYPos);
  PlayIdleAnimation();
  // Provoked passes false, since the chase takes over; leaving the view passes true, so that
  // pacing can go on later.
  idleMovement->StopMovement(canResume);
}

void Enemy::ResumeIdleMovement() {
  if (!idleMovement) return;
  // Called before canMove is read, so the test sees the state that resuming leaves behind.
  idleMovement->ResumeMovement();
  // One that may not pace on keeps standing, and looks it.
  if (!idleMovement->canMove) return;
  if (canFly) SetModelHeight(flyingModelYPos);
  SetTrigger("Run");
}

// ---- Minimap and volume --------------------------------------------------------------------

void Enemy::CreateMiniMapItem() {
  PutMapMarker(gameObject(), graphicPrefab, icon, kMarkerSize, &mapItem);
}

void Enemy::HideMiniMapItem() {
  TakeMapMarker(&mapItem);
}

void Enemy::RegisterForVolumeEvents() {
  GameController* gc = GameController::SharedController();
  // A source already held means the handler is in place; adding it again would run it twice for
  // one change.
  if (!gc || !gc->soundManager || volumeSource) return;
  volumeSource = gc->soundManager;
  volumeSource->AdjustVolume.Add(this, &Enemy::HandleAdjustVolume);
}

void Enemy::UnregisterFromVolumeEvents() {
  if (volumeSource) volumeSource->AdjustVolume.Remove(this, &Enemy::HandleAdjustVolume);
  // Forgetting the source lets the next Init subscribe again.
  volumeSource.Reset();
}

void Enemy::HandleAdjustVolume(float volume) {
  // The same two sources that Init sets from the stored sound value, so a change made during play
  // reaches enemies already out.
  if (deathSource) deathSource->SetVolume(volume);
  if (attackSource) attackSource->SetVolume(volume);
}
