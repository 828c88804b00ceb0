#include "platform/kits/TweenService.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

// Frame times are floats; a tween within this much of its end has reached it, so that a second
// of sixtieths of a second ends on the sixtieth frame and not one later.
constexpr double kTimeEpsilon = 1e-5;

// Unclamped, so that the back eases overshoot their target.
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion bb = glm::dot(a, b) < 0.0f ? -b : b;  // the shorter way round
  return glm::normalize(glm::slerp(a, bb, t));
}

bool TweenIsOf(const Tween::State& s, Object* target) {
  Object* t = s.target.Get();
  if (!t) return false;
  if (t == target) return true;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    if (t == go->transform()) return true;
    for (auto& c : go->components()) {
      if (t == c.get()) return true;
    }
  }
  return false;
}

bool CheckTransform(Transform* transform, const char* what) {
  if (transform) return true;
  Log::Line(std::string("TweenService::") + what + " was given no transform; nothing was tweened.");
  return false;
}

}  // namespace

TweenService& TweenService::Instance() { return World::Current().Module<TweenService>(); }

Tween TweenService::Add(std::shared_ptr<Tween::State> state) {
  state->createdFrame = World::Current().frameCount();
  state->duration = std::max(0.0f, state->duration);
  tweens_.push_back(state);
  return Tween(std::move(state));
}

Tween TweenService::MoveLocal(Transform* transform, const Vector3& target, float seconds) {
  if (!CheckTransform(transform, "MoveLocal")) return Tween();
  auto s = std::make_shared<Tween::State>();
  s->target = Handle<Object>(transform);
  s->hasTarget = true;
  s->duration = seconds;
  auto start = std::make_shared<Vector3>(0.0f);
  s->begin = [transform, start] { *start = transform->localPosition(); };
  s->apply = [transform, start, target](float f) {
    transform->SetLocalPosition(LerpUnclamped(*start, target, f));
  };
  return Instance().Add(std::move(s));
}

Tween TweenService::Move(Transform* transform, const Vector3& target, float seconds) {
  if (!CheckTransform(transform, "Move")) return Tween();
  auto s = std::make_shared<Tween::State>();
  s->target = Handle<Object>(transform);
  s->hasTarget = true;
  s->duration = seconds;
  auto start = std::make_shared<Vector3>(0.0f);
  s->begin = [transform, start] { *start = transform->position(); };
  s->apply = [transform, start, target](float f) {
    transform->SetPosition(LerpUnclamped(*start, target, f));
  };
  return Instance().Add(std::move(s));
}

Tween TweenService::RotateLocal(Transform* transform, const Vector3& targetEuler, float seconds) {
  return RotateLocal(transform, math::Euler(targetEuler), seconds);
}

Tween TweenService::RotateLocal(Transform* transform, const Quaternion& target, float seconds) {
  if (!CheckTransform(transform, "RotateLocal")) return Tween();
  auto s = std::make_shared<Tween::State>();
  s->target = Handle<Object>(transform);
  s->hasTarget = true;
  s->duration = seconds;
  auto start = std::make_shared<Quaternion>(math::Identity());
  Quaternion goal = glm::normalize(target);
  s->begin = [transform, start] { *start = transform->localRotation(); };
  s->apply = [transform, start, goal](float f) {
    transform->SetLocalRotation(f == 1.0f ? goal : SlerpUnclamped(*start, goal, f));
  };
  return Instance().Add(std::move(s));
}

Tween TweenService::Value(float from, float to, float seconds, std::function<void(float)> setter) {
  return Value(nullptr, from, to, seconds, std::move(setter));
}

Tween TweenService::Value(Object* target, float from, float to, float seconds,
                          std::function<void(float)> setter) {
  return To(
      target, [from] { return from; }, std::move(setter), to, seconds);
}

Tween TweenService::To(Object* target, std::function<float()> getter,
                       std::function<void(float)> setter, float to, float seconds) {
  if (!getter || !setter) {
    Log::Line(
        "TweenService was given a value tween without getter or setter; nothing was tweened.");
    return Tween();
  }
  auto s = std::make_shared<Tween::State>();
  s->target = Handle<Object>(target);
  s->hasTarget = target != nullptr;
  s->duration = seconds;
  auto start = std::make_shared<float>(0.0f);
  s->begin = [getter = std::move(getter), start] { *start = getter(); };
  s->apply = [setter = std::move(setter), start, to](float f) {
    setter(f == 1.0f ? to : *start + (to - *start) * f);
  };
  return Instance().Add(std::move(s));
}

int TweenService::Kill(Object* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  // Completion callbacks may start or kill tweens: work on a snapshot.
  auto snapshot = Instance().tweens_;
  for (auto& s : snapshot) {
    if (s->finished || !TweenIsOf(*s, target)) continue;
    Tween(s).Kill(complete);
    ++n;
  }
  return n;
}

int TweenService::KillAll() {
  int n = 0;
  for (auto& s : Instance().tweens_) {
    if (!s->finished) ++n;
    s->finished = true;
  }
  return n;
}

int TweenService::activeCount() {
  int n = 0;
  for (auto& s : Instance().tweens_) {
    if (!s->finished && (!s->hasTarget || s->target)) ++n;
  }
  return n;
}

void TweenService::AfterUpdate() {
  World& world = World::Current();
  const float dt = world.deltaTime();
  const long long frame = world.frameCount();
  if (dt > 0.0f) {
    // Tweens made meanwhile are appended and wait for the next frame; nothing is removed from
    // the list until the walk is over, so an index walk sees exactly the tweens of the frame.
    walking_ = true;
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
      const std::shared_ptr<Tween::State> s = tweens_[i];  // the list may grow under us
      if (s->finished) continue;
      if (s->hasTarget && !s->target) {
        s->finished = true;  // the target is gone: end without a word
        continue;
      }
      if (s->paused || s->createdFrame >= frame) continue;
      s->elapsed += dt;
      if (!s->started) {
        if (s->elapsed + kTimeEpsilon < s->delay) continue;
        s->started = true;
        if (s->begin) s->begin();
      }
      double run = s->elapsed - s->delay;
      if (run + kTimeEpsilon < s->duration) {
        s->apply(EaseValue(s->ease, static_cast<float>(run / s->duration)));
        continue;
      }
      s->apply(1.0f);
      // The setter may have killed the tween or destroyed its target.
      if (s->finished) continue;
      s->finished = true;
      if (s->onComplete) s->onComplete();
    }
    walking_ = false;
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const std::shared_ptr<Tween::State>& s) {
                                 return s->finished || (s->hasTarget && !s->target);
                               }),
                tweens_.end());
}

void TweenService::OnSceneUnloaded() {
  // A tween without a target writes through a setter into objects of the old scene.
  for (auto& s : tweens_) {
    if (!s->hasTarget) s->finished = true;
  }
  if (walking_) return;  // the frame's walk sweeps them when it ends
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const std::shared_ptr<Tween::State>& s) {
                                 return s->finished || (s->hasTarget && !s->target);
                               }),
                tweens_.end());
}

}  // namespace platform
