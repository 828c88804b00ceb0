#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/kits/MiniMapItem.h"
#include "platform/kits/ScreenRect.h"
#include "platform/math/Math.h"

namespace platform {

class Transform;

// A map view (the small corner map or the full-screen map). Markers are class-wide: every map
// shows every item added with AddItem. The view maps the world around its centre (the target's
// position, or `centre` without a target) to its screen rectangle; the renderer draws what
// Markers() gives. The map draws nothing itself and makes nothing visible.
class MiniMap : public Component {
 public:
  // Markers, shared by all maps of the world.
  static MiniMapItem* AddItem(GameObject* object, const std::string& iconName,
                              const Vector4& color = Vector4(1.0f));
  // Removes one marker; false when it was not (or no longer) on the map.
  static bool RemoveItem(MiniMapItem* item);
  // Removes every marker of object; returns how many.
  static int RemoveItem(GameObject* object);
  static bool HasItem(GameObject* object);
  static std::vector<MiniMapItem*> items();

  // Scene values.
  Handle<Transform> target;       // the map's centre follows it
  Vector3 centre{0.0f};           // the centre when there is no target
  float worldRadius = 100.0f;     // world units from the centre to the map's edge
  ScreenRect mapRect;             // where the map is drawn, pixels
  bool circular = true;           // a round map; otherwise square
  bool rotateWithTarget = false;  // the target's heading points up on the map

  void SetMapEnabled(bool enabled) { mapEnabled_ = enabled; }
  bool isMapEnabled() const { return mapEnabled_; }
  // Drawn at all: map enabled and the component active and enabled.
  bool isShowing() const { return mapEnabled_ && isActiveAndEnabled(); }

  Vector3 centrePosition() const;
  // Degrees about the vertical axis that the map is turned by (0 when it does not rotate).
  float heading() const;
  // A world point on the map: (0, 0) at the centre, length 1 at the edge; x to the right, y up.
  Vector2 WorldToMap(const Vector3& world) const;
  bool IsOnMap(const Vector2& mapPoint) const;
  Vector2 MapToScreen(const Vector2& mapPoint) const;

  struct Marker {
    MiniMapItem* item = nullptr;
    Vector2 mapPosition{0.0f};     // as WorldToMap, pulled onto the edge when off the map
    Vector2 screenPosition{0.0f};  // pixels
    float size = 0.0f;
    bool offMap = false;
  };
  // What to draw, in the order the items were added: shown items on the map, plus the off-map
  // ones that ask to stay on the edge.
  std::vector<Marker> Markers() const;

  bool WantsUpdate() const override { return false; }

 private:
  bool mapEnabled_ = true;
};

}  // namespace platform
