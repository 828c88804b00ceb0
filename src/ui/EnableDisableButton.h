#pragma once

#include "platform/core/Component.h"

// Greys a menu button out and back.
class EnableDisableButton : public platform::Component {
 public:
  // Remembers the button's own colours, once, before it is first greyed.
  void Init();

  bool WantsUpdate() const override { return false; }
};
