#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class ClanMenu;
class Popup;
class QualityButton;

// The menu scene's screens: the main screen, upgrades, points, loading, settings and the two
// clan screens. Each change slides one screen out and the other in over half a second; the
// start slide ends in the gameplay scene.
class Menu : public platform::Component {
 public:
  template <class T>
  using Handle = platform::Handle<T>;

  static constexpr float kSlideSeconds = 0.5f;

  float XNegValue = -1600.0f, XPosValue = 1600.0f, YNegValue = -1000.0f, YPosValue = 1000.0f;
  Handle<platform::RectTransform> mainMenuTransform, upgradesMenuTransform,
      adventurePointsMenuTransform, loadingMenuTransform, settingsMenuTransform;
  Handle<platform::Text> adventurePointsText;
  Handle<platform::Text> attackUpgradeText, strengthUpgradeText, magicUpgradeText;
  Handle<platform::Slider> strengthSlider, attackSlider, magicSlider;
  Handle<Popup> popup;
  Handle<ClanMenu> myClanMenu, enemyClanMenu;
  Handle<QualityButton> qualityButton;
  // The clan screens: their panels slide like the others.
  Handle<platform::RectTransform> myClanMenuTransform, enemyClanMenuTransform;
  std::string sceneToLoad;
  bool isAdventuresShownFromMain = false;

  void Start() override;
  void Update() override;

  void UpdateData();
  void StartGame();
  void ShowUpgradesMenu();
  void HideUpgradesMenu();
  void ShowAdventurePointsMenu(bool isMainMenu);
  void HideAdventurePointsMenu();
  void ShowMyClan();
  void HideMyClan();
  void ShowEnemyClan();
  void HideEnemyClan();
  void ShowSettings();
  void HideSettings();
  // The menu scene has no bosses' screens and no videos.
  void ShowBosses() {}
  void HideBosses() {}
  void ShowSuperBosses() {}
  void HideSuperBosses() {}
  void ShowRewardedVideo() {}
  void UpgradeStength();
  void UpgradeAttack();
  void UpgradeMagic();
  void HidePopup();

  // Slides run and scenes waiting for their end; for checks.
  int slidesRunning() const { return slidesRunning_; }

 private:
  bool CanUpdate(int price);
  void Upgrade(int price, void (*apply)());
  void Move(const Handle<platform::RectTransform>& panel1,
            const Handle<platform::RectTransform>& panel2, platform::Vector2 panel1TargetPos,
            platform::Vector2 panel2TargetPos);
  void Slide(const Handle<platform::RectTransform>& panel, platform::Vector2 target);
  void MovementComplete();

  int slidesRunning_ = 0;
};
