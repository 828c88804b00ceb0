#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/kits/LensFlare.h"

// Shows the sun's glare only while its object is in sight: put on the open sky side of a cave
// mouth or under a roof, it takes the glare away where the sun cannot be seen.
class FlareDisabler : public platform::Component {
 public:
  platform::Handle<platform::LensFlare> flareRef;

  void Start() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
  bool WantsUpdate() const override { return false; }
};
