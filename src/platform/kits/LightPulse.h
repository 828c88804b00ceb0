#pragma once

#include "platform/core/Object.h"
#include "platform/render/Light.h"

namespace platform {

// A short bright flash that fades to nothing: the glow of a burst or a lightning strike. It
// reads as an intensity, and when it has a light it adds that intensity to the light's own, by
// differences, so flashes that overlap add up and the light returns to its rest value.
class LightPulse {
 public:
  Handle<Light> light;

  // Starts (or restarts) a flash of peak intensity fading linearly over length seconds.
  void Start(float peak, float length);
  // Moves the flash on by seconds of game time.
  void Advance(float seconds);
  // Ends the flash at once and gives the light its rest value back.
  void Cancel();

  float intensity() const { return current_; }
  bool active() const { return current_ > 0.0f; }

 private:
  void Apply(float value);

  float peak_ = 0.0f;
  float length_ = 0.0f;
  float elapsed_ = 0.0f;
  float current_ = 0.0f;
  float applied_ = 0.0f;  // what this pulse has added to the light so far
  Handle<Light> appliedTo_;
};

}  // namespace platform
