#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// Alternates the prepared arrangements of a scene from one load to the next.
class LiveSceneHandler : public platform::Component {
 public:
  std::vector<platform::Handle<platform::GameObject>> liveCombinations;

  // The arrangement this load shows: the stored one, or the first when the stored value is
  // not one of the list's.
  static int ArrangementIndex(int stored, int count);

  void Start() override;
  bool WantsUpdate() const override { return false; }
};
