#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class Canvas;

// Draws the widget tree of the current world with Dear ImGui, at the widgets' rectangles scaled
// from the reference resolution to the window: panels and pictures, bars, round buttons with
// their pictures, text with its alignment and alpha, the virtual joystick, and the minimap's
// data handed to the renderer. Call LoadFonts once after the renderer has started and Draw
// inside its UI pass.
class WidgetPainter {
 public:
  // A clear sans-serif face from the system when there is one, else the built-in font.
  void LoadFonts();
  void Draw(int width, int height);

  // The key help panel (every on-screen button's key and the steering keys).
  bool showHelp = false;

 private:
  void DrawHelp(int width, int height);
  void* font_ = nullptr;  // ImFont*
  // The world's canvases, found by a walk over every object: walked again when objects come or
  // go and now and then, not every frame, for a world holds thousands of objects.
  std::vector<Handle<Canvas>> canvases_;
  const void* canvasWorld_ = nullptr;
  size_t canvasObjects_ = 0;
  int framesSinceCanvasWalk_ = 0;
  float fontPixels_ = 13.0f;
};

}  // namespace platform
