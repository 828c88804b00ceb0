#pragma once

#include <cstddef>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {

class VisibilityModule;

enum class LightShadows { kNone, kHard, kSoft };

// The directional sun: its light travels along its object's +Z.
class Light : public Component {
 public:
  Light();
  ~Light() override;

  Vector4 color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  LightShadows shadows = LightShadows::kNone;
  float shadowStrength = 0.75f;  // 1: shadowed ground gets ambient light only

  Vector3 direction() const;

  // RenderSettings::sun when it is set and enabled, else the first enabled light.
  static Light* sun();

  bool WantsUpdate() const override { return false; }

 private:
  friend class VisibilityModule;
  VisibilityModule* roster_ = nullptr;
  size_t rosterSlot_ = 0;
};

}  // namespace platform
