#include "gameplay/GameController.h"

#include "audio/BackAndForth.h"
#include "audio/SoundManager.h"
#include "enemies/EnemyGenerator.h"
#include "gameplay/MessageController.h"
#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/InterstitialService.h"
#include "platform/kits/VirtualJoystick.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderQuality.h"
#include "player/QuillPlayer.h"
#include "progress/Controller.h"
#include "progress/DesktopSettings.h"
#include "progress/RemoteServices.h"
#include "ui/KeyBindingsPanel.h"
#include "ui/UIController.h"

using platform::Routine;
using platform::WaitForSeconds;
using GameState = Constants::GameState;

platform::Handle<GameController> GameController::sharedInstance;

namespace {

// Start-up timeline, in game seconds.
constexpr float kLoadingWait = 1.0f;
constexpr float kMessagePanelWait = 4.5f;
constexpr float kEnableCompsWait = 0.5f;
constexpr float kMenuCheckDelay = 0.5f;
// One blink step of the message and help labels.
constexpr float kBlinkStep = 0.25f;
constexpr float kLowEnergyStep = 0.5f;
constexpr int kLowEnergyBlinks = 6;
constexpr float kHelpLabelTime = 2.0f;
// The game-over buttons slide up into view.
constexpr float kGameOverButtonRise = 113.0f;

}  // namespace

GameController::GameController() {
  RegisterMethod("HideMessageLabel", &GameController::HideMessageLabel);
  RegisterMethod("ShowLowEnergyLabel", &GameController::ShowLowEnergyLabel);
  RegisterMethod("HideLowEnergyLabel", &GameController::HideLowEnergyLabel);
  RegisterMethod("RemoveHelpLabel", &GameController::RemoveHelpLabel);
  RegisterMethod("ShowGameWon", &GameController::ShowGameWon);
  RegisterMethod("PauseGameAfterDelay", &GameController::PauseGameAfterDelay);
  RegisterMethod("HideInstructionsMessage", &GameController::HideInstructionsMessage);
}

GameController* GameController::SharedController() { return sharedInstance.Get(); }

// ---- Engine entries ----------------------------------------------------------------------

void GameController::Awake() {
  // A destroyed controller reads as none, so the next load of the scene registers its own.
  if (!sharedInstance) {
    sharedInstance = this;
    Controller::SetAnnouncer(this, AliveToken());
  }
}

void GameController::Start() {
  platform::SceneManager::UnloadUnusedAssets();
  Controller::Init();
  Controller::ApplyQuality(Controller::GetQuality());
  if (editUI) editUI->SetActive(false);
  ChangeQuality(true);
  DesktopSettings::ApplyAll();

  isUsingControls = false;
  collectedCurrency = 0;
  achLabelShowCount = 0;
  helpLabelShowCount = 0;
  prevLevel = Controller::GetLevel();
  if (uiController) uiController->UpdateGameplayLevel();
  // Refreshes the display only: prevLevel already equals the level.
  UpdateData(0, Constants::EnemyType::kEnemyNone, Constants::ExtraType::kExtraNone);
  state = GameState::kGameStateNotStarted;
  Controller::UpdateGamePlayCount();

  ListenToJoystick(true);
  StartCoroutine("HideLoadingPanel", HideLoadingPanel());
  Invoke("PauseGameAfterDelay", kMenuCheckDelay);
  RemoteServices::Instance().LoadCrossPromotion();
}

void GameController::Update() {
  if (!platform::Input::GetKeyDown(platform::KeyCode::kEscape)) return;
  // Escape while a key is being chosen only gives up the choice.
  if (KeyBindingsPanel::Capturing()) return;
  // A phone's back key leaves the game at once, from any state. On a desktop Escape is the key
  // players reach for to pause: the first press opens the pause menu and a press there quits,
  // so the back key still quits in two presses and a stray one never ends a game.
  const bool desktop = platform::Application::platform() == platform::PlatformKind::kDesktop;
  if (desktop && menuUI && !menuUI->activeSelf()) {
    MenuPressed();
    return;
  }
  platform::Application::Quit();
}

void GameController::OnDestroy() {
  CancelInvoke();
  ListenToJoystick(false);
  Controller::ClearAnnouncer(this);
}

