#pragma once

#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

// One icon on the minimap. Icons the desktop renderer knows: "circle" (also the fallback for
// names it does not know), "square", "diamond", "triangle", "star", "arrow" (turned by heading).
struct MinimapMarker {
  Vector3 position{0.0f};
  Vector4 color{1.0f};
  std::string icon = "circle";
  float size = 10.0f;      // pixels
  float heading = 0.0f;    // degrees about +Y, for "arrow"
  bool pinToEdge = false;  // outside the map: drawn on its edge instead of left out
};

// What the minimap shows this frame: the ground within radius of centre, with markers. The
// minimap kit fills it each frame; the desktop renderer draws it from the terrain's colours,
// without a camera, so it makes nothing visible.
struct MinimapView {
  bool visible = false;
  Vector3 centre{0.0f};
  float radius = 60.0f;  // world units from the centre to the map's edge
  // Degrees about +Y that point up on the map (0: +Z, north, is up).
  float heading = 0.0f;
  bool circular = true;
  // Pixels, origin at the bottom left; a rectangle without size puts the map in the top right
  // corner, a quarter of the window's height wide.
  Vector4 rect{0.0f};  // x, y, width, height
  std::vector<MinimapMarker> markers;

  // A world point on the map: (0, 0) at the centre, length 1 at the edge; x right, y up.
  Vector2 WorldToMap(const Vector3& world) const;

  static void Show(MinimapView view);
  static void Hide();
  static const MinimapView& Current();
};

}  // namespace platform
