#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Helper;

// Sits on the part of a member's model that a camera sees and tells the member when it comes
// into view or leaves it, so that members nobody watches stop pacing.
class WorkerRenderer : public platform::Component {
 public:
  platform::Handle<Helper> workerParent;

  void OnBecameVisible() override;
  void OnBecameInvisible() override;
  bool WantsUpdate() const override { return false; }
};
