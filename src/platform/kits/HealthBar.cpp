/*
 * Keeps a clamped health value and turns it into a BarItem for the draw list. The setters keep the
 * value within range, CollectDrawItems copies the current look and fraction when the bar can be
 * seen, and PixelSize later works from such an item alone, without the component.
 */
#include "platform/kits/HealthBar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"

namespace platform {

HealthBar::HealthBar() {
  castShadows = false;
  receiveShadows = false;
}

void HealthBar::SetMaxValue(float maxValue) {
  maxValue_ = std::isnan(maxValue) ? 0.0f : std::max(0.0f, maxValue);
  // Clamps the current value again, since a lowered maximum may now lie below it.
  SetValue(value_);
}

void HealthBar::SetValue(float value) {
  // NaN is tested first because std::clamp would let it through.
  value_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, maxValue_);
}

float HealthBar::fraction() const {
  // An infinite maximum is ruled out as well, since infinity over infinity is NaN.
  if (maxValue_ <= 0.0f || std::isinf(maxValue_)) return 0.0f;
  return value_ / maxValue_;
}

Vector3 HealthBar::anchor() const { return transform()->position() + offset; }

Bounds HealthBar::bounds() const {
  // The width also serves as the depth, because the bar turns to face the eye and can extend along
  // either axis.
  return Bounds(anchor(), Vector3(size.x * 0.5f, size.y * 0.5f, size.x * 0.5f));
}

void HealthBar::CollectDrawItems(DrawList& out) {
  // Seen by no camera: behind every one, or outside every view.
  if (!shown_ || !isVisible()) return;
  BarItem item;
  item.anchor = anchor();
  item.size = size;
  item.minPixelWidth = minPixelWidth;
  item.maxPixelWidth = maxPixelWidth;
  item.borderPixels = borderPixels;
  item.maxDistance = maxDistance;
  item.fraction = fraction();
  item.fill = color_;
  item.background = backgroundColor;
  item.border = borderColor;
  item.layerBit = layerBit();
  out.Add(item);
}

Vector2 HealthBar::PixelSize(const BarItem& item, float depth, float pixelsPerUnit) {
  // Written as a negated test so that a NaN depth also gives no size.
  if (!(depth > 0.0f) || item.size.x <= 0.0f || item.size.y <= 0.0f) return Vector2(0.0f);
  const float natural = item.size.x * pixelsPerUnit / depth;
  const float lo = std::max(0.0f, item.minPixelWidth);
  // The upper limit is raised to lo if needed, as std::clamp requires ordered limits. With the
  // default sizes and 1000 pixels per unit, depth 20 gives 60 by 8 pixels; depth 40 gives 30,
  // raised to 40.
  const float width = std::clamp(natural, lo, std::max(lo, item.maxPixelWidth));
  const float thinnest = 2.0f * std::max(0.0f, item.borderPixels) + 1.0f;
  return Vector2(width, std::max(width * item.size.y / item.size.x, thinnest));
}

}  // namespace platform
