#pragma once

#include "platform/core/Component.h"

// The extra part of an enemy of an invasion wave. The enemy tells it when it is killed; the
// wave's own rules come with the invasions.
class InvadingEnemy : public platform::Component {
 public:
  virtual void Died() {}

  bool WantsUpdate() const override { return false; }
};