void GameController::ListenToJoystick(bool listen) {
  if (!joystick) return;
  auto* stick = joystick->GetComponentInChildren<platform::VirtualJoystick>(true);
  if (!stick) return;
  if (listen) {
    stick->onMoveStart.Add(this, &GameController::On_JoystickMoveStart);
    stick->onMove.Add(this, &GameController::On_JoystickMove);
    stick->onMoveEnd.Add(this, &GameController::On_JoystickMoveEnd);
  } else {
    stick->onMoveStart.Remove(this, &GameController::On_JoystickMoveStart);
    stick->onMove.Remove(this, &GameController::On_JoystickMove);
    stick->onMoveEnd.Remove(this, &GameController::On_JoystickMoveEnd);
  }
}

// ---- Start-up ----------------------------------------------------------------------------

Routine GameController::HideLoadingPanel() {
  co_await WaitForSeconds(kLoadingWait);
  // The run begins with its fanfare as the controls come up.
  if (soundManager) soundManager->PlayBattleStartSound();
  if (joystick) joystick->SetActive(true);
  StartCoroutine("HideMessagePanel", HideMessagePanel());
  if (miniMap) miniMap->SetActive(true);
  if (player) {
    if (player->myRigidBody)
      player->myRigidBody->SetConstraints(platform::RigidbodyConstraints::kFreezeRotation);
    StartCoroutine("EnableComps", EnableComps());
    // The creature's voice runs on the creature, so it ends with it.
    player->StartCoroutine("SetupStartingSound", player->SetupStartingSound());
  } else {
    StartCoroutine("EnableComps", EnableComps());
  }
}

Routine GameController::HideMessagePanel() {
  co_await WaitForSeconds(kMessagePanelWait);
  state = GameState::kGameStateStarted;
  ShowInstructions();
}

Routine GameController::EnableComps() { co_await WaitForSeconds(kEnableCompsWait); }

void GameController::PauseGameAfterDelay() {
  // The scene may open on its in-game menu; then the start waits for the player.
  if (menuUITransform && menuUITransform->gameObject()->activeInHierarchy()) {
    state = GameState::kGameStatePaused;
    SetTimeScale(0.0f);
  }
}

void GameController::SetTimeScale(float scale) { platform::Time::SetTimeScale(scale); }

// ---- Joystick ----------------------------------------------------------------------------

void GameController::On_JoystickMoveStart(const platform::JoystickEvent& e) {
  if (state != GameState::kGameStateStarted) return;
  if (player) player->Move(e.vector);
  isUsingControls = true;
}

void GameController::On_JoystickMove(const platform::JoystickEvent& e) {
  if (state != GameState::kGameStateStarted) return;
  if (player) player->Move(e.vector);
}

void GameController::On_JoystickMoveEnd(const platform::JoystickEvent&) {
  if (state != GameState::kGameStateStarted) return;
  if (player) player->Move(platform::Vector2(0.0f));
  isUsingControls = false;
}

void GameController::LetGoOfStick() {
  if (!joystick) return;
  auto* stick = joystick->GetComponentInChildren<platform::VirtualJoystick>(true);
  if (!stick || !stick->isHeld()) return;
  // The stick's move-end is not passed on once the run stops, so its steering ends here: the
  // creature comes to rest on its next update instead of running on when the run resumes.
  isUsingControls = false;
  if (player) player->movingVec = platform::Vector2(0.0f);
}

void GameController::ResetJoystick() {
  if (!joystick) return;
  if (auto* stick = joystick->GetComponentInChildren<platform::VirtualJoystick>(true))
    stick->ResetJoystick();
}

// ---- Points and level --------------------------------------------------------------------

void GameController::UpdateData(int val, Constants::EnemyType type, Constants::ExtraType) {
  // Only a kill names a kind.
  if (type != Constants::EnemyType::kEnemyNone) {
    ++kills;
    ++killsByKind[type];
  }
  collectedCurrency += val;
  if (uiController) uiController->UpdateGameplayCurrencyText(collectedCurrency);
  const int level = Controller::GetLevel();
  if (uiController) uiController->UpdateGameplayLevel();
  // Several levels in one go still make one announcement.
  if (prevLevel < level) {
    prevLevel = level;
    if (soundManager) soundManager->PlayLevelUpSound();
    ShowAchNotification("Level Up", 5);
  }
}

