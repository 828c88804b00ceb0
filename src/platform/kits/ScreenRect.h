#pragma once

#include "platform/ui/Rect.h"

namespace platform {

// A rectangle on the screen in pixels, origin at the bottom left (as touches and the mouse
// report positions): the widgets' rectangle.
using ScreenRect = Rect;

}  // namespace platform
