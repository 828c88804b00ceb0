/*
 * Recomputes the stick's area and radius from scratch on each call, in screen pixels, and leaves
 * the stick alone when either component is absent.
 */
#include "platform/ui/JoystickArea.h"

#include "platform/core/GameObject.h"
#include "platform/kits/VirtualJoystick.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void JoystickArea::LateUpdate() {
  auto* stick = GetComponent<VirtualJoystick>();
  auto* rect = GetComponent<RectTransform>();
  if (!stick || !rect) return;
  stick->area = rect->GetScreenRect();
  stick->radius = stick->area.width * radiusShare;
}

}  // namespace platform
