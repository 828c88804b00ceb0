#pragma once

#include "content/scenes/InGameMenuBuilder.h"
#include "platform/core/GameObject.h"

namespace platform {
class Button;
}

class GameController;
class UIController;
class GameplayClickHandler;

// The heads-up display of the gameplay scene, laid out for a phone held sideways and a desktop
// window alike (reference 1280 x 720, scaled to the screen): bars and level top left, points
// line, minimap top right, joystick bottom left, action buttons bottom right, context and power
// buttons within a thumb's reach, message, help and instruction lines, game over and pause.
struct Hud {
  platform::GameObject* canvas = nullptr;
  platform::GameObject* gameUI = nullptr;
  platform::GameObject* joystick = nullptr;
  platform::GameObject* miniMap = nullptr;
  platform::GameObject* fullMiniMap = nullptr;
  platform::GameObject* menuUI = nullptr;
  // Opens the family panel; whoever builds the panel listens to it.
  platform::Button* familyButton = nullptr;
  // The pause menu's pages, popups and skin editor.
  InGameMenu inGameMenu;
  UIController* ui = nullptr;
  GameplayClickHandler* clicks = nullptr;
};

// Makes `canvas` the display's canvas, builds the display under it and wires it to the
// controller's display fields.
Hud BuildHud(platform::GameObject* canvas, GameController* controller);
// The same on a new object named "Canvas".
Hud BuildHud(GameController* controller);
