/*
 * Drives the gameplay display: the draining bars, the context and power buttons, the text lines
 * and the in-game menu. Awake sets up the bars and subscribes to their events, Update moves them
 * each frame, and OnDestroy unsubscribes. What a bar's event means is passed on to the gameplay
 * controller. Stocks, points and prices live in the static Controller, so a handler changes them
 * there first and then calls an update method that reads them back into the widgets.
 */
#include "ui/UIController.h"

#include <functional>

#include "audio/SoundManager.h"
#include "gameplay/GameController.h"
#include "platform/core/World.h"
#include "platform/kits/TweenService.h"
#include "player/QuillPlayer.h"
#include "platform/core/Log.h"
#include "progress/Controller.h"
#include "progress/RemoteServices.h"
#include "ui/Avatar.h"
#include "ui/EnableDisableButton.h"
#include "ui/Popup.h"
#include "ui/QualityButton.h"
#include "ui/TwoButtonPopup.h"
#include "ui/QuillSlider.h"

using platform::Handle;
using platform::Text;
using platform::TweenService;

namespace {

// How fast the bars move, per second of game time.
constexpr float kWaterDrain = 0.003f;
// Drinking takes the place of the drain, so it wins back a quarter of the bar in 5 seconds.
constexpr float kWaterDrink = 0.05f;
constexpr float kStaminaRefill = 0.05f;
// Update goes on refilling during a run, so running really costs 0.10 a second: a full bar of 1
// lasts about 10 seconds when it is depleted every frame.
constexpr float kStaminaRun = 0.15f;
// From 1.0 the king's bar falls to 0.2 after 800 seconds and is empty after 1000.
constexpr float kQueenDrain = 0.001f;
// Room the king bar takes on the display.
constexpr float kQueenBarShift = 70.0f;

// Looked up on every call and null while the controller or the creature is missing, so callers
// check the result.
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
  // Without a line the follow-up is dropped too, not run at once.
  if (!line) return;
  // The getter and setter hold the handle by value and check it, because the line can be destroyed
  // while the tween still runs.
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

void UIController::Start() {
  UpdateMenuUI();
  UpdateGameUI();
}

void UIController::Awake() {
  // Comes first, since UpdateHealth and SetupQueenSlider below read the stored progress.
  Controller::Init();
  UpdateHealth();
  // Every load of the scene starts thirsty: water at 0.75.
  if (waterSlider) {
    waterSlider->Init(1.0f);
    waterSlider->DecrementSliderValue(0.25f);
  }
  if (healthSlider) {
    // Each subscription here and in SetupQueenSlider has its matching Remove in OnDestroy; a new
    // one needs its pair there.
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
    // Has to run before any greying, as it records the current colours as the normal ones.
    if (*button) (*button)->Init();
  }
}

void UIController::Update() {
  // Scaled frame time: nothing drains while the game is paused.
  const float dt = platform::Time::deltaTime();
  if (waterSlider) {
    // The press and release handlers only set this flag; the water itself moves here, frame by
    // frame.
    if (isDrinkButtonPressed) {
      waterSlider->IncrementSliderValue(dt * kWaterDrink);
    } else {
      waterSlider->DecrementSliderValue(dt * kWaterDrain);
    }
  }
  // The refill rests once the bar has reached 1.
  if (gameMenuStaminaSlider && gameMenuStaminaSlider->value() < 1.0f) {
    gameMenuStaminaSlider->SetValue(gameMenuStaminaSlider->value() + dt * kStaminaRefill);
  }
  // SetupQueenSlider leaves the bar inactive until the king is unlocked, and an inactive bar must
  // not drain and end the run.
  if (queenSlider && queenSlider->gameObject()->activeSelf()) {
    queenSlider->DecrementSliderValue(dt * kQueenDrain);
  }
}

void UIController::OnDestroy() {
  // A bar may be destroyed before the display, so each handle is checked. Unsubscribing keeps a
  // bar that lives longer from calling a display that is gone.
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
  // Strength is the length of the bar, and Init also fills it: a strength of 50 gives a bar from 0
  // to 50 standing at 50. Calling this therefore heals fully.
  if (healthSlider) healthSlider->Init(static_cast<float>(Controller::GetStrength()));
}

// Meant to run once per display, from Awake: a second call would move the neighbouring elements
// again.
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
    // Makes room for the extra bar: an element at x = 100 moves to 30. While the king is locked
    // the early return leaves the layout as it is.
    p.x -= kQueenBarShift;
    element->SetLocalPosition(p);
  }
}

