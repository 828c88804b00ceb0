#pragma once

#include "platform/core/World.h"

namespace platform {

// Ties the player's store to the frame: ends the store's frame after everything else in it (the
// frame's changes go to the disk from then on, and what the store has to say is logged), and waits
// for everything to be on the disk at a scene change and when the game quits or loses focus (a
// phone may end it any time after that).
class PreferenceStoreModule final : public WorldModule {
 public:
  void AfterLateUpdate() override;
  void OnSceneUnloaded() override;
  int Order() const override { return 1000; }

 private:
  bool wasFocused_ = true;
  bool flushedForQuit_ = false;
};

}  // namespace platform
