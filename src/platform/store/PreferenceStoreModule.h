#pragma once

#include "platform/core/World.h"

namespace platform {

// Ties the player's store to the frame: passes on what the store has to say each frame, and waits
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
