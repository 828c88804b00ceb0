/*
 * Flies an object at its speed until it hits something or its time runs out. Every launch chooses
 * the steering (a target, a fixed direction or a leader) and then goes through Begin, which resets
 * the flight and restarts the trail. Update moves the object each frame; its distance check and
 * the collision callbacks both lead to Hit, which leads to End. The flying_ flag guards that path,
 * so touches and frames outside a flight do nothing.
 */
#include "platform/kits/TravellingEffect.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kits/VisualEffect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/ParticleSystem.h"

namespace platform {

void TravellingEffect::Awake() { trail_ = GetComponentInChildren<ParticleSystem>(true); }

void TravellingEffect::Launch(GameObject* thrower, Transform* target) {
  LaunchFrom(thrower ? thrower->transform()->position() : transform()->position(), thrower, target);
}

void TravellingEffect::Launch(GameObject* thrower, const Vector3& direction) {
  LaunchFrom(thrower ? thrower->transform()->position() : transform()->position(), thrower,
             direction);
}

void TravellingEffect::LaunchFrom(const Vector3& start, GameObject* thrower, Transform* target) {
  leader_.Reset();
  target_ = target;
  following_ = target != nullptr;
  if (target) {
    Vector3 to = target->position() - start;
    // A target right at the start point gives no direction to normalize, so the last heading is
    // kept.
    if (glm::length(to) > 1e-5f) direction_ = glm::normalize(to);
  }
  Begin(start, thrower);
}

void TravellingEffect::LaunchFrom(const Vector3& start, GameObject* thrower,
                                  const Vector3& direction) {
  leader_.Reset();
  target_.Reset();
  following_ = false;
  direction_ = glm::length(direction) > 1e-5f ? glm::normalize(direction) : Vector3(0, 0, 1);
  Begin(start, thrower);
}

void TravellingEffect::LaunchAlong(const Vector3& start, GameObject* thrower, Transform* leader) {
  target_.Reset();
  following_ = false;
  leader_ = leader;
  // Taken now so that Begin can already turn the effect the right way; Update reads it afresh each
  // frame.
  if (leader) direction_ = leader->forward();
  Begin(start, thrower);
}

void TravellingEffect::Begin(const Vector3& start, GameObject* thrower) {
  thrower_ = thrower;
  transform()->SetPosition(start);
  if (faceTravel) transform()->SetRotation(math::LookRotation(direction_));
  elapsed_ = 0.0f;
  hit_ = false;
  flying_ = true;
  // Looked for again in case the trail was added after this component.
  if (!trail_) trail_ = GetComponentInChildren<ParticleSystem>(true);
  if (trail_) {
    trail_->Stop(true);
    trail_->Play();
  }
}

// A reused copy must not keep the last flight's target, leader or thrower; it stays idle until the
// next launch.
void TravellingEffect::OnTakenFromPool() {
  flying_ = false;
  hit_ = false;
  elapsed_ = 0.0f;
  target_.Reset();
  leader_.Reset();
  thrower_.Reset();
}

// Breaks the flight off quietly: unlike End, it neither raises onEnded nor retires the object.
void TravellingEffect::OnDisable() {
  flying_ = false;
  if (trail_) trail_->Stop(true);
}

void TravellingEffect::Update() {
  if (!flying_) return;
  const float dt = Time::deltaTime();
  elapsed_ += dt;
  Transform* self = transform();
  Vector3 at = self->position();
  float step = speed * dt;

  if (following_) {
    Transform* target = target_.Get();
    if (target && target->gameObject()->activeInHierarchy()) {
      Vector3 to = target->position() - at;
      const float distance = glm::length(to);
      if (distance > 1e-5f) direction_ = to / distance;
      // Never fly past it: a fast effect lands on its target rather than jumping over.
      step = std::min(step, distance);
      at += direction_ * step;
      self->SetPosition(at);
      if (faceTravel) self->SetRotation(math::LookRotation(direction_));
      // Measured after the move, so the frame that brings it within reach also hits: from 1.0
      // away, a step of 0.5 leaves 0.5, inside the default radius of 0.6.
      if (glm::length(target->position() - at) <= hitRadius) {
        Hit(target->gameObject());
        return;
      }
    } else {
      // The target is gone: fly on the way it was going until the time is up.
      following_ = false;
      // With following_ off for good, a target that becomes active again is not chased.
      at += direction_ * step;
      self->SetPosition(at);
    }
  } else {
    // If the leader is gone, the last heading stands and the flight goes on straight.
    if (Transform* leader = leader_.Get()) direction_ = leader->forward();
    at += direction_ * step;
    self->SetPosition(at);
  }
  if (faceTravel) self->SetRotation(math::LookRotation(direction_));
  if (elapsed_ >= lifetime) End();
}

void TravellingEffect::OnTriggerEnter(Collider* other) {
  if (other) Touch(other->gameObject(), other->isTrigger());
}

void TravellingEffect::OnCollisionEnter(const Collision& collision) {
  Touch(collision.gameObject, collision.collider && collision.collider->isTrigger());
}

void TravellingEffect::Touch(GameObject* other, bool trigger) {
  if (!flying_ || !other) return;
  if (trigger && !hitsTriggers) return;
  if (!hitTag.empty() && other->tag() != hitTag) return;
  // Its thrower (or anything the thrower carries) is where it comes from, not what it hits.
  if (GameObject* from = thrower_.Get();
      from && (other == from || other->transform()->IsChildOf(from->transform()))) {
    return;
  }
  Hit(other);
}

void TravellingEffect::Hit(GameObject* other) {
  if (!flying_) return;
  // Set before the event, so a handler of onHit or onEnded can tell a hit from a timeout.
  hit_ = true;
  onHit.Raise(other);
  End();
}

void TravellingEffect::End() {
  if (!flying_) return;
  // Cleared before onEnded, so a handler that calls End again returns at once, and flying_ being
  // true afterwards can only mean a new launch.
  flying_ = false;
  if (trail_) trail_->Stop(true);
  onEnded.Raise();
  // A handler may have thrown it again.
  if (!flying_) VisualEffect::Retire(gameObject(), destroyWhenDone);
}

}  // namespace platform
