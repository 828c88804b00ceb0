#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class MenuEnemy;

// The creature of the menu's chase: it starts running a moment after the scene opens, and
// calls its pursuer a few seconds later.
class MenuPlayer : public platform::Component {
 public:
  platform::Handle<MenuEnemy> enemy;
  std::string runAnimName = "Run";
  float chaseStartDelay = 0.5f;
  float callEnemyDelay = 3.0f;
  float runSpeed = 1.0f;

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  platform::Routine StartChase();
  platform::Routine CallEnemy();
};
