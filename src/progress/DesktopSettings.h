#pragma once

#include <string>
#include <vector>

#include "platform/input/Input.h"

// The settings a desktop player expects beside the game's own (music, effects, quality): full
// screen, the size of the on-screen controls, the camera's drag sensitivity and direction, and
// the keys of the on-screen buttons. Each is kept in the preference store under its own key and
// takes effect when it is set.
class DesktopSettings {
 public:
  DesktopSettings() = delete;

  static constexpr float kMinUIScale = 0.75f, kMaxUIScale = 1.5f;
  static constexpr float kMinSensitivity = 0.25f, kMaxSensitivity = 3.0f;

  // A key of the game: the on-screen buttons it drives (by object name), what the settings
  // page calls it, and its key out of the box.
  struct Action {
    std::string id;
    std::string caption;
    std::vector<std::string> buttons;
    platform::KeyCode defaultKey;
  };
  static const std::vector<Action>& Actions();

  static bool GetFullScreen();
  static void SetFullScreen(bool on);
  // 1 when never set; kept inside [kMinUIScale, kMaxUIScale].
  static float GetUIScale();
  static void SetUIScale(float scale);
  static float GetCameraSensitivity();
  static void SetCameraSensitivity(float sensitivity);
  static bool GetCameraInvert();
  static void SetCameraInvert(bool invert);
  // The camera's drag, as sensitivity times the direction.
  static float CameraFactor();

  static platform::KeyCode GetKey(const std::string& actionId);
  // Binds the key to the action. A key already bound to another action moves here, and that
  // action takes the key this one had, so no key ever drives two actions. Escape and the
  // window's own keys (F1, F3, F11) stay theirs. False when the binding was refused.
  static bool SetKey(const std::string& actionId, platform::KeyCode key);
  static void RestoreDefaultKeys();
  static bool IsReservedKey(platform::KeyCode key);

  // Puts every stored setting into effect: the window, the widgets' scale and the keys of the
  // buttons of the scene that is loaded.
  static void ApplyAll();
  static void ApplyKeys();

 private:
  static const Action* Find(const std::string& actionId);
};
