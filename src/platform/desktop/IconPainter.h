#pragma once

#include <string>

#include "platform/math/Math.h"

struct ImDrawList;

namespace platform {

// The little pictures drawn from shapes, by name: the buttons' icons ("attack", "fly",
// "family", ...) in one colour over their button, and the foes of the bosses page in their own
// colours on a light disc, so a dark one stands out on a dark page:
//   a kind's picture      "spider", "plant", "bee", "dragonfly", "beetle", "scorpion", "ant",
//                         "warrior", "moonpixy"
//   its super boss        "super " and the kind's name: the same animal crowned, in a gold ring
//   a rival colony        "rival wing", "rival leaf", "rival flame", "rival frost": an ant's
//                         head in the clan's colour beside a banner with the clan's sign
class IconPainter {
 public:
  static bool Knows(const std::string& name);

  // Draws the picture in a square of side `size` centred at `centre` (ImGui pixels, y down).
  // `color` is a button icon's one colour and a foe's main colour (a clan's colour for a rival
  // colony); its alpha fades the whole picture. An unknown name draws nothing and gives false.
  static bool Draw(ImDrawList* dl, const std::string& name, Vector2 centre, float size,
                   const Vector4& color);
};

}  // namespace platform
