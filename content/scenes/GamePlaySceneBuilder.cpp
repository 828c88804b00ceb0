#include "content/scenes/GamePlaySceneBuilder.h"

#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"

void BuildGamePlayScene() {
  platform::GameObject::Create("GameController")->AddComponent<GameController>();
}
