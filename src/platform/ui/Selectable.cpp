/*
 * Counts the presses a widget holds, so several pointers can share it, and filters pointer entries
 * before they reach the virtual hooks.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/RectTransform.h"

namespace platform {

bool Selectable::PointerDown(const PointerEvent& e) {
  if (!IsInteractable()) return false;
  ++presses_;
  OnPointerDown(e);
  return true;
}

void Selectable::PointerMove(const PointerEvent& e) {
  if (presses_ > 0 && IsInteractable()) OnPointerDrag(e);
}

void Selectable::PointerUp(const PointerEvent& e, bool over) {
  if (presses_ == 0) return;
  // Drops before the hook runs, so isPressed() is already false there once the last pointer lifts.
  --presses_;
  OnPointerUp(e, over);
}

void Selectable::OnDisable() { presses_ = 0; }

Selectable::PointerEvent Selectable::CenterEvent() {
  PointerEvent e;
  e.position = e.pressPosition = rectTransform()->GetScreenRect().center();
  return e;
}

}  // namespace platform
