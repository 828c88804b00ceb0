/*
 * Turns the gameplay scene's button presses into calls on the gameplay controller and on the
 * display and creature it holds. Three small helpers look these up afresh for every press, and a
 * step whose target is missing is skipped. Pausing and resuming are done here directly, by
 * changing the controller's state together with the time scale. Attacking, pausing, the four
 * powers and the loss of window focus also need a started run, while the menu's purchases and
 * settings do not.
 */
#include "ui/GameplayClickHandler.h"

#include "camera/QuillCamera.h"
#include "gameplay/InteractableItemsController.h"
#include "platform/ui/Button.h"
#include "gameplay/GameController.h"
#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "player/QuillPlayer.h"
#include "progress/Controller.h"
#include "ui/UIController.h"

using GameState = Constants::GameState;

namespace {
GameController* G() { return GameController::SharedController(); }
// This and P() both go through the controller, so they give null when there is no controller as
// well as when its handle is empty.
UIController* U() {
  GameController* g = G();
  return g ? g->uiController.Get() : nullptr;
}
QuillPlayer* P() {
  GameController* g = G();
  return g ? g->player.Get() : nullptr;
}
bool Started() {
  GameController* g = G();
  return g && g->state == GameState::kGameStateStarted;
}
}  // namespace

void GameplayClickHandler::AttackClicked() {
  if (Started() && P()) P()->Attack();
}

void GameplayClickHandler::PauseClicked() {
  // Once Started() holds, the controller is known to exist, so G() is used below without a check
  // of its own.
  if (!Started()) return;
  G()->state = GameState::kGameStatePaused;
  // The state and the time scale change as a pair: a scale of 0 stops the scaled frame time that
  // drains the bars.
  platform::Time::SetTimeScale(0.0f);
}

void GameplayClickHandler::ResumeClicked() {
  GameController* g = G();
  // A run that is already going, or has not begun, is left alone, and so is its time scale.
  if (!g || g->state == GameState::kGameStateStarted || g->state == GameState::kGameStateNotStarted)
    return;
  g->state = GameState::kGameStateStarted;
  platform::Time::SetTimeScale(1.0f);
}

void GameplayClickHandler::MenuPressed() {
  if (G()) G()->MenuPressed();
}

// Purchases refresh only the menu, so closing it reads the stocks again and shows or hides the
// power buttons to match.
void GameplayClickHandler::MenuClosePressed() {
  if (U()) U()->UpdateGameUI();
}

void GameplayClickHandler::HomeClicked() {
  if (G()) G()->HomePressed();
}

void GameplayClickHandler::RestartClicked() {
  // Without a controller nothing restarts, so nothing is counted either.
  if (!G()) return;
  G()->RestartPressed();
  Controller::UpdateRestartCount();
}

void GameplayClickHandler::UpgradesClicked() {
  if (G()) G()->UpgradesPressed();
}

void GameplayClickHandler::CameraClicked() {
  platform::Camera* cam = platform::Camera::main();
  QuillCamera* orbit = cam ? cam->GetComponent<QuillCamera>() : nullptr;
  if (orbit) orbit->SwitchCamera();
}

void GameplayClickHandler::CallClicked() {
  if (G()) G()->AskForHelp();
}

void GameplayClickHandler::GroupAttackPressed() { CallClicked(); }

void GameplayClickHandler::FollowUnfollowPressed(platform::Image* buttonImage) {
  if (!buttonImage) return;
  // The picture is the toggle's only state. Showing "follow" gives false, so the picture turns to
  // "unfollow" and FollowPlayer(false) goes out; any other picture gives true and turns to
  // "follow".
  const bool follow = buttonImage->sprite != followSprite;
  buttonImage->sprite = follow ? followSprite : unFollowSprite;
  if (P()) P()->FollowPlayer(follow);
}

void GameplayClickHandler::DoubleRunPressed() {
  if (P()) P()->StartDoubleRun();
}

void GameplayClickHandler::DoubleRunReleased() {
  if (P()) P()->EndDoubleRun();
}

void GameplayClickHandler::FlyPressed() {
  if (G()) G()->StartFly();
}

