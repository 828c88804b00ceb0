#include "platform/render/RenderSettings.h"

#include <cmath>

#include "platform/render/Light.h"

namespace platform {

RenderSettings::Sun RenderSettings::CurrentSun() {
  if (Light* l = Light::sun()) {
    return {math::Normalized(l->direction()), Vector3(l->color) * l->intensity, l->shadows,
            l->shadowStrength};
  }
  Vector3 d = math::Normalized(sunDirection);
  if (glm::length(d) == 0.0f) d = Vector3(0.0f, -1.0f, 0.0f);
  return {d, Vector3(sunColor), LightShadows::kNone, 0.0f};
}

float RenderSettings::FogFactor(float d) {
  if (!fog) return 1.0f;
  switch (fogMode) {
    case FogMode::kLinear: {
      float span = fogEndDistance - fogStartDistance;
      if (span <= 0) return d < fogEndDistance ? 1.0f : 0.0f;
      return math::Clamp01((fogEndDistance - d) / span);
    }
    case FogMode::kExponential:
      return math::Clamp01(std::exp(-fogDensity * d));
    case FogMode::kExponentialSquared:
      return math::Clamp01(std::exp(-(fogDensity * d) * (fogDensity * d)));
  }
  return 1.0f;
}

void RenderSettings::Reset() {
  ambientLight = {0.42f, 0.45f, 0.52f, 1.0f};
  fog = true;
  fogMode = FogMode::kLinear;
  fogColor = {0.70f, 0.78f, 0.86f, 1.0f};
  fogStartDistance = 80.0f;
  fogEndDistance = 420.0f;
  fogDensity = 0.006f;
  skyTopColor = {0.26f, 0.48f, 0.82f, 1.0f};
  skyHorizonColor = {0.72f, 0.82f, 0.92f, 1.0f};
  skyGroundColor = {0.36f, 0.38f, 0.36f, 1.0f};
  sunDirection = {-0.35f, -0.80f, 0.48f};
  sunColor = {1.0f, 0.95f, 0.85f, 1.0f};
  sun.Reset();
  shadowDistance = 90.0f;
}

}  // namespace platform
