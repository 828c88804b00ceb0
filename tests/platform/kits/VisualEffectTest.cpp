/*
 * Plays a short effect made of two particle bursts and a light flash, and checks its timing, its
 * restart and its reuse from a pool. The effect is built by a registered template, started by
 * instantiating, reactivating or taking it from a pool, and then advanced by stepping the world's
 * clock. The step lengths are chosen to land between the moments when the flash, the sparks, the
 * dust and the whole effect run out, so changing a lifetime or the duration means choosing them
 * again.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/World.h"
#include "platform/kits/VisualEffect.h"
#include "platform/render/Light.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// Counts the finish notices, so a test can tell one from several.
class EndSpy : public Component {
 public:
  void Ended() { ++ends; }
  bool WantsUpdate() const override { return false; }
  int ends = 0;
};

// A die effect as content builds one: a puff of dust and a shower of sparks that fall.
void BuildDieEffect(GameObject& root) {
  auto* fx = root.AddComponent<VisualEffect>();
  fx->duration = 1.0f;
  fx->flashPeak = 2.0f;
  fx->flashLength = 0.2f;
  EffectBurst dust;
  dust.count = 20;
  dust.lifetime = 0.8f;
  fx->AddBurst(dust);
  EffectBurst sparks;
  sparks.count = 10;
  sparks.lifetime = 0.5f;
  sparks.gravity = 1.0f;
  sparks.startColor = {1, 0.6f, 0.1f, 1};
  fx->AddBurst(sparks);
}

class VisualEffectTest : public ::testing::Test {
 protected:
  VisualEffectTest() { tw.world().RegisterTemplate("DieEffect", BuildDieEffect); }
  testing_support::TestWorld tw;
};

TEST_F(VisualEffectTest, BurstsAtOnceFlashesFadesAndDeactivatesAfterItsTime) {
  GameObject* go = tw.world().Instantiate("DieEffect");
  auto* fx = go->GetComponent<VisualEffect>();
  auto* spy = go->AddComponent<EndSpy>();
  fx->onFinished.Add(spy, &EndSpy::Ended);
  auto* sun = GameObject::Create("sun")->AddComponent<Light>();
  // The light belongs to the scene, not to the template, so it is attached to the instance before
  // the first frame.
  fx->flash.light = sun;
  const float rest = sun->intensity;

  tw.StepFrames(1);
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), 30);
  EXPECT_GT(fx->flashIntensity(), 1.5f);
  // The flash is added on top of the light's own intensity, which is why the resting value is read
  // beforehand.
  EXPECT_NEAR(sun->intensity, rest + fx->flashIntensity(), 1e-5f);

  // Sparks die at 0.5 s, the dust at 0.8 s, the flash is out after 0.2 s.
  tw.Step(0.3);
  EXPECT_FLOAT_EQ(fx->flashIntensity(), 0.0f);
  EXPECT_NEAR(sun->intensity, rest, 1e-5f);
  tw.Step(0.3);
  // About 0.6 s have passed: the 10 sparks ended at 0.5 s, and the 20 dust particles last until
  // 0.8 s.
  EXPECT_EQ(fx->particleCount(), 20);
  EXPECT_TRUE(go->activeSelf());
  // This takes the clock just past the duration of 1 s, where the effect finishes and switches its
  // own object off.
  tw.Step(0.45);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(spy->ends, 1);
  tw.Step(2.0);
  EXPECT_EQ(spy->ends, 1);
}

// The enemy restarts its die effect by deactivating and reactivating it, even mid-play.
TEST_F(VisualEffectTest, ReactivatingRestartsFromTheBeginning) {
  GameObject* go = tw.world().Instantiate("DieEffect");
  auto* fx = go->GetComponent<VisualEffect>();
  tw.Step(0.6);
  ASSERT_TRUE(fx->isPlaying());
  ASSERT_EQ(fx->particleCount(), 20);  // the sparks are gone

  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(fx->isPlaying());
  // No frame has run since the reactivation, so the restart happens within SetActive, with all 20
  // + 10 particles already emitted.
  EXPECT_FLOAT_EQ(fx->elapsed(), 0.0f);
  EXPECT_EQ(fx->particleCount(), 30);
  EXPECT_GT(fx->flashIntensity(), 1.5f);
  // Counted from the first start this would be 1.5 s, past the end; counted from the restart it is
  // 0.9 s, so the object must still be active.
  tw.Step(0.9);
  EXPECT_TRUE(go->activeSelf()) << "the new play has its full second";

  // After it ended by itself, reactivating plays it again too.
  tw.Step(0.2);
  ASSERT_FALSE(go->activeSelf());
  go->SetActive(true);
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), 30);
}

TEST_F(VisualEffectTest, APooledCopyGoesBackToItsPoolAndComesOutFresh) {
  ObjectPool pool("DieEffect");
  auto* fx = pool.Take<VisualEffect>(Vector3(5, 0, 5), Quaternion(1, 0, 0, 0));
  ASSERT_NE(fx, nullptr);
  // Running past the duration is enough to return the copy: the test makes no call to hand it
  // back.
  tw.Step(1.05);
  EXPECT_EQ(pool.idleCount(), 1);
  EXPECT_FALSE(fx->gameObject()->activeSelf());

  auto* again = pool.Take<VisualEffect>(Vector3(-3, 0, 2), Quaternion(1, 0, 0, 0));
  EXPECT_EQ(again, fx);
  EXPECT_EQ(pool.madeCount(), 1);
  EXPECT_TRUE(again->isPlaying());
  EXPECT_EQ(again->particleCount(), 30);
  // The burst comes from where it was taken, not where it last was.
  for (const Particle& p : again->GetComponent<ParticleSystem>()->particles()) {
    // The two places lie (8, 0, 3), about 8.5 units, apart, so a particle left at the old spot
    // would fail the 0.5 limit.
    EXPECT_LT(glm::length(p.position - Vector3(-3, 0, 2)), 0.5f);
  }
}

TEST_F(VisualEffectTest, OverlappingFlashesOnOneLightLeaveItAtRest) {
  auto* sun = GameObject::Create("sun")->AddComponent<Light>();
  const float rest = sun->intensity;
  GameObject* a = tw.world().Instantiate("DieEffect");
  a->GetComponent<VisualEffect>()->flash.light = sun;
  tw.Step(0.1);
  GameObject* b = tw.world().Instantiate("DieEffect");
  b->GetComponent<VisualEffect>()->flash.light = sun;
  tw.StepFrames(1);
  // A single flash peaks at 2, so exceeding the rest by more than that takes a share from both
  // effects.
  EXPECT_GT(sun->intensity, rest + 2.0f) << "both flashes add up";
  // Deactivating must withdraw only this effect's share while the other flash goes on; restoring a
  // remembered intensity could leave the light wrong once both are over.
  a->SetActive(false);  // one ends early
  tw.Step(0.5);
  EXPECT_NEAR(sun->intensity, rest, 1e-5f);
}

}  // namespace