void GameplayClickHandler::FlyReleased() {
  if (G()) G()->EndFly();
}

void GameplayClickHandler::DrinkButtonPressed() {
  if (U()) U()->DrinkButtonPressed();
}

void GameplayClickHandler::DrinkButtonReleased() {
  if (U()) U()->DrinkButtonReleased();
}

void GameplayClickHandler::EatPressed() {
  if (U()) U()->EatButtonPressed();
}

void GameplayClickHandler::PickUpPressed() {
  if (U()) U()->PickUpPressed();
}

void GameplayClickHandler::DropDownPressed() {
  if (U()) U()->DropDownPressed();
}

void GameplayClickHandler::InvincibilityPressed() {
  // The display's handler spends one of the stock without looking at the run state, so a press
  // outside a started run has to stop here. The other three powers follow the same rule.
  if (Started() && U()) U()->InvincibilityPressed();
}

void GameplayClickHandler::HealingPressed() {
  if (Started() && U()) U()->HealingPressed();
}

void GameplayClickHandler::FireballPressed() {
  if (Started() && U()) U()->FireballPressed();
}

void GameplayClickHandler::LighteningPressed() {
  if (Started() && U()) U()->LighteningPressed();
}

void GameplayClickHandler::OnApplicationFocus(bool focused) {
  // Only losing focus counts; getting it back does not resume the run.
  if (!focused && Started() &&
      platform::Application::platform() == platform::PlatformKind::kDesktop)
    MenuPressed();
}

void GameplayClickHandler::AdventuresPlayClicked() {
  if (G()) G()->AdventuresPlayClicked();
}

// The menu's purchases need no started run: the display checks the points itself.
void GameplayClickHandler::InvincibilityMenuPressed() {
  if (U()) U()->PurchaseInvicibility();
}

void GameplayClickHandler::HealingMenuPressed() {
  if (U()) U()->PurchaseHealing();
}

void GameplayClickHandler::FireballMenuPressed() {
  if (U()) U()->PurchaseFireball();
}

void GameplayClickHandler::LighteningMenuPressed() {
  if (U()) U()->PurchaseLightening();
}

void GameplayClickHandler::UpgradeStrength() {
  if (U()) U()->UpgradeStength();
}

void GameplayClickHandler::UpgradeAttack() {
  if (U()) U()->UpgradeAttack();
}

void GameplayClickHandler::UpgradeMagic() {
  if (U()) U()->UpgradeMagic();
}

void GameplayClickHandler::ShowRewardedVideo() {
  if (U()) U()->ShowRewardedVideo();
}

void GameplayClickHandler::MusicValueChanged() {
  if (U()) U()->MusicValueChanged();
}

void GameplayClickHandler::SFXValueChanged() {
  if (U()) U()->SFXValueChanged();
}

void GameplayClickHandler::PersistSoundValues() {
  if (U()) U()->PersistSoundValues();
}

void GameplayClickHandler::EditPressed() {
  if (G()) G()->ShowEditScreen();
}

void GameplayClickHandler::EditBackPressed() {
  if (G()) G()->HideEditScreen();
}

void GameplayClickHandler::ResetAllBosses() {
  Controller::ResetAllBosses();
  if (G() && G()->resetBossesRectTransform)
    G()->resetBossesRectTransform->gameObject()->SetActive(false);
}

void GameplayClickHandler::ResetBosses(platform::Button* button) {
  Controller::ResetAllBosses();
  if (button) button->gameObject()->SetActive(false);
  // The panel reads the defeat records, so it is refreshed only after the reset above.
  if (U()) U()->UpdateBossesUI();
  Controller::SetMessageType(QuillMessageType::kBosses, false);
  Controller::UpdateMessageCountNumber(11);
  Controller::SetUnlockBoss(Constants::EnemyBossType::kBossSpider);
  // The stored unlock and the boss in the running scene are set separately, so both calls are
  // needed.
  if (G() && G()->workersController)
    G()->workersController->ActivateBoss(Constants::EnemyBossType::kBossSpider);
  if (G()) G()->ShowInstructions();
}

void GameplayClickHandler::QuitClicked() { platform::Application::Quit(); }
