#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;

// The rectangle of a widget, relative to the rectangle of its parent widget (or of the canvas),
// in reference units. Anchors are fractions of the parent rectangle; the pivot is the fraction
// of this rectangle that anchoredPosition places. The object's Transform plays no part.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  // From the anchor point (between the anchors, at the pivot's fractions) to the pivot.
  Vector2 anchoredPosition{0.0f, 0.0f};
  // Size beyond the distance between the anchors; with equal anchors, the size itself.
  Vector2 sizeDelta{100.0f, 100.0f};

  // In reference units from the canvas's lower left corner.
  Rect GetRect() const;
  // In screen pixels, origin bottom left.
  Rect GetScreenRect() const;
  // The root canvas above (or on) this object; none when the widget is outside any canvas
  // (it is then laid out against the screen at scale 1).
  Canvas* canvas() const;

  bool WantsUpdate() const override { return false; }

 private:
  Rect ParentRect() const;
};

}  // namespace platform
