#pragma once

#include "platform/core/Component.h"

// Switches on the parts of the world that the quest and world progress unlock. So far only the
// two moments a killed enemy asks for; each says on the console what it would switch on.
class InteractableItemsController : public platform::Component {
 public:
  // The plant monsters of the first chapter are beaten: the bees come out.
  virtual void ActivateBees();
  // A boss is unlocked: bring it into the world.
  virtual void ActivateBoss(int boss);

  bool WantsUpdate() const override { return false; }
};
