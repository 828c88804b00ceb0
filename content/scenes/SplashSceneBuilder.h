#pragma once
// The first scene: it upgrades the stored preferences and opens the gameplay scene.
void BuildSplashScene();
