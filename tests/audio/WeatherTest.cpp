#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "audio/EffectsHandler.h"
#include "content/scenes/EffectsHandlerBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/kits/LightningStrike.h"
#include "platform/kits/Rain.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "progress/Controller.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// The gameplay scene's effects handler as the scene builds it (two showers with their sounds,
// the storm's lightning flashing the sun), timed by the scene values each test gives it.
class WeatherTest : public ::testing::Test {
 protected:
  WeatherTest() {
    Controller::ResetClassValues();
    sun = GameObject::Create("Sun")->AddComponent<Light>();
    handler = BuildEffectsHandler(GameObject::Create("EffectsHandler"), sun);
    strike = handler->thunderAndLightening.Get();
  }
  ~WeatherTest() override { Controller::ResetClassValues(); }

  int RainsShowing() const {
    int n = 0;
    for (const auto& r : handler->rainEffects) n += r->activeSelf() ? 1 : 0;
    return n;
  }

  // Steps `seconds` in frames of `frame`, noting the second of every lightning strike and
  // whether it rained at each whole second.
  void Run(double seconds, double frame = 0.1) {
    const int frames = static_cast<int>(seconds / frame + 0.5);
    for (int i = 0; i < frames; ++i) {
      const uint32_t seedBefore = strike->lastSeed();
      const bool wasActive = strike->isActive();
      tw.StepFrames(1, frame);
      now += frame;
      // A strike shapes a new bolt: its seed changes, or a faded bolt lights again.
      if (strike->lastSeed() != seedBefore || (!wasActive && strike->isActive()))
        strikes.push_back(now);
      EXPECT_LE(RainsShowing(), 1) << "at " << now << " s";
      const double whole = std::round(now);
      if (std::abs(now - whole) < frame * 0.5) rainingAt.emplace_back(whole, handler->IsRaining());
    }
  }

  bool RainingAt(double second) const {
    for (const auto& [t, raining] : rainingAt)
      if (t == second) return raining;
    ADD_FAILURE() << "no sample at " << second;
    return false;
  }

  testing_support::TestWorld tw;
  Light* sun = nullptr;
  EffectsHandler* handler = nullptr;
  LightningStrike* strike = nullptr;
  double now = 0.0;
  std::vector<double> strikes;
  std::vector<std::pair<double, bool>> rainingAt;
};

TEST_F(WeatherTest, ShowersComeOnTheirTimerWithLightningEveryFiveSecondsOnlyWhileTheyLast) {
  handler->firstRainTime = 2;
  handler->otherRainTime = 5;
  handler->rainDuration = 1;
  Run(14 * 60);

  const double showers[][2] = {{120, 180}, {420, 480}, {720, 780}};
  for (const auto& s : showers) {
    SCOPED_TRACE(s[0]);
    EXPECT_FALSE(RainingAt(s[0] - 1));
    EXPECT_TRUE(RainingAt(s[0] + 1));
    EXPECT_TRUE(RainingAt(s[1] - 1));
    EXPECT_FALSE(RainingAt(s[1] + 1));
  }
  // Every strike falls in a shower, 5 s after its start and then every 5 s.
  ASSERT_FALSE(strikes.empty());
  for (double t : strikes) {
    bool inShower = false;
    for (const auto& s : showers) {
      if (t > s[0] && t <= s[1] + 0.05) {
        inShower = true;
        const double sinceStart = t - s[0];
        EXPECT_NEAR(sinceStart / 5.0, std::round(sinceStart / 5.0), 0.03) << t;
      }
    }
    EXPECT_TRUE(inShower) << "a strike at " << t << " s with no rain";
  }
  int inFirst = 0;
  for (double t : strikes) inFirst += (t > 120 && t <= 180.05) ? 1 : 0;
  EXPECT_GE(inFirst, 11);
  EXPECT_LE(inFirst, 12);
  EXPECT_EQ(RainsShowing(), 0);
}

