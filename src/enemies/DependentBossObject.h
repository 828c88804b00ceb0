#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "progress/Constants.h"

// One boss and the clan its death releases. A map item is named by the object that carries the
// marker: markers are made and dropped at run time, the object stays.
struct DependentBossObject {
  Constants::EnemyBossType myBossType = Constants::EnemyBossType::kBossNone;
  platform::Handle<platform::GameObject> myGroup;
  platform::Handle<platform::GameObject> myMapItem;
  int unlockEnemyClanNumber = -1;
  platform::Handle<platform::GameObject> unlockGroup;
  platform::Handle<platform::GameObject> unlockMapItem;
};
