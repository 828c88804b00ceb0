#pragma once

#include "platform/core/Component.h"

// The gameplay scene's controller. For now it only brings the progress store up.
class GameController : public platform::Component {
 public:
  void Start() override;
};
