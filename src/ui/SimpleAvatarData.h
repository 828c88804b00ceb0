#pragma once

#include <string>

#include "platform/core/Object.h"

class Avatar;

// A rival clan's entry in the bosses panel.
struct SimpleAvatarData {
  std::string name;
  std::string icon;  // picture name
  platform::Handle<Avatar> avatar;
};
