/*
 * Flips on release rather than on press; Click takes the same pointer path, so a toggle that is
 * not interactable ignores it.
 */
#include "platform/ui/Toggle.h"

namespace platform {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Raise(isOn_);
}

void Toggle::Click() {
  PointerEvent e = CenterEvent();
  if (PointerDown(e)) PointerUp(e, true);
}

void Toggle::OnPointerUp(const PointerEvent&, bool over) {
  if (over && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace platform
