#include "platform/ui/JoystickArea.h"

#include "platform/core/GameObject.h"
#include "platform/kits/VirtualJoystick.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void JoystickArea::LateUpdate() {
  auto* stick = GetComponent<VirtualJoystick>();
  auto* rect = GetComponent<RectTransform>();
  if (!stick || !rect) return;
  Rect r = rect->GetScreenRect();
  stick->area = ScreenRect{r.x, r.y, r.width, r.height};
  stick->radius = r.width * radiusShare;
}

}  // namespace platform
