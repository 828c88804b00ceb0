/*
 * Does plain rectangle arithmetic; scaling moves the corner too, since it works about the origin.
 */
#include "platform/ui/Rect.h"

namespace platform {

bool Rect::Contains(const Vector2& p) const {
  return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
}

Rect Rect::Scaled(float f) const { return {x * f, y * f, width * f, height * f}; }

}  // namespace platform
