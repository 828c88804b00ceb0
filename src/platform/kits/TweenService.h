#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/kits/Tween.h"
#include "platform/math/Math.h"

namespace platform {

class Object;
class Transform;

// Moves, rotations and value fades over game seconds, with easing, delays and completion
// callbacks. Tweens advance once per frame after every Update, by the frame's game time, so
// they stand still while the time scale is 0. A tween made during a frame starts counting with
// the next frame. A tween with a target ends silently when the target is destroyed; tweens
// without one end when the scene unloads.
class TweenService : public WorldModule {
 public:
  // Local position of transform to target.
  static Tween MoveLocal(Transform* transform, const Vector3& target, float seconds);
  // World position of transform to target.
  static Tween Move(Transform* transform, const Vector3& target, float seconds);
  // Local rotation to the given Euler angles (degrees) or rotation, along the shorter way.
  static Tween RotateLocal(Transform* transform, const Vector3& targetEuler, float seconds);
  static Tween RotateLocal(Transform* transform, const Quaternion& target, float seconds);
  // A float from `from` to `to`, handed to setter every frame (alpha fades and the like).
  // Give the object that the setter writes to as target so the tween dies with it.
  static Tween Value(float from, float to, float seconds, std::function<void(float)> setter);
  static Tween Value(Object* target, float from, float to, float seconds,
                     std::function<void(float)> setter);
  // Like Value, but the start is read through getter when the tween starts (after its delay).
  static Tween To(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                  float to, float seconds);

  // Ends every tween of target without completing it (or completing it, when asked). A game
  // object also stands for its transform and its components. Returns how many ended.
  static int Kill(Object* target, bool complete = false);
  static int KillAll();
  // Tweens that are still running or waiting for their delay.
  static int activeCount();

  void AfterUpdate() override;
  void OnSceneUnloaded() override;

 private:
  static TweenService& Instance();
  Tween Add(std::shared_ptr<Tween::State> state);

  std::vector<std::shared_ptr<Tween::State>> tweens_;
  bool walking_ = false;  // AfterUpdate is advancing the tweens
};

}  // namespace platform
