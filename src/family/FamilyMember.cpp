/*
 * Drives a clan member through waiting, being found and running home. Start puts a member found
 * earlier at its home and leaves others waiting where they stand; both settle through BecomeIdle,
 * which freezes the body. A touch by the player runs Unlock, which records the find, brings up the
 * bonfire corner and calls GoBackHome to free the body and set the running state. FixedUpdate then
 * steers by that state until home is in reach and BecomeIdle freezes it again. Update separately
 * tilts the body to the ground and glides the model to its target height.
 */
#include "family/FamilyMember.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "family/BonfireController.h"
#include "gameplay/GameController.h"
#include "gameplay/MapMarker.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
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
#include "player/QuillPlayer.h"
#include "progress/Controller.h"

using platform::Vector3;
using RC = platform::RigidbodyConstraints;
using State = Constants::FamilyMemberState;
namespace math = platform::math;

namespace {

// Invoke finds its method by name, so the constructor's registration and the calls share these
// strings.
const char* const kRemoveMiniMapItem = "RemoveMiniMapItem";
const char* const kRegisterForVolumeEvents = "RegisterForVolumeEvents";
const char* const kStopIgnoringDirection = "StopIgnoringDirection";

// A moment after start: the marker of a member found earlier goes, and the member listens to
// the volume from then on.
constexpr float kSettleDelay = 0.25f;
// Rates are multiplied by the frame or step time to give the share of the remaining way covered:
// 10 at 0.02 s covers a fifth.
constexpr float kSlopeRate = 2.0f;
constexpr float kModelGlideRate = 10.0f;
constexpr float kTurnRate = 5.0f;
constexpr float kAllFoundTipSeconds = 3.0f;
// The run clips are the second and the third of the list.
constexpr int kWalkClip = 1;

// Mates 1 and 2 lay their first eggs when found: eggs 1 and 3.
int FirstEggOf(int familyNumber) {
  switch (familyNumber) {
    case 1:
      return 1;
    case 2:
      return 3;
    default:
      // 0 stands for no egg, and Unlock skips it.
      return 0;
  }
}

constexpr float kMarkerSize = 15.0f;
// The probe counts frames up to here and starts again, in step with its every fifth frame.
constexpr int kCounterWrap = 1'000'000;

}  // namespace

FamilyMember::FamilyMember() {
  RegisterMethod(kRemoveMiniMapItem, &FamilyMember::RemoveMiniMapItem);
  RegisterMethod(kRegisterForVolumeEvents, &FamilyMember::RegisterForVolumeEvents);
  RegisterMethod(kStopIgnoringDirection, &FamilyMember::StopIgnoringDirection);
}

void FamilyMember::CacheParts() {
  myTransform = transform();
  if (!myRigidBody) myRigidBody = GetComponent<platform::Rigidbody>();
  if (!myCollider) myCollider = GetComponent<platform::Collider>();
  if (!clips) {
    platform::GameObject* m = model ? model.Get() : gameObject();
    clips = m->GetComponent<platform::Animation>();
    if (!clips) clips = m->GetComponentInChildren<platform::Animation>(true);
  }
}

// ---- Engine entries ------------------------------------------------------------------------

void FamilyMember::Awake() {
  CacheParts();
  CreateMiniMapItem();
}

void FamilyMember::Start() {
  CacheParts();
  animations = clips ? clips->clipNames() : std::vector<std::string>{};
  for (int i : {kRunClip, kWalkClip}) {
    if (i < static_cast<int>(animations.size())) clips->SetSpeed(animations[i], runAnimSpeed);
  }
  // BecomeIdle returns at once for an idle member, so the state must start as something else for
  // the body to be frozen below.
  state = State::kFamilyMemberFree;
  if (canFly) {
    targetModelYPos = normalModelYPos;
  } else if (model && model.Get() != gameObject()) {
    // A walker's model keeps the height the scene gave it, so GlideModel has nothing to move.
    targetModelYPos = model->transform()->localPosition().y;
  }

  if (Controller::IsFamilyMemberUnlocked(familyNumber)) {
    // Found in an earlier play: at home already, facing the way the creature faces.
    if (homeTransform) myTransform->SetPosition(homeTransform->position());
    const Vector3 own = myTransform->localEulerAngles();
    GameController* gc = GameController::SharedController();
    QuillPlayer* creature = gc ? gc->player.Get() : nullptr;
    const float yaw = creature ? creature->transform()->localEulerAngles().y : own.y;
    myTransform->SetLocalEulerAngles({own.x, yaw, own.z});
    canHelp = true;
    BecomeIdle(false, false);
    // The state stays idle for a killed member; isDead stops FixedUpdate from playing the idle
    // clip over the death clip.
    isDead = Controller::IsFamilyMemberKilled(familyNumber);
    if (isDead) PlayAnimation(kDeathClip);
    Invoke(kRemoveMiniMapItem, kSettleDelay);
  } else {
    canHelp = false;
    BecomeIdle(false, false);
  }

  if (speakSource) speakSource->SetVolume(Controller::GetSFXValue());
  Invoke(kRegisterForVolumeEvents, kSettleDelay);
}

