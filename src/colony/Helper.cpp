/*
 * Runs one colony member, whose type picks its branch in Start, Recruit and the movement steps.
 * The state field is the hub: contacts and calls from the world change it, FixedUpdate turns it
 * into velocity, and Update turns the body and glides the model. A change of state usually goes
 * with a change of rigidbody lock, animation trigger and model height, so a new transition should
 * consider all of them. Lasting progress is kept in Controller, which the start methods read to
 * rebuild the right situation.
 */
#include "colony/Helper.h"

#include <cmath>
#include <string>

#include "audio/SoundManager.h"
#include "colony/QuillPath.h"
#include "colony/WorkerRenderer.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/PhysicalIdleMovement.h"
#include "gameplay/GameController.h"
#include "gameplay/InteractableItemsController.h"
#include "gameplay/MapMarker.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/kits/MiniMapItem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "player/QuillPlayer.h"
#include "progress/Controller.h"
#include "ui/UIController.h"

using platform::Vector3;
using RC = platform::RigidbodyConstraints;
namespace math = platform::math;

namespace {

const std::string kPlayerTag = "Player";
const std::string kTerrainTag = "Terrain";
const std::string kFollowColliderTag = "WorkerFollowCollider";
const std::string kHomeTag = "WorkerHome";

// Triggers that exclude each other: SetTrigger clears the other three when it requests one of
// them.
const std::string kIdle = "Idle";
const std::string kRun = "Run";
const std::string kAttack = "Attack";
const std::string kEat = "Eat";

// The first lock lets the body travel without tipping over; the second pins it in place.
// OnTriggerStay compares against the second to recognise a member that already stands.
constexpr RC kRotationLocked = RC::kFreezeRotation;
constexpr RC kFullyLocked = RC::kFreezeAll;

// Beyond this a member may be brought up behind the creature, when no camera sees it.
constexpr float kFarFromCreature = 20.0f;
// Recruited soldiers of an earlier play wait this far behind the creature.
constexpr float kRestoredSoldierDistance = 5.0f;
// The placement ray starts this high above the creature.
constexpr float kPlacementProbeLift = 5.0f;
// Multiplied by deltaTime to give the share of the gap closed per frame, so a frame of 0.02 s
// closes a tenth of it.
constexpr float kModelGlideRate = 5.0f;
constexpr float kSlopeRate = 2.0f;
constexpr float kAttackTurnRate = 5.0f;
constexpr float kAttackReach = 2.0f;
constexpr float kSlowDownReach = 10.0f;
constexpr float kSlowDownFactor = 0.75f;
// A soldier's bite is this share of the creature's.
constexpr double kSoldierDamageShare = 0.05;
constexpr int kKingFedPoints = 400;
constexpr float kTipSeconds = 5.0f;
constexpr float kFedMessageSeconds = 3.0f;

constexpr float kMarkerSize = 15.0f;

// Where a member stands behind the creature, sideways: by its number, group 1 close in and
// every later group further out, so that a whole colony does not pile onto one spot.
float LateralFactor(int workerNum, int workerCategory) {
  static const float firstGroup[] = {-0.3f, -0.1f, 0.1f, 0.3f};
  static const float laterGroups[] = {-0.5f, -0.7f, 0.5f, 0.7f};
  // Numbers run from 1 to 4 because they index the tables; anything else stands straight behind
  // the creature.
  if (workerNum < 1 || workerNum > 4) return 0.0f;
  return workerCategory == 1 ? firstGroup[workerNum - 1] : laterGroups[workerNum - 1];
}

GameController* Game() { return GameController::SharedController(); }

// Null when there is no controller or it has no such object, so callers test the result before
// using it.
InteractableItemsController* WorldActivation() {
  GameController* gc = Game();
  return gc ? gc->workersController.Get() : nullptr;
}

SoundManager* Sounds() {
  GameController* gc = Game();
  return gc ? gc->soundManager.Get() : nullptr;
}

void ShowTip(const std::string& text) {
  if (GameController* gc = Game()) gc->ShowTipText(text, kTipSeconds);
}

void ShowInstructions() {
  if (GameController* gc = Game()) gc->ShowInstructions();
}

}  // namespace

Helper::Helper() {}

// ---- Parts ---------------------------------------------------------------------------------

