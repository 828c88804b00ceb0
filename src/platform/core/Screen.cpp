/*
 * Keeps the window size and the render size as process-wide values, with every dimension at least
 * 1 so that the scale never divides by zero. A window resize carries the render scale over to the
 * new size, while SetResolution changes the render size alone.
 */
#include "platform/core/Screen.h"

#include <algorithm>

namespace platform {
namespace {
int gWidth = 1280, gHeight = 720;
int gRenderWidth = 1280, gRenderHeight = 720;
bool gFullScreen = false;
bool gWindowFullScreen = false;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::SetWindowSize(int w, int h) {
  // Must be read before gWidth changes. Rendering 640 wide in a 1280 window gives 0.5, so a resize
  // to 1920x1080 renders at 960x540.
  float scale = renderScale();
  gWidth = std::max(1, w);
  gHeight = std::max(1, h);
  gRenderWidth = std::max(1, static_cast<int>(gWidth * scale));
  gRenderHeight = std::max(1, static_cast<int>(gHeight * scale));
}

void Screen::SetResolution(int w, int h, bool fullScreen) {
  gRenderWidth = std::max(1, w);
  gRenderHeight = std::max(1, h);
  gFullScreen = fullScreen;
}

int Screen::renderWidth() { return gRenderWidth; }
int Screen::renderHeight() { return gRenderHeight; }
bool Screen::fullScreen() { return gFullScreen; }

float Screen::renderScale() {
  return std::clamp(static_cast<float>(gRenderWidth) / static_cast<float>(gWidth), 0.1f, 1.0f);
}

void Screen::SetWindowFullScreen(bool on) { gWindowFullScreen = on; }
bool Screen::windowFullScreen() { return gWindowFullScreen; }

void Screen::Reset() {
  gWindowFullScreen = false;
  gWidth = gRenderWidth = 1280;
  gHeight = gRenderHeight = 720;
  gFullScreen = false;
}

}  // namespace platform
