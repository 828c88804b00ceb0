#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/render/Light.h"

namespace platform {

// The sky's clock: the hour of the day, the sun and the moon on their arcs, and the colours of
// the sky, the fog and the light that go with the hour. It runs in physics steps, so a paused
// game stops the day too. Each frame it sets the scene's look (RenderSettings) and turns and
// colours its light: the sun by day, the moon by night.
class SkyClock : public Component {
 public:
  float hour = 8.0f;          // 0 to 24, midnight at 0
  float dayLength = 30.0f;    // real minutes for 12 hours of the sky
  float sunBrightness = 1.0f; // the sun's disc in the sky
  Handle<Light> light;        // the scene's sun; by night it is the moon's light

  // Moves the clock on (or back, with a negative count) and wraps it into the day.
  void AddHours(float hours);
  // Hours of the sky that pass in a second of game time at the current day length.
  float HoursPerSecond() const;

  // What the sky looks like at an hour.
  struct Look {
    Vector3 sunDirection;  // the way the sunlight travels (unit)
    Vector3 moonDirection;
    float sunHeight;       // the sine of the sun's height over the horizon
    Vector4 skyTop, skyHorizon, skyGround, fog, ambient;
    Vector4 lightColor;    // the sun's by day, the moon's by night
    float lightIntensity;
    bool lightIsSun;
    float moonDisc;
  };
  static Look LookAt(float hour);
  // The clouds of a shower over a look: greyer, darker, the sun hidden.
  static Look Overcast(const Look& clear, float amount);

  // Sets the scene's look for the hour now (every frame; tests call it to see the result).
  void Apply();

  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  float overcastNow_ = 0.0f;  // eases toward the scene's overcast so showers fade in and out
  Handle<Light> light_;       // the light last set, and the intensity the clock gave it
  float lightSet_ = 0.0f;
};

}  // namespace platform
