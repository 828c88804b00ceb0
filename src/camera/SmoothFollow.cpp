/*
 * Places the camera behind its target each frame, easing heading and height separately, and then
 * aims it if lookAtTransform is set.
 */
#include "camera/SmoothFollow.h"

#include "platform/core/World.h"

namespace math = platform::math;
using platform::Vector3;

void SmoothFollow::LateUpdate() {
  if (!target) return;
  platform::Transform* self = transform();
  const float dt = platform::Time::deltaTime();
  const Vector3 targetPosition = target->position();

  const float wantedYaw = target->eulerAngles().y;
  const float yaw = math::LerpAngle(self->eulerAngles().y, wantedYaw, rotationDamping * dt);
  const float y = math::Lerp(self->position().y, targetPosition.y + height, heightDamping * dt);

  // The eased yaw sets the horizontal place; with yaw 0 and distance 10 that is 10 units behind.
  Vector3 position = targetPosition - (math::Euler(0.0f, yaw, 0.0f) * math::kForward) * distance;
  position.y = fixYPos ? targetPosition.y : y;
  self->SetPosition(position);

  if (lookAtTransform) self->LookAt(lookAtTransform->position());
}
