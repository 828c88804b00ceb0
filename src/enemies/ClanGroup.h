#pragma once

#include "platform/core/Component.h"

// The root of one rival clan: its boss, its members and its camp.
class ClanGroup : public platform::Component {
 public:
  // The enemyClanNumber of the EnemyClanBoss among its descendants; -1 without one.
  int GetClanNumber() const;
  int ClanNumber() const { return GetClanNumber(); }
  bool WantsUpdate() const override { return false; }
};
