#pragma once

#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/kits/Ease.h"

namespace platform {

// A handle to one running tween of the TweenService. Handles are cheap values; once the tween
// has finished or was killed they read as inactive and every call on them does nothing.
// Settings return the handle so they chain:
//   TweenService::Value(text, 1, 0, 0.5f, setter).SetEase(Ease::kOutQuad).OnComplete(...);
class Tween {
 public:
  // What the service keeps of a tween. Filled by TweenService, read through the handle.
  struct State {
    Handle<Object> target;  // the tween dies silently with it
    bool hasTarget = false;
    float duration = 0.0f;
    float delay = 0.0f;
    double elapsed = 0.0;  // game time since the tween was made, delay included
    Ease ease = Ease::kLinear;
    std::function<void()> begin;       // takes the start value when the delay is over
    std::function<void(float)> apply;  // sets the value at an eased fraction
    std::function<void()> onComplete;
    long long createdFrame = 0;
    bool started = false;
    bool paused = false;
    bool finished = false;  // completed or killed
  };

  Tween() = default;
  explicit Tween(std::shared_ptr<State> state) : state_(std::move(state)) {}

  Tween& SetEase(Ease ease);
  // Game seconds before the tween starts; the start value of moves and rotations is taken then.
  Tween& SetDelay(float seconds);
  // Runs once, after the end value has been set. Not run when the tween is killed or its
  // target is destroyed.
  Tween& OnComplete(std::function<void()> callback);
  // Ties the tween to an object: when the object is destroyed the tween ends without completing.
  Tween& SetTarget(Object* target);

  // Stops the tween where it is; with complete, jumps to the end value and runs OnComplete first.
  void Kill(bool complete = false);
  void Pause();
  void Play();

  bool isActive() const;
  bool isPlaying() const { return isActive() && !state_.lock()->paused; }
  // The tween's own time since its delay ended, 0 before.
  float elapsed() const;

 private:
  std::weak_ptr<State> state_;
};

}  // namespace platform
