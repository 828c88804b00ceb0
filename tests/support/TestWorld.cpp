#include "support/TestWorld.h"

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/MinimapView.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

namespace testing_support {

// Everything tests share sits here: what a scene sets (its look, layer names, minimap) lives in
// the world and starts fresh with it; the spares used when no world is current, and the
// process-wide devices and sources, are put back by hand.
TestWorld::TestWorld() {
  platform::RenderSettings::Reset();
  platform::Layers::Reset();
  platform::MinimapView::Hide();
  platform::DebugOverlay::SetVisible(false);
  platform::DebugOverlay::SetLines({});
  platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryPreferenceStore>());
  platform::Clock::SetWallSeconds(1'800'000'000.0);
  platform::Random::InitState(1234u);
  platform::Input::Reset();
  platform::Screen::Reset();
  platform::Application::SetPlatform(platform::PlatformKind::kDesktop);
  platform::Application::ClearQuit();
  world_ = std::make_unique<platform::World>();
  world_->Module<platform::InputModule>();
}

TestWorld::~TestWorld() {
  world_.reset();
  platform::Clock::UseSystemClock();
}

void TestWorld::Step(double seconds, double frame) {
  double left = seconds;
  while (left > 1e-9) {
    double dt = left < frame ? left : frame;
    world_->Frame(dt);
    left -= dt;
  }
}

void TestWorld::StepFrames(int n, double frame) {
  for (int i = 0; i < n; ++i) world_->Frame(frame);
}

}  // namespace testing_support
