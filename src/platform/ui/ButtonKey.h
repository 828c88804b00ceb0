#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/input/Input.h"

namespace platform {

// Drives the button on its object from a key (and a gamepad button): key down presses it, key up
// releases (and clicks) it, so held buttons such as fly or run work from the keyboard too. Only
// while the button could take a pointer: active, enabled and interactable.
class ButtonKey : public Component {
 public:
  KeyCode key = KeyCode::kNone;
  int gamepadButton = -1;
  // Shown in the help overlay.
  std::string label;

  void Update() override;
  void OnDisable() override;

 private:
  bool held_ = false;
};

}  // namespace platform
