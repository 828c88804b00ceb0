/*
 * Ties each scene's name to the function that builds it, so that the world can build a scene by
 * name.
 */
#include "content/scenes/Scenes.h"

#include "content/scenes/GamePlaySceneBuilder.h"
#include "content/scenes/MenuSceneBuilder.h"
#include "content/scenes/SplashSceneBuilder.h"
#include "platform/core/World.h"

void RegisterScenes(platform::World& world) {
  world.RegisterScene("Splash", BuildSplashScene);
  world.RegisterScene("GamePlayScene", BuildGamePlayScene);
  world.RegisterScene("MenuScene", BuildMenuScene);
}