void Helper::CacheParts() {
  // Apart from the transform, a part is looked up only while its handle is empty. That keeps parts
  // that are already assigned and lets methods which may run before Start call this first.
  myTransform = transform();
  if (!myAnimator) {
    platform::GameObject* m = model ? model.Get() : gameObject();
    myAnimator = m->GetComponent<platform::Animator>();
    if (!myAnimator) myAnimator = m->GetComponentInChildren<platform::Animator>(true);
  }
  if (!myRigidbody) myRigidbody = GetComponent<platform::Rigidbody>();
  if (!myCollider) myCollider = GetComponent<platform::Collider>();
  if (!idleMovement) idleMovement = GetComponent<PhysicalIdleMovement>();
  if (!partsCached) {
    // Read once only: a later call could catch the model in the middle of a glide and take that
    // height as its goal.
    partsCached = true;
    // The model keeps the height the scene gave it until the member first takes off or lands.
    if (model && model.Get() != gameObject())
      targetModelYPos = model->transform()->localPosition().y;
  }
}

QuillPlayer* Helper::Creature() const {
  GameController* gc = Game();
  return gc ? gc->player.Get() : nullptr;
}

void Helper::SetTrigger(const char* name) {
  // The name is compared by content, and HasParameter makes a request the animator does not know
  // do nothing, so members with different animators can share this code.
  if (!myAnimator) return;
  // Only the latest request stands, so a Run left behind an Idle of the same step does not set
  // a resting member running a moment later.
  for (const std::string* other : {&kIdle, &kRun, &kAttack, &kEat}) {
    if (*other != name && myAnimator->HasParameter(*other)) myAnimator->ResetTrigger(*other);
  }
  if (myAnimator->HasParameter(name)) myAnimator->SetTrigger(name);
}

void Helper::RotationLocked() {
  if (myRigidbody) myRigidbody->SetConstraints(kRotationLocked);
}

void Helper::FullyLocked() {
  if (myRigidbody) myRigidbody->SetConstraints(kFullyLocked);
}

void Helper::SetFlyingHeight() {
  // Only the goal changes here; GlideModel moves the model there over the next frames. A member
  // that cannot fly keeps the height recorded by CacheParts.
  if (canFly) targetModelYPos = flyingYPos;
}

void Helper::SetGroundedHeight() {
  if (canFly) targetModelYPos = groundedYPos;
}

platform::Renderer* Helper::BodyRenderer() const {
  // The renderer beside the WorkerRenderer is preferred, with any renderer in the children as the
  // fallback.
  if (auto* relay = GetComponentInChildren<WorkerRenderer>(true)) {
    if (auto* r = relay->GetComponent<platform::Renderer>()) return r;
  }
  return GetComponentInChildren<platform::Renderer>(true);
}

bool Helper::IsFarAndUnseen(QuillPlayer* creature) const {
  if (!creature) return false;
  if (math::Distance(transform()->position(), creature->transform()->position()) <=
      kFarFromCreature)
    return false;
  platform::Renderer* body = BodyRenderer();
  // With no renderer the answer is false, so a member whose visibility is unknown is not moved
  // suddenly.
  return body && !body->isVisible();
}

bool Helper::IsRecruited() const {
  switch (type) {
    case HelperType::kWorker:
      return Controller::IsWorkerUnlocked(workerNum, workerCategory);
    case HelperType::kSoldier:
      // The member's own flag is enough; Controller is asked as well, for a soldier whose
      // StartSoldier has not copied the saved value yet.
      return isSoliderUnlocked || Controller::IsSoliderUnlocked(workerNum, workerCategory);
    case HelperType::kQueen:
      // Leaving kIdle already counts, so Show does not reset a queen who is on her way home.
      return Controller::HasQueenMoved() || state != HelperState::kIdle;
  }
  return false;
}

// ---- Engine entries ------------------------------------------------------------------------

void Helper::Awake() {
  CacheParts();
  if (path && !subscribedPath) {
    // Kept apart from path, so OnDestroy unsubscribes from the same object even if path has been
    // reassigned since.
    subscribedPath = path;
    subscribedPath->OnChangeTargetPoint.Add(this, &Helper::OnPointChanged);
  }
}

void Helper::OnDestroy() {
  if (subscribedPath) subscribedPath->OnChangeTargetPoint.Remove(this, &Helper::OnPointChanged);
  subscribedPath.Reset();
  RemoveMiniMapItem();
}

void Helper::Start() {
  CacheParts();
  switch (type) {
    case HelperType::kWorker:
      StartWorker();
      break;
    case HelperType::kSoldier:
      StartSoldier();
      break;
    case HelperType::kQueen:
      StartQueen();
      break;
  }
}

