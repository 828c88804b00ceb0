#pragma once

#include "platform/core/Component.h"

// Turns its object about its own up axis at a steady pace (a windmill, a sign).
class Rotate : public platform::Component {
 public:
  int speed = 35;  // degrees per second

  void Update() override;
};
