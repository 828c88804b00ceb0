/*
 * Moves the player between the menu's screens and sells upgrades for points. The show and hide
 * methods name two panels and their targets; Move passes both to Slide, which tweens each one and
 * reports to MovementComplete. A scene name left in sceneToLoad is loaded when a slide ends, which
 * is how starting the game waits for its animation. Purchases go through Upgrade, which pays,
 * applies the change and refreshes the figures shown.
 */
#include "menu/Menu.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/TweenService.h"
#include "progress/Controller.h"
#include "progress/DesktopSettings.h"
#include "ui/ClanMenu.h"
#include "ui/Popup.h"
#include "ui/QualityButton.h"
#include "ui/UIController.h"

using platform::Vector2;

namespace {
// Upgrade takes a plain function pointer, so each purchase is wrapped as a function with no
// arguments and no result.
void StrengthUp() { Controller::UpdateStrength(); }
void AttackUp() { Controller::UpdateAttack(); }
void MagicUp() { Controller::UpdateMagic(); }
}  // namespace

void Menu::Start() {
  platform::SceneManager::UnloadUnusedAssets();
  Controller::Init();
  Controller::SetQuality(Controller::GetQuality());
  DesktopSettings::ApplyAll();
  sceneToLoad.clear();
  UpdateData();
  if (Controller::shouldSwitchToUpgrades) {
    // Cleared before the slide so that the next visit to the menu opens on the main screen unless
    // it is asked for again.
    Controller::shouldSwitchToUpgrades = false;
    // The player came for the upgrades: the screen they asked for slides in.
    ShowUpgradesMenu();
  }
}

void Menu::Update() {
  if (platform::Input::GetKeyDown(platform::KeyCode::kEscape)) platform::Application::Quit();
}

void Menu::UpdateData() {
  // Points read as they do in the game's menu: with thousands separators.
  if (adventurePointsText)
    adventurePointsText->text = UIController::FormatPoints(Controller::GetCurrency());
  UIController::ShowUpgradeRows(attackSlider, attackUpgradeText, strengthSlider,
                               strengthUpgradeText, magicSlider, magicUpgradeText);
}

void Menu::Move(const Handle<platform::RectTransform>& panel1,
                const Handle<platform::RectTransform>& panel2, Vector2 panel1TargetPos,
                Vector2 panel2TargetPos) {
  // No screen changes while a message is open.
  if (popup && popup->IsPopupActive()) return;
  Slide(panel1, panel1TargetPos);
  Slide(panel2, panel2TargetPos);
}

void Menu::Slide(const Handle<platform::RectTransform>& panel, Vector2 target) {
  if (!panel) return;
  Handle<platform::RectTransform> rect = panel;
  const Vector2 from = rect->anchoredPosition;
  // A screen on its way in is shown; one that has gone out stays hidden, so nothing off screen
  // takes a click or costs a draw.
  rect->gameObject()->SetActive(true);
  // Counted per panel, after the null check above, so that each count is matched by one
  // MovementComplete.
  ++slidesRunning_;
  Handle<Menu> self(this);
  platform::TweenService::Value(rect.Get(), 0.0f, 1.0f, kSlideSeconds,
                                [rect, from, target](float t) {
                                  // Starts from where the panel stands, not from a fixed edge:
                                  // from y 0 to 1000, an eased t of 0.25 puts it at 250.
                                  if (rect) rect->anchoredPosition = from + (target - from) * t;
                                })
      .SetEase(platform::Ease::kInOutQuad)
      .OnComplete([self, rect, target] {
        // Zero is the place on screen, so a panel with any other target has just gone out.
        if (rect && target != Vector2(0.0f)) rect->gameObject()->SetActive(false);
        if (self) self->MovementComplete();
      });
}

// Each finished slide comes here. When two panels move, the first to finish takes the scene name
// and clears it, so the second finds it empty and does not load the scene again.
void Menu::MovementComplete() {
  --slidesRunning_;
  if (sceneToLoad.empty()) return;
  const std::string scene = sceneToLoad;
  sceneToLoad.clear();
  platform::SceneManager::UnloadUnusedAssets();
  platform::SceneManager::LoadScene(scene);
}