void Helper::StartWorker() {
  if (Controller::GetMessageType() == QuillMessageType::kFood) {
    gameObject()->SetActive(false);
    return;
  }
  isQueenPresent = Controller::IsQueenUnlocked();
  if (!Controller::IsWorkerUnlocked(workerNum, workerCategory)) {
    // A worker not yet found appears only while its own group is the current one; the others
    // switch themselves off until they are activated.
    if (Controller::GetCurrentWorkerCategory() == workerCategory) {
      Show();
    } else {
      gameObject()->SetActive(false);
    }
    return;
  }
  if (!Controller::AreAllWorkersUnlocked(workerCategory)) {
    // Found in an earlier play, its group still incomplete: it catches up with the creature.
    SetTrigger(kRun.c_str());
    // Set here because FollowPlayer changes neither the lock nor the trigger when isExternal is
    // false. Without moveWithPlayer below, FixedUpdate would not move the worker.
    RotationLocked();
    FollowPlayer(Creature(), false);
    moveWithPlayer = true;
    return;
  }
  // The whole group has been found, so the worker begins at home, and moves on to its work point
  // if the queen is unlocked.
  state = HelperState::kServingQueen;
  if (homeTransform) {
    myTransform->SetPosition(homeTransform->position());
    myTransform->SetLocalEulerAngles(homeTransform->localEulerAngles() +
                                     Vector3(0.0f, startingAngle, 0.0f));
  }
  if (isQueenPresent) {
    WorkForQueen();
  } else {
    FullyLocked();
    SetGroundedHeight();
  }
}

void Helper::StartSoldier() {
  const QuillMessageType stage = Controller::GetMessageType();
  const QuillMessageType firstStage =
      workerCategory == 2 ? QuillMessageType::kSoliders2 : QuillMessageType::kSoliders1;
  // The two queen stages are tested by name, so soldiers stay hidden during them wherever they
  // stand in the numeric order of stages.
  if (stage == QuillMessageType::kQueenHi || stage == QuillMessageType::kQueenFollow ||
      static_cast<int>(stage) < static_cast<int>(firstStage)) {
    gameObject()->SetActive(false);
    return;
  }
  isSoliderUnlocked = Controller::IsSoliderUnlocked(workerNum, workerCategory);
  if (isSoliderUnlocked) {
    // BecomeIdle returns at once for a member that is already idle, so another state is set first
    // to make it apply the idle pose and the full lock.
    state = HelperState::kFollowingPlayer;
    BecomeIdle();
    if (QuillPlayer* creature = Creature()) {
      PlaceAtBack(kRestoredSoldierDistance,
                  creature->transform()->position().y + kPlacementProbeLift);
    }
    myTransform->SetLocalEulerAngles({0.0f, startingAngle, 0.0f});
    return;
  }
  if (Controller::GetCurrentSoliderCategory() == workerCategory) {
    Show();
  } else {
    gameObject()->SetActive(false);
  }
}

void Helper::StartQueen() {
  const bool unlocked = Controller::IsQueenUnlocked();
  gameObject()->SetActive(unlocked);
  if (!unlocked) return;
  CreateMiniMapItem();
  if (!Controller::HasQueenMoved()) return;
  // The queen is put straight at her home below, so EndHomeMove will not run for this walk. The
  // stage it would have set is set here instead.
  if (Controller::GetMessageType() == QuillMessageType::kQueenFollow) {
    Controller::SetMessageType(QuillMessageType::kQueenFood1, false);
    ShowInstructions();
  }
  if (homeTransform) myTransform->SetPosition(homeTransform->position());
  FullyLocked();
  SetGroundedHeight();
}

void Helper::Update() {
  // Followers face the creature itself, while members walking home or patrolling face targetPoint,
  // which the path events keep moving ahead.
  if (state == HelperState::kFollowingPlayer && type != HelperType::kQueen && player) {
    LookAtPoint(player->transform()->position());
  }
  if (state == HelperState::kGoingToHome ||
      (type == HelperType::kSoldier && state == HelperState::kIdle && !isSoliderUnlocked)) {
    LookAtPoint(targetPoint);
    // Has to come after LookAtPoint, which rewrites the whole rotation and would wipe out the
    // tilt.
    AlignToSlope();
  }
  GlideModel();
}