// ---- Game over ---------------------------------------------------------------------------

void GameController::SliderEmpty() {
  if (player) player->Die();
  ShowGameOverItems(-1);
}

void GameController::ShowGameOverItems(int) {
  // The run ends before the stick is hidden, so the move-end the hidden stick sends is not passed
  // on to the creature.
  const bool alreadyEnded = state == GameState::kGameStateEnded;
  state = GameState::kGameStateEnded;
  LetGoOfStick();
  if (joystick) joystick->SetActive(false);
  if (alreadyEnded) return;
  if (enemyGenerator) enemyGenerator->StopGeneration();

  for (auto* rect :
       {&restartButtonRectTransform, &moreGamesButtonRectTransform, &resetBossesRectTransform}) {
    if (*rect) (*rect)->anchoredPosition.y += kGameOverButtonRise;
  }
  if (resetBossesRectTransform) {
    const bool everythingDefeated = Controller::AreAllBossesDefeated() &&
                                    Controller::AreAllSuperBossesDefeated() &&
                                    Controller::AreAllEnemyClansDefeated();
    resetBossesRectTransform->gameObject()->SetActive(everythingDefeated);
  }
  platform::InterstitialService::Current().RequestInterstitial();
  CancelInvoke("ShowLowEnergyLabel");
  CancelInvoke("HideLowEnergyLabel");
  if (uiController) {
    uiController->HideMessageText();
    uiController->ShowGameOverItems();
  }
  if (soundManager) soundManager->PlayGameOverSound();
  // The clock keeps running: the world goes on behind the game-over screen.
}

// ---- Clock, menus and leaving the scene --------------------------------------------------

void GameController::PauseGame(bool isPaused) {
  state = isPaused ? GameState::kGameStatePaused : GameState::kGameStateStarted;
  if (isPaused) LetGoOfStick();
  SetTimeScale(isPaused ? 0.0f : 1.0f);
}

void GameController::MenuPressed() {
  // Paused before the game display (and the stick on it) is hidden: the hidden stick's move-end
  // must not set the creature flying, with its sound, for a frame.
  state = GameState::kGameStatePaused;
  SetTimeScale(0.0f);
  LetGoOfStick();
  if (player) player->StopRunningSound();
  if (menuUI) menuUI->SetActive(true);
  if (gameUI) gameUI->SetActive(false);
  if (isShowingMap && fullMiniMap) fullMiniMap->SetActive(true);
}

void GameController::LoadLevel(const std::string& name) {
  // The menu that sends the player away has paused the game: the pause stays here.
  SetTimeScale(1.0f);
  platform::SceneManager::UnloadUnusedAssets();
  platform::SceneManager::LoadScene(name);
}

void GameController::HomePressed() { LoadLevel("MenuScene"); }

void GameController::UpgradesPressed() {
  Controller::shouldSwitchToUpgrades = true;
  HomePressed();
}

void GameController::RestartPressed() {
  // A pause must not carry over into the new run.
  SetTimeScale(1.0f);
  LoadLevel(platform::SceneManager::ActiveSceneName());
}

void GameController::AdventuresPlayClicked() {
  if (state == GameState::kGameStateNotStarted) {
    state = GameState::kGameStateStarted;
    return;
  }
  if (Controller::adventureNumber <= Controller::maxAdventures - 1) ++Controller::adventureNumber;
  RestartPressed();
}

// ---- Forwarding --------------------------------------------------------------------------

void GameController::ApplyPlayerDamage(int damageValue) {
  if (player && player->IsInvincible()) return;
  if (uiController) uiController->ReduceHealth(damageValue);
}

void GameController::HealPlayer(float healVal) {
  if (uiController) uiController->HealPlayerHealth(healVal);
}

void GameController::RefillEnergy() {
  if (uiController) uiController->RefillHealth();
  if (soundManager) soundManager->PlayHealthRechargeSound();
}

void GameController::RefillWater() {
  if (uiController) uiController->RefillWater();
}

void GameController::RefillEverything() {
  RefillEnergy();
  if (uiController) {
    uiController->RefillWater();
    uiController->RefillStamina();
  }
}

