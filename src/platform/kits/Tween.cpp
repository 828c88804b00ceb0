/*
 * Changes and reads a tween's state through a weak pointer, so a handle never keeps a tween alive,
 * and once the state is gone setters do nothing and reads give inactive or 0.
 */
#include "platform/kits/Tween.h"

#include <algorithm>

namespace platform {

Tween& Tween::SetEase(Ease ease) {
  if (auto s = state_.lock()) s->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto s = state_.lock()) {
    if (!s->started) s->delay = std::max(0.0f, seconds);
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto s = state_.lock()) s->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  if (auto s = state_.lock()) {
    s->target = Handle<Object>(target);
    s->hasTarget = target != nullptr;
  }
  return *this;
}

void Tween::Kill(bool complete) {
  auto s = state_.lock();
  if (!s || s->finished) return;
  // Marked first, so a callback that kills the tween again returns at the check above.
  s->finished = true;
  if (!complete || (s->hasTarget && !s->target)) return;
  // Killed during its delay, the tween has no start value yet; begin must run before apply.
  if (!s->started) {
    s->started = true;
    if (s->begin) s->begin();
  }
  if (s->apply) s->apply(1.0f);
  if (s->onComplete) s->onComplete();
}

void Tween::Pause() {
  if (auto s = state_.lock()) s->paused = true;
}

void Tween::Play() {
  if (auto s = state_.lock()) s->paused = false;
}

bool Tween::isActive() const {
  auto s = state_.lock();
  return s && !s->finished && (!s->hasTarget || s->target);
}

float Tween::elapsed() const {
  auto s = state_.lock();
  // With a delay of 2, an elapsed 1.5 reads as 0 and 3 reads as 1.
  return s ? static_cast<float>(std::max(0.0, s->elapsed - s->delay)) : 0.0f;
}

}  // namespace platform