void Helper::FixedUpdate() {
  if (!myRigidbody) return;
  // Running and attacking set their own velocity, so both return before the general forward
  // movement could overwrite it.
  if (state == HelperState::kRunning) {
    RunAtEnemy();
    return;
  }
  if (state == HelperState::kAttacking) {
    AttackEnemy();
    return;
  }
  const bool following = state == HelperState::kFollowingPlayer;
  const bool soldier = type == HelperType::kSoldier;
  // An unrecruited soldier patrols; one with no path and no home has nowhere to go.
  const bool patrols =
      soldier && state == HelperState::kIdle && !isSoliderUnlocked && (path || homeTransform);
  // A following worker moves only while moveWithPlayer is set. A following soldier is driven
  // regardless, and it is the full lock from OnTriggerStay that holds it still.
  if ((following && player && moveWithPlayer) || state == HelperState::kGoingToHome ||
      (soldier && following) || patrols) {
    MoveForward();
  }
}

void Helper::MoveForward() {
  // The speed is scaled by deltaTime although the result is a velocity: 250 with a step of 0.02
  // gives 5 units a second. Changing the step length therefore changes the pace.
  const Vector3 v =
      myTransform->forward() * (static_cast<float>(speed) * platform::Time::deltaTime());
  // The vertical part is kept, so gravity goes on acting while the member walks.
  myRigidbody->SetVelocity({v.x, myRigidbody->velocity().y, v.z});
}

void Helper::LookAtPoint(const Vector3& point) {
  // A point at the member's own position gives no direction to face, so the present rotation
  // stays.
  if (math::Distance(point, myTransform->position()) < 1e-4f) return;
  myTransform->LookAt(point);
}

void Helper::AlignToSlope() {
  if (!myCollider) return;
  const platform::Bounds box = myCollider->bounds();
  platform::RaycastHit hit;
  // The ray is as long as the box is high and starts at its centre, so it reaches half a height
  // below the feet: for a box 2 units high, 1 unit below.
  if (!platform::Physics::Raycast(box.center, -math::kUp, &hit, 2.0f * box.extents.y,
                                  platform::Layers::GetMask({"Terrain"}))) {
    return;
  }
  if (hit.collider && hit.collider->gameObject()->CompareTag(kTerrainTag)) {
    // The shortest turn from the present up direction to the ground normal, put in front of the
    // present rotation, tilts the body while disturbing its heading as little as possible.
    const platform::Quaternion target =
        math::FromToRotation(myTransform->up(), hit.normal) * myTransform->rotation();
    myTransform->SetRotation(
        math::Slerp(myTransform->rotation(), target, kSlopeRate * platform::Time::deltaTime()));
  } else {
    // Ground without the terrain tag clears pitch and roll and keeps only the yaw.
    myTransform->SetLocalEulerAngles({0.0f, myTransform->localEulerAngles().y, 0.0f});
  }
}

void Helper::GlideModel() {
  // When the model is the member's own object there is no separate child to lift, and gliding it
  // would move the physics body.
  if (!model || model.Get() == gameObject()) return;
  platform::Transform* m = model->transform();
  Vector3 p = m->localPosition();
  p.y = math::Lerp(p.y, targetModelYPos, kModelGlideRate * platform::Time::deltaTime());
  m->SetLocalPosition(p);
}

// ---- Contacts ------------------------------------------------------------------------------

void Helper::OnCollisionEnter(const platform::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag(kPlayerTag)) return;
  Recruit();
}

void Helper::OnTriggerEnter(platform::Collider* other) {
  if (!other) return;
  platform::GameObject* o = other->gameObject();
  if (o->CompareTag(kHomeTag)) {
    // Arrival is this contact, not a distance check, so a member that only brushes the home while
    // following is not stopped by it.
    if (state == HelperState::kGoingToHome) EndHomeMove();
    return;
  }
  // Entering the follow collider is handled like staying in it, so the member stops on first
  // contact.
  OnTriggerStay(other);
}

void Helper::OnTriggerStay(platform::Collider* other) {
  if (!other || !other->gameObject()->CompareTag(kFollowColliderTag)) return;
  if (state != HelperState::kFollowingPlayer || type == HelperType::kQueen) return;
  // Already standing: the stay of every step changes nothing.
  if (!moveWithPlayer && myRigidbody && myRigidbody->constraints() == kFullyLocked) return;
  moveWithPlayer = false;
  if (myRigidbody) myRigidbody->SetVelocity(Vector3(0.0f));
  FullyLocked();
  SetTrigger(kIdle.c_str());
  SetGroundedHeight();
}

void Helper::OnTriggerExit(platform::Collider* other) {
  if (!other || !other->gameObject()->CompareTag(kFollowColliderTag)) return;
  if (state != HelperState::kFollowingPlayer || type == HelperType::kQueen) return;
  // Undoes what OnTriggerStay set: the lock is loosened, movement allowed again, and the run pose
  // and flying height restored.
  RotationLocked();
  moveWithPlayer = true;
  SetTrigger(kRun.c_str());
  SetFlyingHeight();
}

