#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace platform {
class ObjectPool;
class Transform;
}  // namespace platform

class Enemy;

// The ranged attack of a resting enemy: while the creature stands in its trigger volume
// (SpecialEffectTrigger), it plays its attack and throws a copy of its effect at the creature
// once per attack animation, the effect leaving at releaseEffectTime of the animation.
class SpecialEffectEnemy : public platform::Component {
 public:
  SpecialEffectEnemy();
  ~SpecialEffectEnemy() override;

  // Scene values.
  platform::Handle<platform::Transform> specialEffectOriginator;
  platform::TemplateRef specialEffect;
  float releaseEffectTime = 0.3f;

  platform::Handle<platform::Transform> targetTransform;
  platform::Handle<platform::Transform> myTransform;

  // Copies of specialEffect thrown so far; idle ones are reused.
  platform::ObjectPool* effectPool() const { return pool_.get(); }

  // Starts throwing at target; only for an active object whose enemy is idle.
  void Init(platform::Transform* target);
  // Ends the cycle at once, even in the middle of an attack.
  void Stop();
  void GoToIdle();

  void Update() override;
  // Copies still idle in the pool go with the thrower; those in flight end on their own.
  void OnDestroy() override;

 private:
  void PerformSpecialEffect();
  void ReleaseEffect();
  Enemy* MyEnemy();
  platform::Transform* HitTargetOf(platform::Transform* target) const;

  platform::Handle<Enemy> enemy_;
  std::unique_ptr<platform::ObjectPool> pool_;
};
