#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class Button;
class Selectable;
class Toggle;

// A panel that keys and a gamepad can work: the arrows move a focus between its widgets, Enter
// uses the one in focus, Escape presses its back button and Tab steps through its tabs. Only
// the front-most panel on screen has the keys (see FocusNavigator).
class FocusScope : public Component {
 public:
  // Pressed by Escape and the gamepad's B. None: Escape is left to the game.
  Handle<Button> backButton;
  // The tabs that Tab, Shift+Tab and the shoulders step through; the one that is on takes the
  // focus when the panel comes up.
  std::vector<Handle<Toggle>> tabs;
  // Takes the focus when the panel comes up, when there are no tabs (else the first widget).
  Handle<Selectable> firstSelected;
  // Among panels on screen together, the higher order is in front (then the later made).
  int order = 0;

  bool WantsUpdate() const override { return false; }
  void Awake() override;
};

}  // namespace platform
