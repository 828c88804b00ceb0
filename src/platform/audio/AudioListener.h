#pragma once

#include "platform/core/Component.h"

namespace platform {

// The ears of the world: 3D sources fade with their distance to this object's transform.
// One listener is heard; when several are enabled, the first one enabled counts.
class AudioListener : public Component {
 public:
  bool WantsUpdate() const override { return false; }
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
