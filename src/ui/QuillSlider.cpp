/*
 * Moves a slider widget's value and raises an event when it falls past a mark. Each mark has a
 * flag that keeps its event from repeating; increments and Refill clear the flags of the two low
 * marks, so those warnings can come again.
 */
#include "ui/QuillSlider.h"

#include "platform/core/GameObject.h"

void QuillSlider::AssignSlider() {
  if (!slider) slider = GetComponent<platform::Slider>();
}

void QuillSlider::Init(float val) {
  AssignSlider();
  if (!slider) return;
  slider->SetMinValue(0.0f);
  slider->SetMaxValue(val);
  slider->SetValue(val);
}

void QuillSlider::DecrementSliderValue(float val) {
  if (!slider) return;
  slider->SetValue(slider->value() - val);
  // The value is read back from the widget, so the tests below see what it really holds.
  const float current = slider->value();

  if (current <= slider->minValue()) {
    slider->SetValue(slider->minValue());
    if (!SliderEmpty.empty() && !hasCalledEmptyDelegate) {
      // The flag goes first so that a handler that hurts the bar again cannot end the run twice.
      hasCalledEmptyDelegate = true;
      SliderEmpty.Raise();
    }
    return;
  }
  if (current < 0.3f && !SliderLessThan30.empty() && !hasCalledLessThan30Delegate) {
    SliderLessThan30.Raise();
    hasCalledLessThan30Delegate = true;
    // The 0.2 warning waits for the next decrement.
    return;
  }
  if (current < 0.2f && !SliderLessThan20.empty() && !hasCalledLessThan20Delegate) {
    SliderLessThan20.Raise();
    hasCalledLessThan20Delegate = true;
  }
}

void QuillSlider::IncrementSliderValue(float val) {
  if (!slider) return;
  float next = slider->value() + val;
  if (next > slider->maxValue()) next = slider->maxValue();
  slider->SetValue(next);
  const float current = slider->value();

  // One flag per increment, the lower one first.
  if (current > 0.2f && hasCalledLessThan20Delegate) {
    // A jump from 0.1 to 0.5 clears only this flag; the 0.3 warning is re-armed by the next
    // increment.
    hasCalledLessThan20Delegate = false;
    return;
  }
  if (current > 0.3f && hasCalledLessThan30Delegate) hasCalledLessThan30Delegate = false;
}

void QuillSlider::IncrementCurrentHealth(float healVal) {
  if (!slider) return;
  // With 40 left, a heal of 0.5 adds 20 and gives 60, capped at the maximum; an empty bar gains
  // nothing.
  IncrementSliderValue(slider->value() * healVal);
}

void QuillSlider::Refill() {
  hasCalledLessThan20Delegate = false;
  hasCalledLessThan30Delegate = false;
  if (slider) slider->SetValue(slider->maxValue());
}

float QuillSlider::value() const { return slider ? slider->value() : 0.0f; }
