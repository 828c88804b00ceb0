#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

// The curtain at a cave's mouth (tag "CaveArea"): the fog inside the cave is on only while the
// creature is inside.
class CaveArea : public platform::Component {
 public:
  std::vector<platform::Handle<platform::GameObject>> innerFogEffects;

  void EnableFogEffect(bool enable);
  // The curtain looks out of the cave's mouth along its own +Z: a point behind it is inside.
  bool IsInside(const platform::Vector3& worldPoint) const;

  void Start() override;
  bool WantsUpdate() const override { return false; }
};