// ---- Showing and recruitment ---------------------------------------------------------------

void Helper::Show() {
  CacheParts();
  // The world shows a whole group again on every meal; a member already found stays as it is.
  if (IsRecruited()) return;
  // Set before OnPointChanged below, which gives a soldier a patrol point only in the idle state.
  state = HelperState::kIdle;
  gameObject()->SetActive(true);
  CreateMiniMapItem();
  if (type == HelperType::kSoldier) {
    // Passing the end-of-path value makes the soldier pick the first point of its round, or its
    // home if it has no path.
    OnPointChanged(QuillPath::kPathFinished, this);
    RotationLocked();
    SetTrigger(kRun.c_str());
    SetFlyingHeight();
  } else if (type == HelperType::kWorker) {
    StartIdleMovement();
  }
}

void Helper::Recruit() {
  switch (type) {
    case HelperType::kWorker:
      RecruitWorker();
      break;
    case HelperType::kSoldier:
      RecruitSoldier();
      break;
    case HelperType::kQueen:
      RecruitQueen();
      break;
  }
}

void Helper::RecruitWorker() {
  if (state != HelperState::kIdle || Controller::IsWorkerUnlocked(workerNum, workerCategory))
    return;
  // The result tells whether this find completed the group, which decides between following the
  // creature and moving the colony on.
  const bool all = Controller::UnlockWorker(workerNum, workerCategory);
  // It was pacing while it waited; a found worker paces no more.
  StopIdleMovement(false);
  if (myRigidbody) myRigidbody->SetVelocity(Vector3(0.0f));
  FullyLocked();
  SetTrigger(kIdle.c_str());
  SetGroundedHeight();
  RemoveMiniMapItem();
  if (SoundManager* sound = Sounds()) sound->PlayWorkerSound();
  if (!all) {
    ShowTip("You found a worker Moonpixy for your colony");
    // The lock and idle pose set above stay in force; the worker sets off when the follow collider
    // leaves it and OnTriggerExit runs.
    FollowPlayer(Creature(), false);
    return;
  }
  // StartWorker compares against this number, so completing group 1 makes it 2 and lets the
  // workers of group 2 show themselves. It is raised before ActivateWorkers for that reason.
  Controller::SetCurrentWorkerCategory(workerCategory + 1);
  InteractableItemsController* world = WorldActivation();
  if (world) world->MoveWorkersToCave(workerCategory);
  if (workerCategory == 1) {
    Controller::IncrementMessageType(QuillMessageType::kNone);
    ShowTip("Your Colony is off to a good start!");
    ShowInstructions();
    if (world) world->ActivateWorkers();
  } else {
    Controller::SetMessageType(QuillMessageType::kQueenHi, true);
    ShowTip("Your King has arrived!!");
    ShowInstructions();
    if (world) world->ActivateQueen();
    if (SoundManager* sound = Sounds()) sound->PlayQueenArrivedSound();
  }
}

void Helper::RecruitSoldier() {
  if (state != HelperState::kIdle || isSoliderUnlocked) return;
  const bool all = Controller::UnlockSolider(workerNum, workerCategory);
  if (myRigidbody) myRigidbody->SetVelocity(Vector3(0.0f));
  FullyLocked();
  SetTrigger(kIdle.c_str());
  RemoveMiniMapItem();
  SetGroundedHeight();
  if (SoundManager* sound = Sounds()) sound->PlaySoliderSound();
  // Must be set before the FollowPlayer call below, which turns away soldiers that are not
  // recruited.
  isSoliderUnlocked = true;
  if (all) {
    Controller::IncrementMessageType(QuillMessageType::kNone);
    Controller::SetCurrentSoliderCategory(workerCategory + 1);
    ShowInstructions();
    if (workerCategory == 2) {
      if (InteractableItemsController* world = WorldActivation()) world->ActivatePlantMonsters();
    }
  } else {
    ShowTip("You found a Attack Moonpixy for your Colony");
  }
  QuillPlayer* creature = Creature();
  // If the creature cannot be followed now, the soldier stays idle where it was found until a
  // follow order or a call for help.
  if (creature && creature->CanBeFollowed()) FollowPlayer(creature, false);
}

void Helper::RecruitQueen() {
  // Once: the King walks home and the stage moves on a single time.
  if (Controller::HasQueenMoved() || state != HelperState::kIdle) return;
  if (InteractableItemsController* world = WorldActivation()) world->StartQueenMovement();
  Controller::SetMessageType(QuillMessageType::kQueenFollow, true);
  ShowInstructions();
}

