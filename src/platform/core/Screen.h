#pragma once

namespace platform {

// The window's size, and the resolution of the off-screen target the world is drawn into.
class Screen {
 public:
  static int width();
  static int height();
  // Set by the backend when the window opens or is resized.
  static void SetWindowSize(int width, int height);

  // The quality setting picks the render resolution; the window keeps its size.
  static void SetResolution(int width, int height, bool fullScreen);
  static int renderWidth();
  static int renderHeight();
  static bool fullScreen();
  // The render resolution as a fraction of the window (1 = full), for the renderer.
  static float renderScale();
  // Whether the desktop window should fill the display; the desktop backend follows it each
  // frame (and sets it when the player toggles with the window's own key).
  static void SetWindowFullScreen(bool on);
  static bool windowFullScreen();
  static void Reset();
};

}  // namespace platform
