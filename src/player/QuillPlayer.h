#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Template.h"
#include "platform/math/Math.h"
#include "progress/Constants.h"

namespace platform {
class Animator;
class AudioSource;
class Collider;
class Rigidbody;
class MeshRenderer;
}  // namespace platform

class CaveArea;
class Enemy;
class Fireball;
class Helper;
class PlayerModel;
class RagdollSwitcher;
class SoundManager;

// The player's creature: walks, flies low when it runs, takes off into high flight, tilts to the
// slope under it and turns toward an enemy that engages it. Combat and contacts with the world
// live in the same class.
class QuillPlayer : public platform::Component {
 public:
  QuillPlayer();

  // Scene values.
  float xUpLimit = 0, xDownLimit = 0, zUpLimit = 0, zDownLimit = 0;
  float sphereRadius = 20.0f;
  float attackRadius = 5.0f;
  float groundedModelYPos = 0.04f;
  float flyingModelYPos = 0.6f;
  float attackModelYPos = 0.5f;
  float highFlyingYAddPos = 45.0f;
  float deathModelYPos = 0.0f;
  float swimmingYPos = 0.0f;
  float runningVolume = 0.2f;
  bool canFly = true;
  bool canChangeModelPosForSwim = false;
  bool canSwim = false;
  bool canChangeModelPosOnDeath = false;
  bool canHighFly = true;
  bool canFlyOnWalk = false;
  platform::Handle<platform::GameObject> model;
  int terrainLayer = 0;
  int enemyLayer = 0;
  std::vector<platform::AudioClipPtr> startingClip, attackingClip, randomSoundClip;
  platform::AudioClipPtr runningClip, deathClip, flyingClip, swimmingClip, eatingClip,
      foodPickUpClip, foodDropClip;
  std::vector<platform::Handle<Helper>> soliders;
  platform::Handle<Helper> queen;
  platform::Handle<platform::Transform> throwHandTransform;
  platform::Template<Fireball> fireballPrefab;
  platform::Handle<RagdollSwitcher> ragdollSwitcher;
  platform::Handle<platform::Transform> homeTransform;
  platform::Handle<platform::Transform> faceTransform;
  std::vector<platform::Handle<platform::MeshRenderer>> myRenderer;
  // The skins the player can choose from (the skin editor's list). Unset or empty: the
  // renderers keep the colours the model was built with.
  std::function<std::vector<platform::Vector4>()> skinList;
  platform::Handle<platform::GameObject> effectHitTarget;
  // Shown while the creature is invincible.
  platform::Handle<platform::GameObject> shield;
  platform::Handle<platform::Transform> foodPickupLocation, foodDropLocation;

  // Movement (called by the gameplay controller, the buttons, the camera and enemies).
  void Move(platform::Vector2 movingVal);
  void StartHighFly();
  void EndHighFly();
  void StartDoubleRun() { isDoubleRun = true; }
  void EndDoubleRun() { isDoubleRun = false; }
  void BecomeIdle(bool isForcing);
  Constants::PlayerState State() const { return state; }
  float GetXJoystickValue() const { return movingVec.x; }
  float Speed() const;
  void CameraRotationComplete() { isCameraRotationComplete = true; }
  bool MakeLookAt(Enemy* enemy);
  void StopLookAt(Enemy* enemy);
  void Howl();
  void StopHowling() { isHowling = false; }
  void StopRunningSound();

  // Combat.
  void Attack();
  void ThrowFireball();
  void ApplyThunderbolt();
  // A stock of invincibility: no damage for kInvincibilityTime seconds, under a visible shield.
  static constexpr float kInvincibilityTime = 10.0f;
  void ApplyInvincibility();
  // A stock of healing: the energy bar fills up.
  void ApplyHealing();
  void TakeDamage();
  bool CanTakeDamage() const { return state != Constants::PlayerState::kPlayerDead; }
  void Die();
  void UpdateDamageValue();
  void UpdateMaterial();
  int DamageValue() const { return damageValue; }
  bool IsInvincible() const { return isInvincible; }
  void TurnOffInvincibility();

