#include "app/DesktopRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>
#include <vector>

#include "app/ViewSetup.h"
#include "gameplay/GameController.h"
#include "platform/core/Screen.h"
#include "platform/anim/AnimationModule.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/openal/OpenAlBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/GlInfo.h"
#include "platform/desktop/WidgetPainter.h"
#include "platform/desktop/gl/GlRenderer.h"
#include "platform/input/Input.h"
#include "platform/render/DebugOverlay.h"
#include "player/QuillPlayer.h"
#include "progress/Constants.h"
#include "ui/QuillSlider.h"
#include "ui/UIController.h"

namespace {

using Clock = std::chrono::steady_clock;

// A frame longer than this (a stall, a breakpoint) counts as this long, so the world never
// jumps far ahead.
constexpr double kLongestFrame = 0.1;
// Screenshot and benchmark runs step the world by a fixed sixtieth, so the picture at 12 s is
// the same on a fast and a slow machine.
constexpr double kFixedFrame = 1.0 / 60.0;

std::vector<std::string> DebugLines(double frameMs) {
  std::vector<std::string> lines;
  char buf[128];
  std::snprintf(buf, sizeof buf, "frame %.2f ms", frameMs);
  lines.push_back(buf);
  GameController* gc = GameController::SharedController();
  if (gc) {
    lines.push_back("run " + ToString(gc->state));
    if (QuillPlayer* p = gc->player.Get()) {
      platform::Vector3 pos = p->transform()->position();
      std::snprintf(buf, sizeof buf, "creature %s at %.1f %.1f %.1f", ToString(p->State()).c_str(),
                    pos.x, pos.y, pos.z);
      lines.push_back(buf);
    }
    if (UIController* ui = gc->uiController.Get()) {
      auto value = [](const platform::Handle<QuillSlider>& b) {
        return b && b->slider ? b->slider->value() : 0.0f;
      };
      std::snprintf(buf, sizeof buf, "energy %.0f  water %.3f  king %.3f", value(ui->healthSlider),
                    value(ui->waterSlider), value(ui->queenSlider));
      lines.push_back(buf);
    }
  }
  return lines;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(std::clamp(p * (v.size() - 1) + 0.5, 0.0, v.size() - 1.0));
  return v[i];
}

}  // namespace

