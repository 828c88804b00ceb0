#pragma once

#include <string>

#include "platform/core/Object.h"
#include "progress/Constants.h"

class Avatar;

// A boss's entry in the bosses panel.
struct BossAvatarData {
  std::string name;
  Constants::EnemyBossType type = Constants::EnemyBossType::kBossNone;
  std::string icon;  // picture name
  platform::Handle<Avatar> avatar;
};
