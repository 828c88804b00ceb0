#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

// A value between a minimum and a maximum, drawn as a bar filled from the left. The value is
// always inside the range: every change of value or range clamps it (a range given upside
// down, minimum above maximum, still holds the value between the two and fills from the
// minimum's side). Dragging across the bar sets the value by the pointer's place.
class Slider : public Selectable {
 public:
  Event<float> onValueChanged;

  float minValue() const { return minValue_; }
  void SetMinValue(float v);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float v);
  float value() const { return value_; }
  // Raises onValueChanged when the clamped value differs from the old one. Not a number is
  // ignored.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // Rounds every value to a whole number.
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);

  // 0 at the minimum, 1 at the maximum; 0 when the range is empty.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

 protected:
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;

 private:
  float Clamped(float v) const;
  void Apply(float v, bool notify);
  void SetFromPointer(const PointerEvent& e);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
};

}  // namespace platform