void Menu::StartGame() {
  // Tested here although Move tests it too: a blocked Move would leave sceneToLoad set, and the
  // end of the next slide, whichever screen it was for, would load the game.
  if (popup && popup->IsPopupActive()) return;
  sceneToLoad = "GamePlayScene";
  Move(mainMenuTransform, loadingMenuTransform, {0, YPosValue}, {0, 0});
}

void Menu::ShowUpgradesMenu() {
  Move(mainMenuTransform, upgradesMenuTransform, {0, YPosValue}, {0, 0});
}

void Menu::HideUpgradesMenu() {
  Move(mainMenuTransform, upgradesMenuTransform, {0, 0}, {0, YNegValue});
}

void Menu::ShowAdventurePointsMenu(bool isMainMenu) {
  // Returns before the flag below changes, since HideAdventurePointsMenu relies on it to bring
  // back the screen the player came from.
  if (popup && popup->IsPopupActive()) return;
  isAdventuresShownFromMain = isMainMenu;
  Move(isMainMenu ? mainMenuTransform : upgradesMenuTransform, adventurePointsMenuTransform,
       {0, YPosValue}, {0, 0});
}

void Menu::HideAdventurePointsMenu() {
  Move(isAdventuresShownFromMain ? mainMenuTransform : upgradesMenuTransform,
       adventurePointsMenuTransform, {0, 0}, {0, YNegValue});
}

void Menu::ShowMyClan() {
  if (popup && popup->IsPopupActive()) return;
  if (myClanMenu) myClanMenu->UpdateMembersState();
  Move(mainMenuTransform, myClanMenuTransform, {XNegValue, 0}, {0, 0});
}

void Menu::HideMyClan() { Move(mainMenuTransform, myClanMenuTransform, {0, 0}, {XPosValue, 0}); }

void Menu::ShowEnemyClan() {
  if (popup && popup->IsPopupActive()) return;
  if (enemyClanMenu) enemyClanMenu->UpdateMembersState();
  Move(mainMenuTransform, enemyClanMenuTransform, {XNegValue, 0}, {0, 0});
}

void Menu::HideEnemyClan() {
  Move(mainMenuTransform, enemyClanMenuTransform, {0, 0}, {XPosValue, 0});
}

void Menu::ShowSettings() {
  if (popup && popup->IsPopupActive()) return;
  if (qualityButton) qualityButton->SetQualityLevel();
  Move(mainMenuTransform, settingsMenuTransform, {XPosValue, 0}, {0, 0});
}

void Menu::HideSettings() {
  Move(mainMenuTransform, settingsMenuTransform, {0, 0}, {XNegValue, 0});
}

// More than a test: on success the price has already been taken. At a price of 500, 500 points are
// enough, while 499 are refused and stay untouched.
bool Menu::CanUpdate(int price) {
  if (Controller::GetCurrency() < price) return false;
  Controller::UpdateCurrency(-price);
  return true;
}

void Menu::Upgrade(int price, void (*apply)()) {
  if (!CanUpdate(price)) {
    Handle<Menu> self(this);
    if (popup) popup->Init("Not enough Adventure\nPoints to Upgrade.", [self] {
      if (self) self->HidePopup();
    });
    return;
  }
  apply();
  // Runs after both the payment and the upgrade, so the points and the rows show the new state
  // together.
  UpdateData();
  if (auto* source = GetComponent<platform::AudioSource>()) source->Play();
}

// The price is read before Upgrade runs, so the player pays the one that applied before this
// purchase.
void Menu::UpgradeStength() { Upgrade(Controller::GetStrengthUpgradePrice(), &StrengthUp); }
void Menu::UpgradeAttack() { Upgrade(Controller::GetAttackUpgradePrice(), &AttackUp); }
void Menu::UpgradeMagic() { Upgrade(Controller::GetMagicUpgradePrice(), &MagicUp); }

void Menu::HidePopup() {
  if (popup) popup->Hide();
}
