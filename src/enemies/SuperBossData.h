#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "progress/Constants.h"

// One super boss that a clan's defeat releases.
struct SuperBossData {
  platform::Handle<platform::GameObject> mainGroup;
  platform::Handle<platform::GameObject> mapItem;
  Constants::EnemyBossType dependentType = Constants::EnemyBossType::kBossNone;
};
