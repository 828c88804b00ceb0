/*
 * Flies one thrown effect at its target and retires it once per flight. Init arms the flight,
 * Update advances it, and arrival, contact, a lost target or too long a flight lead to End. The
 * flying_ flag gates all three, so an effect that was not armed, or has already ended, stays where
 * it is.
 */
#include "audio/ThrownEffectMove.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/kits/VisualEffect.h"
#include "platform/math/Math.h"
#include "platform/physics/Collision.h"

using platform::Vector3;

namespace {

// Closer than this counts as arrived.
constexpr float kArrived = 1e-3f;

}  // namespace

void SpecialEffectMove::Init(platform::Transform* target) {
  myTransform = transform();
  targetTransform = target;
  elapsed_ = 0.0f;
  flying_ = target != nullptr;
  if (!target) return;
  const Vector3 to = target->position() - myTransform->position();
  if (glm::length(to) > kArrived) myTransform->SetRotation(platform::math::LookRotation(to));
}

void SpecialEffectMove::Update() {
  if (!flying_) return;
  platform::Transform* target = targetTransform.Get();
  if (!target || !target->gameObject()->activeInHierarchy()) {
    End();
    return;
  }
  const float dt = platform::Time::deltaTime();
  elapsed_ += dt;
  platform::Transform* self = myTransform ? myTransform.Get() : transform();
  // The step is capped at the remaining distance, so the effect cannot overshoot: a dt of 0.02
  // allows at most 1 unit.
  const Vector3 at = platform::math::MoveTowards(self->position(), target->position(), kSpeed * dt);
  self->SetPosition(at);
  if (platform::math::Distance(at, target->position()) <= kArrived || elapsed_ >= lifetime) End();
}

void SpecialEffectMove::OnCollisionEnter(const platform::Collision& collision) {
  platform::Transform* target = targetTransform.Get();
  if (!flying_ || !target || !collision.transform) return;
  // The target is usually a point inside the body it belongs to: touching that body is the hit.
  if (target->IsChildOf(collision.transform)) End();
}

void SpecialEffectMove::OnTakenFromPool() {
  flying_ = false;
  elapsed_ = 0.0f;
  targetTransform.Reset();
}

void SpecialEffectMove::End() {
  if (!flying_) return;
  // Cleared before retiring, so a further End call returns at the guard.
  flying_ = false;
  platform::VisualEffect::Retire(gameObject(), false);
}
