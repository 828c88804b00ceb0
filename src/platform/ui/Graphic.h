#pragma once

#include "platform/math/Math.h"
#include "platform/ui/UIBehaviour.h"

namespace platform {

// A drawn widget. A raycast target catches pointers over it, so it covers the widgets it is
// drawn over; a label inside a button passes its pointer on to the button.
class Graphic : public UIBehaviour {
 public:
  Vector4 color{1.0f, 1.0f, 1.0f, 1.0f};  // red, green, blue, alpha in [0, 1]
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void SetAlpha(float alpha);  // clamped to [0, 1]
};

}  // namespace platform
