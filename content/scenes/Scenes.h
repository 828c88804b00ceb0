#pragma once

namespace platform {
class World;
}

// Registers the game's three scenes ("Splash", "GamePlayScene", "MenuScene") with the world.
void RegisterScenes(platform::World& world);
