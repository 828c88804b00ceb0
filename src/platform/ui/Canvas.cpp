/*
 * Works out the scale between screen pixels and reference units, and registers each canvas with
 * UIInput when it wakes. Nothing is cached, so size() and ScaleFactor() follow the current screen
 * and uiScale.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/UIInput.h"

namespace platform {

float Canvas::ScaleFactor() const {
  // Blending in log space keeps a 2x wider and 2x lower screen at scale 1 when matching half way.
  float refW = std::max(1.0f, referenceResolution.x);
  float refH = std::max(1.0f, referenceResolution.y);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  float logW = std::log2(static_cast<float>(Screen::width()) / refW);
  float logH = std::log2(static_cast<float>(Screen::height()) / refH);
  // With a 1280x720 reference, a 2560x360 screen gives logW 1 and logH -1; a match of 0.5 blends
  // them to 0, so the scale is 1 before uiScale.
  return std::exp2(logW + (logH - logW) * match) * std::clamp(uiScale, 0.25f, 4.0f);
}

Vector2 Canvas::size() const {
  float s = ScaleFactor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent()) {
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  }
  return true;
}

void Canvas::Awake() { gameObject()->world()->Module<UIInput>().AddCanvas(this); }

}  // namespace platform
