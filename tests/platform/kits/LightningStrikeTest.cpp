/*
 * Fires lightning strikes in a test world and checks what can be seen of them: the points of the
 * bolt and its forks, the line width, the light that flashes and the moment it all ends. The shape
 * is there as soon as a strike call returns, so the geometry tests read it without stepping time,
 * while the fading tests step the world and compare readings before and after. One component is
 * struck again and again, and a new strike replaces the old points, so tests that compare two
 * strikes copy the first. The last test runs the strike from a pool instead of the fixture's
 * object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/World.h"
#include "platform/kits/LightningStrike.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

class LightningStrikeTest : public ::testing::Test {
 protected:
  // The sun is handed over as the flash light, so a strike changes the intensity of a light the
  // tests hold. They read its rest value from the same pointer before striking.
  LightningStrikeTest() {
    strike = GameObject::Create("Lightning")->AddComponent<LightningStrike>();
    sun = GameObject::Create("sun")->AddComponent<Light>();
    strike->flash.light = sun;
  }
  // Distance from p to the segment a-b.
  static float ToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    Vector3 ab = b - a;
    // The projection of p is clamped to 0..1, so a point beyond an end is measured to that end.
    // With a = (0,0,0), b = (0,10,0) and p = (3,12,0), t is 1.2, clamped to 1, and the distance is
    // the length of (3,2,0). The two ends must differ, or the division is by zero.
    float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
  }
  // Declared ahead of the pointers and built before the constructor body runs, so the world exists
  // by the time the body creates its first object.
  testing_support::TestWorld tw;
  LightningStrike* strike;
  Light* sun;
  const Vector3 target{10, 0, 20};
};

TEST_F(LightningStrikeTest, ABoltFromTheSkyEndsOnItsTargetJaggedWithForks) {
  strike->branches = 3;
  strike->StrikeFromSky(target);
  const std::vector<Vector3>& bolt = strike->boltPoints();
  ASSERT_EQ(static_cast<int>(bolt.size()), strike->segments + 1);
  EXPECT_NEAR(bolt.front().y, target.y + strike->skyHeight, 1e-4f) << "starts in the sky";
  EXPECT_EQ(bolt.back(), target);
  // Bent, but never far from the straight way down.
  float widest = 0.0f;
  const float length = glm::length(bolt.back() - bolt.front());
  // The largest sideways offset of any point tells a bent bolt from a straight one. Both limits
  // scale with the bolt's length, so they hold for any skyHeight.
  for (const Vector3& p : bolt) widest = std::max(widest, ToSegment(p, bolt.front(), bolt.back()));
  EXPECT_GT(widest, 0.01f * length);
  EXPECT_LT(widest, 2.0f * strike->jaggedness * length);
  // A bend may lift a point a little above the one before it, but by less than one unit, so the
  // bolt as a whole still runs downwards.
  for (int i = 1; i < static_cast<int>(bolt.size()); ++i)
    EXPECT_LT(bolt[i].y, bolt[i - 1].y + 1.0f);

  ASSERT_EQ(strike->branchCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const std::vector<Vector3>& fork = strike->branchPoints(i);
    ASSERT_GE(fork.size(), 2u);
    // A fork leaves from a bend of the bolt and is shorter than it.
    EXPECT_NE(std::find(bolt.begin(), bolt.end(), fork.front()), bolt.end());
    EXPECT_LT(glm::length(fork.back() - fork.front()), 0.5f * length);
  }
  // Forks are numbered 0 to 2 here. The index just past the last one gives an empty list.
  EXPECT_TRUE(strike->branchPoints(3).empty());
  // Drawn by line renderers: the bolt and one per fork.
  EXPECT_EQ(strike->GetComponent<LineRenderer>()->positionCount(), strike->segments + 1);
}

TEST_F(LightningStrikeTest, OneSeedDrawsOneBoltAndAnotherDrawsAnother) {
  strike->seed = 42;
  strike->Strike({0, 40, 0}, {0, 0, 0});
  // Copies, because the next strike rewrites the points and a reference could end up compared with
  // itself.
  const std::vector<Vector3> first = strike->boltPoints();
  const std::vector<Vector3> firstFork = strike->branchPoints(0);
  strike->Strike({0, 40, 0}, {0, 0, 0});
  EXPECT_EQ(strike->boltPoints(), first);
  EXPECT_EQ(strike->branchPoints(0), firstFork);
  // The ends stay the same and only the seed changes, so a different bolt can come from nothing
  // but the seed.
  strike->seed = 43;
  strike->Strike({0, 40, 0}, {0, 0, 0});
  EXPECT_NE(strike->boltPoints(), first);

  // Seedless strikes differ one from the next, yet a seeded run repeats them.
  strike->seed = 0;
  strike->StrikeFromSky(target);
  const std::vector<Vector3> a = strike->boltPoints();
  strike->StrikeFromSky(target);
  EXPECT_NE(strike->boltPoints(), a);
}

TEST_F(LightningStrikeTest, TheFlashAndTheBoltFadeOutAndTheLightReturnsToRest) {
  const float rest = sun->intensity;
  strike->fadeTime = 0.3f;
  strike->StrikeFromSky(target);
  EXPECT_TRUE(strike->isActive());
  EXPECT_NEAR(sun->intensity, rest + strike->flashPeak, 1e-5f);
  float lastFlash = strike->flashIntensity(), lastBrightness = strike->brightness();
  // Five steps of 0.05 s reach 0.25 s of the 0.3 s fade, so both values must still be falling at
  // each step. The 0.06 s after the loop passes the end at 0.31 s.
  for (int i = 0; i < 5; ++i) {
    tw.Step(0.05);
    EXPECT_LT(strike->flashIntensity(), lastFlash);
    EXPECT_LT(strike->brightness(), lastBrightness);
    lastFlash = strike->flashIntensity();
    lastBrightness = strike->brightness();
  }
  tw.Step(0.06);
  EXPECT_FALSE(strike->isActive());
  EXPECT_FLOAT_EQ(strike->flashIntensity(), 0.0f);
  EXPECT_NEAR(sun->intensity, rest, 1e-5f);
  EXPECT_TRUE(strike->boltPoints().empty()) << "nothing left to draw";
  EXPECT_TRUE(strike->gameObject()->activeSelf()) << "ready for the next strike";
}

TEST_F(LightningStrikeTest, AnIntenseStrikeIsWiderBrighterLongerAndFullyForked) {
  auto* thunder = strike->gameObject()->AddComponent<AudioSource>();
  // With play on awake off, and a frame stepped to prove the silence, the sound heard at the end
  // must come from a strike.
  thunder->playOnAwake = false;
  thunder->SetClip(AudioClip::Silent("thunder", 3.0f));
  tw.StepFrames(1);
  ASSERT_FALSE(thunder->isPlaying());
  strike->StrikeFromSky(target);
  // Read before the heavy strike overwrites them on the same component. No time passes between the
  // two strikes, so fading plays no part in the comparison.
  const float width = strike->GetComponent<LineRenderer>()->width;
  const float flash = strike->flashIntensity();
  strike->IntenseStrike(target);
  EXPECT_GT(strike->GetComponent<LineRenderer>()->width, 1.5f * width);
  EXPECT_GT(strike->flashIntensity(), 1.5f * flash);
  EXPECT_EQ(strike->branchCount(), LightningStrike::kMaxBranches);
  EXPECT_TRUE(thunder->isPlaying()) << "with its thunder";
  // Just over one fadeTime leaves the heavy strike alive and just over two finds it gone, which
  // puts its length between the two.
  tw.Step(strike->fadeTime + 0.02);
  EXPECT_TRUE(strike->isActive()) << "the heavy strike lasts longer";
  tw.Step(strike->fadeTime);
  EXPECT_FALSE(strike->isActive());
}

TEST_F(LightningStrikeTest, APooledStrikeGoesBackWhenItHasFaded) {
  // The pool builds its copies from this template, so retireWhenFaded is set on the copy before
  // any test code sees it.
  tw.world().RegisterTemplate("Lightning", [](GameObject& root) {
    root.AddComponent<LightningStrike>()->retireWhenFaded = true;
  });
  ObjectPool pool("Lightning");
  auto* s = pool.Take<LightningStrike>(Vector3(0), Quaternion(1, 0, 0, 0));
  s->StrikeFromSky(target);
  tw.Step(s->fadeTime + 0.05);
  EXPECT_EQ(pool.idleCount(), 1);
  auto* again = pool.Take<LightningStrike>(Vector3(0), Quaternion(1, 0, 0, 0));
  // Getting the same pointer proves the faded copy was reused. It must come back inactive and
  // still be able to strike.
  EXPECT_EQ(again, s);
  EXPECT_FALSE(again->isActive());
  again->StrikeFromSky(target);
  EXPECT_EQ(again->boltPoints().back(), target);
}

}  // namespace