int RunDesktop(const AppOptions& options, platform::World& world, long long* frames) {
  const bool benchmark = options.benchmarkFrames.has_value();
  const bool screenshot = !options.screenshot.empty();
  platform::WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  wo.fullScreen = options.fullscreen || platform::Screen::windowFullScreen();
  wo.vsync = !benchmark;  // measure the work, not the display's rate

  platform::DesktopWindow window;
  if (!window.Open(wo)) {
    std::cerr << "moonpixy: " << window.error() << "\n"
              << "Run with --headless to play without a window.\n";
    return 1;
  }
  // The settings page asks for full screen through the screen; the window follows each change.
  bool fullScreenAsked = window.fullScreen();
  platform::Screen::SetWindowFullScreen(window.fullScreen());
  platform::GlRenderer renderer;
  if (!renderer.Init(window)) {
    std::cerr << "moonpixy: " << renderer.error() << "\n";
    return 1;
  }
  platform::WidgetPainter painter;
  painter.LoadFonts();
  renderer.SetUiHook([&](int w, int h) { painter.Draw(w, h); });

  world.Module<platform::AudioModule>().SetBackend(platform::CreateOpenAlBackend());
  platform::AnimationModule::SetPosesEnabled(true);

  std::vector<double> frameTimes;
  // Where a benchmark frame goes: the world's step, waiting for the driver to finish the last
  // frame (which it draws during the step), showing that frame, and handing this one's draw to
  // the driver.
  std::vector<double> stepTimes, submitTimes, finishTimes, swapTimes;
  // And inside the world's step: the physics (the components' fixed steps and the simulation)
  // and the components' updates.
  std::vector<double> physicsTimes, updateTimes;
  auto since = [](Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
  };
  auto last = Clock::now();
  double lastFrameMs = 0;
  long long n = 0;
  bool viewReady = options.view.empty();
  bool drawn = false;  // a frame is with the driver, not yet shown
  while (!platform::Application::quitRequested()) {
    auto begin = Clock::now();
    window.PollEvents();
    if (platform::Screen::windowFullScreen() != fullScreenAsked) {
      fullScreenAsked = platform::Screen::windowFullScreen();
      window.SetFullScreen(fullScreenAsked);
    }
    if (platform::Input::GetKeyDown(platform::KeyCode::kF1)) painter.showHelp = !painter.showHelp;
    if (platform::Input::GetKeyDown(platform::KeyCode::kF3)) platform::DebugOverlay::Toggle();

    double dt = std::chrono::duration<double>(begin - last).count();
    last = begin;
    if (benchmark || screenshot) dt = kFixedFrame;
    dt = std::min(dt, kLongestFrame);
    world.Frame(dt);
    ++n;
    if (!viewReady && world.realtimeSinceStartup() >= view_setup::kSetUpAt)
      viewReady = view_setup::Apply(options.view);
    const double stepMs = since(begin);

    // The last frame is shown only now: the driver drew it while this step ran.
    auto finishBegin = Clock::now();
    if (drawn && benchmark) renderer.Finish();
    const double finishMs = since(finishBegin);
    auto swapBegin = Clock::now();
    if (drawn) window.SwapBuffers();
    const double swapMs = since(swapBegin);

    if (platform::DebugOverlay::visible()) platform::DebugOverlay::SetLines(DebugLines(lastFrameMs));
    auto submitBegin = Clock::now();
    renderer.RenderFrame();
    drawn = true;
    const double submitMs = since(submitBegin);
    if (screenshot && world.realtimeSinceStartup() + 1e-9 >= options.screenshotAt) {
      bool ok = renderer.WriteScreenshot(options.screenshot);
      window.SwapBuffers();
      *frames = n;
      return ok ? 0 : 1;
    }
    double ms = since(begin);
    lastFrameMs = ms;
    if (benchmark && world.realtimeSinceStartup() + 1e-9 >= options.benchmarkAfter) {
      frameTimes.push_back(ms);
      stepTimes.push_back(stepMs);
      submitTimes.push_back(submitMs);
      finishTimes.push_back(finishMs);
      swapTimes.push_back(swapMs);
      const platform::FrameTimings& t = world.lastFrameTimings();
      physicsTimes.push_back(t.fixedUpdates + t.physicsSteps);
      updateTimes.push_back(t.updates + t.lateUpdates + t.scheduled);
      if (static_cast<long long>(frameTimes.size()) >= *options.benchmarkFrames) break;
    }
    if (options.frames && n >= *options.frames) break;
    if (options.seconds && world.realtimeSinceStartup() >= *options.seconds) break;
  }
  *frames = n;
  if (benchmark) {
    std::printf("frames %zu at %dx%d: median %.2f ms, 95th percentile %.2f ms\n", frameTimes.size(),
                window.width(), window.height(), Percentile(frameTimes, 0.5),
                Percentile(frameTimes, 0.95));
    std::printf("median parts: world step %.2f ms, driver finishing the last frame %.2f ms, "
                "swap %.2f ms, draw submitted %.2f ms\n",
                Percentile(stepTimes, 0.5), Percentile(finishTimes, 0.5),
                Percentile(swapTimes, 0.5), Percentile(submitTimes, 0.5));
    std::printf("inside the world step (medians): physics %.2f ms, updates %.2f ms\n",
                Percentile(physicsTimes, 0.5), Percentile(updateTimes, 0.5));
    const auto& st = renderer.stats();
    std::printf("last frame: %d draw calls, %d instances, %d triangles, %.2f ms on the CPU side\n",
                st.drawCalls, st.instances, st.triangles, st.cpuMilliseconds);
    std::printf("renderer: %s\n", platform::GlRendererDescription().c_str());
    std::printf("cores: %u\n", std::thread::hardware_concurrency());
  }
  return 0;
}
