#pragma once

#include "platform/core/World.h"

namespace platform {

// Reads the posted input at the start of every frame.
class InputModule : public WorldModule {
 public:
  void BeginFrame() override;
  int Order() const override { return -100; }
};

}  // namespace platform
