#pragma once

#include "platform/core/Component.h"

// Starts the day's music when the gameplay scene starts, so the world is never silent; the sky's
// day and night clock takes the music over when it runs.
class MusicStarter : public platform::Component {
 public:
  void Start() override;
  bool WantsUpdate() const override { return false; }
};
