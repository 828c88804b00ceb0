#pragma once

#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/render/Light.h"

namespace platform {

enum class FogMode { kLinear, kExponential, kExponentialSquared };

// The look of the world as a whole: ambient light, fog, sky colours and the sun. Class-wide;
// the sky clock sets them as the day goes by.
class RenderSettings {
 public:
  static inline Vector4 ambientLight{0.42f, 0.45f, 0.52f, 1.0f};

  static inline bool fog = true;
  static inline FogMode fogMode = FogMode::kLinear;
  static inline Vector4 fogColor{0.70f, 0.78f, 0.86f, 1.0f};
  static inline float fogStartDistance = 80.0f;
  static inline float fogEndDistance = 420.0f;
  static inline float fogDensity = 0.006f;  // the exponential modes

  static inline Vector4 skyTopColor{0.26f, 0.48f, 0.82f, 1.0f};
  static inline Vector4 skyHorizonColor{0.72f, 0.82f, 0.92f, 1.0f};
  static inline Vector4 skyGroundColor{0.36f, 0.38f, 0.36f, 1.0f};

  // The way sunlight travels, and its colour, when the scene has no sun light.
  static inline Vector3 sunDirection{-0.35f, -0.80f, 0.48f};
  static inline Vector4 sunColor{1.0f, 0.95f, 0.85f, 1.0f};
  // The light that is the sun; when none is set the first enabled light is.
  static inline Handle<Light> sun;
  // Shadows reach this far from the camera.
  static inline float shadowDistance = 90.0f;

  struct Sun {
    Vector3 direction;  // unit, the way the light travels
    Vector3 color;      // colour times intensity
    LightShadows shadows;
    float shadowStrength;
  };
  // The sun light's direction, colour and shadows when there is one, else sunDirection and
  // sunColor without shadows.
  static Sun CurrentSun();

  // How much of a surface at this distance still shows through the fog: 1 clear, 0 all fog.
  static float FogFactor(float distance);

  static void Reset();
};

}  // namespace platform
