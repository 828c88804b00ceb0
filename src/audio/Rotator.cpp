/*
 * Turns by speed times frame time; the order of the two turns matters, since rotations about
 * different axes do not commute.
 */
#include "audio/Rotator.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"

void Rotator::Update() {
  const float dt = platform::Time::deltaTime();
  transform()->Rotate(platform::math::kRight, rightSpeed * dt);
  transform()->Rotate(platform::math::kUp, upSpeed * dt);
}
