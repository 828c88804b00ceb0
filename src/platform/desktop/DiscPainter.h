#pragma once

struct ImDrawList;
struct ImVec2;

namespace platform {

// Filled discs for the widgets' lists, as one quad each whose corners say where they lie on the
// disc; the widgets' pass rounds it off pixel by pixel with a soft rim. ImGui fills a disc with
// a fan of thin slivers across it, and a software rasteriser shades the blocks along every
// sliver's edges: several times the disc's area, where the quad costs its square.
class DiscPainter {
 public:
  // A corner's texture coordinates are its place on the disc (-1 to 1 each way, 0 the middle)
  // with this added to both: far past the textures' own run from 0 to 1, so the pass tells a
  // disc from a letter or the map.
  static constexpr float kUvMark = 4.0f;
  // Whether a corner belongs to a disc, rather than to a letter, the map or a flat shape.
  static bool IsDiscCorner(float u, float v) { return u > kUvMark - 2.5f && v > kUvMark - 2.5f; }

  // `color` as ImGui packs it (ImU32).
  static void Fill(ImDrawList* dl, const ImVec2& centre, float radius, unsigned int color);
};

}  // namespace platform
