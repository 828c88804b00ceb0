#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/math/Math.h"
#include "progress/Constants.h"

namespace platform {
class Animator;
class Collider;
class MiniMapItem;
class Renderer;
class Rigidbody;
}  // namespace platform

class Enemy;
class PhysicalIdleMovement;
class QuillPath;
class QuillPlayer;

// A member of the colony: a worker, a soldier or the King. Waits in the world to be found, is
// recruited when the creature bumps into it, then follows the creature, walks home along its
// path, serves the King, or (soldiers) runs at the enemy the creature calls it against.
class Helper : public platform::Component {
 public:
  // The yaw in degrees members take when placed at home or at work.
  static constexpr float startingAngle = 51.0f;

  Helper();

  // Scene values.
  HelperType type = HelperType::kWorker;
  platform::Handle<platform::GameObject> model;
  bool canFly = false;
  float groundedYPos = 0.0f;
  float flyingYPos = 0.0f;
  int workerCategory = 1;
  int workerNum = 1;
  int speed = 300;
  // Minimap marker: the icon's name and colour.
  std::string graphicPrefab = "member";
  platform::Vector4 icon{1.0f};
  platform::Handle<QuillPath> path;
  platform::Handle<platform::Transform> homeTransform;
  platform::Handle<platform::Transform> workPointTransform;

  // Operations (see the colony's rules).
  void Show();
  virtual void FollowPlayer(QuillPlayer* player, bool isExternal);
  virtual void BecomeIdle();
  // True only when the member had to be brought up behind the creature from far away.
  virtual bool Help(float pChangeVal, const platform::Vector3& direction,
                    platform::Transform* myTarget);
  virtual bool IsHelping() const { return isHelping; }
  bool IsSoliderUnlocked() const { return isSoliderUnlocked; }
  void StartMoveTowardsHome();
  void WorkForQueen();
  virtual void FeedQueen();
  void GotVisible();
  void GotInvisible();
  void OnPointChanged(platform::Vector3 newPoint, Helper* worker);
  HelperState State() const { return state; }
  // Stands the member behind the creature, zPosDiff back and a little to its side by its place
  // in the group, on whatever ground a ray from height yPos finds there.
  void PlaceAtBack(float zPosDiff, float yPos);
  // Arrived home: stands still; the King then sends the workers to work.
  void EndHomeMove();

  // Engine entries.
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnTriggerEnter(platform::Collider* other) override;
  void OnTriggerStay(platform::Collider* other) override;
  void OnTriggerExit(platform::Collider* other) override;

  // Run-time state (read by tests and the world activation).
  HelperState state = HelperState::kIdle;
  platform::Handle<platform::Animator> myAnimator;
  platform::Handle<platform::Rigidbody> myRigidbody;
  platform::Transform* myTransform = nullptr;
  platform::Handle<platform::Collider> myCollider;
  platform::Handle<platform::MiniMapItem> mapItem;
  platform::Handle<QuillPlayer> player;
  bool moveWithPlayer = false;
  bool isQueenPresent = false;
  bool isSoliderUnlocked = false;
  bool isHelping = false;
  float posChangeVal = 0.0f;
  float targetModelYPos = 0.0f;
  platform::Vector3 targetEnemyDirection{0.0f};
  platform::Vector3 targetPoint{0.0f};
  platform::Handle<platform::Transform> targetEnemyTransform;
  platform::Handle<PhysicalIdleMovement> idleMovement;

 private:
  void CacheParts();
  QuillPlayer* Creature() const;
  void SetTrigger(const char* name);
  void RotationLocked();
  void FullyLocked();
  void SetFlyingHeight();
  void SetGroundedHeight();
  void CreateMiniMapItem();
  void RemoveMiniMapItem();
  void StartIdleMovement();
  void StopIdleMovement(bool canResume);
  void ResumeIdleMovement();
  // Far from the creature and seen by no camera: it may be brought up behind the creature.
  bool IsFarAndUnseen(QuillPlayer* creature) const;
  platform::Renderer* BodyRenderer() const;
  bool IsRecruited() const;
  bool PacesWhenSeen() const;
  void Recruit();
  void RecruitWorker();
  void RecruitSoldier();
  void RecruitQueen();
  void StartWorker();
  void StartSoldier();
  void StartQueen();
  void MoveForward();
  void RunAtEnemy();
  void AttackEnemy();
  // The attack is over (enemy dead or gone): back to the creature's side or to rest.
  void FinishAttack();
  void LookAtPoint(const platform::Vector3& point);
  void AlignToSlope();
  void GlideModel();
  void HeadFor(const platform::Vector3& point);

  platform::Handle<QuillPath> subscribedPath;
  bool partsCached = false;
  // Sent to its work point by the King: from then on it paces there while seen.
  bool isAtWork = false;
};
