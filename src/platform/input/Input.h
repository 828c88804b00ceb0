#pragma once

#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

// Keys by position on the keyboard (scan codes), so every layout plays alike.
enum class KeyCode {
  kNone, kEscape, kReturn, kSpace, kTab, kBackspace, kLeftShift, kRightShift, kLeftControl,
  kLeftAlt, kUp, kDown, kLeft, kRight,
  kA, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM, kN, kO, kP, kQ, kR, kS, kT, kU, kV, kW,
  kX, kY, kZ,
  k0, k1, k2, k3, k4, k5, k6, k7, k8, k9,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kCount
};

const char* KeyName(KeyCode key);
// The key as the player reads it on a button or the settings page ("Shift", "Enter", "Esc"):
// short, where KeyName is the name scripts and the store use.
const char* KeyLabel(KeyCode key);
KeyCode KeyFromName(const std::string& name);  // kNone when unknown

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCanceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0.0f};       // pixels, origin bottom left
  Vector2 deltaPosition{0.0f};  // movement since last frame
  TouchPhase phase = TouchPhase::kBegan;
};

// The input of this frame, as game code reads it. Devices (the desktop backend, the script
// player, tests) post events at any time; they take effect when the next frame begins.
class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // "Mouse X" and "Mouse Y": the mouse movement of this frame, scaled as the game expects.
  static float GetAxis(const std::string& name);
  static Vector2 mousePosition();
  static int touchCount();
  static Touch GetTouch(int index);
  // Gamepad: the left stick (x right, y forward, each -1..1) and buttons by number.
  static Vector2 gamepadStick();
  static bool GetGamepadButton(int button);
  static bool GetGamepadButtonDown(int button);
  static bool GetGamepadButtonUp(int button);
  // The text typed this frame (UTF-8), as the keyboard layout writes it; empty when none.
  static const std::string& inputString();

  // A key or button the menus took this frame reads as not gone down to everyone after them,
  // so a press that closed a popup does not also jump, bind a key or quit.
  static void UseKeyDown(KeyCode key);
  static void UseAllKeysDown();
  static void UseGamepadButtonDown(int button);

  // Device side.
  static void PostKey(KeyCode key, bool down);
  static void PostMouseButton(int button, bool down);
  static void PostMouseMotion(Vector2 position, Vector2 delta);
  static void PostTouch(int fingerId, Vector2 position, TouchPhase phase);
  static void PostGamepadStick(Vector2 stick);
  static void PostGamepadButton(int button, bool down);
  static void PostText(const std::string& utf8);

  // Called by the engine at the start of each frame; Reset forgets everything (tests).
  static void BeginFrame();
  static void Reset();
};

}  // namespace platform
