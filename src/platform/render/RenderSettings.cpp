/*
 * Finds the scene look in force and derives the sun and the fog from it. Each read goes through
 * Current, so the values follow a change of world at once, and a static spare keeps reads and
 * writes valid while no world is current.
 */
#include "platform/render/RenderSettings.h"

#include <cmath>

#include "platform/render/Light.h"

namespace platform {
namespace {
SceneLook& Spare() {
  static SceneLook look;
  return look;
}
}  // namespace

SceneLook& RenderSettings::Current() {
  if (World* w = World::CurrentOrNull()) return w->Module<RenderSettingsModule>().look;
  return Spare();
}

void RenderSettings::Reset() { Current() = SceneLook{}; }

RenderSettings::Sun RenderSettings::CurrentSun() {
  if (Light* l = Light::sun()) {
    return {math::Normalized(l->direction()), Vector3(l->color) * l->intensity, l->shadows,
            l->shadowStrength};
  }
  const SceneLook& look = Current();
  Vector3 d = math::Normalized(look.sunDirection);
  // A zero sunDirection points nowhere, so the light falls straight down.
  if (glm::length(d) == 0.0f) d = Vector3(0.0f, -1.0f, 0.0f);
  return {d, Vector3(look.sunColor), LightShadows::kNone, 0.0f};
}

float RenderSettings::FogFactor(float d) {
  const SceneLook& look = Current();
  if (!look.fog) return 1.0f;
  switch (look.fogMode) {
    case FogMode::kLinear: {
      float span = look.fogEndDistance - look.fogStartDistance;
      // Without a positive span there is no ramp to divide by, so fog starts as a wall at the end
      // distance.
      if (span <= 0) return d < look.fogEndDistance ? 1.0f : 0.0f;
      // With the default 80 and 420, a distance of 250 gives 170 / 340 = 0.5.
      return math::Clamp01((look.fogEndDistance - d) / span);
    }
    case FogMode::kExponential:
      return math::Clamp01(std::exp(-look.fogDensity * d));
    case FogMode::kExponentialSquared:
      return math::Clamp01(std::exp(-(look.fogDensity * d) * (look.fogDensity * d)));
  }
  return 1.0f;
}

}  // namespace platform
