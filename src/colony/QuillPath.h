#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

class Helper;
class QuillPoint;

// A waypoint path the colony walks: workers and the King walk home along one, soldiers still
// waiting to be found patrol one. It moves nobody; when a member reaches one of its points it
// says which point to head for next, or that the path is done.
class QuillPath : public platform::Component {
 public:
  // What a finished path hands its walker instead of a point.
  static const platform::Vector3 kPathFinished;

  // The waypoints in walking order, each on a child of the path's object.
  std::vector<platform::Handle<QuillPoint>> pathPoints;
  // Only objects of this tag count as arriving.
  std::string checkTag;

  // Where the member must head now; kPathFinished at the end. Every member that shares the path
  // hears every notice and keeps to its own.
  platform::Event<platform::Vector3, Helper*> OnChangeTargetPoint;

  platform::Vector3 GetFirstPoint() const;

  // Listens to its points from its start, so content may list them after adding the path.
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void ReachedPoint(QuillPoint* point, Helper* member);
};
