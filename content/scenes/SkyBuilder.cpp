#include "content/scenes/SkyBuilder.h"

#include "audio/DayNightClock.h"
#include "audio/FlareDisabler.h"
#include "platform/kits/LensFlare.h"
#include "platform/kits/SkyClock.h"

platform::SkyClock* BuildSkyClock(platform::Light* sun, platform::GameObject* glareHolder) {
  platform::GameObject* root = platform::GameObject::Create("Sky");
  auto* sky = root->AddComponent<platform::SkyClock>();
  // The scene's own start: the stored counter moves it on by 16 to 30 hours, so the four
  // starts in turn fall at midnight, two at night, dawn and the early afternoon.
  sky->hour = 8.0f;
  sky->light = sun;
  auto* clock = root->AddComponent<DayNightClock>();
  clock->sky = sky;
  clock->dayTime = 12.0f;
  clock->nightTime = 6.0f;
  if (glareHolder) {
    glareHolder->AddComponent<FlareDisabler>();
    platform::GameObject* glare = platform::GameObject::Create("SunGlare", glareHolder);
    glare->AddComponent<platform::LensFlare>()->brightness = 1.0f;
  }
  return sky;
}