void UIController::ReduceHealth(int decValue) {
  if (healthSlider) healthSlider->DecrementSliderValue(static_cast<float>(decValue));
}

void UIController::RefillHealth() {
  // Unlike UpdateHealth, this keeps the maximum and re-arms the low warnings.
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

// Takes one frame's share of running and tells whether any stamina is left. A missing bar counts
// as empty.
bool UIController::DepleteStaminaBar() {
  if (!gameMenuStaminaSlider) return false;
  gameMenuStaminaSlider->SetValue(gameMenuStaminaSlider->value() +
                                  platform::Time::deltaTime() * -kStaminaRun);
  return gameMenuStaminaSlider->value() > 0.0f;
}

// Health and water share this handler, so running out of either has the same result.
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
  // The controller's one low-bar call serves the 0.3 mark as well; only the text differs.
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

// DrinkButtonReleased runs on every hide, even when the button was not held, so ending a drink
// that never began has to be harmless to the sound and the creature.
void UIController::ShowDrinkButton(bool show) {
  SetButtonShown(drinkButton, show);
  // Hiding lets go of a held button, so drinking never outlives the water.
  if (!show) DrinkButtonReleased();
}

void UIController::ShowEatButton(bool show) { SetButtonShown(eatButton, show); }
void UIController::ShowPickUpButton(bool show) { SetButtonShown(pickUpButton, show); }
void UIController::ShowDropDownButton(bool show) { SetButtonShown(dropButton, show); }

void UIController::DrinkButtonPressed() {
  // The flag makes Update add water for as long as the button is held; the sound and the creature
  // are told just once.
  isDrinkButtonPressed = true;
  if (SoundManager* sound = Sound()) sound->PlayDrinkSound();
  if (QuillPlayer* player = Player()) player->StartDrink();
}

void UIController::DrinkButtonReleased() {
  // Cleared before the controller check, so the water drains again even when there is nobody to
  // tell.
  isDrinkButtonPressed = false;
  if (!GameController::SharedController()) return;
  if (SoundManager* sound = Sound()) sound->StopDrinkSound();
  if (QuillPlayer* player = Player()) player->EndDrink();
}

void UIController::EatButtonPressed() {
  if (SoundManager* sound = Sound()) sound->PlayEatSound();
  if (QuillPlayer* player = Player()) player->Eat(true);
  // The two buttons are offers for the same food, so taking either one withdraws both.
  ShowEatButton(false);
  ShowPickUpButton(false);
}

void UIController::PickUpPressed() {
  ShowEatButton(false);
  ShowPickUpButton(false);
  // Carrying food swaps the two offers for the drop button. DropDownPressed hides that button but
  // does not bring the offers back; that takes a new call to the show methods.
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
  // A hidden button is what keeps an empty stock from being spent, so every change of a stock
  // during play has to be followed by this method.
  SetButtonShown(invincibilityButton, Controller::GetInvincibilites() > 0);
  SetButtonShown(healButton, Controller::GetHealings() > 0);
  SetButtonShown(fireballButton, Controller::GetFireballs() > 0);
  SetButtonShown(lighteningButton, Controller::GetLightenings() > 0);
}

// The buttons show only while a stock is left, so there is no stock check here.
void UIController::InvincibilityPressed() {
  // The stock goes down before the refresh, so using the last one hides the button at once. The
  // other three powers keep the same order.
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

// The argument is not used: the total is always read from the store.
void UIController::UpdateGameplayCurrencyText(int) {
  const int total = Controller::GetTotalCurrency();
  // The total at which the current level ends. If the step were 100, level 3 would end at 300, and
  // a total of 250 would read "250/300".
  const int nextThreshold = Controller::GetLevel() * Controller::levelIncrementScore;
  SetLine(currencyText, std::to_string(total) + "/" + std::to_string(nextThreshold));
  if (levelProgressSlider) {
    // The bar spans just the current level, in that example from 200 to 300, so 250 stands at its
    // middle.
    levelProgressSlider->SetMinValue(
        static_cast<float>(nextThreshold - Controller::levelIncrementScore));
    levelProgressSlider->SetMaxValue(static_cast<float>(nextThreshold));
    levelProgressSlider->SetValue(static_cast<float>(total));
  }
}

// ---- Text lines --------------------------------------------------------------------------

void UIController::SetMessageText(const std::string& text) {
  // Text that is already on the line is skipped, so repeated calls neither restart the fade nor
  // fill the log.
  if (!msgText || msgText->text == text) return;
  // The console keeps what the player was told, for a run played without a screen.
  platform::Log::Line("On screen: " + text);
  Handle<Text> line = msgText;
  // The words are swapped at alpha 0, after a near-instant fade-out, and then come in over half a
  // second. The lambdas hold the line's handle and a copy of the text rather than this object, so
  // they do not depend on the display still existing.
  FadeText(line, 0.0f, 0.01f, 0.0f, [line, text] {
    SetLine(line, text);
    FadeText(line, 1.0f, 0.5f, 0.0f, nullptr);
  });
}

void UIController::ShowMessageText() { SetTextShown(msgText, true); }
void UIController::HideMessageText() { SetTextShown(msgText, false); }

void UIController::FadeOutMessageText() {
  Handle<Text> line = msgText;
  // The object is switched off only when the fade has finished; doing it at once would cut the
  // fade short.
  FadeText(line, 0.0f, 0.5f, 0.0f, [line] { SetTextShown(line, false); });
}

void UIController::SetHelpText(const std::string& text) { SetLine(helpText, text); }
void UIController::ShowHelpText() { SetTextShown(helpText, true); }
void UIController::HideHelpText() { SetTextShown(helpText, false); }

void UIController::SetInstructionsText(const std::string& text) {
  if (!instructionsText || instructionsText->text == text) return;
  platform::Log::Line("Instruction: " + text);
  Handle<Text> line = instructionsText;
  // The old text takes 0.5 seconds to leave, then come the 2 second delay and a 0.5 second
  // fade-in, so the new one is fully visible after about 3 seconds.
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

// ---- In-game menu ------------------------------------------------------------------------

namespace {

// Accepts null, so the result of ParentOf can be passed straight in.
void SetShown(platform::GameObject* o, bool show) {
  if (o) o->SetActive(show);
}

// The parent of a price or stock text is the button or badge it sits on.
platform::GameObject* ParentOf(const Handle<Text>& text) {
  if (!text) return nullptr;
  platform::Transform* parent = text->transform()->parent();
  return parent ? parent->gameObject() : nullptr;
}

// The cast cuts off decimals rather than rounding: 0.756 becomes "75 %".
std::string Percent(float value) { return std::to_string(static_cast<int>(value * 100.0f)) + " %"; }

// Plain functions, so that Purchase can take what is bought as a function pointer.
void UpdateStrengthGain() { Controller::UpdateStrength(); }
void UpdateAttackGain() { Controller::UpdateAttack(); }
void UpdateMagicGain() { Controller::UpdateMagic(); }
void InvincibilityGain() { Controller::UpdateInvincibilites(1); }
void HealingGain() { Controller::UpdateHealings(1); }
// One purchase gives three fireballs, and likewise three lightning bolts, but a single
// invincibility or healing.
void FireballGain() { Controller::UpdateFireballs(3); }
void LighteningGain() { Controller::UpdateLightenings(3); }

}  // namespace

void UIController::UpdateMenuUI() {
  UpdatePlayerUI();
  UpdateBossesUI();
  // Besides the prices and stocks, this also fills the health bar, through UpdateHealth.
  UpdateUpgradesUI();
  UpdateSettingsUI();
  UpdateGetAPUI();
}

std::string UIController::FormatPoints(int points) {
  const bool negative = points < 0;
  // Widened before the sign is turned, because the smallest int has no positive counterpart in
  // int.
  std::string digits = std::to_string(negative ? -static_cast<long long>(points) : points);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets one
    // before the 2 and one before the 5, giving "1,234,567". The sign is added last so it does not
    // count as a digit, as in "-1,500".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

std::string UIController::GetBookName(Constants::BookType type) {
  switch (type) {
    case Constants::BookType::kBookLightning:
      return "Electricity Book";
    case Constants::BookType::kBookLight:
      return "Light Book";
    case Constants::BookType::kBookNature:
      return "Nature Book";
    case Constants::BookType::kBookEarth:
      return "Earth Book";
  }
  return "";
}

void UIController::UpdatePlayerUI() {
  // Set without notice, so filling the field is not taken for an edit by the player.
  if (nameField) nameField->SetTextWithoutNotify(Controller::GetUserName());
  SetLine(levelText, std::to_string(Controller::GetLevel()));
  const std::string points = FormatPoints(Controller::GetCurrency());
  for (const auto& text : adventurePointsText) SetLine(text, points);
  SetLine(workersCountText, std::to_string(Controller::GetUnlockedWorkersCount()));
  SetLine(solidersCountText, std::to_string(Controller::GetUnlockedSolidersCount()));
  std::string books;
  // Walks the book types by their numeric values 0 to 3, which also fixes the order of the names.
  // Another book type would need a higher bound here and a case in GetBookName.
  for (int i = 0; i <= 3; ++i) {
    const auto type = static_cast<Constants::BookType>(i);
    if (!Controller::IsBookPicked(type)) continue;
    if (!books.empty()) books += ", ";
    books += GetBookName(type);
  }
  SetLine(booksText, books);
  if (meResetBossesButton) {
    // The reset is offered only when the bosses, the super bosses and the rival clans are all
    // defeated.
    meResetBossesButton->gameObject()->SetActive(Controller::AreAllBossesDefeated() &&
                                                 Controller::AreAllSuperBossesDefeated() &&
                                                 Controller::AreAllEnemyClansDefeated());
  }
}

void UIController::UpdateBossesUI() {
  // Shared by the three lists: a defeated rival gets its picture and name, any other is hidden.
  auto show = [](const platform::Handle<Avatar>& avatar, bool defeated, const std::string& icon,
                 const std::string& name) {
    if (!avatar) return;
    if (defeated) {
      avatar->SetItems(icon, name);
    } else {
      avatar->gameObject()->SetActive(false);
    }
  };
  for (size_t i = 0; i < enemyClanData.size(); ++i) {
    const SimpleAvatarData& d = enemyClanData[i];
    // Clans are numbered from 1 in the records, so entry 0 is clan 1, and reordering the list
    // would attach names to the wrong clans.
    show(d.avatar, Controller::IsEnemyClanKilled(static_cast<int>(i) + 1), d.icon, d.name);
  }
  for (const BossAvatarData& d : bossData) show(d.avatar, Controller::IsBossKilled(d.type), d.icon, d.name);
  for (const BossAvatarData& d : superBossData)
    show(d.avatar, Controller::IsSuperBossKilled(d.type), d.icon, d.name);
}

void UIController::ShowUpgradeRows(const Handle<platform::Slider>& attack,
                                   const Handle<Text>& attackPrice,
                                   const Handle<platform::Slider>& strength,
                                   const Handle<Text>& strengthPrice,
                                   const Handle<platform::Slider>& magic,
                                   const Handle<Text>& magicPrice) {
  // The rows only refer to the caller's handles, which is fine because the array does not outlive
  // this call.
  struct Stat {
    const Handle<platform::Slider>& slider;
    const Handle<Text>& price;
    int points;
    int cost;
  };
  const Stat stats[] = {
      {attack, attackPrice, Controller::GetAttackPoints(), Controller::GetAttackUpgradePrice()},
      {strength, strengthPrice, Controller::GetStrengthPoints(),
       Controller::GetStrengthUpgradePrice()},
      {magic, magicPrice, Controller::GetMagicPoints(), Controller::GetMagicUpgradePrice()},
  };
  for (const Stat& s : stats) {
    if (s.slider) s.slider->SetValue(static_cast<float>(s.points));
    SetLine(s.price, std::to_string(s.cost));
    // At the top the buy button leaves for good: nothing brings it back.
    const float shown = s.slider ? s.slider->value() : static_cast<float>(s.points);
    // The price text sits on its buy button, so hiding the parent removes the whole button once
    // the stat shows 10.
    if (shown >= 10.0f) SetShown(ParentOf(s.price), false);
  }
}

void UIController::UpdateUpgradesUI() {
  ShowUpgradeRows(attackSlider, attackUpgradeText, strengthSlider, strengthUpgradeText,
                  magicSlider, magicUpgradeText);
  SetLine(invincibilityButtonText, std::to_string(Controller::invincibilityPrice));
  SetLine(fireballButtonText, std::to_string(Controller::fireballPrice));
  SetLine(healingButtonText, std::to_string(Controller::healingPrice));
  SetLine(lighteningButtonText, std::to_string(Controller::lighteningBoltPrice));
  SetLine(freeVideoBonusPointsText, std::to_string(Controller::GetRewardVideoValue()) + " AP");
  const std::pair<const Handle<Text>*, int> stocks[] = {
      {&currentInvincibilitiesText, Controller::GetInvincibilites()},
      {&currentHealingsText, Controller::GetHealings()},
      {&currentFireballsText, Controller::GetFireballs()},
      {&currentLighteningBoltsText, Controller::GetLightenings()},
  };
  for (const auto& [text, stock] : stocks) {
    // At zero the old number stays in the text, but the badge around it is hidden below.
    if (stock > 0) SetLine(*text, std::to_string(stock));
    SetShown(ParentOf(*text), stock > 0);
  }
  // A purchase may have changed attack or strength, so the creature's damage and the length of the
  // health bar are worked out again.
  if (QuillPlayer* player = Player()) player->UpdateDamageValue();
  UpdateHealth();
}

void UIController::UpdateSettingsUI() {
  if (qualityButton) qualityButton->SetQualityLevel();
  // Showing the stored volume must not count as the player moving the slider, so no notice is
  // sent. The labels below then read the value back from the widgets.
  if (musicSlider) musicSlider->SetValueWithoutNotify(Controller::GetMusicValue());
  if (sfxSlider) sfxSlider->SetValueWithoutNotify(Controller::GetSFXValue());
  if (musicSlider) SetLine(musicText, Percent(musicSlider->value()));
  if (sfxSlider) SetLine(sfxText, Percent(sfxSlider->value()));
}

void UIController::UpdateGetAPUI() {
  if (!freeItems) return;
  // The video's offer is the panel's only one: it stands in the middle.
  if (auto* rect = freeItems->GetComponent<platform::RectTransform>()) {
    // Under a RectTransform the anchored position decides the place; a plain transform is moved by
    // its local position instead.
    rect->anchoredPosition.x = 0.0f;
  } else {
    platform::Vector3 p = freeItems->transform()->localPosition();
    p.x = 0.0f;
    freeItems->transform()->SetLocalPosition(p);
  }
}

// Not a mere question: when the points suffice they are also taken, so it must be called just once
// per purchase. With 100 points a price of 100 passes and leaves 0; with 99 nothing changes.
bool UIController::CanPurchase(int price) {
  if (Controller::GetCurrency() < price) return false;
  Controller::UpdateCurrency(-price);
  return true;
}

// The common path of all seven purchases. The points are already paid when the gain runs, and the
// menu is refreshed after it, so it shows the new points, stock and next price.
void UIController::Purchase(int price, void (*gain)()) {
  if (!CanPurchase(price)) {
    ShowLowCurrencyPopup();
    return;
  }
  gain();
  UpdateMenuUI();
  PlayUpgradeSound();
}

void UIController::UpgradeStength() {
  // The price is worked out before the gain, so the player pays for the current step and not for
  // the next one.
  Purchase(Controller::GetStrengthUpgradePrice(), &UpdateStrengthGain);
}
void UIController::UpgradeAttack() {
  Purchase(Controller::GetAttackUpgradePrice(), &UpdateAttackGain);
}
void UIController::UpgradeMagic() { Purchase(Controller::GetMagicUpgradePrice(), &UpdateMagicGain); }
void UIController::PurchaseInvicibility() {
  Purchase(Controller::invincibilityPrice, &InvincibilityGain);
}
void UIController::PurchaseHealing() { Purchase(Controller::healingPrice, &HealingGain); }
void UIController::PurchaseFireball() { Purchase(Controller::fireballPrice, &FireballGain); }
void UIController::PurchaseLightening() {
  Purchase(Controller::lighteningBoltPrice, &LighteningGain);
}

void UIController::ShowPopup(const std::string& text, std::function<void()> buttonCallback) {
  if (popup) popup->Init(text, std::move(buttonCallback));
}

void UIController::HidePopup() {
  if (popup) popup->Hide();
}

void UIController::ShowLowCurrencyPopup() {
  // The popup keeps the callback after this method returns, so it holds a checked handle instead
  // of a bare pointer to the display. The other popups do the same.
  Handle<UIController> self(this);
  ShowPopup("Not enough Adventure\nPoints to purchase this item.", [self] {
    if (self) self->HidePopup();
  });
}

void UIController::ShowVideoNotAvailablePopup() {
  Handle<UIController> self(this);
  ShowPopup("No Video Available\nTry Again Later.", [self] {
    if (self) self->HidePopup();
  });
}

void UIController::ShowVideoCompletePopup() {
  Handle<UIController> self(this);
  ShowPopup("Video Complete.\nYou earned " + std::to_string(Controller::GetRewardVideoValue()) + ".",
            [self] {
              if (self) self->HidePopup();
            });
}

void UIController::ShowRewardedVideo() {
  RemoteServices& services = RemoteServices::Instance();
  if (!services.IsRewardedVideoAvailable()) {
    ShowVideoNotAvailablePopup();
    return;
  }
  // Without the box the player cannot agree, so no video starts.
  if (!twoButtonPopup) return;
  Handle<UIController> self(this);
  twoButtonPopup->Show("Are you sure you want to watch a video ad?", "No", "Yes", [self] {
    // The video may end after the player has left the scene: the answer then finds no display
    // and gives nothing.
    RemoteServices::Instance().ShowRewardedVideo([self](bool rewarded) {
      if (rewarded && self) self->RewardedVideoComplete();
    });
  });
}

void UIController::RewardedVideoComplete() {
  // The reward's value is read here and again by the popup, so it may change only after both;
  // otherwise the message would name a different sum from the one paid.
  Controller::UpdateCurrency(Controller::GetRewardVideoValue());
  ShowVideoCompletePopup();
  Controller::UpdateRewardVideoValue();
  UpdateMenuUI();
}

void UIController::OnEndEditName(const std::string& name) {
  // An empty entry is ignored and the stored name stays.
  if (!name.empty()) Controller::SetUserName(name);
}

void UIController::MusicValueChanged() {
  if (!musicSlider) return;
  SetLine(musicText, Percent(musicSlider->value()));
  // The music follows the slider while it moves, but nothing is stored until PersistSoundValues.
  if (SoundManager* sound = Sound()) sound->AdjustBackgroundVolume(musicSlider->value());
}

void UIController::SFXValueChanged() {
  // Only the label follows; the effects' volume is stored by PersistSoundValues.
  if (sfxSlider) SetLine(sfxText, Percent(sfxSlider->value()));
}

void UIController::PersistSoundValues() {
  if (sfxSlider) Controller::SetSFXValue(sfxSlider->value());
  if (musicSlider) Controller::SetMusicValue(musicSlider->value());
  // Applied after both values are stored, so the sound manager can work from the new ones.
  if (SoundManager* sound = Sound()) sound->ApplyVolume();
}

void UIController::PlayUpgradeSound() {
  if (!upgradeSource) return;
  // The volume is read at each play, so a newly stored effects volume counts from the next
  // purchase on.
  upgradeSource->SetVolume(Controller::GetSFXValue());
  upgradeSource->Play();
}
