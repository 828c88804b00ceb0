/*
 * Polls one key and one gamepad button in each Update and passes their down and up edges to the
 * Button on the same object. held_ pairs them: a release goes through only after a press that did.
 */
#include "platform/ui/ButtonKey.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace platform {

void ButtonKey::Update() {
  Button* button = GetComponent<Button>();
  if (!button) return;
  bool down = (key != KeyCode::kNone && Input::GetKeyDown(key)) ||
              (gamepadButton >= 0 && Input::GetGamepadButtonDown(gamepadButton));
  bool up = (key != KeyCode::kNone && Input::GetKeyUp(key)) ||
            (gamepadButton >= 0 && Input::GetGamepadButtonUp(gamepadButton));
  if (down && !held_ && button->IsInteractable()) {
    held_ = true;
    button->Press();
  }
  if (up && held_) {
    held_ = false;
    button->Release();
  }
}

void ButtonKey::OnDisable() { held_ = false; }

}  // namespace platform
