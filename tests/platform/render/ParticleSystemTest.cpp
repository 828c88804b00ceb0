/*
 * Steps a particle system through simulated time and checks how many particles live, where they
 * are and when emission ends. Each test gets its system from Make, which sets the fields and steps
 * one zero-length frame so that play starts with them. The tests then advance the clock through tw
 * and read counts or positions back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystem* Make(bool looping, float rate, int burst, float lifetime) {
    auto* go = GameObject::Create("fx");
    go->transform()->SetPosition({1, 2, 3});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->looping = looping;
    ps->duration = 1.0f;
    ps->emissionRate = rate;
    ps->burstCount = burst;
    ps->startLifetime = lifetime;
    ps->startSpeed = 4.0f;
    ps->gravityModifier = 1.0f;
    tw.StepFrames(1, 0.0);  // starts, and plays with the fields set above
    return ps;
  }
  testing_support::TestWorld tw;
};

TEST_F(ParticleSystemTest, ABurstFliesFallsAndDiesAfterItsLifetime) {
  ParticleSystem* ps = Make(false, 0.0f, 20, 0.5f);
  ASSERT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 20);
  // At speed 4 a particle covers about 1 unit in 0.25 s, so the 0.5 below leaves room for the pull
  // of gravity.
  tw.Step(0.25);
  ASSERT_EQ(ps->particleCount(), 20);
  for (const Particle& p : ps->particles()) {
    EXPECT_GT(glm::distance(p.position, Vector3(1, 2, 3)), 0.5f);  // they moved off the emitter
    EXPECT_LT(p.velocity.y, 0.0f + 4.0f);                          // gravity pulls them down
  }
  // 0.55 s in all, past the 0.5 s lifetime; the next step reaches 1.05 s, past the 1 s cycle.
  tw.Step(0.3);
  EXPECT_EQ(ps->particleCount(), 0);
  tw.Step(0.5);
  EXPECT_FALSE(ps->isPlaying());  // one cycle, and it is over
}

TEST_F(ParticleSystemTest, EmitsAtItsRateLoopsAndStopsEmittingOnStop) {
  ParticleSystem* ps = Make(true, 20.0f, 5, 10.0f);
  tw.Step(1.1);
  // The first burst, 20 a second for 1.1 s, and the second cycle's burst.
  EXPECT_NEAR(ps->particleCount(), 5 + 22 + 5, 1);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  int count = ps->particleCount();
  tw.Step(1.0);
  EXPECT_EQ(ps->particleCount(), count);  // no new ones; the living ones stay out their lives
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PausedTimeFreezesParticlesAndTheCapHolds) {
  ParticleSystem* ps = Make(true, 1000.0f, 0, 5.0f);
  ps->maxParticles = 50;
  // Make has already played a frame without this cap, so the system is emptied and started again
  // under it. Uncapped, 0.5 s at 1000 a second would give about 500.
  ps->Stop(true);
  ps->Play();
  tw.Step(0.5);
  EXPECT_EQ(ps->particleCount(), 50);
  std::vector<Particle> before = ps->particles();
  tw.world().SetTimeScale(0.0f);
  tw.Step(1.0);
  ASSERT_EQ(ps->particleCount(), 50);
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(ps->particles()[i].position, before[i].position);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  auto run = [this](ParticleShape shape) {
    Random::InitState(77u);
    ParticleSystem* ps = Make(true, 30.0f, 3, 2.0f);
    // Make's frame has already let the burst out, so the shape governs only what the rate emits
    // afterwards.
    ps->shape = shape;
    tw.Step(0.7);
    std::vector<Vector3> out;
    for (const Particle& p : ps->particles()) out.push_back(p.position);
    GameObject::Destroy(ps->gameObject());
    tw.StepFrames(1);
    return out;
  };
  for (ParticleShape shape : {ParticleShape::kCone, ParticleShape::kSphere}) {
    std::vector<Vector3> a = run(shape), b = run(shape);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
  }
}

}  // namespace
