/*
 * Funnels changes of value, limits and rounding through Apply, which clamps, compares, stores and
 * then notifies. A pointer joins the same path: its screen position becomes a fraction of the
 * bar's width, then a value in the range. Listeners run after value_ is stored, so they read the
 * new value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"
#include "platform/ui/RectTransform.h"

namespace platform {

float Slider::Clamped(float v) const {
  // Round first, so the range limits hold even when they are not whole numbers themselves.
  if (wholeNumbers_) v = std::round(v);
  // std::clamp is undefined when its low bound exceeds the high one, so an upside-down range is
  // put in order first.
  return std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
}

void Slider::Apply(float v, bool notify) {
  if (std::isnan(v)) return;
  float next = Clamped(v);
  if (next == value_) return;
  value_ = next;
  if (notify) onValueChanged.Raise(value_);
}

void Slider::SetValue(float v) { Apply(v, true); }

void Slider::SetValueWithoutNotify(float v) { Apply(v, false); }

void Slider::SetMinValue(float v) {
  if (std::isnan(v) || v == minValue_) return;
  minValue_ = v;
  Apply(value_, true);
}

void Slider::SetMaxValue(float v) {
  if (std::isnan(v) || v == maxValue_) return;
  maxValue_ = v;
  Apply(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  if (whole == wholeNumbers_) return;
  wholeNumbers_ = whole;
  Apply(value_, true);
}

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0.0f;
  return (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) return;
  SetValue(math::Lerp(minValue_, maxValue_, t));
}

void Slider::SetFromPointer(const PointerEvent& e) {
  Rect r = rectTransform()->GetScreenRect();
  if (r.width <= 0.0f) return;
  // With a range of 10 to 20 and a bar 200 wide at x 50, a pointer at x 100 gives 0.25 and so
  // 12.5.
  SetNormalizedValue((e.position.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEvent& e) { SetFromPointer(e); }

void Slider::OnPointerDrag(const PointerEvent& e) { SetFromPointer(e); }

}  // namespace platform
