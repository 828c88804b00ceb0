#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

enum class TextAnchor {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight
};

// A line (or lines, split at "\n") of text in its rectangle.
class Text : public Graphic {
 public:
  Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

  std::string text;
  int fontSize = 14;  // reference units
  TextAnchor alignment = TextAnchor::kUpperLeft;
};

}  // namespace platform
