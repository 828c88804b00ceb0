/*
 * Scales each turn by the frame's time, so the pace is independent of the frame rate: 35 degrees a
 * second over 0.02 s is 0.7 degrees.
 */
#include "audio/Rotate.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"

void Rotate::Update() {
  transform()->Rotate(platform::math::kUp, static_cast<float>(speed) * platform::Time::deltaTime());
}