// ---- Following -----------------------------------------------------------------------------

void Helper::FollowPlayer(QuillPlayer* newPlayer, bool isExternal) {
  if (type == HelperType::kQueen) return;
  if (type == HelperType::kSoldier && !isSoliderUnlocked) return;
  // The creature's follow order is for its soldiers; workers follow only when found.
  if (isExternal && type != HelperType::kSoldier) return;
  CacheParts();
  player = newPlayer;
  state = HelperState::kFollowingPlayer;
  isHelping = false;
  if (newPlayer) targetPoint = newPlayer->transform()->position();
  SetFlyingHeight();
  // A member left far behind and out of sight is brought up at once instead of having to walk the
  // whole way.
  if (newPlayer && IsFarAndUnseen(newPlayer)) {
    GameController* gc = Game();
    // Without an enemy generator the distance is 0, which puts the member at the creature's own
    // spot.
    const float distance =
        gc && gc->enemyGenerator ? gc->enemyGenerator->placementDifference : 0.0f;
    PlaceAtBack(distance, newPlayer->transform()->position().y + kPlacementProbeLift);
  }
  // An external order starts the run here. The other callers choose the pose themselves, and a
  // newly found member is meant to remain standing for now.
  if (isExternal) {
    SetTrigger(kRun.c_str());
    RotationLocked();
  }
  RemoveMiniMapItem();
}

void Helper::BecomeIdle() {
  // Only recruited soldiers come to rest this way, because an idle soldier that is not recruited
  // would count as patrolling in FixedUpdate.
  if (type != HelperType::kSoldier || !isSoliderUnlocked || state == HelperState::kIdle) return;
  state = HelperState::kIdle;
  isHelping = false;
  targetEnemyTransform.Reset();
  SetTrigger(kIdle.c_str());
  FullyLocked();
  SetGroundedHeight();
}

void Helper::PlaceAtBack(float zPosDiff, float yPos) {
  QuillPlayer* creature = Creature();
  if (!creature) return;
  CacheParts();
  const float x = LateralFactor(workerNum, workerCategory);
  // The sideways share and the step back grow together with zPosDiff: number 1 of group 1 at
  // distance 5 gets the local offset (-1.5, 0, -5).
  const Vector3 behind = creature->transform()->TransformPoint(Vector3(x, 0.0f, -1.0f) * zPosDiff);
  // The first solid ground under the spot: not the member itself, not a trigger volume.
  for (const platform::RaycastHit& hit :
       platform::Physics::RaycastAll({behind.x, yPos, behind.z}, -math::kUp)) {
    if (!hit.collider || hit.collider->isTrigger()) continue;
    if (hit.collider->transform()->IsChildOf(myTransform)) continue;
    // If the loop finds no suitable ground, this line is not reached and the member stays where it
    // was.
    myTransform->SetPosition(hit.point);
    return;
  }
}

// ---- Going home and serving the King -------------------------------------------------------

void Helper::HeadFor(const Vector3& point) { targetPoint = point; }

void Helper::StartMoveTowardsHome() {
  CacheParts();
  if (idleMovement && idleMovement->canMove) idleMovement->StopMovement(false);
  state = HelperState::kGoingToHome;
  RotationLocked();
  SetTrigger(kRun.c_str());
  SetFlyingHeight();
  // A member without a path gets the end-of-path value, so OnPointChanged sends it straight home.
  const Vector3 first = path ? path->GetFirstPoint() : QuillPath::kPathFinished;
  if (!math::SamePoint(first, QuillPath::kPathFinished)) {
    HeadFor(first);
  } else {
    OnPointChanged(QuillPath::kPathFinished, this);
  }
}

void Helper::OnPointChanged(Vector3 newPoint, Helper* worker) {
  // The path's event names the member it concerns, so members sharing one path ignore each other's
  // points.
  if (worker != this) return;
  if (!math::SamePoint(newPoint, QuillPath::kPathFinished)) {
    HeadFor(newPoint);
    return;
  }
  if (type == HelperType::kSoldier) {
    // A waiting soldier walks its round again.
    if (state != HelperState::kIdle) return;
    const Vector3 first = path ? path->GetFirstPoint() : QuillPath::kPathFinished;
    if (!math::SamePoint(first, QuillPath::kPathFinished)) {
      HeadFor(first);
    } else if (homeTransform) {
      HeadFor(homeTransform->position());
    } else {
      // With neither path nor home the target is its own position, which LookAtPoint ignores, so
      // the heading stays.
      HeadFor(transform()->position());
    }
    return;
  }
  // The path is used up, so the last leg leads to the home, whose trigger then calls EndHomeMove.
  if (homeTransform) HeadFor(homeTransform->position());
}

