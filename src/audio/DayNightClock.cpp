/*
 * Turns the stored counter into light, sky time and music for one start of the scene, then keeps
 * the sky's day length alternating. Start reads the counter before moving it on, so this run uses
 * the old value. From then on two timers, found by their registered names, each start the other
 * until OnDestroy cancels them.
 */
#include "audio/DayNightClock.h"

#include "gameplay/GameController.h"
#include "platform/core/World.h"
#include "progress/Controller.h"

namespace {
constexpr float kSecondsPerMinute = 60.0f;
}  // namespace

DayNightClock::DayNightClock() {
  RegisterMethod("ShortenDay", &DayNightClock::ShortenDay);
  RegisterMethod("LongenDay", &DayNightClock::LongenDay);
}

DayNightClock::DayStart DayNightClock::ForCounter(int counter) {
  // The second start is as bright as the table has always said (0.7), though it is a night
  // start: a stored counter of 1 has meant that light since the first version.
  switch (counter) {
    case 0:
      return {0.2f, -2.0f, false};
    case 1:
      return {0.7f, 0.0f, false};
    case 2:
      return {0.3f, 4.5f, true};
    // Also catches a stored value outside 0 to 3.
    default:
      return {0.3f, 12.0f, true};
  }
}

void DayNightClock::Start() {
  const DayStart start = ForCounter(Controller::GetDayTimeValue());
  if (sky) sky->sunBrightness = start.lightIntensity;
  if (playerLight) playerLight->intensity = start.lightIntensity;
  StartCoroutine(PlayMusicAfter(kMusicDelay, start.isDay));
  if (sky) sky->AddHours(start.hours);
  Controller::SetDayTimeValue();
  if (sky) sky->dayLength = dayTime;
  Invoke("ShortenDay", dayTime * kSecondsPerMinute);
  // Comes on top of the table's hours: counter 2 moves the sky by 4.5 + 18 = 22.5 hours in all.
  if (sky) sky->AddHours(kHoursEveryStart);
}

void DayNightClock::OnDestroy() { CancelInvoke(); }

void DayNightClock::ShortenDay() {
  if (sky) sky->dayLength = nightTime;
  Invoke("LongenDay", nightTime * kSecondsPerMinute);
}

void DayNightClock::LongenDay() {
  if (sky) sky->dayLength = dayTime;
  Invoke("ShortenDay", dayTime * kSecondsPerMinute);
}

platform::Routine DayNightClock::PlayMusicAfter(float seconds, bool isDay) {
  co_await platform::WaitForSeconds(seconds);
  // Looked up only after the wait, so the controller has had that time to appear.
  if (GameController* gc = GameController::SharedController()) gc->PlayBackgroundSound(isDay);
}
