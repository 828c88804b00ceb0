#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Helper;

// A waypoint of a colony path, on an object with a trigger collider: it tells its path when a
// member of the colony walks into it.
class QuillPoint : public platform::Component {
 public:
  // The point reached and who reached it (none when the object that came is no colony member).
  platform::Event<QuillPoint*, Helper*> OnReachedPoint;

  void OnTriggerEnter(platform::Collider* other) override;
  bool WantsUpdate() const override { return false; }
};
