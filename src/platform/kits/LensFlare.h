#pragma once

#include "platform/core/Component.h"

namespace platform {

// The glare around the sun that the sky draws while this is on (and the sun is up). Switching
// its object off takes the glare away.
class LensFlare : public Component {
 public:
  float brightness = 1.0f;

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace platform
