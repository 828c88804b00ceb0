/*
 * Plays a one-shot effect made of the particle systems on its object and its children, plus a
 * light flash. Play gathers the systems, restarts them and resets the clock; Update advances clock
 * and flash until `duration` is reached, then Finish clears the particles, tells listeners and
 * passes the object to Retire. The `playing_` flag guards Update and Finish.
 */
#include "platform/kits/VisualEffect.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/World.h"

namespace platform {

ParticleSystem* VisualEffect::AddBurst(const EffectBurst& b) {
  auto* ps = gameObject()->AddComponent<ParticleSystem>();
  ps->looping = false;
  ps->playOnAwake = false;
  ps->emissionRate = 0.0f;
  ps->burstCount = b.count;
  // Stays at 1 or more even for an empty burst.
  ps->maxParticles = std::max(1, b.count);
  ps->duration = b.lifetime;
  ps->startLifetime = b.lifetime;
  ps->startSpeed = b.speed;
  ps->startSize = b.size;
  ps->gravityModifier = b.gravity;
  ps->startColor = b.startColor;
  ps->endColor = b.endColor;
  ps->shape = b.shape;
  ps->shapeRadius = b.radius;
  ps->shapeAngle = 60.0f;
  systems_.clear();  // gathered again at the next play
  return ps;
}

// Keeps the list from an earlier play; only an empty list, as AddBurst leaves it, is filled again.
void VisualEffect::Collect() {
  if (!systems_.empty()) return;
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
    systems_.emplace_back(ps);
  }
}

// The first play waits for Start, so that bursts a builder adds after this component count.
void VisualEffect::Start() {
  started_ = true;
  if (playOnEnable) Play();
}

void VisualEffect::OnEnable() {
  if (started_ && playOnEnable) Play();
}

// An effect switched off midway ends silently: `onFinished` is not raised.
void VisualEffect::OnDisable() {
  playing_ = false;
  flash.Cancel();
}

void VisualEffect::Play() {
  Collect();
  for (const Handle<ParticleSystem>& h : systems_) {
    if (ParticleSystem* ps = h.Get()) {
      ps->Stop(true);
      ps->Play();
    }
  }
  elapsed_ = 0.0f;
  playing_ = true;
  if (flashPeak > 0.0f) flash.Start(flashPeak, flashLength);
}

void VisualEffect::Finish() {
  if (!playing_) return;
  // Cleared before the event, so that a handler's call to Play is noticed below and the object is
  // not retired under it.
  playing_ = false;
  flash.Cancel();
  for (const Handle<ParticleSystem>& h : systems_) {
    if (ParticleSystem* ps = h.Get()) ps->Stop(true);
  }
  onFinished.Raise();
  // A handler may have played it again.
  if (!playing_) Retire(gameObject(), destroyWhenDone);
}

void VisualEffect::Update() {
  if (!playing_) return;
  const float dt = Time::deltaTime();
  elapsed_ += dt;
  flash.Advance(dt);
  if (elapsed_ >= duration) Finish();
}

int VisualEffect::particleCount() const {
  int n = 0;
  for (const Handle<ParticleSystem>& h : systems_) {
    if (const ParticleSystem* ps = h.Get()) n += ps->particleCount();
  }
  return n;
}

void VisualEffect::Retire(GameObject* object, bool destroy) {
  if (!object || object->isBeingDestroyed()) return;
  // A copy already idle is not given back twice; it takes the path below, as does one its pool
  // refuses.
  if (auto* copy = object->GetComponent<PooledCopy>(); copy && copy->pool() && !copy->idle()) {
    if (copy->pool()->GiveBack(object)) return;
  }
  if (destroy) {
    GameObject::Destroy(object);
  } else {
    object->SetActive(false);
  }
}

}  // namespace platform
