/*
 * The whole scene is one object with one component.
 */
#include "content/scenes/SplashSceneBuilder.h"

#include "menu/Splash.h"
#include "platform/core/GameObject.h"

void BuildSplashScene() { platform::GameObject::Create("Splash")->AddComponent<Splash>(); }
