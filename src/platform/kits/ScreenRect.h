#pragma once

#include "platform/math/Math.h"

namespace platform {

// A rectangle on the screen in pixels, origin at the bottom left (as touches and the mouse
// report positions).
struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  // Edges count as inside.
  bool Contains(const Vector2& p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  // The same rectangle with every coordinate multiplied by scale (reference units to pixels).
  ScreenRect Scaled(float scale) const {
    return {x * scale, y * scale, width * scale, height * scale};
  }
};

}  // namespace platform
