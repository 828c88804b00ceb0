#pragma once

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"
#include "platform/render/Light.h"

namespace platform {

enum class FogMode { kLinear, kExponential, kExponentialSquared };

// The values of RenderSettings, as a fresh scene starts with them.
struct SceneLook {
  Vector4 ambientLight{0.42f, 0.45f, 0.52f, 1.0f};

  bool fog = true;
  FogMode fogMode = FogMode::kLinear;
  Vector4 fogColor{0.70f, 0.78f, 0.86f, 1.0f};
  float fogStartDistance = 80.0f;
  float fogEndDistance = 420.0f;
  float fogDensity = 0.006f;  // the exponential modes

  Vector4 skyTopColor{0.26f, 0.48f, 0.82f, 1.0f};
  Vector4 skyHorizonColor{0.72f, 0.82f, 0.92f, 1.0f};
  Vector4 skyGroundColor{0.36f, 0.38f, 0.36f, 1.0f};

  // The way sunlight travels, and its colour, when the scene has no sun light.
  Vector3 sunDirection{-0.35f, -0.80f, 0.48f};
  Vector4 sunColor{1.0f, 0.95f, 0.85f, 1.0f};
  // The light that is the sun; when none is set the first enabled light is.
  Handle<Light> sun;
  // Shadows reach this far from the camera.
  float shadowDistance = 90.0f;

  // How bright the sun's disc shows in the sky (1 full), the moon's disc (0 none) and the way
  // its light travels, and the glare around the sun (0 none, a lens flare sets it).
  float sunDisc = 1.0f;
  float moonDisc = 0.0f;
  Vector3 moonDirection{0.35f, -0.80f, -0.48f};
  float sunGlare = 0.0f;
  // Rain clouds over the sky: 0 clear, 1 a full shower (the sky clock greys the day by it).
  float overcast = 0.0f;
};

// Holds the loaded scene's look; a scene load puts every value back to its default, so the
// next scene (the menu after a game) never inherits fog or a sun it did not set.
class RenderSettingsModule : public WorldModule {
 public:
  void OnSceneUnloaded() override { look = SceneLook{}; }
  SceneLook look;
};

// The look of the world as a whole: ambient light, fog, sky colours and the sun. Read and set
// class-wide (the sky clock sets them as the day goes by); the values belong to the current
// world's loaded scene.
class RenderSettings {
 public:
  // One value of the current scene's look, read and set like a class-wide field.
  template <class T, T SceneLook::*Member>
  class Setting {
   public:
    Setting& operator=(const T& value) {
      RenderSettings::Current().*Member = value;
      return *this;
    }
    operator const T&() const { return get(); }
    const T& get() const { return RenderSettings::Current().*Member; }
    const T* operator->() const { return &get(); }
  };

  static inline Setting<Vector4, &SceneLook::ambientLight> ambientLight;

  static inline Setting<bool, &SceneLook::fog> fog;
  static inline Setting<FogMode, &SceneLook::fogMode> fogMode;
  static inline Setting<Vector4, &SceneLook::fogColor> fogColor;
  static inline Setting<float, &SceneLook::fogStartDistance> fogStartDistance;
  static inline Setting<float, &SceneLook::fogEndDistance> fogEndDistance;
  static inline Setting<float, &SceneLook::fogDensity> fogDensity;

  static inline Setting<Vector4, &SceneLook::skyTopColor> skyTopColor;
  static inline Setting<Vector4, &SceneLook::skyHorizonColor> skyHorizonColor;
  static inline Setting<Vector4, &SceneLook::skyGroundColor> skyGroundColor;

  static inline Setting<Vector3, &SceneLook::sunDirection> sunDirection;
  static inline Setting<Vector4, &SceneLook::sunColor> sunColor;
  static inline Setting<Handle<Light>, &SceneLook::sun> sun;
  static inline Setting<float, &SceneLook::shadowDistance> shadowDistance;
  static inline Setting<float, &SceneLook::sunDisc> sunDisc;
  static inline Setting<float, &SceneLook::moonDisc> moonDisc;
  static inline Setting<Vector3, &SceneLook::moonDirection> moonDirection;
  static inline Setting<float, &SceneLook::sunGlare> sunGlare;
  static inline Setting<float, &SceneLook::overcast> overcast;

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

  // The current world's look (with no world current, a spare that Reset clears).
  static SceneLook& Current();
  // Puts every value back to its default, as a scene load does.
  static void Reset();
};

}  // namespace platform
