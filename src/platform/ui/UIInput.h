#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Canvas;
class InputField;

// Routes pointers (mouse and touches) to widgets by screen position. Each pointer presses the
// widget under it, drags it while it moves and releases it when it lifts; several pointers work
// at once (the stick under one thumb, a button under the other). At the start of every frame it
// reads the frame's touches (by finger id) and the left mouse button (kMousePointer) from Input;
// backends and tests may also call the pointer operations themselves.
class UIInput : public WorldModule {
 public:
  static constexpr int kMousePointer = -1;

  void PointerDown(int pointerId, Vector2 screenPosition);
  void PointerMove(int pointerId, Vector2 screenPosition);
  void PointerUp(int pointerId, Vector2 screenPosition);
  // The pointer left without a click (a touch taken away by the system).
  void PointerCancel(int pointerId);

  // The top-most raycast target under the point: a widget, or a graphic that covers what lies
  // below it. None when the point is over no widget.
  GameObject* RaycastTarget(Vector2 screenPosition) const;
  bool IsOverWidget(Vector2 screenPosition) const { return RaycastTarget(screenPosition); }
  // The widget a pointer holds down; none when it pressed nothing (or let go).
  Selectable* pressedWidget(int pointerId) const;

  // Reading touches and the mouse from Input at the start of each frame (on by default).
  void SetReadsDeviceInput(bool reads) { readsDeviceInput_ = reads; }

  void BeginFrame() override;
  void OnSceneUnloaded() override;
  int Order() const override { return -90; }  // right after the devices are read

 private:
  friend class Canvas;
  struct Pointer {
    Handle<Selectable> widget;
    Vector2 pressPosition{0.0f};
  };
  void AddCanvas(Canvas* canvas);
  std::vector<Canvas*> RootCanvasesInDrawOrder() const;
  // The widget that would take a pointer here: the raycast target or its nearest ancestor that
  // is a widget. None when nothing is hit or the hit covers no widget.
  Selectable* WidgetAt(Vector2 screenPosition) const;
  void ReadDevices();
  // A press elsewhere ends the edit of a focused text field.
  void UnfocusFieldsExcept(const Selectable* keep);

  std::vector<Handle<Canvas>> canvases_;
  std::map<int, Pointer> pointers_;
  bool readsDeviceInput_ = true;
  std::set<int> touchesDown_;  // finger ids whose beginning was seen
  bool mouseHeld_ = false;
  Vector2 lastMouse_{0.0f};
};

// The first widget of type T on an object with this name, active or not; none when there is
// none. For scripts that look widgets up by name.
template <class T>
T* FindWidget(const std::string& name) {
  for (auto& o : World::Current().objects()) {
    if (!o->IsAlive() || o->isBeingDestroyed() || o->name() != name) continue;
    if (T* widget = o->template GetComponent<T>()) return widget;
  }
  return nullptr;
}

}  // namespace platform
