#pragma once

#include "platform/core/Component.h"

// A member of the colony (worker, soldier or the King). Only what the creature asks of it so far.
class Helper : public platform::Component {
 public:
  // Stops following or helping and rests where it is.
  void BecomeIdle();
};
