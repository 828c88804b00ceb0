#pragma once

#include "platform/core/GameObject.h"

class SoundManager;

struct SoundManagerOptions {
  // Loads the background loops and every effect of the game; off leaves the clips empty for the
  // caller to set.
  bool clips = true;
};

// Makes `root` the scene's sound manager.
SoundManager* BuildSoundManager(platform::GameObject* root, const SoundManagerOptions& o = {});
