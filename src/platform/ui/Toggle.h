#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

// An on/off switch; a click flips it.
class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged only when the state really changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  // A press and release over its middle, as a pointer would.
  void Click();

 protected:
  void OnPointerUp(const PointerEvent& e, bool over) override;

 private:
  bool isOn_ = true;
};

}  // namespace platform
