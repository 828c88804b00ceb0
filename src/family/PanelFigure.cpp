/*
 * Start records each part's laid-out position and size; after that, LateUpdate offsets the
 * position by the transform's local position and multiplies the size by its local scale.
 */
#include "family/PanelFigure.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

void PanelFigure::Start() {
  parts.clear();
  for (platform::RectTransform* r :
       gameObject()->GetComponentsInChildren<platform::RectTransform>(true))
    parts.push_back({r, r->anchoredPosition, r->sizeDelta});
}

void PanelFigure::LateUpdate() {
  for (const Part& p : parts) {
    platform::RectTransform* r = p.rect.Get();
    if (!r) continue;
    const platform::Transform* t = r->transform();
    const platform::Vector3 at = t->localPosition();
    const platform::Vector3 scale = t->localScale();
    // Worked from the recorded layout, not last frame's result, so nothing accumulates: a width of
    // 40 at scale 1.5 stays 60 every frame.
    r->anchoredPosition = p.position + platform::Vector2(at.x, at.y);
    r->sizeDelta = p.size * platform::Vector2(scale.x, scale.y);
  }
}
