#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/input/Input.h"
#include "platform/kits/JoystickEvent.h"
#include "platform/kits/ScreenRect.h"
#include "platform/math/Math.h"

namespace platform {

// The on-screen stick. A touch or a left mouse press that begins inside `area` takes the stick
// and steers it until released; without one, the movement keys and then the gamepad's left
// stick steer it. Listeners get move-start when steering begins, move every later frame while
// it lasts (also when the stick stands still) and move-end when it stops, each with the stick's
// axis and the axis scaled by `speed`. Only while the component is active and enabled.
class VirtualJoystick : public Component {
 public:
  enum class Source { kNone, kTouch, kMouse, kKeyboard, kGamepad };

  // Scene values.
  ScreenRect area;            // where a touch or click takes the stick, pixels
  float radius = 60.0f;       // pixels from the centre to full deflection
  Vector2 speed{1.0f, 1.0f};  // per-axis scale of the event vector
  // The stick's centre jumps to where the finger comes down, instead of the middle of area.
  bool dynamicCentre = false;
  // Gamepad stick readings shorter than this count as rest; longer ones are rescaled so that
  // the stick still starts from 0 just past it.
  float gamepadDeadZone = 0.2f;
  std::vector<KeyCode> upKeys{KeyCode::kW, KeyCode::kUp};
  std::vector<KeyCode> downKeys{KeyCode::kS, KeyCode::kDown};
  std::vector<KeyCode> leftKeys{KeyCode::kA, KeyCode::kLeft};
  std::vector<KeyCode> rightKeys{KeyCode::kD, KeyCode::kRight};

  Event<const JoystickEvent&> onMoveStart;
  Event<const JoystickEvent&> onMove;
  Event<const JoystickEvent&> onMoveEnd;

  // The area (and radius) from a layout in reference units and the canvas scale.
  void SetAreaFromReference(const ScreenRect& referenceArea, float referenceRadius, float scale);

  // Lets go of the current touch or click: the stick returns to rest (move-end) and the same
  // finger does not take it again until it is lifted and put down anew.
  void ResetJoystick();

  bool isHeld() const { return held_; }
  Source source() const { return source_; }
  const Vector2& axis() const { return axis_; }
  Vector2 vector() const { return axis_ * speed; }
  // For drawing: the stick's centre in pixels and the knob's offset from it.
  Vector2 centre() const { return pointer_ != Source::kNone ? centre_ : area.center(); }
  Vector2 knobOffset() const { return axis_ * EffectiveRadius(); }

  void Update() override;
  void OnDisable() override;

 private:
  bool TrackPointer(Vector2& axisOut);
  Vector2 PointerAxis(const Vector2& position) const;
  Vector2 KeyboardAxis() const;
  Vector2 GamepadAxis() const;
  float EffectiveRadius() const;
  void Release(bool raise);
  JoystickEvent MakeEvent() const;

  bool held_ = false;
  Source source_ = Source::kNone;
  Source pointer_ = Source::kNone;  // kTouch or kMouse while one holds the stick
  int fingerId_ = -1;
  Vector2 centre_{0.0f};
  Vector2 axis_{0.0f};
};

}  // namespace platform
