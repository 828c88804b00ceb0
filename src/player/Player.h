#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Math.h"
#include "progress/Constants.h"

namespace platform {
class Animation;
class AudioSource;
class Collider;
class Rigidbody;
class Transform;
}  // namespace platform

class Enemy;

namespace Quill {

// The creature's states: the game's own, as it stores and compares them everywhere.
using PlayerState = Constants::PlayerState;

// The simpler creature a scene may carry instead of QuillPlayer: it walks, runs, swims, bites
// and takes blows, animated by its model's clip list cross-fading from clip to clip. It grows a
// little faster with its level, bites by its level, and has no flight, food, family or volume
// settings. Nothing else in the game addresses it, so a scene with it has no creature in the
// gameplay controller.
class Player : public platform::Component {
 public:
  // The model's clips by place in its clip list: the model must list them in this order.
  enum Clip { kIdle = 0, kWalk, kRun, kAttack1, kAttack2, kHit, kDeath, kSwim, kClipCount };
  static constexpr float kScalePerLevel = 0.05f;
  static constexpr float kMaxScale = 1.3f;
  static constexpr int kDamagePerLevel = 7;
  static constexpr int kBaseDamage = 70;
  static constexpr int kMaxDamage = 200;
  static constexpr float kBiteRadius = 3.0f;
  static constexpr float kAttackReturnShare = 0.83f;
  static constexpr float kJumpUpForce = 30000.0f;
  static constexpr float kJumpDownForce = 50000.0f;

  Player();

  // Scene values.
  float sphereRadius = 20.0f;
  float runAnimSpeed = 1.0f;
  float walkAnimSpeed = 1.0f;
  platform::Handle<platform::GameObject> model;
  int enemyLayer = 0;  // a layer mask
  std::vector<platform::AudioClipPtr> startingClip, attackingClip;
  platform::AudioClipPtr runningClip, deathClip;

  // State.
  platform::Handle<platform::Transform> myTransform;
  platform::Handle<platform::Rigidbody> myRigidBody;
  PlayerState state = PlayerState::kPlayerIdle;
  std::vector<std::string> animations;
  platform::Vector2 movingVec{0.0f};
  bool isCameraRotationComplete = false;
  bool isOnWater = false;
  float myScale = 1.0f;
  int damageValue = 0;
  platform::Handle<Enemy> rotationTargetEnemy;
  platform::Handle<platform::AudioSource> attackSource, runningSource;
  platform::Handle<platform::Collider> myCollider;

  // The stick, with the state its caller wants: walking, running, dead (nothing) or idle.
  void Move(platform::Vector2 movingVal, PlayerState currentState);
  void BecomeIdle(bool isForcing);
  void Attack();
  void TakeDamage();
  void Die();
  void CameraRotationComplete() { isCameraRotationComplete = true; }
  bool CanTakeDamage() const { return state != PlayerState::kPlayerDead; }
  bool MakeLookAt(Enemy* enemy);
  void StopLookAt(Enemy* enemy);
  PlayerState State() const { return state; }
  float GetXJoystickValue() const { return movingVec.x; }
  int DamageValue() const { return damageValue; }
  float Speed() const;
  // The clip the model was last told to fade to, by its place in the list (-1: none yet).
  int currentClip() const { return currentClip_; }

  platform::Routine SetupStartingSound();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnCollisionExit(const platform::Collision& collision) override;

 private:
  void Walk();
  void Run();
  bool Protected() const;
  void FadeTo(int clip);
  float ClipLength(int clip) const;
  void ProvokeEnemies();
  void Look();
  void AlignToSlope();
  platform::Routine ReturnToIdle(float delay);
  platform::Handle<platform::AudioSource> MakeSource(platform::AudioClipPtr clip, float volume,
                                                     bool loop);
  platform::Routine PlayAndDrop(platform::AudioClipPtr clip, float volume);

  platform::Handle<platform::Animation> animation_;
  int currentClip_ = -1;
};

}  // namespace Quill
