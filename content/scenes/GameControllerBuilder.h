#pragma once

#include "platform/core/GameObject.h"

class EffectsHandler;
class EnemyGenerator;
class GameController;
class QuillPlayer;
class SoundManager;
namespace platform {
class Light;
}

struct GameControllerOptions {
  QuillPlayer* player = nullptr;
  SoundManager* soundManager = nullptr;
  EffectsHandler* effectsHandler = nullptr;
  platform::Light* sun = nullptr;  // the light whose shadows the quality setting switches
  EnemyGenerator* enemyGenerator = nullptr;
  bool music = true;  // starts the background music with the scene
};

// Makes `root` the gameplay controller of the scene; the display wires itself to it (BuildHud).
GameController* BuildGameController(platform::GameObject* root,
                                    const GameControllerOptions& o = {});
