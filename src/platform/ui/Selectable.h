#pragma once

#include "platform/math/Math.h"
#include "platform/ui/UIBehaviour.h"

namespace platform {

// Base of the widgets that take pointers: button, slider, toggle, text input. Only a widget that
// is interactable, enabled and on an active object takes a press. A widget that is disabled or
// deactivated while held forgets the press without a release: whoever hides it lets go.
class Selectable : public UIBehaviour {
 public:
  struct PointerEvent {
    int pointerId = -1;
    Vector2 position{0.0f};       // screen pixels, origin bottom left
    Vector2 pressPosition{0.0f};  // where this pointer went down
  };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
  bool isPressed() const { return presses_ > 0; }

  // Pointer entries, as the pointer router (or a test) drives them. PointerDown answers whether
  // the widget took the press. PointerUp only acts on a press the widget took; over says
  // whether the pointer is still over the widget.
  bool PointerDown(const PointerEvent& e);
  void PointerMove(const PointerEvent& e);
  void PointerUp(const PointerEvent& e, bool over);

  void OnDisable() override;

 protected:
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerDrag(const PointerEvent&) {}
  // Runs for every press taken; a click needs over and the widget still interactable.
  virtual void OnPointerUp(const PointerEvent&, bool /*over*/) {}
  // A pointer event at the middle of the widget, for presses made in code.
  PointerEvent CenterEvent();

 private:
  bool interactable_ = true;
  int presses_ = 0;
};

}  // namespace platform
