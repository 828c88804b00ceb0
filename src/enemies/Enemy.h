#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Math.h"
#include "progress/Constants.h"

namespace platform {
class Animator;
class AudioSource;
class BoxCollider;
class GameObject;
class HealthBar;
class MiniMapItem;
class Renderer;
class Rigidbody;
class Transform;
enum class RigidbodyConstraints : int;
}  // namespace platform

class EnemyBoss;
class EnemyClanBoss;
class EnemyRenderer;
class FamilyMember;
class InvadingEnemy;
class PhysicalIdleMovement;
class QuillPlayer;
class RagdollSwitcher;
class SoundManager;
class SpecialEffectEnemy;

// A creature of the world that lives, fights and dies: spiders, plant monsters, bees,
// dragonflies, rhino beetles, scorpions, ants, clan members and the rival Moonpixys. It rests
// (pacing if it has a PhysicalIdleMovement) until provoked, then charges and bites the creature
// or runs from it; at zero health it dies with its reward and later vanishes, and the pool takes
// it back. Bosses, clan bosses and invaders are enemies with one more component.
class Enemy : public platform::Component {
 public:
  using EnemyState = Constants::EnemyState;

  Enemy();

  // Scene and template values.
  platform::Handle<platform::GameObject> model;  // none: the enemy's own object
  Constants::EnemyType type = Constants::EnemyType::kEnemyNone;
  Constants::ExtraType extra = Constants::ExtraType::kExtraNone;
  platform::Handle<platform::HealthBar> energyBar;
  platform::Handle<platform::GameObject> dieEffect;
  bool canAttack = false;
  bool isSmall = false;
  bool isColliderTriggerEnemy = false;
  bool canColliderTriggerEnemyBeAttacked = false;
  bool canFly = false;
  bool canDrown = false;
  bool onWaterOnly = false;
  bool attackInAir = false;
  bool isInstructionsDependent = false;
  QuillMessageType instructionType = QuillMessageType::kNone;
  int instructionNumber = 0;
  int maxHealth = 80;
  int rewardValue = 60;
  int damageValue = 0;
  int speed = 0;
  float normalModelYPos = 0.0f;
  float flyingModelYPos = 1.0f;
  float deathModelYPos = 0.0f;
  std::string deadEnemyLayerName = "EnemyDead";
  std::string originalEnemyLayerName = "Enemy";
  // Minimap marker: the icon's name and its colour.
  std::string graphicPrefab;
  platform::Vector4 icon{1.0f, 0.25f, 0.2f, 1.0f};
  platform::Handle<platform::AudioSource> deathSource, attackSource;
  platform::Handle<RagdollSwitcher> ragdollSwitcher;
  float ragdollEnableDelayMultiplier = 1.0f;
  bool enableRagdoll = false;

  // Fill colours of the health bar: plenty left, 30 % or less, below 11 %.
  static inline const platform::Vector4 kBarGreen{0.2f, 0.85f, 0.25f, 1.0f};
  static inline const platform::Vector4 kBarYellow{1.0f, 0.82f, 0.1f, 1.0f};
  static inline const platform::Vector4 kBarRed{0.9f, 0.12f, 0.1f, 1.0f};

  // Run-time state.
  EnemyState state = EnemyState::kEnemyFree;
  int health = 0;
  bool shouldStop = false;
  bool isOnWater = false;
  bool hasShownBossNotification = false;
  platform::Handle<platform::Rigidbody> myRigidbody;
  platform::Handle<platform::Transform> myTransform;
  platform::Handle<platform::Animator> myAnimator;
  platform::Handle<platform::Renderer> enemyRenderer;
  platform::Handle<platform::Transform> playerTransform;
  platform::Vector3 targetDir{0.0f, 0.0f, 1.0f};
  float targetModelYPos = 0.0f;
  platform::Handle<platform::MiniMapItem> mapItem;

  // Operations used by the rest of the game.
  void Init(FamilyMember* mate);
  void Reset();
  void EnableComponents(bool enable, bool isExternal);
  void Provoked(bool isForced);
  bool CanProvoke() const;
  // Lowers the health by the blow; true when the blow killed it. A dead enemy ignores blows.
  virtual bool ApplyDamage(int playerDamage);
  // A soldier holds it: it brakes and stops running until Release lets it go again.
  void Stop();
  // Lets a held enemy go: it runs again if it was running, and later provocations move it.
  void Release();
  bool Remove();
  void BecomeSafe();
  virtual EnemyState State() const { return state; }
  // Whether a camera sees its model; only seen enemies are worth calling the colony against.
  virtual bool IsVisible() const;
  bool IsIdle() const { return state == EnemyState::kEnemyIdle; }
  float PlayAttackAnim();
  float GetAttackAnimLength() const;
  void PlayIdleAnim() { PlayIdleAnimation(); }

  // The sound manager's volume event.
  void HandleAdjustVolume(float volume);

  // Engine entries.
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnCollisionExit(const platform::Collision& collision) override;
  void OnTriggerEnter(platform::Collider* other) override;
  void OnTriggerStay(platform::Collider* other) override;
  void OnTriggerExit(platform::Collider* other) override;
  // A pooled copy comes back as it was built: free, full health, no marker, no timers.
  void OnTakenFromPool() override;

 private:
  void Die(bool shouldPlaySound);
  void DoPhysics();
  void AdjustRotation();
  void CalculateInitialDirection();
  void CheckForAttack();
  void EndAttack();
  void DecreasePlayerHealth();
  void CheckForRemoval();
  void RegisterForVolumeEvents();
  void UnregisterFromVolumeEvents();
  void EnableRagdoll();
  void PlayIdleAnimation();
  void SetFlyingModelPos(bool halfFlying);
  void SetGroundedModelPos(bool isDeath);
  void SetupIdleMovement();
  void StopIdleMovement(bool canResume);
  void ResumeIdleMovement();
  void CreateMiniMapItem();
  void HideMiniMapItem();
  void CacheParts();
  void SetTrigger(const char* name);
  // Puts a model apart from the enemy's own object at this local height at once.
  void SetModelHeight(float y);
  bool CurrentStateIs(const char* name) const;
  void SetLayerByName(const std::string& name);
  platform::Routine DisableRendererAfter(float seconds);
  // Back to the pooled state; `deactivate` false keeps the object as it is (a pool's take).
  void ResetTo(bool deactivate);
  QuillPlayer* Player();
  // Turns toward `direction` by the fraction `t`, upright.
  void Face(const platform::Vector3& direction, float t);
  void SetConstraints(platform::RigidbodyConstraints constraints);

  // Parts found once, so that nothing is looked up frame by frame.
  platform::Handle<platform::BoxCollider> myCollider;
  platform::Handle<PhysicalIdleMovement> idleMovement;
  platform::Handle<EnemyBoss> boss;
  platform::Handle<EnemyClanBoss> clanBoss;
  platform::Handle<InvadingEnemy> invader;
  platform::Handle<SpecialEffectEnemy> specialEffectEnemy;
  platform::Handle<QuillPlayer> playerComponent;
  // The manager whose volume event this enemy listens to, so it leaves the same one.
  platform::Handle<SoundManager> volumeSource;
  // The tag the enemy was built with; death clears it and the pool gives it back.
  std::string originalTag;
  bool partsCached = false;
};
