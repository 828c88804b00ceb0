#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "progress/Constants.h"

class Log;

// Told when a log is touched, with the log itself; added and removed by (target, method).
using LogDelegate = platform::Event<Log*>;

// A log of the home base (tag "Log", with a solid collider). When the creature bumps into it,
// the store remembers it, the creature earns 100 points, the home base puts its fence up and
// the log is gone.
class Log : public platform::Component {
 public:
  static constexpr int kTouchPoints = 100;

  LogDelegate LogTouched;
  Constants::LogOwner owner = Constants::LogOwner::kOwnerPlayer;
  // The mate (family member 1 to 4) whose corner the log belongs to; -1 on the player's logs.
  int mateNumber = -1;
  // 1 to 4 within its owner.
  int logNumber = 1;

  // The creature's contact with the log. A log the store already marks touched pays nothing
  // again: it only goes.
  virtual void Touch();

  bool WantsUpdate() const override { return false; }
};
