#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Slider.h"

// A draining stat bar (energy, water, king) over a slider widget. It raises one-shot events when
// the value empties and when it drops below 0.3 and 0.2; the display decides what they mean.
// The thresholds are absolute units of the widget's value, not fractions of its maximum.
class QuillSlider : public platform::Component {
 public:
  using QuillSliderDelegate = platform::Event<>;

  // Subscribe and unsubscribe with Add(target, &Class::Method) / Remove(target, &Class::Method).
  // An event with nobody listening neither fires nor arms its flag.
  QuillSliderDelegate SliderEmpty;
  QuillSliderDelegate SliderLessThan20;
  QuillSliderDelegate SliderLessThan30;
  platform::Handle<platform::Slider> slider;
  bool hasCalledLessThan20Delegate = false;
  bool hasCalledLessThan30Delegate = false;
  bool hasCalledEmptyDelegate = false;

  // Takes the slider widget of the same object when none is set.
  void AssignSlider();
  // A full bar from 0 to val. The flags stay as they are.
  void Init(float val);
  void DecrementSliderValue(float val);
  void IncrementSliderValue(float val);
  // A heal proportional to what is left, not to the maximum.
  void IncrementCurrentHealth(float healVal);
  // Full again; re-arms the two low warnings but never the empty one.
  void Refill();

  // The widget's value, or 0 without a widget.
  float value() const;

  void Start() override { AssignSlider(); }
  bool WantsUpdate() const override { return false; }
};
