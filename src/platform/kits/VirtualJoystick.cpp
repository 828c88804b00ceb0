/*
 * Turns a pointer, keys or a gamepad stick into one axis no longer than 1, and raises events when
 * steering starts, goes on and ends. Each Update asks the sources in that order and takes the
 * first that answers; a held pointer answers even when centred. A pointer keeps the stick from its
 * press until it is let go, even outside the area, and Release puts everything back to rest.
 */
#include "platform/kits/VirtualJoystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace platform {
namespace {

bool AnyHeld(const std::vector<KeyCode>& keys) {
  for (KeyCode k : keys) {
    if (Input::GetKey(k)) return true;
  }
  return false;
}

// Only ever shortens: (3, 4) with a limit of 1 becomes (0.6, 0.8), while a zero vector passes
// through undivided.
Vector2 ClampLength(Vector2 v, float maxLength) {
  float len = glm::length(v);
  return len > maxLength ? v * (maxLength / len) : v;
}

}  // namespace

void VirtualJoystick::SetAreaFromReference(const ScreenRect& referenceArea, float referenceRadius,
                                           float scale) {
  area = referenceArea.Scaled(scale);
  radius = referenceRadius * scale;
}

// At least 1, so PointerAxis can divide by it even when radius is 0.
float VirtualJoystick::EffectiveRadius() const { return std::max(radius, 1.0f); }

Vector2 VirtualJoystick::PointerAxis(const Vector2& position) const {
  return ClampLength((position - centre_) / EffectiveRadius(), 1.0f);
}

Vector2 VirtualJoystick::KeyboardAxis() const {
  Vector2 a(0.0f);
  if (AnyHeld(upKeys)) a.y += 1.0f;
  if (AnyHeld(downKeys)) a.y -= 1.0f;
  if (AnyHeld(rightKeys)) a.x += 1.0f;
  if (AnyHeld(leftKeys)) a.x -= 1.0f;
  // A diagonal is as fast as a straight line.
  float len = glm::length(a);
  // Up and right give (1, 1), scaled to about (0.71, 0.71). Opposite keys cancel to zero, which
  // must not be divided.
  return len > 0.0f ? a / len : a;
}

Vector2 VirtualJoystick::GamepadAxis() const {
  Vector2 s = ClampLength(Input::gamepadStick(), 1.0f);
  float len = glm::length(s);
  // Kept below 1 so that the rescaling below never divides by zero.
  float dz = std::clamp(gamepadDeadZone, 0.0f, 0.99f);
  if (len <= dz) return Vector2(0.0f);
  // Rescaled so the axis grows from 0 at the edge of the dead zone instead of jumping: with a zone
  // of 0.2, a push of 0.6 gives 0.5.
  return s / len * ((len - dz) / (1.0f - dz));
}

bool VirtualJoystick::TrackPointer(Vector2& axisOut) {
  if (pointer_ == Source::kTouch) {
    bool found = false;
    for (int i = 0; i < Input::touchCount(); ++i) {
      Touch t = Input::GetTouch(i);
      if (t.fingerId != fingerId_) continue;
      if (t.phase == TouchPhase::kEnded || t.phase == TouchPhase::kCanceled) break;
      found = true;
      axisOut = PointerAxis(t.position);
      break;
    }
    if (found) return true;
    // The finger is gone or lifted; going on from here lets a new press take the stick in the same
    // frame.
    pointer_ = Source::kNone;
    fingerId_ = -1;
  } else if (pointer_ == Source::kMouse) {
    if (Input::GetMouseButton(0)) {
      axisOut = PointerAxis(Input::mousePosition());
      return true;
    }
    pointer_ = Source::kNone;
  }

  // Only a press that begins inside the area takes the stick.
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    if (t.phase != TouchPhase::kBegan || !area.Contains(t.position)) continue;
    pointer_ = Source::kTouch;
    fingerId_ = t.fingerId;
    // A dynamic centre sits under the press, so the axis starts at zero; a fixed one steers at
    // once if pressed off centre.
    centre_ = dynamicCentre ? t.position : area.center();
    axisOut = PointerAxis(t.position);
    return true;
  }
  if (Input::GetMouseButtonDown(0) && Input::GetMouseButton(0) &&
      area.Contains(Input::mousePosition())) {
    pointer_ = Source::kMouse;
    centre_ = dynamicCentre ? Input::mousePosition() : area.center();
    axisOut = PointerAxis(Input::mousePosition());
    return true;
  }
  return false;
}

JoystickEvent VirtualJoystick::MakeEvent() const {
  JoystickEvent e;
  e.axis = axis_;
  e.vector = axis_ * speed;
  return e;
}

void VirtualJoystick::Update() {
  Vector2 a(0.0f);
  Source src = Source::kNone;
  if (TrackPointer(a)) {
    src = pointer_;
  } else if (Vector2 k = KeyboardAxis(); k != Vector2(0.0f)) {
    a = k;
    src = Source::kKeyboard;
  } else if (Vector2 g = GamepadAxis(); g != Vector2(0.0f)) {
    a = g;
    src = Source::kGamepad;
  }

  if (src == Source::kNone) {
    if (held_) Release(true);
    return;
  }
  source_ = src;
  axis_ = a;
  // Going from one source to another without a gap counts as the same hold, so it raises onMove
  // and not a second start.
  if (!held_) {
    held_ = true;
    onMoveStart.Raise(MakeEvent());
  } else {
    onMove.Raise(MakeEvent());
  }
}

void VirtualJoystick::Release(bool raise) {
  bool wasHeld = held_;
  held_ = false;
  source_ = Source::kNone;
  pointer_ = Source::kNone;
  fingerId_ = -1;
  axis_ = Vector2(0.0f);
  // Raised after the reset, so listeners get a zero vector and find the stick at rest.
  if (raise && wasHeld) onMoveEnd.Raise(MakeEvent());
}

void VirtualJoystick::ResetJoystick() {
  // Steering by keys or gamepad is left alone. A finger still down must press anew to steer again.
  if (pointer_ == Source::kNone) return;
  // Forgetting the finger also ends the steering it did; otherwise the last vector would stick.
  Release(true);
}

void VirtualJoystick::OnDisable() {
  // Listeners are told the stick is let go, except while the scene is being torn down.
  Release(!gameObject()->isBeingDestroyed());
}

}  // namespace platform
