#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

// A world marker (the pointing arrow) that swings between its start and pointB.
class BackAndForth : public platform::Component {
 public:
  platform::Vector3 pointB{0.0f};
};
