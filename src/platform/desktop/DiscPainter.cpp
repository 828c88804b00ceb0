#include "platform/desktop/DiscPainter.h"

#include <imgui.h>

#include <algorithm>

namespace platform {

void DiscPainter::Fill(ImDrawList* dl, const ImVec2& centre, float radius, unsigned int color) {
  if (!dl || (color & IM_COL32_A_MASK) == 0 || !(radius > 0.0f)) return;
  // A pixel past the rim, so its soft edge fits inside the quad. Under a pixel wide, a disc is
  // a dot of one pixel's size: its corners stay within reach of the mark.
  radius = std::max(radius, 1.0f);
  const float e = radius + 1.0f, k = e / radius;
  const float x = centre.x, y = centre.y;
  dl->PrimReserve(6, 4);
  dl->PrimQuadUV({x - e, y - e}, {x + e, y - e}, {x + e, y + e}, {x - e, y + e},
                 {kUvMark - k, kUvMark - k}, {kUvMark + k, kUvMark - k},
                 {kUvMark + k, kUvMark + k}, {kUvMark - k, kUvMark + k}, color);
}

}  // namespace platform
