#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

// Sits on the creature's animated model and passes the clips' animation events on to whoever
// listens: the end of a bite, and the moment a fireball or lightning leaves the paw.
class PlayerModel : public platform::Component {
 public:
  PlayerModel();

  platform::Event<> onCompleteAttackComplete;
  platform::Event<> onThrow;

  // Animation events, raised by the clips by these names.
  void AttackComplete();
  void Throw();

  bool WantsUpdate() const override { return false; }
};
