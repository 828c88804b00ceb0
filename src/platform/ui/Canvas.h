#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/ui/Rect.h"

namespace platform {

// The root of a widget tree. Widgets are laid out in reference units; the canvas scales them to
// the screen, matching the screen's width (0), its height (1) or a blend of both.
class Canvas : public Component {
 public:
  Vector2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.0f;
  // Canvases with a higher order are drawn over and take pointers before lower ones.
  int sortingOrder = 0;

  // The player's size for every widget, on top of the fit to the screen (1 = as laid out).
  static inline float uiScale = 1.0f;

  // Screen pixels per reference unit, from the current screen size and uiScale.
  float ScaleFactor() const;
  // The canvas in reference units: the screen size divided by the scale factor.
  Vector2 size() const;
  // A canvas below another canvas is only a container of the outer one.
  bool isRootCanvas() const;

  bool WantsUpdate() const override { return false; }
  void Awake() override;
};

}  // namespace platform
