#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

// A world marker (the pointing arrow) that swings between its start and pointB, half a second
// each way, for ever.
class BackAndForth : public platform::Component {
 public:
  static constexpr float kMoveSeconds = 0.5f;

  platform::Vector3 pointB{0.0f};  // local position

  void Start() override;
  void Update() override;

 private:
  platform::Vector3 from_{0.0f}, to_{0.0f};
  float f_ = 0.0f;
};
