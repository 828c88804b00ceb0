#pragma once

#include <string>

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/gl/GlRenderer.h"

namespace testing_support {

// The window the opt-in picture tests draw into: 1280x720 without vsync, with the GL renderer.
struct ShotWindow {
  platform::DesktopWindow window;
  platform::GlRenderer renderer;

  // False when there is no display to open a window on (the test then skips).
  bool Open() {
    platform::WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.vsync = false;
    return window.Open(options);
  }

  // Draws one frame of the current world and writes it to `path`.
  bool Shoot(const std::string& path) {
    window.PollEvents();
    renderer.RenderFrame();
    const bool written = renderer.WriteScreenshot(path);
    window.SwapBuffers();
    return written;
  }
};

}  // namespace testing_support
