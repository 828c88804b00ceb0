#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

// A member of the colony (worker, soldier or the King). Only what the creature asks of it so far.
class Helper : public platform::Component {
 public:
  // Stops following or helping and rests where it is.
  void BecomeIdle();
  // Asked to fight `target` from the side `direction` of the creature. True only when the member
  // had to be brought up behind the creature from far away. A member that takes the order is
  // helping from then on.
  virtual bool Help(int kind, const platform::Vector3& direction, platform::Transform* target);
  virtual bool IsHelping() const { return isHelping; }
  bool isHelping = false;
};
