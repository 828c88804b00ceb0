/*
 * Works out a widget's rectangle by climbing the parents: GetRect asks ParentRect, which calls
 * GetRect on the nearest ancestor with a RectTransform, until a root canvas or the screen ends the
 * recursion. Nothing is cached, so each call sees the current fields and walks the chain again.
 * GetScreenRect applies the canvas scale once, at the very end.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {
Canvas* RootCanvasOn(GameObject* o) {
  Canvas* c = o->GetComponent<Canvas>();
  return c && c->isRootCanvas() ? c : nullptr;
}
Rect CanvasRect(const Canvas& c) {
  Vector2 s = c.size();
  return {0.0f, 0.0f, s.x, s.y};
}
}  // namespace

Canvas* RectTransform::canvas() const {
  for (Transform* t = transform(); t; t = t->parent()) {
    if (Canvas* c = RootCanvasOn(t->gameObject())) return c;
  }
  return nullptr;
}

Rect RectTransform::ParentRect() const {
  for (Transform* t = transform()->parent(); t; t = t->parent()) {
    GameObject* o = t->gameObject();
    if (Canvas* c = RootCanvasOn(o)) return CanvasRect(*c);
    if (auto* rt = o->GetComponent<RectTransform>()) return rt->GetRect();
  }
  return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect RectTransform::GetRect() const {
  // The root canvas's own rectangle is the whole canvas, whatever its fields say.
  if (Canvas* c = RootCanvasOn(gameObject())) return CanvasRect(*c);
  Rect parent = ParentRect();
  Vector2 lo = parent.min() + anchorMin * parent.size();
  Vector2 hi = parent.min() + anchorMax * parent.size();
  // Along x, with a parent 200 wide at 0, anchors and pivot 0.5, offset 10 and sizeDelta 100: lo
  // and hi are 100, pivotAt is 110 and the corner 60.
  Vector2 size = (hi - lo) + sizeDelta;
  Vector2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
  Vector2 corner = pivotAt - pivot * size;
  return {corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::GetScreenRect() const {
  Canvas* c = canvas();
  return GetRect().Scaled(c ? c->ScaleFactor() : 1.0f);
}

}  // namespace platform
