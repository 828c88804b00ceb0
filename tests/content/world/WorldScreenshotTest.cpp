// Pictures of the world for looking at, not for comparing: set MOONPIXY_WORLD_SHOTS to a folder
// and run under a display (xvfb-run works). Without it the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/world/WorldLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/gl/GlRenderer.h"
#include "platform/render/RenderSettings.h"
#include "support/TestWorld.h"
#include "tests/content/world/WorldDemo.h"

using namespace platform;

namespace {

// One world serves every picture, so the order counts: the fly-over views come first, since look()
// stops the path follower and nothing here starts it again.
TEST(WorldScreenshots, ViewsOfTheWorld) {
  const char* dir = std::getenv("MOONPIXY_WORLD_SHOTS");
  if (!dir) GTEST_SKIP() << "set MOONPIXY_WORLD_SHOTS to a folder to take the pictures";
  testing_support::TestWorld tw;
  DesktopWindow window;
  WindowOptions options;
  options.width = 1280;
  options.height = 720;
  options.vsync = false;
  // No display skips the test, but a renderer that cannot start on an open window fails it.
  if (!window.Open(options)) GTEST_SKIP() << "no display: " << window.error();
  GlRenderer renderer;
  ASSERT_TRUE(renderer.Init(window)) << renderer.error();

  const WorldLayout layout = WorldLayout::Make();
  world_demo::Demo demo = world_demo::BuildDemo(layout);
  tw.StepFrames(2);

  // Steps a frame first so the components see the pose just set, and writes the file before the
  // swap, after which a back buffer's contents are undefined.
  auto shot = [&](const std::string& name) {
    tw.StepFrames(1);
    window.PollEvents();
    renderer.RenderFrame();
    EXPECT_TRUE(renderer.WriteScreenshot(std::string(dir) + "/" + name + ".png"));
    std::printf("%s: %d draw calls, %d instances, %d triangles\n", name.c_str(),
                renderer.stats().drawCalls, renderer.stats().instances, renderer.stats().triangles);
    window.SwapBuffers();
  };
  Transform* cam = demo.camera->transform();
  // LookAtTarget must be off: shot() steps a frame, and its LateUpdate would turn the camera back
  // to the creature. The position is set before LookAt, which aims from where the camera stands.
  auto look = [&](const Vector3& from, const Vector3& at) {
    demo.flyOver->Stop();
    demo.camera->GetComponent<world_demo::LookAtTarget>()->SetEnabled(false);
    cam->SetPosition(from);
    cam->LookAt(at);
  };

  shot("flyover_start");
  tw.Step(10.0);
  shot("flyover_middle");
  // With the ten seconds before, this makes 24, past the 15 that WorldDemoTest allows the whole
  // fly-over, so the camera has reached the last waypoint.
  tw.Step(14.0);
  shot("flyover_end");

  const Vector3 start = layout.creatureStart;
  // Made from the yaw alone, so both directions are level and of length one; height is added
  // separately. Below, 2.6 ahead and 1.2 right put the camera about 2.9 units away along the
  // ground.
  const Vector3 ahead = math::Euler(0.0f, layout.creatureStartYaw, 0.0f) * math::kForward;
  const Vector3 right = math::Euler(0.0f, layout.creatureStartYaw, 0.0f) * math::kRight;
  look(start + ahead * 2.6f + right * 1.2f + Vector3(0, 1.1f, 0), start + Vector3(0, 0.45f, 0));
  shot("creature_front");
  // Where the orbit camera sits in play: behind and above the creature.
  look(start - ahead * 8.0f + Vector3(0, 3.4f, 0), start + ahead * 6.0f + Vector3(0, 0.5f, 0));
  shot("play_view");
  demo.animator->SetFloat("SpeedY", 5.0f);
  tw.Step(0.55);
  look(start - ahead * 2.4f + right * 1.6f + Vector3(0, 1.4f, 0), start + Vector3(0, 0.5f, 0));
  shot("creature_flying");
  // SpeedY keeps its value until set again, so it goes back to zero before the trigger.
  demo.animator->SetFloat("SpeedY", 0.0f);
  demo.animator->SetTrigger("Dead");
  tw.Step(1.5);
  look(start + right * 2.5f + Vector3(0, 1.2f, 0), start + Vector3(0, 0.3f, 0));
  shot("creature_dead");

  look(start - ahead * 6.0f + Vector3(0, 3.0f, 0), start + ahead * 40.0f + Vector3(0, 2.0f, 0));
  shot("meadow_ahead");
  look(layout.lakeCentre + Vector3(-70, 14, -70), layout.lakeCentre);
  shot("lake");
  const Vector3 caveOut = math::Euler(0.0f, layout.caveYaw, 0.0f) * math::kForward;
  look(layout.caveEntrance + caveOut * 14.0f + Vector3(0, 4.0f, 0),
       layout.caveCentre + Vector3(0, 2, 0));
  shot("cave");
  // Fifty degrees off the mouth's direction: 24 units this way is about 15 out in front and 18 to
  // the side.
  const Vector3 caveSide = math::Euler(0.0f, layout.caveYaw + 50.0f, 0.0f) * math::kForward;
  look(layout.caveCentre + caveSide * 24.0f + Vector3(0, 6.0f, 0),
       layout.caveCentre + Vector3(0, 3, 0));
  shot("cave_side");
  look(layout.caveCentre + caveOut * 1.0f + Vector3(0, 1.5f, 0),
       layout.caveCentre - caveOut * 6.0f + Vector3(0, 1, 0));
  shot("cave_inside");
  look(layout.roofRockPosition + Vector3(45, 16, -40), layout.roofRockPosition + Vector3(0, 14, 0));
  shot("roof_rock");
  look(Vector3(-60, 160, -330), Vector3(0, 0, 60));
  shot("overview");
  const auto& river = layout.terrain->riverPath();
  // The middle by count, not by length: of nine points, index 4. The path must not be empty, and a
  // point's y is the world's z.
  Vector2 mid = river[river.size() / 2];
  look(Vector3(mid.x - 30, 12, mid.y - 30), Vector3(mid.x, 0, mid.y));
  shot("river");
  // The renderer goes before the window whose GL context it draws with.
  renderer.Shutdown();
  window.Close();
  RenderSettings::Reset();
}

}  // namespace
