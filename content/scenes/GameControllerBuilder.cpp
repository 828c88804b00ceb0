/*
 * Puts the gameplay controller on an object and hands it the scene's parts from the options,
 * passing on as null whatever the caller left out.
 */
#include "content/scenes/GameControllerBuilder.h"

#include "audio/EffectsHandler.h"
#include "audio/MusicStarter.h"
#include "audio/SoundManager.h"
#include "enemies/EnemyGenerator.h"
#include "gameplay/GameController.h"
#include "platform/render/Light.h"
#include "player/QuillPlayer.h"

GameController* BuildGameController(platform::GameObject* root, const GameControllerOptions& o) {
  auto* gc = root->AddComponent<GameController>();
  gc->player = o.player;
  gc->soundManager = o.soundManager;
  gc->shadowsLight = o.sun;
  gc->effectsHandler = o.effectsHandler;
  gc->enemyGenerator = o.enemyGenerator;
  // The gameplay scene turns this off, because its sky clock takes over the music.
  if (o.music) root->AddComponent<MusicStarter>();
  return gc;
}