  // Interactions.
  // Sends the soldiers against the nearest visible enemy in reach; the answer for the display.
  Constants::HelpState CallFamilyMembers();
  // The follow order for the colony's soldiers, with the line that says who follows.
  void FollowPlayer(bool follow);
  bool CanBeFollowed() const { return hasOrderedFollowing; }
  void StartDrink();
  void EndDrink();
  void Eat(bool playSound);
  void PickedUpFood();
  void DroppedFood();
  // Routine started by the gameplay controller when the loading panel is hidden.
  platform::Routine SetupStartingSound();
  // The sound manager's volume event: the effects volume for every source of the creature.
  void HandleAdjustVolume(float volume);
  void AdjustVolume(float volume) { HandleAdjustVolume(volume); }
  // One second after death the colony goes back to rest.
  void SendBackFamilyMembers();
  void PlayRandomSound();

  // Engine entries.
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnCollisionExit(const platform::Collision& collision) override;
  void OnTriggerEnter(platform::Collider* other) override;
  void OnTriggerExit(platform::Collider* other) override;

  // State (read by tests, enemies and the interface).
  platform::Transform* myTransform = nullptr;
  platform::Handle<platform::Rigidbody> myRigidBody;
  Constants::PlayerState state = Constants::PlayerState::kPlayerIdle;
  platform::Vector2 movingVec{0.0f};
  bool isCameraRotationComplete = false;
  bool isOnWater = false;
  bool isInCave = false;
  bool isHighFlying = false;
  bool isInAir = false;
  bool isInvincible = false;
  bool isDoubleRun = false;
  bool isDrinking = false;
  bool isHowling = false;
  bool isStoppedByRoof = false;
  bool isPickingUpFood = false;
  bool isUnderQueenEatingLimit = false;
  bool hasOrderedFollowing = false;
  float targetModelYPos = 0.0f;
  float myScale = 1.0f;
  float highFlyingYPos = 0.0f;
  float highFlyingRoofPosY = -1.0f;
  int damageValue = 0;
  platform::Handle<Enemy> rotationTargetEnemy;
  platform::Handle<platform::AudioSource> attackSource, runningSource, startingSource, eatingSource,
      foodPickDropSource;
  platform::Handle<platform::GameObject> eatingObject;
  platform::Handle<platform::Collider> myCollider;
  platform::Handle<platform::Animator> modelAnimator;

 private:
  int waterContacts_ = 0;  // sheets of water touched right now
  void Walk();
  void Run(bool isForced);
  void SetState(Constants::PlayerState newState, bool isForcing);
  platform::Routine GoToIdle(float delay, bool isForcing);
  platform::Routine GoToIdleForced(float delay);
  void DoPhysics();
  void Look();
  void RotateOnSlope();
  void PlayRunningSound(bool isFlying);
  void SetGroundedPos();
  void SetFlyingPos();
  void SetAttackingPos();
  void RegisterForVolume();
  void PlayStartingSource();
  // Eats what is in reach or in the grip: the quest, the colony, the map and the water bar.
  void ConsumeFood(bool playSound);
  // Inside: the cave's sound and its fog; outside: the day's or night's music and no fog.
  void SetInCave(bool inside, CaveArea* cave);
  void AttackStart();
  void AttackComplete();
  void ReleaseBall();
  // One ball from the pool, thrown from the hand; false when none could be made.
  bool LaunchBall();
  // Puts fireballs paid for but never thrown back into the stock.
  void RefundFireballs();
  void ApplyThunderEffect();
  // Hits every live enemy with a collider in the sphere, once per collider.
  void HitEnemies(const platform::Vector3& center, float radius, int damage);
  PlayerModel* ModelEvents() const;
  void SetAnimatorFloat(const char* name, float value);
  void SetAnimatorTrigger(const char* name);
  float RunningSourceVolume(float effectsVolume) const;
  platform::Handle<platform::AudioSource> CreateAudioSource(platform::AudioClipPtr clip,
                                                            float volume, bool loop);
  platform::Routine DestroySourceAfter(platform::Handle<platform::AudioSource> source,
                                       float seconds);

  // The manager whose volume event this creature listens to, so it leaves the same one.
  platform::Handle<SoundManager> volumeSource;
  // Fireballs pressed for (each took one from the stock) and not yet thrown.
  int fireballsOwed_ = 0;
  std::unique_ptr<platform::ObjectPool> fireballPool_;
};
