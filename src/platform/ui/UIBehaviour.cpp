#include "platform/ui/UIBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform* UIBehaviour::rectTransform() {
  if (auto* rt = GetComponent<RectTransform>()) return rt;
  return gameObject()->AddComponent<RectTransform>();
}

const RectTransform* UIBehaviour::rectTransform() const { return GetComponent<RectTransform>(); }

// A widget without a rectangle could never be hit; give it the default one.
void UIBehaviour::Awake() { rectTransform(); }

}  // namespace platform
