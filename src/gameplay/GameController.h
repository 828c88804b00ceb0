#pragma once

#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/kits/JoystickEvent.h"
#include "platform/render/Light.h"
#include "platform/ui/RectTransform.h"
#include "progress/Constants.h"
#include "progress/ProgressAnnouncer.h"

class BackAndForth;
class BonfireController;
class DependentUnlocker;
class EffectsHandler;
class Enemy;
class EnemyGenerator;
class InteractableItemsController;
class MessageController;
class QuillPlayer;
class SoundManager;
class UIController;

// The single controller of the gameplay scene: start-up, the run state and the game clock, the
// joystick, the points of this run and level-ups, game over, leaving the scene, and the texts of
// the display. Every other gameplay component reaches it through SharedController(). Everything
// it holds lives for one load of the scene; progress lives in Controller.
class GameController : public platform::Component, public ProgressAnnouncer {
 public:
  template <class T>
  using Handle = platform::Handle<T>;
  using GameState = Constants::GameState;

  GameController();

  // The registered controller; nullptr when there is none or it was destroyed.
  static GameController* SharedController();

  // Scene references.
  Handle<QuillPlayer> player;
  Handle<EnemyGenerator> enemyGenerator;
  Handle<SoundManager> soundManager;
  Handle<UIController> uiController;
  // Carries the on-screen stick; the controller listens to its moves.
  Handle<platform::GameObject> joystick;
  Handle<platform::Light> shadowsLight;
  Handle<platform::GameObject> miniMap;
  Handle<platform::GameObject> fullMiniMap;
  // Whether its object is active is read once, half a second after start.
  Handle<platform::Transform> menuUITransform;
  Handle<platform::GameObject> menuUI;
  Handle<platform::GameObject> gameUI;
  Handle<platform::GameObject> defaultUI;
  Handle<platform::GameObject> editUI;
  Handle<platform::RectTransform> restartButtonRectTransform, moreGamesButtonRectTransform,
      resetBossesRectTransform;
  Handle<BackAndForth> arrow;
  Handle<InteractableItemsController> workersController;
  Handle<MessageController> messageController;
  Handle<BonfireController> bonfireController;
  Handle<EffectsHandler> effectsHandler;
  Handle<DependentUnlocker> dependentUnlocker;

  // This run.
  GameState state = GameState::kGameStateNotStarted;
  bool isUsingControls = false;
  bool canAttackMate = false;
  bool isShowingMap = false;
  int collectedCurrency = 0;
  int kills = 0;  // enemies killed in this run
  std::map<Constants::EnemyType, int> killsByKind;
  int prevLevel = 0;
  int achLabelShowCount = 0;
  int helpLabelShowCount = 0;
  int lowEnergyShowCount = 0;

  // Queries.
  // Enemies and input act only while this holds.
  bool CanInteract() const { return state == GameState::kGameStateStarted; }
  bool HasGameStarted() const { return state != GameState::kGameStateNotStarted; }
  bool UsingControls() const { return isUsingControls; }
  bool ShowingMap() const { return isShowingMap; }
  void SetShowingMap(bool showing) { isShowingMap = showing; }
  bool CanAttackMate() const { return canAttackMate; }
  void SetCanAttackMate(bool can) { canAttackMate = can; }
  void CheckForMateAttack() { canAttackMate = true; }

  // Points of this run; callers have already stored them.
  void UpdateData(int val, Constants::EnemyType type, Constants::ExtraType extra);

  // Game over.
  void SliderEmpty();
  void ShowGameOverItems(int stars);

  // Clock, menus and leaving the scene.
  void PauseGame(bool isPaused);
  void MenuPressed();
  void HomePressed();
  void RestartPressed();
  void UpgradesPressed();
  void AdventuresPlayClicked();
  void LoadLevel(const std::string& name);

  // Forwarding to the display and the creature.
  void ApplyPlayerDamage(int damageValue);
  void HealPlayer(float healVal);
  void RefillEnergy();
  void RefillWater();
  void RefillEverything();
  void StartFly();
  void EndFly();
  void ShowEditScreen();
  void HideEditScreen();
  void ChangeQuality(bool reScaleUI);
  void ReduceEnemies(Enemy* enemy);
  void PlayBackgroundSound(bool isDay);

  // Joystick.
  void ResetJoystick();
  void On_JoystickMoveStart(const platform::JoystickEvent& e);
  void On_JoystickMove(const platform::JoystickEvent& e);
  void On_JoystickMoveEnd(const platform::JoystickEvent& e);

  // Kept for their callers; they do nothing.
  void CallEnemyGenerator() {}
  void StopSaveTimer() {}
  void CheckKeyboardControls() {}

  // Message label: blinks, timed messages, tips and the low-energy warning.
  void ShowAchNotification(const std::string& text, int val);
  // Routines: whoever starts one owns it, so the text dies with the starter's object.
  platform::Routine ShowAchNotificationAfterDelay(std::string msg, float delay);
  platform::Routine ShowMessageAfterDelay(std::string msg, float delay);
  void ShowMessage(const std::string& text, float delay);
  // A tip does not stop a running blink nor an earlier scheduled hide.
  void ShowTipText(const std::string& text, float delay);
  void HideMessageLabel();
  void SliderLessThan20(const std::string& text);
  void ShowTaskComplete() override;
  void ShowBossAlert();
  void ShowSuperBossAlert();
  void ShowEnemyClanAlert();
  void ShowFamilyAlert();
  void ShowGameWonAlert() override;
  void ShowGameWon();

  // Help label.
  void ShowTaskNotification(const std::string& text, int val);
  void ShowTaskText(const std::string& text);
  // The call and group-attack buttons: the creature calls its soldiers and the help line says
  // whether anyone comes.
  void AskForHelp();
  // The help line for the creature's answer to a call.
  void AnswerCallForHelp(Constants::HelpState answer);
  void RemoveHelpLabel();

  // Instructions.
  void ShowInstructions();
  void HideInstructionsMessage();

  // What the progress store announces.
  void ShowTip(const std::string& text, float seconds) override { ShowTipText(text, seconds); }
  void PlayAllBossesDefeatedSound() override;
  void PlayHomeCompleteSound() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  platform::Routine HideLoadingPanel();
  platform::Routine HideMessagePanel();
  platform::Routine EnableComps();
  platform::Routine ShowLabel(bool show);
  platform::Routine ShowHelpLabel(bool show);
  void PauseGameAfterDelay();
  void ShowLowEnergyLabel();
  void HideLowEnergyLabel();
  void SetTimeScale(float scale);
  void ListenToJoystick(bool listen);
  void LetGoOfStick();

  static Handle<GameController> sharedInstance;
};
