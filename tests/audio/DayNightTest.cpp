#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "audio/DayNightClock.h"
#include "audio/SoundManager.h"
#include "content/scenes/GameControllerBuilder.h"
#include "content/scenes/SoundManagerBuilder.h"
#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kits/SkyClock.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "progress/Controller.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

TEST(SkyClockTest, AddedHoursWrapIntoTheDay) {
  testing_support::TestWorld tw;
  auto* sky = GameObject::Create("Sky")->AddComponent<SkyClock>();
  const struct {
    float start, add, expected;
  } cases[] = {{8, 16, 0}, {8, 18, 2}, {8, 22.5f, 6.5f}, {8, 30, 14}, {1, -2, 23}, {23, 49, 0}};
  for (const auto& c : cases) {
    sky->hour = c.start;
    sky->AddHours(c.add);
    EXPECT_NEAR(sky->hour, c.expected, 1e-4f) << c.start << " + " << c.add;
  }
}

// Twelve hours of the sky pass in a day length of real minutes, in physics steps, and not at
// all while the game is paused.
TEST(SkyClockTest, TheDayLengthSetsThePaceAndPauseStopsTheClock) {
  testing_support::TestWorld tw;
  auto* sky = GameObject::Create("Sky")->AddComponent<SkyClock>();
  const struct {
    float dayLength, seconds, hours;
  } cases[] = {{30, 60, 0.4f}, {12, 120, 2.0f}, {6, 180, 6.0f}, {1, 60, 12.0f}};
  for (const auto& c : cases) {
    sky->hour = 0.0f;
    sky->dayLength = c.dayLength;
    tw.Step(c.seconds);
    EXPECT_NEAR(sky->hour, c.hours, 0.02f) << "day length " << c.dayLength;
  }
  Time::SetTimeScale(0.0f);
  const float still = sky->hour;
  tw.Step(10);
  EXPECT_EQ(sky->hour, still);
  Time::SetTimeScale(1.0f);
}

// The sun lights the day and the moon the night; at dawn and dusk the light goes through the
// dark instead of jumping from one to the other.
TEST(SkyClockTest, SunByDayMoonByNightAndNoJumpAtDawnOrDusk) {
  testing_support::TestWorld tw;
  auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
  auto* sky = GameObject::Create("Sky")->AddComponent<SkyClock>();
  sky->light = sun;
  sky->dayLength = 1e6f;
  const struct {
    float hour;
    bool sun;
    bool lightFromAbove;
  } cases[] = {{9, true, true}, {12, true, true}, {17, true, true}, {21, false, true},
               {0, false, true}, {3, false, true}};
  for (const auto& c : cases) {
    sky->hour = c.hour;
    tw.StepFrames(1);
    const SkyClock::Look look = SkyClock::LookAt(c.hour);
    EXPECT_EQ(look.lightIsSun, c.sun) << c.hour;
    EXPECT_LT(sun->direction().y, 0.0f) << "light travels down at " << c.hour;
    EXPECT_NEAR(RenderSettings::sunDirection->y, sun->direction().y, 1e-4f);
  }
  EXPECT_GT(SkyClock::LookAt(12).lightIntensity, 2.0f * SkyClock::LookAt(0).lightIntensity);
  EXPECT_GT(SkyClock::LookAt(12).skyTop.b, 3.0f * SkyClock::LookAt(0).skyTop.b);
  for (float edge : {6.0f, 18.0f}) {
    EXPECT_LT(SkyClock::LookAt(edge - 0.01f).lightIntensity, 0.05f) << edge;
    EXPECT_LT(SkyClock::LookAt(edge + 0.01f).lightIntensity, 0.05f) << edge;
  }
  // A lightning flash on the same light outlasts the clock's own changes.
  sky->hour = 12.0f;
  tw.StepFrames(1);
  const float rest = sun->intensity;
  sun->intensity += 2.0f;
  tw.StepFrames(1);
  EXPECT_NEAR(sun->intensity, rest + 2.0f, 1e-3f);
}

// The gameplay scene's clock with its start-up rule, the gameplay controller and its sound
// manager.
class DayNightTest : public ::testing::Test {
 protected:
  DayNightTest() { Controller::ResetClassValues(); }
  ~DayNightTest() override { Controller::ResetClassValues(); }

  void MakeScene() {
    World::BuildScope scope(tw->world());
    sound = BuildSoundManager(GameObject::Create("Sound"), {.clips = false});
    BuildGameController(GameObject::Create("GameController"),
                        {.soundManager = sound, .music = false});
    sky = GameObject::Create("Sky")->AddComponent<SkyClock>();
    sky->hour = 8.0f;
    light = GameObject::Create("PlayerLight")->AddComponent<Light>();
    clock = sky->gameObject()->AddComponent<DayNightClock>();
    clock->sky = sky;
    clock->playerLight = light;
    clock->dayTime = 2.0f;
    clock->nightTime = 1.0f;
  }

  std::unique_ptr<testing_support::TestWorld> tw = std::make_unique<testing_support::TestWorld>();
  SoundManager* sound = nullptr;
  SkyClock* sky = nullptr;
  Light* light = nullptr;
  DayNightClock* clock = nullptr;
};

// A stored counter picks the start: the light, the hours on from the scene's start time (with
// the 18 of every start), the music after 0.4 s, and the counter it leaves for the next game.
// A counter of 1 gives 0.7 for a night start: that is what the table has always stored.
TEST_F(DayNightTest, TheStoredCounterPicksTheStartTheLightAndTheMusic) {
  const struct {
    int stored;
    float light, hoursOn;
    bool day;
    int next;
  } cases[] = {{0, 0.2f, 16, false, 1}, {1, 0.7f, 18, false, 2}, {2, 0.3f, 22.5f, true, 3},
               {3, 0.3f, 30, true, 0},  {7, 0.3f, 30, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    tw.reset();
    Controller::ResetClassValues();
    tw = std::make_unique<testing_support::TestWorld>();
    Controller::SetValue("dKTlwadjkasjaskjd", c.stored);
    MakeScene();
    sound->isDay = !c.day;
    tw->StepFrames(1);
    EXPECT_NEAR(sky->hour, std::fmod(8.0f + c.hoursOn, 24.0f), 0.01f);
    EXPECT_FLOAT_EQ(light->intensity, c.light);
    EXPECT_FLOAT_EQ(sky->sunBrightness, c.light);
    EXPECT_EQ(Controller::GetDayTimeValue(), c.next);
    EXPECT_EQ(sound->isDay, !c.day) << "the music waits 0.4 s";
    tw->Step(0.45);
    EXPECT_EQ(sound->isDay, c.day);
  }
}

TEST_F(DayNightTest, TheDayLengthAlternatesBetweenTheDayAndTheNightValue) {
  MakeScene();
  tw->StepFrames(1);
  const struct {
    double at;
    float length;
  } cases[] = {{60, 2}, {125, 1}, {170, 1}, {185, 2}, {295, 2}, {305, 1}, {365, 2}};
  double now = tw->world().time();
  for (const auto& c : cases) {
    tw->Step(c.at - now, 0.05);
    now = c.at;
    EXPECT_FLOAT_EQ(sky->dayLength, c.length) << "at " << c.at << " s";
  }
}

}  // namespace