// Showers that overlapped used to stack a second rain and a second lightning timer, and the
// first shower's end stopped both: now a shower due while it rains makes it last longer.
TEST_F(WeatherTest, AShowerDueWhileItRainsMakesTheRainLastLongerAndStacksNothing) {
  handler->firstRainTime = 100;  // the timer keeps out of the way
  handler->rainDuration = 1;
  tw.StepFrames(1);
  handler->AddRain();
  Run(40);
  handler->AddRain();  // 40 s into a shower of 60 s
  Run(50);
  EXPECT_TRUE(handler->IsRaining()) << "90 s: the second start put the end at 100 s";
  EXPECT_EQ(RainsShowing(), 1);
  Run(15);
  EXPECT_FALSE(handler->IsRaining());
  EXPECT_EQ(RainsShowing(), 0);
  for (size_t i = 1; i < strikes.size(); ++i)
    EXPECT_NEAR(strikes[i] - strikes[i - 1], 5.0, 0.11) << "one lightning timer, not two";
  EXPECT_GE(strikes.size(), 19u);
}

// The weather draws from dice of its own: a game with showers and strikes plays out the same
// as one without.
TEST_F(WeatherTest, RainAndLightningLeaveTheGamesRandomAlone) {
  handler->firstRainTime = 100;
  tw.StepFrames(1);
  Random::InitState(1234);
  const float expected = [] {
    Random::InitState(1234);
    return Random::value();
  }();
  Random::InitState(1234);
  handler->AddRain();
  Run(12);
  EXPECT_GE(strikes.size(), 2u);
  EXPECT_EQ(Random::value(), expected);
}

TEST_F(WeatherTest, AShowerGreysTheSkyAndPlaysItsSoundAndTheStormThundersAfterItsFlash) {
  handler->firstRainTime = 100;
  tw.StepFrames(1);
  handler->AddRain();
  tw.StepFrames(1);
  GameObject* showing = nullptr;
  for (const auto& r : handler->rainEffects)
    if (r->activeSelf()) showing = r.Get();
  ASSERT_NE(showing, nullptr);
  EXPECT_TRUE(showing->GetComponent<AudioSource>()->isPlaying());
  EXPECT_FLOAT_EQ(RenderSettings::overcast.get(), 1.0f);
  EXPECT_GT(showing->GetComponent<Rain>()->drops().size(), 100u);

  const float rest = sun->intensity;
  Run(5.0);
  ASSERT_EQ(strikes.size(), 1u);
  EXPECT_GT(sun->intensity, rest) << "the strike lights the world";
  EXPECT_TRUE(strike->thunderPending()) << "the thunder comes after the flash";
  EXPECT_FALSE(strike->GetComponent<AudioSource>()->isPlaying());
  Run(1.3);
  EXPECT_TRUE(strike->GetComponent<AudioSource>()->isPlaying());
  EXPECT_NEAR(sun->intensity, rest, 1e-4f) << "the flash has faded";

  handler->RemoveRain();
  tw.StepFrames(1);
  EXPECT_FALSE(showing->GetComponent<AudioSource>()->isPlaying());
  EXPECT_FLOAT_EQ(RenderSettings::overcast.get(), 0.0f);
}

TEST_F(WeatherTest, HeartAndFloorEffectsShowForFourSecondsFromTheirLastRequest) {
  tw.StepFrames(1);
  EffectsHandler* h = handler;
  const struct {
    std::function<void()> show;
    GameObject* effect;
  } cases[] = {{[h] { h->ShowHeartEffect(); }, handler->heartEffect.Get()},
               {[h] { h->ShowFloorEffect(); }, handler->floorEffect.Get()}};
  for (const auto& [show, effect] : cases) {
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->activeSelf()) << "hidden at start";
    show();
    EXPECT_TRUE(effect->activeSelf());
    tw.Step(3.0);
    show();  // shown again: four seconds from now
    tw.Step(3.5);
    EXPECT_TRUE(effect->activeSelf());
    tw.Step(0.6);
    EXPECT_FALSE(effect->activeSelf());
  }
}

}  // namespace
