#pragma once

#include <vector>

#include "enemies/SuperBossData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// One rival clan and the super bosses its defeat releases.
struct DependentEnemyClanObject {
  int myClanNumber = -1;
  platform::Handle<platform::GameObject> myGroup;
  platform::Handle<platform::GameObject> myMapItem;
  std::vector<SuperBossData> superBossData;
};
