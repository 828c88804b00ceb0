#include "enemies/PhysicalIdleMovement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

using platform::Rigidbody;
using platform::RigidbodyConstraints;
using platform::Vector3;
namespace math = platform::math;

namespace {
// Pacing presses the body down at least this fast, so it hugs slopes instead of floating off.
constexpr float kMinFallSpeed = -2.0f;
}  // namespace

platform::Rigidbody* PhysicalIdleMovement::Body() {
  if (!body_) body_ = GetComponent<Rigidbody>();
  return body_.Get();
}

float PhysicalIdleMovement::TurnDistance() const {
  // Two thirds keeps the usual 15 units turning at the full check distance, while a shorter
  // walk still paces a third of its length each way instead of turning every frame.
  return std::min(minCheckDistance, moveDistance * (2.0f / 3.0f));
}

void PhysicalIdleMovement::InitMovement(int newSpeed) {
  SetEnabled(true);
  body_ = GetComponent<Rigidbody>();
  speed = newSpeed;
  canMove = false;
  hasTargets_ = false;
  if (!body_) {
    platform::Log::Line("PhysicalIdleMovement: '" + gameObject()->name() +
                        "' has no Rigidbody to pace with; add one to its object. It stands still.");
    return;
  }
  if (!(moveDistance > 0.0f)) {
    platform::Log::Line("PhysicalIdleMovement: '" + gameObject()->name() + "' has moveDistance " +
                        std::to_string(moveDistance) +
                        "; give it a distance above zero to pace. It stands still.");
    return;
  }
  body_->SetConstraints(RigidbodyConstraints::kFreezeRotation);
  const Vector3 here = transform()->position();
  const Vector3 ahead = transform()->forward() * moveDistance;
  targetPos1 = here + ahead;
  targetPos2 = here - ahead;
  targetPos = targetPos1;
  hasTargets_ = true;
  canMove = true;
}

void PhysicalIdleMovement::StopMovement(bool newCanResume) {
  SetEnabled(false);
  canMove = false;
  canResume = newCanResume;
  if (Rigidbody* body = Body()) {
    body->SetVelocity(Vector3(0.0f));
    body->SetConstraints(RigidbodyConstraints::kFreezeAll);
  }
}

void PhysicalIdleMovement::ResumeMovement() {
  SetEnabled(true);
  if (!canResume || !hasTargets_) return;
  body_ = GetComponent<Rigidbody>();
  if (!body_) return;
  canMove = true;
  body_->SetConstraints(RigidbodyConstraints::kFreezeRotation);
}

void PhysicalIdleMovement::Update() {
  if (!canMove) return;
  const Vector3 here = transform()->position();
  Vector3 toGoal = targetPos - here;
  // Turning only by distance would walk a body pushed off its line past the goal for ever; a
  // goal left behind counts as reached too.
  const bool passed = glm::dot(toGoal, transform()->forward()) < 0.0f;
  if (glm::length(toGoal) < TurnDistance() || passed) {
    targetPos = targetPos == targetPos1 ? targetPos2 : targetPos1;
    TurnTowardGoal();
  }
}

// Turns about the vertical so that it faces the goal; on its line that is an about-turn.
void PhysicalIdleMovement::TurnTowardGoal() {
  platform::Transform* t = transform();
  Vector3 facing = t->forward();
  Vector3 toGoal = targetPos - t->position();
  facing.y = 0.0f;
  toGoal.y = 0.0f;
  float degrees = 180.0f;
  if (glm::length(facing) > 1e-4f && glm::length(toGoal) > 1e-4f) {
    const float sine = glm::cross(facing, toGoal).y;
    degrees = std::atan2(sine, glm::dot(facing, toGoal)) * math::kRad2Deg;
  }
  t->SetRotation(math::AngleAxis(degrees, math::kUp) * t->rotation());
}

void PhysicalIdleMovement::FixedUpdate() {
  if (!canMove) return;
  Rigidbody* body = Body();
  if (!body) return;
  const Vector3 v =
      transform()->forward() * (static_cast<float>(speed) * platform::Time::deltaTime());
  const float fall = std::min(body->velocity().y, kMinFallSpeed);
  body->SetVelocity({v.x, fall, v.z});
}

void PhysicalIdleMovement::OnTakenFromPool() {
  canMove = false;
  canResume = true;
  hasTargets_ = false;
}
