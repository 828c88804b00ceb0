#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace platform {
class RectTransform;
}

// A figure of the family panel drawn from widgets, posed by clips: a clip moves and scales the
// parts' transforms, and this carries that onto their rectangles (which a transform does not
// move by itself), in reference units from where each part was laid out.
class PanelFigure : public platform::Component {
 public:
  void Start() override;
  void LateUpdate() override;

 private:
  struct Part {
    platform::Handle<platform::RectTransform> rect;
    platform::Vector2 position{0.0f};
    platform::Vector2 size{0.0f};
  };
  std::vector<Part> parts;
};
