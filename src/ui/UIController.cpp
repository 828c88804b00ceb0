#include "ui/UIController.h"

#include <functional>

#include "audio/SoundManager.h"
#include "gameplay/GameController.h"
#include "platform/core/World.h"
#include "platform/kits/TweenService.h"
#include "player/QuillPlayer.h"
#include "platform/core/Log.h"
#include "progress/Controller.h"
#include "ui/EnableDisableButton.h"
#include "ui/QuillSlider.h"

using platform::Handle;
using platform::Text;
using platform::TweenService;

namespace {

// How fast the bars move, per second of game time.
constexpr float kWaterDrain = 0.003f;
constexpr float kWaterDrink = 0.05f;
constexpr float kStaminaRefill = 0.05f;
constexpr float kStaminaRun = 0.15f;
constexpr float kQueenDrain = 0.001f;
// Room the king bar takes on the display.
constexpr float kQueenBarShift = 70.0f;

QuillPlayer* Player() {
  GameController* gc = GameController::SharedController();
  return gc ? gc->player.Get() : nullptr;
}

SoundManager* Sound() {
  GameController* gc = GameController::SharedController();
  return gc ? gc->soundManager.Get() : nullptr;
}

// Fades the line's alpha to `to`, then runs `then` if the line still exists.
void FadeText(const Handle<Text>& line, float to, float seconds, float delay,
              std::function<void()> then) {
  if (!line) return;
  auto tween = TweenService::To(
      line.Get(), [line] { return line ? line->alpha() : 0.0f; },
      [line](float a) {
        if (line) line->SetAlpha(a);
      },
      to, seconds);
  if (delay > 0.0f) tween.SetDelay(delay);
  if (then) tween.OnComplete(std::move(then));
}

void SetLine(const Handle<Text>& line, const std::string& text) {
  if (line) line->text = text;
}

}  // namespace

// ---- Creation and frame ------------------------------------------------------------------

void UIController::Start() { UpdateGameUI(); }

void UIController::Awake() {
  Controller::Init();
  UpdateHealth();
  // Every load of the scene starts thirsty: water at 0.75.
  if (waterSlider) {
    waterSlider->Init(1.0f);
    waterSlider->DecrementSliderValue(0.25f);
  }
  if (healthSlider) {
    healthSlider->SliderEmpty.Add(this, &UIController::SliderEmpty);
    healthSlider->SliderLessThan20.Add(this, &UIController::HealthSliderLessThan20);
  }
  if (waterSlider) {
    waterSlider->SliderEmpty.Add(this, &UIController::SliderEmpty);
    waterSlider->SliderLessThan30.Add(this, &UIController::WaterSliderLessThan30);
  }
  SetupQueenSlider();
  // Straight to the widgets: nothing is held yet, and the creature has not started.
  SetButtonShown(drinkButton, false);
  SetButtonShown(eatButton, false);
  SetButtonShown(dropButton, false);
  SetButtonShown(pickUpButton, false);
  for (auto* button :
       {&menuFireballButton, &menuLighteningButton, &menuInvincibilityButton, &menuHealButton}) {
    if (*button) (*button)->Init();
  }
}

void UIController::Update() {
  // Scaled frame time: nothing drains while the game is paused.
  const float dt = platform::Time::deltaTime();
  if (waterSlider) {
    if (isDrinkButtonPressed) {
      waterSlider->IncrementSliderValue(dt * kWaterDrink);
    } else {
      waterSlider->DecrementSliderValue(dt * kWaterDrain);
    }
  }
  if (gameMenuStaminaSlider && gameMenuStaminaSlider->value() < 1.0f) {
    gameMenuStaminaSlider->SetValue(gameMenuStaminaSlider->value() + dt * kStaminaRefill);
  }
  if (queenSlider && queenSlider->gameObject()->activeSelf()) {
    queenSlider->DecrementSliderValue(dt * kQueenDrain);
  }
}

void UIController::OnDestroy() {
  if (healthSlider) {
    healthSlider->SliderEmpty.Remove(this, &UIController::SliderEmpty);
    healthSlider->SliderLessThan20.Remove(this, &UIController::HealthSliderLessThan20);
  }
  if (waterSlider) {
    waterSlider->SliderEmpty.Remove(this, &UIController::SliderEmpty);
    waterSlider->SliderLessThan30.Remove(this, &UIController::WaterSliderLessThan30);
  }
  if (queenSlider) {
    queenSlider->SliderEmpty.Remove(this, &UIController::QueenSliderEmpty);
    queenSlider->SliderLessThan20.Remove(this, &UIController::QueenHealthSliderLessThan20);
  }
}

