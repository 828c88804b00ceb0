#pragma once

#include "platform/math/Math.h"

namespace platform {

// An axis-aligned rectangle: x, y is the lower left corner (screen origin bottom left).
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  // Edges count as inside.
  bool Contains(const Vector2& point) const;
  Rect Scaled(float factor) const;
};

}  // namespace platform
