#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// A clan screen of the menu scene: the player's own family, or the rival clan's warriors.
class ClanMenu : public platform::Component {
 public:
  // Member i + 1 at index i.
  std::vector<platform::Handle<platform::GameObject>> clanMembers;
  bool isEnemyClan = false;
  std::string idleAnimName = "Idle";
  std::string deathAnimName = "Dead";

  ClanMenu();
  void UpdateMembersState();

  bool WantsUpdate() const override { return false; }

 private:
  void PlayIdle();
};
