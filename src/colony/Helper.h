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
class Rigidbody;
}  // namespace platform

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
  platform::MiniMapItem* mapItem = nullptr;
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
};