void GameController::StartFly() {
  if (player) player->StartHighFly();
}

void GameController::EndFly() {
  if (player) player->EndHighFly();
}

void GameController::ShowEditScreen() {
  if (defaultUI) defaultUI->SetActive(false);
  if (editUI) editUI->SetActive(true);
  if (miniMap) miniMap->SetActive(false);
}

void GameController::HideEditScreen() {
  if (defaultUI) defaultUI->SetActive(true);
  if (editUI) editUI->SetActive(false);
  if (miniMap) miniMap->SetActive(true);
  // The creature puts on the skin chosen in the editor.
  if (player) player->UpdateMaterial();
}

void GameController::ChangeQuality(bool) {
  const Constants::Quality quality = Controller::GetQuality();
  platform::RenderQuality::Set(quality == Constants::Quality::kQualityHigh ? platform::RenderQuality::Level::kHigh
                               : quality == Constants::Quality::kQualityMedium
                                   ? platform::RenderQuality::Level::kMedium
                                   : platform::RenderQuality::Level::kLow);
  if (!shadowsLight) return;
  const bool soft = quality == Constants::Quality::kQualityHigh &&
                    platform::Application::platform() != platform::PlatformKind::kAndroid;
  shadowsLight->shadows = soft ? platform::LightShadows::kSoft : platform::LightShadows::kNone;
}

void GameController::ReduceEnemies(Enemy* enemy) {
  if (enemyGenerator) enemyGenerator->ReduceEnemies(enemy);
}

void GameController::PlayBackgroundSound(bool isDay) {
  if (soundManager) soundManager->PlayBackgroundSound(isDay);
}

void GameController::PlayAllBossesDefeatedSound() {
  if (soundManager) soundManager->PlayAllBossesDefeatSound();
}

void GameController::PlayHomeCompleteSound() {
  if (soundManager) soundManager->PlayHomeCompleteSound();
}

// ---- Message label -----------------------------------------------------------------------

void GameController::ShowAchNotification(const std::string& text, int val) {
  StopCoroutine("ShowLabel");
  achLabelShowCount = val;
  if (uiController) {
    uiController->SetMessageText(text);
    uiController->ShowMessageText();
  }
  StartCoroutine("ShowLabel", ShowLabel(false));
}

Routine GameController::ShowLabel(bool show) {
  co_await WaitForSeconds(kBlinkStep);
  if (uiController) {
    if (show) {
      uiController->ShowMessageText();
    } else {
      uiController->HideMessageText();
    }
  }
  const int n = achLabelShowCount--;
  if (n <= 1) {
    achLabelShowCount = 0;
    if (uiController) uiController->HideMessageText();
    co_return;
  }
  StartCoroutine("ShowLabel", ShowLabel(!show));
}

Routine GameController::ShowAchNotificationAfterDelay(std::string msg, float delay) {
  // Another component may run this on itself; the controller may be gone by the time it wakes.
  Handle<GameController> self(this);
  co_await WaitForSeconds(delay);
  if (self) self->ShowAchNotification(msg, 16);
}

Routine GameController::ShowMessageAfterDelay(std::string msg, float delay) {
  Handle<GameController> self(this);
  co_await WaitForSeconds(delay);
  if (self) self->ShowMessage(msg, 3.0f);
}

void GameController::ShowMessage(const std::string& text, float delay) {
  StopCoroutine("ShowLabel");
  CancelInvoke("HideMessageLabel");
  if (uiController) {
    uiController->SetMessageText(text);
    uiController->ShowMessageText();
  }
  Invoke("HideMessageLabel", delay);
}

void GameController::ShowTipText(const std::string& text, float delay) {
  if (uiController) {
    uiController->SetMessageText(text);
    uiController->ShowMessageText();
  }
  Invoke("HideMessageLabel", delay);
}

void GameController::HideMessageLabel() {
  if (uiController) uiController->HideMessageText();
  if (arrow && arrow->enabled()) {
    arrow->gameObject()->SetActive(false);
    arrow->SetEnabled(false);
  }
}

void GameController::SliderLessThan20(const std::string& text) {
  if (soundManager) soundManager->PlayLowEnergySound();
  // A second warning while one blinks starts a second chain on the same count.
  lowEnergyShowCount = kLowEnergyBlinks;
  if (uiController) uiController->SetMessageText(text);
  ShowLowEnergyLabel();
}