// ---- Bars --------------------------------------------------------------------------------

void UIController::UpdateHealth() {
  if (healthSlider) healthSlider->Init(static_cast<float>(Controller::GetStrength()));
}

void UIController::SetupQueenSlider() {
  if (!queenSlider) return;
  const bool unlocked = Controller::IsQueenUnlocked();
  queenSlider->gameObject()->SetActive(unlocked);
  if (!unlocked) return;
  queenSlider->Init(1.0f);
  queenSlider->SliderEmpty.Add(this, &UIController::QueenSliderEmpty);
  queenSlider->SliderLessThan20.Add(this, &UIController::QueenHealthSliderLessThan20);
  for (auto& element : sliderTransforms) {
    if (!element) continue;
    platform::Vector3 p = element->localPosition();
    p.x -= kQueenBarShift;
    element->SetLocalPosition(p);
  }
}

void UIController::ReduceHealth(int decValue) {
  if (healthSlider) healthSlider->DecrementSliderValue(static_cast<float>(decValue));
}

void UIController::RefillHealth() {
  if (healthSlider) healthSlider->Refill();
}

void UIController::RefillWater() {
  if (waterSlider) waterSlider->Refill();
}

void UIController::RefillQueenHealth() {
  if (queenSlider) queenSlider->Refill();
}

void UIController::RefillStamina() {
  if (gameMenuStaminaSlider) gameMenuStaminaSlider->SetValue(gameMenuStaminaSlider->maxValue());
}

void UIController::HealPlayerHealth(float healVal) {
  if (healthSlider) healthSlider->IncrementCurrentHealth(healVal);
}

bool UIController::DepleteStaminaBar() {
  if (!gameMenuStaminaSlider) return false;
  gameMenuStaminaSlider->SetValue(gameMenuStaminaSlider->value() +
                                  platform::Time::deltaTime() * -kStaminaRun);
  return gameMenuStaminaSlider->value() > 0.0f;
}

void UIController::SliderEmpty() {
  if (GameController* gc = GameController::SharedController()) gc->SliderEmpty();
}

void UIController::QueenSliderEmpty() {
  GameController* gc = GameController::SharedController();
  if (!gc) return;
  gc->SliderEmpty();
  gc->ShowTipText("Your King is out of energy. Game over!", 5.0f);
}

void UIController::HealthSliderLessThan20() {
  if (GameController* gc = GameController::SharedController())
    gc->SliderLessThan20("Energy Low,\nHunt Now!");
}

void UIController::QueenHealthSliderLessThan20() {
  if (GameController* gc = GameController::SharedController())
    gc->SliderLessThan20("Your King is getting hungry!");
}

void UIController::WaterSliderLessThan30() {
  if (GameController* gc = GameController::SharedController())
    gc->SliderLessThan20("Your Moonpixy is getting hungry!");
}

// ---- Context buttons ---------------------------------------------------------------------

void UIController::SetButtonShown(const Handle<platform::Button>& button, bool show) {
  if (button) button->gameObject()->SetActive(show);
}

void UIController::SetTextShown(const Handle<Text>& text, bool show) {
  if (text) text->gameObject()->SetActive(show);
}

void UIController::ShowDrinkButton(bool show) {
  SetButtonShown(drinkButton, show);
  // Hiding lets go of a held button, so drinking never outlives the water.
  if (!show) DrinkButtonReleased();
}

void UIController::ShowEatButton(bool show) { SetButtonShown(eatButton, show); }
void UIController::ShowPickUpButton(bool show) { SetButtonShown(pickUpButton, show); }
void UIController::ShowDropDownButton(bool show) { SetButtonShown(dropButton, show); }

void UIController::DrinkButtonPressed() {
  isDrinkButtonPressed = true;
  if (SoundManager* sound = Sound()) sound->PlayDrinkSound();
  if (QuillPlayer* player = Player()) player->StartDrink();
}

void UIController::DrinkButtonReleased() {
  isDrinkButtonPressed = false;
  if (!GameController::SharedController()) return;
  if (SoundManager* sound = Sound()) sound->StopDrinkSound();
  if (QuillPlayer* player = Player()) player->EndDrink();
}

void UIController::EatButtonPressed() {
  if (SoundManager* sound = Sound()) sound->PlayEatSound();
  if (QuillPlayer* player = Player()) player->Eat(true);
  ShowEatButton(false);
  ShowPickUpButton(false);
}

void UIController::PickUpPressed() {
  ShowEatButton(false);
  ShowPickUpButton(false);
  ShowDropDownButton(true);
  if (QuillPlayer* player = Player()) player->PickedUpFood();
}