void FamilyMember::OnDestroy() {
  // The sound manager must not call a member that is gone.
  if (volumeSource) volumeSource->AdjustVolume.Remove(this, &FamilyMember::HandleAdjustVolume);
  volumeSource.Reset();
  RemoveMiniMapItem();
}

void FamilyMember::Update() {
  if (raycastCount % kProbeEvery == 0) ProbeSlope();
  // After 999,999 comes 0, a multiple of five like the 1,000,000 it replaces, so the spacing of
  // the probes holds.
  raycastCount =
      raycastCount + 1 >= kCounterWrap ? raycastCount + 1 - kCounterWrap : raycastCount + 1;
  GlideModel();
}

void FamilyMember::FixedUpdate() {
  if (isDead) return;
  switch (state) {
    case State::kFamilyMemberIdle:
      PlayAnimation(kIdleClip);
      break;
    case State::kFamilyMemberRunningBack:
      RunHome();
      break;
    default:
      break;
  }
}

void FamilyMember::OnCollisionEnter(const platform::Collision& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag("Player")) Unlock();
}

// ---- Moving --------------------------------------------------------------------------------

void FamilyMember::ProbeSlope() {
  if (!myCollider) return;
  const platform::Bounds box = myCollider->bounds();
  platform::RaycastHit hit;
  // The ray starts at the box's centre and is as long as the box is high, so it ends half a height
  // below the base: a 2 unit box is probed to 1 unit under it.
  if (!platform::Physics::Raycast(box.center, -math::kUp, &hit, 2.0f * box.extents.y) ||
      !hit.collider)
    return;
  platform::GameObject* ground = hit.collider->gameObject();
  if (ground->CompareTag("Terrain") || ground->CompareTag("Water")) {
    const platform::Quaternion now = myTransform->rotation();
    // Tilts the present orientation by the smallest turn that brings its up axis onto the ground's
    // normal.
    const Vector3 onSlope =
        math::ToEuler(math::FromToRotation(myTransform->up(), hit.normal) * now);
    // The roll is the orientation's z component read as degrees: within a degree of level.
    const platform::Quaternion target = math::Euler(onSlope.x, onSlope.y, now.z);
    myTransform->SetRotation(math::Lerp(now, target, kSlopeRate * platform::Time::deltaTime()));
  } else {
    // Other ground sets it upright at once, keeping just its heading.
    myTransform->SetLocalEulerAngles({0.0f, myTransform->localEulerAngles().y, 0.0f});
  }
}

void FamilyMember::GlideModel() {
  // A model that is the object itself is left alone, as gliding it would move the body.
  if (!model || model.Get() == gameObject()) return;
  platform::Transform* m = model->transform();
  const Vector3 p = m->localPosition();
  m->SetLocalPosition(math::Lerp(p, Vector3(p.x, targetModelYPos, p.z),
                                 kModelGlideRate * platform::Time::deltaTime()));
}

void FamilyMember::RunHome() {
  if (!homeTransform || !myRigidBody) {
    BecomeIdle(false, false);
    return;
  }
  const Vector3 here = myTransform->position();
  const Vector3 home = homeTransform->position();
  if (math::Distance(here, home) < kHomeReach) {
    BecomeIdle(false, false);
    return;
  }
  const float step = platform::Time::fixedDeltaTime();
  Vector3 forward = myTransform->forward();
  // Until StopIgnoringDirection is called, it runs straight ahead instead of turning for home.
  if (!isIgnoringDirection) {
    const Vector3 toHome = math::Normalized(home - here);
    const Vector3 flat(toHome.x, 0.0f, toHome.z);
    // With home straight above or below there is no level direction to turn to, so the heading
    // stays.
    if (glm::length(flat) > 1e-4f) {
      forward = math::Slerp(forward, math::Normalized(flat), kTurnRate * step);
      if (glm::length(forward) > 1e-4f) myTransform->SetRotation(math::LookRotation(forward));
    }
  }
  // The step scales speed down to a velocity: 500 at a 0.02 s step is 10 units per second. The
  // body's own vertical velocity is kept, so it still falls.
  const Vector3 v = forward * (speed * step);
  myRigidBody->SetVelocity({v.x, myRigidBody->velocity().y, v.z});
}

