// The opening of the gameplay scene, headless: the world, the creature at its start and the
// camera flying round it. The scene builder assembles the same parts with the game's own
// components.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "support/TestWorld.h"
#include "tests/content/world/WorldDemo.h"

using namespace platform;

namespace {

TEST(WorldDemo, TheFlyOverKeepsTheCreatureInViewAndEndsBehindIt) {
  testing_support::TestWorld tw;
  const WorldLayout layout = WorldLayout::Make();
  world_demo::Demo demo = world_demo::BuildDemo(layout);
  auto* body = demo.model->transform()->Find("body")->gameObject()->GetComponent<MeshRenderer>();
  ASSERT_TRUE(body);

  // Coarse frames keep the test quick; the path follower moves by game time either way.
  const double frame = 0.05;
  int framesSeen = 0, frames = 0;
  while (demo.flyOver->isPlaying() || frames == 0) {
    tw.StepFrames(2, frame);
    frames += 2;
    framesSeen += body->isVisible() ? 2 : 0;
    ASSERT_LT(frames * frame, 40.0) << "the fly-over never ended";
  }
  const float seconds = static_cast<float>(frames * frame);
  std::printf("Fly-over: %.1f s at speed %.0f; the world has %d renderers.\n", seconds,
              demo.flyOver->speed, demo.world.rendererCount);
  EXPECT_GE(seconds, 7.0f);
  EXPECT_LE(seconds, 15.0f);
  EXPECT_GT(framesSeen, frames * 9 / 10) << "the creature left the picture";
  EXPECT_NEAR(glm::distance(demo.camera->transform()->position(), layout.flyOverPath.back()), 0.0f,
              0.01f);
  // The animator runs its idle on the model the whole time.
  EXPECT_EQ(demo.animator->GetCurrentStateName(), "Idle");
  RenderSettings::Reset();
}

}  // namespace
