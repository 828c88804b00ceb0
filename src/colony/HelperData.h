#pragma once

#include <vector>

#include "platform/core/Object.h"

class Helper;

// One group of colony members as the world activation releases them: the group's number and
// its members.
struct HelperData {
  int category = 0;
  std::vector<platform::Handle<Helper>> workers;
};
