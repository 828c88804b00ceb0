#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace platform {
class Rigidbody;
}

// Idle pacing on a rigid body: back and forth between a point moveDistance ahead of where
// pacing began and one as far behind, turning about before each. Enemies and colony members
// start it when they settle and stop it when provoked or out of sight.
class PhysicalIdleMovement : public platform::Component {
 public:
  // How near a turning point counts as reached.
  static constexpr float minCheckDistance = 10.0f;

  float moveDistance = 15.0f;
  int speed = 0;
  platform::Vector3 targetPos1{0.0f};
  platform::Vector3 targetPos2{0.0f};
  platform::Vector3 targetPos{0.0f};
  bool canMove = false;
  bool canResume = true;

  // Starts pacing from where the object stands, heading ahead first. The object needs a
  // Rigidbody; without one, or with moveDistance not above zero, it says so and stands still.
  void InitMovement(int speed);
  // Stands still, frozen in place. With canResume false, ResumeMovement leaves it standing.
  void StopMovement(bool canResume);
  // Paces on between the same turning points, when the last stop allowed it and pacing was
  // ever set up.
  void ResumeMovement();

  // The distance at which a turning point counts as reached: minCheckDistance, or less when
  // the turning points are so close that the full distance would turn it about on the spot.
  float TurnDistance() const;

  void Update() override;
  void FixedUpdate() override;
  // A pooled copy stands still until set up again: its last life's turning points are
  // somewhere else.
  void OnTakenFromPool() override;

 private:
  platform::Rigidbody* Body();
  void TurnTowardGoal();

  platform::Handle<platform::Rigidbody> body_;
  bool hasTargets_ = false;  // InitMovement has placed the turning points
};
