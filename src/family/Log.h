#pragma once

#include "platform/core/Component.h"

// A log of the home base (tag "Log"). Touching it will build up the home base; until the home
// base stands in the world a touch does nothing.
class Log : public platform::Component {
 public:
  virtual void Touch() {}
  bool WantsUpdate() const override { return false; }
};