void UIController::DropDownPressed() {
  ShowDropDownButton(false);
  if (QuillPlayer* player = Player()) player->DroppedFood();
}

// ---- Powers ------------------------------------------------------------------------------

void UIController::UpdateGameUI() {
  if (gameMenuMagicSlider)
    gameMenuMagicSlider->SetValue(static_cast<float>(Controller::GetMagicPoints()));
  SetButtonShown(invincibilityButton, Controller::GetInvincibilites() > 0);
  SetButtonShown(healButton, Controller::GetHealings() > 0);
  SetButtonShown(fireballButton, Controller::GetFireballs() > 0);
  SetButtonShown(lighteningButton, Controller::GetLightenings() > 0);
}

// The buttons show only while a stock is left, so there is no stock check here.
void UIController::InvincibilityPressed() {
  Controller::UpdateInvincibilites(-1);
  UpdateGameUI();
  if (QuillPlayer* player = Player()) player->ApplyInvincibility();
}

void UIController::HealingPressed() {
  Controller::UpdateHealings(-1);
  UpdateGameUI();
  if (QuillPlayer* player = Player()) player->ApplyHealing();
}

void UIController::FireballPressed() {
  Controller::UpdateFireballs(-1);
  UpdateGameUI();
  if (QuillPlayer* player = Player()) player->ThrowFireball();
}

void UIController::LighteningPressed() {
  Controller::UpdateLightenings(-1);
  UpdateGameUI();
  if (QuillPlayer* player = Player()) player->ApplyThunderbolt();
}

// ---- Points and level --------------------------------------------------------------------

void UIController::UpdateGameplayLevel() {
  SetLine(levelTextGameplay, std::to_string(Controller::GetLevel()));
}

void UIController::UpdateGameplayCurrencyText(int) {
  const int total = Controller::GetTotalCurrency();
  const int nextThreshold = Controller::GetLevel() * Controller::levelIncrementScore;
  SetLine(currencyText, std::to_string(total) + "/" + std::to_string(nextThreshold));
  if (levelProgressSlider) {
    levelProgressSlider->SetMinValue(
        static_cast<float>(nextThreshold - Controller::levelIncrementScore));
    levelProgressSlider->SetMaxValue(static_cast<float>(nextThreshold));
    levelProgressSlider->SetValue(static_cast<float>(total));
  }
}

// ---- Text lines --------------------------------------------------------------------------

void UIController::SetMessageText(const std::string& text) {
  if (!msgText || msgText->text == text) return;
  // The console keeps what the player was told, for a run played without a screen.
  platform::Log::Line("On screen: " + text);
  Handle<Text> line = msgText;
  FadeText(line, 0.0f, 0.01f, 0.0f, [line, text] {
    SetLine(line, text);
    FadeText(line, 1.0f, 0.5f, 0.0f, nullptr);
  });
}

void UIController::ShowMessageText() { SetTextShown(msgText, true); }
void UIController::HideMessageText() { SetTextShown(msgText, false); }

void UIController::FadeOutMessageText() {
  Handle<Text> line = msgText;
  FadeText(line, 0.0f, 0.5f, 0.0f, [line] { SetTextShown(line, false); });
}

void UIController::SetHelpText(const std::string& text) { SetLine(helpText, text); }
void UIController::ShowHelpText() { SetTextShown(helpText, true); }
void UIController::HideHelpText() { SetTextShown(helpText, false); }

void UIController::SetInstructionsText(const std::string& text) {
  if (!instructionsText || instructionsText->text == text) return;
  platform::Log::Line("Instruction: " + text);
  Handle<Text> line = instructionsText;
  FadeText(line, 0.0f, 0.5f, 0.0f, [line, text] {
    SetLine(line, text);
    // The new instruction comes in a moment later, so the player notices the change.
    FadeText(line, 1.0f, 0.5f, 2.0f, nullptr);
  });
}

void UIController::ResetInstructionsText() { SetLine(instructionsText, ""); }
void UIController::ShowInstructionsText() { SetTextShown(instructionsText, true); }

void UIController::HideInstructionsText() {
  Handle<Text> line = instructionsText;
  FadeText(line, 0.0f, 0.5f, 0.0f, [line] { SetTextShown(line, false); });
}

void UIController::SetAdText(const std::string& text) { SetLine(adShowText, text); }
void UIController::ShowAdText() { SetTextShown(adShowText, true); }
void UIController::HideAdText() { SetTextShown(adShowText, false); }

void UIController::ShowGameOverItems() {
  if (gameOverItems) gameOverItems->SetActive(true);
  SetTextShown(gameOverMessageText, true);
}
