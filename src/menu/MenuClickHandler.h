#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Menu;

// The one component the menu scene's buttons call; each handler forwards to the menu.
class MenuClickHandler : public platform::Component {
 public:
  platform::Handle<Menu> menu;

  void StartGame();
  void ShowUpgradesMenu();
  void HideUpgradesMenu();
  void ShowAdventurePointsFromMainMenu();
  void ShowAdventurePointsFromUpgradesMenu();
  void HideAdventurePoints();
  void UpgradeStrength();
  void UpgradeMagic();
  void UpgradeAttack();
  void ShowMyClan();
  void HideMyClan();
  void ShowEnemyClan();
  void HideEnemyClan();
  void ShowSettings();
  void HideSettings();
  void ShowBosses();
  void HideBosses();
  void ShowSuperBosses();
  void HideSuperBosses();
  // The desktop game opens no links.
  void ShowMoreGames() {}
  void GoToRate() {}

  bool WantsUpdate() const override { return false; }
};
