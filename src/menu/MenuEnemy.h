#pragma once

#include <string>

#include "platform/core/Component.h"

// The pursuer of the menu's chase: it runs when the creature calls it.
class MenuEnemy : public platform::Component {
 public:
  std::string runAnimName = "Run";
  float runAnimSpeed = 1.0f;

  void Start() override;
  void Run();
  bool WantsUpdate() const override { return false; }
};
