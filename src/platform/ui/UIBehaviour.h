#pragma once

#include "platform/core/Component.h"

namespace platform {

class RectTransform;

// Base of every widget: it lives in a rectangle and needs no per-frame entries.
class UIBehaviour : public Component {
 public:
  // The widget's rectangle; added with its defaults when the object has none yet.
  RectTransform* rectTransform();
  const RectTransform* rectTransform() const;

  bool WantsUpdate() const override { return false; }
  void Awake() override;
};

}  // namespace platform
