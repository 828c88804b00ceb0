#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/kits/SkyClock.h"
#include "platform/render/Light.h"

// The gameplay scene's day and night. Each time the scene starts, the stored day-time counter
// picks where the sky's clock starts, how bright the sun's disc and the creature's light are,
// and whether the day's or the night's music plays; then the counter moves on, so four games in
// a row start at four times of day. While the scene runs the sky's day length alternates:
// `dayTime` minutes at the day pace, then `nightTime` minutes at the night pace.
class DayNightClock : public platform::Component {
 public:
  DayNightClock();

  // Scene values.
  platform::Handle<platform::SkyClock> sky;
  float dayTime = 12.0f;   // minutes
  float nightTime = 6.0f;  // minutes
  platform::Handle<platform::Light> playerLight;

  // What a stored counter means for the start of a game.
  struct DayStart {
    float lightIntensity;
    float hours;  // added to the sky's clock before the 18 of every start
    bool isDay;
  };
  static DayStart ForCounter(int counter);
  static constexpr float kHoursEveryStart = 18.0f;
  static constexpr float kMusicDelay = 0.4f;

  void ShortenDay();
  void LongenDay();

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  platform::Routine PlayMusicAfter(float seconds, bool isDay);
};
