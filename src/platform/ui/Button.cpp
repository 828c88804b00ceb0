#include "platform/ui/Button.h"

namespace platform {

void Button::Press() { PointerDown(CenterEvent()); }

void Button::Release() { PointerUp(CenterEvent(), true); }

void Button::Click() {
  Press();
  Release();
}

void Button::OnPointerDown(const PointerEvent&) { onPress.Raise(); }

void Button::OnPointerUp(const PointerEvent&, bool over) {
  onRelease.Raise();
  // A release handler may have hidden or disabled the button: then it does not click.
  if (over && IsInteractable()) onClick.Raise();
}

}  // namespace platform
