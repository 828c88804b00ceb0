#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class BoxCollider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace platform

// The creature's thrown fireball. It flies in an arc from the creature's mouth, bursts the
// first time it bounces (it was falling and now rises), and 0.75 s after the burst scorches
// every live enemy within three bites' reach of where it is. A ball that never bounces (it
// rolls down a slope, drops into water, sails off an edge) bursts when its lifetime is up, so
// a bought fireball always goes off. Copies come from a pool and go back 5 s after the damage.
class Fireball : public platform::Component {
 public:
  static constexpr float kBurstDelay = 0.75f;
  static constexpr float kRemoveDelay = 5.0f;
  static constexpr float kReachFactor = 3.0f;

  Fireball();

  // Parts, found on the ball when it is thrown if the template left them unset.
  platform::Handle<platform::GameObject> fireballEffect;   // the burning ball, off at the damage
  platform::Handle<platform::GameObject> explosionEffect;  // the burst, on when it bursts
  platform::Handle<platform::BoxCollider> myCollider;
  platform::Handle<platform::Rigidbody> myRigidbody;
  platform::Handle<platform::Transform> myTransform;
  // Seconds from the throw after which a ball that has not bounced bursts anyway.
  float lifetime = 4.0f;

  bool hasExploded = false;
  float lastVelY = 0.0f;  // vertical speed in the ball's own frame at the last physics step
  int damageValue = 0;    // the thrower's bite, given at the throw

  // Launches the ball from where it is, up and ahead of the thrower, and leaves its parent.
  // The thrower's reach and enemy layers (a QuillPlayer on playerTransform) set how far and
  // what it burns; without one it burns nothing.
  void Throw(platform::Transform* playerTransform, int damage);
  // The burst, once: the explosion shows and the damage follows 0.75 s later.
  void Explode();
  void DisableFireballAndApplyDamage();

  bool isThrown() const { return thrown_; }

  void FixedUpdate() override;
  void OnTakenFromPool() override;

 private:
  void Remove();

  bool thrown_ = false;
  float reach_ = 0.0f;  // radius of the scorch, 3 x the thrower's attack radius
  int enemyLayer_ = 0;
};