void Helper::EndHomeMove() {
  state = HelperState::kIdle;
  SetTrigger(kIdle.c_str());
  FullyLocked();
  SetGroundedHeight();
  // Workers simply stand once they are home. The queen's arrival also sends the found workers to
  // work and opens the first feeding stage.
  if (type != HelperType::kQueen) return;
  if (InteractableItemsController* world = WorldActivation()) world->MakeWorkersWorkForQueen();
  Controller::SetMessageType(QuillMessageType::kQueenFood1, true);
  ShowInstructions();
}

void Helper::WorkForQueen() {
  // Only workers the creature has found go to work; one still waiting to be found waits on.
  if (type != HelperType::kWorker || !Controller::IsWorkerUnlocked(workerNum, workerCategory))
    return;
  CacheParts();
  isQueenPresent = true;
  isAtWork = true;
  // One still on its way home is at work at once.
  if (state == HelperState::kGoingToHome || state == HelperState::kFollowingPlayer)
    state = HelperState::kIdle;
  if (workPointTransform) myTransform->SetPosition(workPointTransform->position());
  myTransform->SetLocalEulerAngles({0.0f, startingAngle, 0.0f});
  // The full lock from arriving at home would stop the worker from pacing, so it is loosened
  // before the movement starts.
  RotationLocked();
  SetFlyingHeight();
  StartIdleMovement();
}

void Helper::FeedQueen() {
  if (type != HelperType::kQueen) return;
  CacheParts();
  GameController* gc = Game();
  if (gc && gc->uiController) gc->uiController->RefillQueenHealth();
  if (SoundManager* sound = Sounds()) sound->PlayQueenFedSound();
  // The same points go to the currency and to the running game's data; without a controller only
  // the currency changes.
  Controller::UpdateCurrency(kKingFedPoints);
  if (gc) {
    gc->UpdateData(kKingFedPoints, Constants::EnemyType::kEnemyNone,
                   Constants::ExtraType::kExtraNone);
    gc->ShowMessage("Fed the King", kFedMessageSeconds);
  }
  SetTrigger(kEat.c_str());
}

// ---- Soldiers' attack ----------------------------------------------------------------------

bool Helper::Help(float pChangeVal, const Vector3& direction, platform::Transform* myTarget) {
  if (type != HelperType::kSoldier || !isSoliderUnlocked || !myTarget) return false;
  // A soldier already running or attacking keeps its enemy. Refusing returns false, and so does
  // accepting without a jump: the result only tells whether the soldier was placed behind the
  // creature.
  if (state != HelperState::kIdle && state != HelperState::kFollowingPlayer) return false;
  CacheParts();
  RotationLocked();
  posChangeVal = std::fabs(pChangeVal);
  bool placed = false;
  QuillPlayer* creature = Creature();
  // False for a missing creature, so the pointer can be used inside this block.
  if (IsFarAndUnseen(creature)) {
    GameController* gc = Game();
    const float distance =
        gc && gc->enemyGenerator ? gc->enemyGenerator->placementDifference : 0.0f;
    PlaceAtBack(distance, creature->transform()->position().y + kPlacementProbeLift);
    placed = true;
  }
  targetEnemyDirection = direction;
  targetEnemyTransform = myTarget;
  SetFlyingHeight();
  SetTrigger(kRun.c_str());
  state = HelperState::kRunning;
  isHelping = true;
  return placed;
}