void FamilyMember::StopIgnoringDirection() { isIgnoringDirection = false; }

// ---- States --------------------------------------------------------------------------------

float FamilyMember::PlayAnimation(int index) {
  if (!clips || index < 0 || index >= static_cast<int>(animations.size())) return 0.0f;
  const std::string& name = animations[index];
  // FixedUpdate asks for the idle clip on each step, so a clip already playing is not faded in
  // again.
  if (!clips->IsPlaying(name)) clips->CrossFade(name);
  return clips->GetLength(name);
}

void FamilyMember::BecomeIdle(bool, bool) {
  if (state == State::kFamilyMemberIdle || state == State::kFamilyMemberDead) return;
  state = State::kFamilyMemberIdle;
  PlayAnimation(kIdleClip);
  if (canFly) targetModelYPos = normalModelYPos;
  if (myRigidBody) {
    myRigidBody->SetVelocity(Vector3(0.0f));
    myRigidBody->SetConstraints(RC::kFreezeAll);
    // Standing, it is held where it is: nothing moves it and it weighs on nothing, so a member
    // waiting far away costs the physics nothing.
    myRigidBody->SetIsKinematic(true);
  }
}

void FamilyMember::Unlock() {
  if (state != State::kFamilyMemberIdle || canHelp ||
      Controller::IsFamilyMemberUnlocked(familyNumber))
    return;
  canHelp = true;
  GameController* gc = GameController::SharedController();
  // The unlock stands left of the && so that it happens without a controller too. It must also
  // come before ActivateItemsForFamily, which hides the corner of a mate not yet unlocked.
  if (Controller::UnlockFamilyMember(familyNumber) && gc)
    gc->ShowTipText("All Family Members Found!", kAllFoundTipSeconds);
  if (const int egg = FirstEggOf(familyNumber)) Controller::SetEggLayTime(egg, 0);
  if (gc && gc->soundManager) gc->soundManager->PlayClanFoundSound();
  if (gc && gc->bonfireController) gc->bonfireController->ActivateItemsForFamily(familyNumber);
  GoBackHome();
}

void FamilyMember::GoBackHome() {
  CacheParts();
  if (myRigidBody) {
    // Undoes BecomeIdle's hold, without which the velocity set by RunHome would not move the body.
    // Physics still may not rotate it; RunHome and ProbeSlope do the turning.
    myRigidBody->SetIsKinematic(false);
    myRigidBody->SetConstraints(RC::kFreezeRotation);
    myRigidBody->SetVelocity(Vector3(0.0f));
  }
  if (ignoreDirectionDelay > 0.0f) {
    isIgnoringDirection = true;
    Invoke(kStopIgnoringDirection, ignoreDirectionDelay);
  }
  if (state != State::kFamilyMemberRunningBack && state != State::kFamilyMemberDead &&
      state != State::kFamilyMemberAttacking) {
    state = State::kFamilyMemberRunningBack;
    PlayAnimation(kRunClip);
  }
  if (canFly) targetModelYPos = flyingModelYPos;
  RemoveMiniMapItem();
}

// ---- Voice and marker ----------------------------------------------------------------------

void FamilyMember::RegisterForVolumeEvents() {
  GameController* gc = GameController::SharedController();
  // A set volumeSource means it already listens, so a second call adds nothing.
  if (!gc || !gc->soundManager || volumeSource) return;
  volumeSource = gc->soundManager;
  volumeSource->AdjustVolume.Add(this, &FamilyMember::HandleAdjustVolume);
}

void FamilyMember::HandleAdjustVolume(float volume) {
  if (speakSource) speakSource->SetVolume(volume);
}

void FamilyMember::CreateMiniMapItem() {
  PutMapMarker(gameObject(), mapIcon, mapIconColor, kMarkerSize, &mapItem);
}

void FamilyMember::RemoveMiniMapItem() {
  TakeMapMarker(&mapItem);
}
