#pragma once

#include "platform/core/Component.h"

// A plain straight shot: it creeps along its own forward axis and is gone two seconds of real
// time after it starts, paused or not.
class Bullet : public platform::Component {
 public:
  static constexpr float kSpeed = 0.8f;
  static constexpr double kRealLifetime = 2.0;

  void Start() override;
  void Update() override;

  double startTime() const { return startTime_; }

 private:
  double startTime_ = 0.0;
};
