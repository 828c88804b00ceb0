#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class WiseObject;

// The visible part of a wise one. It has nothing to do.
class WiseRenderer : public platform::Component {
 public:
  platform::Handle<WiseObject> parentObject;
  bool WantsUpdate() const override { return false; }
};
