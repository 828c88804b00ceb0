/*
 * Generates one method per menu button, each passing the click to the menu through the shared
 * handle. The handle is tested on every click, so a click without a menu does nothing.
 */
#include "menu/MenuClickHandler.h"

#include "menu/Menu.h"

// The two arguments are separate because the menu's method may have another name or take a value:
// both adventure points handlers open the same menu and differ only in the flag.
#define MENU_FORWARD(handler, call) \
  void MenuClickHandler::handler() {  \
    if (menu) menu->call;             \
  }

MENU_FORWARD(StartGame, StartGame())
MENU_FORWARD(ShowUpgradesMenu, ShowUpgradesMenu())
MENU_FORWARD(HideUpgradesMenu, HideUpgradesMenu())
MENU_FORWARD(ShowAdventurePointsFromMainMenu, ShowAdventurePointsMenu(true))
MENU_FORWARD(ShowAdventurePointsFromUpgradesMenu, ShowAdventurePointsMenu(false))
MENU_FORWARD(HideAdventurePoints, HideAdventurePointsMenu())
MENU_FORWARD(UpgradeStrength, UpgradeStength())
MENU_FORWARD(UpgradeMagic, UpgradeMagic())
MENU_FORWARD(UpgradeAttack, UpgradeAttack())
MENU_FORWARD(ShowMyClan, ShowMyClan())
MENU_FORWARD(HideMyClan, HideMyClan())
MENU_FORWARD(ShowEnemyClan, ShowEnemyClan())
MENU_FORWARD(HideEnemyClan, HideEnemyClan())
MENU_FORWARD(ShowSettings, ShowSettings())
MENU_FORWARD(HideSettings, HideSettings())
MENU_FORWARD(ShowBosses, ShowBosses())
MENU_FORWARD(HideBosses, HideBosses())
MENU_FORWARD(ShowSuperBosses, ShowSuperBosses())
MENU_FORWARD(HideSuperBosses, HideSuperBosses())