void Helper::RunAtEnemy() {
  platform::Transform* enemy = targetEnemyTransform.Get();
  // Nothing left to run at.
  if (!enemy || !enemy->gameObject()->activeInHierarchy()) {
    FinishAttack();
    return;
  }
  const Vector3 side(targetEnemyDirection.x, targetEnemyDirection.y, 1.0f);
  // The offset is in the enemy's own axes, with the forward part fixed at 1. A direction of (1, 0)
  // and a posChangeVal of 3 aim 3 units to its right and 3 ahead of it.
  const Vector3 goal = enemy->position() + enemy->TransformDirection(side) * posChangeVal;
  const Vector3 here = myTransform->position();
  const float d = math::Distance(goal, here);
  if (d < kAttackReach) {
    myRigidbody->SetVelocity(Vector3(0.0f));
    LookAtPoint(enemy->position());
    // The enemy is halted on arrival, before the next physics step begins to apply damage.
    if (Enemy* e = enemy->gameObject()->GetComponent<Enemy>()) e->Stop();
    SetTrigger(kAttack.c_str());
    state = HelperState::kAttacking;
    return;
  }
  const float step = platform::Time::deltaTime();
  Vector3 toGoal = goal - here;
  // Steering ignores height, so the soldier stays upright, while the reach test above still counts
  // the height difference.
  toGoal.y = 0.0f;
  Vector3 forward = myTransform->forward();
  if (glm::length(toGoal) > 1e-4f) {
    forward = math::Slerp(forward, math::Normalized(toGoal), kAttackTurnRate * step);
    // Blending two nearly opposite directions can come out close to zero, which gives no usable
    // rotation.
    if (glm::length(forward) > 1e-4f) myTransform->SetRotation(math::LookRotation(forward));
  }
  float pace = static_cast<float>(speed) * step;
  // Inside 10 units the pace drops to three quarters, for example from 5 to 3.75, so the soldier
  // does not rush past its goal.
  if (d < kSlowDownReach) pace *= kSlowDownFactor;
  const Vector3 v = forward * pace;
  myRigidbody->SetVelocity({v.x, myRigidbody->velocity().y, v.z});
}

void Helper::AttackEnemy() {
  myRigidbody->SetVelocity(Vector3(0.0f));
  platform::Transform* target = targetEnemyTransform.Get();
  Enemy* enemy = target ? target->gameObject()->GetComponent<Enemy>() : nullptr;
  if (enemy && target->gameObject()->activeInHierarchy() &&
      enemy->State() != Constants::EnemyState::kEnemyDead) {
    QuillPlayer* creature = Creature();
    // The cast drops the fraction: a creature damage of 50 gives 2.5 and so a bite of 2.
    const int damage =
        creature ? static_cast<int>(creature->DamageValue() * kSoldierDamageShare) : 0;
    // Runs once per physics step. A false result keeps the soldier attacking, and a true one falls
    // through to FinishAttack.
    if (!enemy->ApplyDamage(damage)) return;
  }
  FinishAttack();
}

void Helper::FinishAttack() {
  // Done with this enemy: the next call for help finds it free again.
  isHelping = false;
  targetEnemyTransform.Reset();
  QuillPlayer* creature = Creature();
  if (creature && creature->CanBeFollowed()) {
    // Passed as an external order, so the run pose and the rotation lock replace those of the
    // attack. When the creature cannot be followed, BecomeIdle pins the soldier instead.
    FollowPlayer(creature, true);
  } else {
    BecomeIdle();
  }
}

// ---- Visibility, pacing and the minimap ----------------------------------------------------

void Helper::GotVisible() {
  if (PacesWhenSeen()) ResumeIdleMovement();
}

void Helper::GotInvisible() {
  // Pausing out of sight passes true so that GotVisible can resume the pacing; RecruitWorker
  // passes false to end it.
  if (PacesWhenSeen()) StopIdleMovement(true);
}

bool Helper::PacesWhenSeen() const {
  if (type != HelperType::kWorker || !gameObject()->activeInHierarchy()) return false;
  // Waiting to be found, or at its work for the King. A worker that came home before the King
  // has nowhere of its own to pace: its old turning points are where it waited.
  if (isAtWork) return state == HelperState::kIdle || state == HelperState::kServingQueen;
  return state == HelperState::kIdle && !Controller::IsWorkerUnlocked(workerNum, workerCategory);
}

void Helper::StartIdleMovement() {
  CacheParts();
  if (!idleMovement) return;
  // The pose and height are set only after the check for an idleMovement, so a member that cannot
  // pace does not run on the spot.
  SetTrigger(kRun.c_str());
  SetFlyingHeight();
  idleMovement->InitMovement(speed);
}

void Helper::StopIdleMovement(bool canResume) {
  CacheParts();
  if (!idleMovement) return;
  SetTrigger(kIdle.c_str());
  SetGroundedHeight();
  idleMovement->StopMovement(canResume);
}

void Helper::ResumeIdleMovement() {
  CacheParts();
  if (!idleMovement) return;
  idleMovement->ResumeMovement();
  // One that may not pace on keeps standing, and looks it.
  if (!idleMovement->canMove) return;
  SetTrigger(kRun.c_str());
  SetFlyingHeight();
}

void Helper::CreateMiniMapItem() {
  // The marker is kept in mapItem, and RemoveMiniMapItem passes the same field, so the two calls
  // act on one marker.
  PutMapMarker(gameObject(), graphicPrefab, icon, kMarkerSize, &mapItem);
}

void Helper::RemoveMiniMapItem() {
  TakeMapMarker(&mapItem);
}