void GameController::ShowLowEnergyLabel() {
  if (uiController) uiController->ShowMessageText();
  Invoke("HideLowEnergyLabel", kLowEnergyStep);
}

void GameController::HideLowEnergyLabel() {
  --lowEnergyShowCount;
  if (uiController) uiController->HideMessageText();
  if (lowEnergyShowCount > 0) Invoke("ShowLowEnergyLabel", kLowEnergyStep);
}

void GameController::ShowTaskComplete() {
  ShowAchNotification("Task Complete", 8);
  if (soundManager) soundManager->PlayInstructionCompleteSound();
}

void GameController::ShowBossAlert() {
  if (soundManager) soundManager->PlayBossSound();
  ShowAchNotification("Boss Defeated", 5);
}

void GameController::ShowSuperBossAlert() {
  if (soundManager) soundManager->PlayBossSound();
  ShowAchNotification("Super Boss Defeated", 5);
}

void GameController::ShowEnemyClanAlert() {
  if (soundManager) soundManager->PlayBossSound();
  ShowAchNotification("Enemy Clan Defeated", 5);
}

void GameController::ShowFamilyAlert() {
  if (soundManager) soundManager->PlayFamilySound();
  ShowAchNotification("You found a\nfamily member!!", 5);
}

void GameController::ShowGameWonAlert() { Invoke("ShowGameWon", 1.0f); }

void GameController::ShowGameWon() {
  if (soundManager) soundManager->PlayGameWonSound();
  ShowAchNotification("You Won The Game!!!!", 40);
}

// ---- Help label --------------------------------------------------------------------------

void GameController::ShowTaskNotification(const std::string& text, int val) {
  helpLabelShowCount = val;
  if (uiController) {
    uiController->SetHelpText(text);
    uiController->ShowHelpText();
  }
  // Unnamed: nothing stops it, and a second notification runs beside the first.
  StartCoroutine(ShowHelpLabel(false));
}

void GameController::ShowTaskText(const std::string& text) { ShowTaskNotification(text, 5); }

Routine GameController::ShowHelpLabel(bool show) {
  co_await WaitForSeconds(kBlinkStep);
  if (uiController) {
    if (show) {
      uiController->ShowHelpText();
    } else {
      uiController->HideHelpText();
    }
  }
  const int n = helpLabelShowCount--;
  if (n <= 1) {
    helpLabelShowCount = 0;
    if (uiController) uiController->HideHelpText();
    co_return;
  }
  StartCoroutine(ShowHelpLabel(!show));
}

void GameController::AskForHelp() {
  if (!player) return;
  AnswerCallForHelp(player->CallFamilyMembers());
}

void GameController::AnswerCallForHelp(Constants::HelpState answer) {
  if (answer == Constants::HelpState::kHelpNoEnemy) return;
  if (player && player->State() == Constants::PlayerState::kPlayerDead) return;
  if (soundManager) soundManager->PlayCallSound();
  if (uiController) {
    uiController->SetHelpText(answer == Constants::HelpState::kHelpOn
                                  ? "Help is on the Way"
                                  : "You don't have any Soliders yet");
    uiController->ShowHelpText();
  }
  CancelInvoke("RemoveHelpLabel");
  Invoke("RemoveHelpLabel", kHelpLabelTime);
}

void GameController::RemoveHelpLabel() {
  CancelInvoke("RemoveHelpLabel");
  if (uiController) uiController->HideHelpText();
}

// ---- Instructions ------------------------------------------------------------------------

void GameController::ShowInstructions() {
  const std::string text = messageController ? messageController->GetMessageToShow() : "";
  if (!text.empty() && uiController) {
    uiController->SetInstructionsText(text);
    uiController->ShowInstructionsText();
  }
  if (Controller::GetMessageNumber() == 0)
    ShowMessage("Part 1 : Establish your Moonpixy Home", 3.0f);
  if (Controller::GetMessageType() == QuillMessageType::kSuperBosses)
    Invoke("HideInstructionsMessage", 6.0f);
}

void GameController::HideInstructionsMessage() {
  if (uiController) uiController->HideInstructionsText();
}
