#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "progress/Constants.h"

class GameController;
class GameplayClickHandler;
class QuillPlayer;
class UIController;
struct BossPlacements;

// What the in-game menu builder made, for the scene builder to finish once the bosses and the
// creature are there.
struct InGameMenu {
  platform::GameObject* bossesPage = nullptr;
  platform::GameObject* fullMap = nullptr;
  platform::GameObject* editUI = nullptr;
};

// The pause menu under `menu`: its tabs and pages (profile, bosses, shop, settings, free
// points, map), the buttons that leave it, and the popups and the skin editor under `canvas`;
// all wired to the display, the buttons' handler and the controller.
InGameMenu BuildInGameMenu(platform::GameObject* menu, platform::GameObject* canvas,
                           platform::GameObject* gameUI, GameController* gc, UIController* ui,
                           GameplayClickHandler* h);

// The skins of the creature, as the colour of its body and head.
const std::vector<platform::Vector4>& MoonpixySkins();

// The bosses page's avatars, one per boss, clan and super boss of the chain; the full map
// follows the creature; the skin editor's preview stands before the camera.
void FinishInGameMenu(const InGameMenu& menu, UIController* ui, QuillPlayer* player,
                      const BossPlacements& bosses);

// The names of the foes' pictures on the bosses page, drawn by the desktop painter in the
// avatar's colour (the kind's main colour, or the clan's): a kind, its super boss (the same
// animal crowned) and a rival clan (an ant's head beside the clan's banner).
std::string FoePicture(Constants::EnemyType kind);
std::string SuperFoePicture(Constants::EnemyType kind);
std::string ClanPicture(int clanNumber);
