// Starts the game headless from outside its own build, runs it into the gameplay scene and a
// second of play there.
#include <iostream>
#include <memory>

#include "content/scenes/Scenes.h"
#include "platform/anim/AnimationModule.h"
#include "platform/core/World.h"
#include "platform/input/InputModule.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

int main() {
  platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryPreferenceStore>());
  platform::AnimationModule::SetPosesEnabled(false);
  auto world = std::make_unique<platform::World>();
  world->Module<platform::InputModule>();
  RegisterScenes(*world);
  world->LoadSceneNow("Splash");
  int frames = 0;
  while (world->activeSceneName() != "GamePlayScene" && frames < 600) {
    world->Frame(1.0 / 60.0);
    ++frames;
  }
  for (int i = 0; i < 60; ++i) world->Frame(1.0 / 60.0);
  std::cout << "host: " << world->activeSceneName() << " after " << frames << " frames\n";
  const bool playing = world->activeSceneName() == "GamePlayScene";
  world.reset();
  platform::PlayerPrefs::SetStore(nullptr);
  return playing ? 0 : 1;
}
