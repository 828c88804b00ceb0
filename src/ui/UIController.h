#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/Constants.h"
#include "ui/BossAvatarData.h"
#include "ui/SimpleAvatarData.h"

class EnableDisableButton;
class Popup;
class QualityButton;
class QuillSlider;
class TwoButtonPopup;

// The gameplay heads-up display: the energy, water and king bars with their warnings and game
// over, the stamina of double run, the context and power buttons, the text lines with their
// fades, the level line and the game-over items. It also carries the in-game menu's widgets.
// Everything else reaches it through the gameplay controller's uiController.
class UIController : public platform::Component {
 public:
  template <class T>
  using Handle = platform::Handle<T>;
  using Text = platform::Text;

  // In-game menu panels.
  std::vector<SimpleAvatarData> enemyClanData;
  std::vector<BossAvatarData> bossData;
  std::vector<BossAvatarData> superBossData;
  Handle<platform::InputField> nameField;
  Handle<Text> workersCountText, solidersCountText, levelText;
  std::vector<Handle<Text>> adventurePointsText;
  // Display lines.
  Handle<Text> currencyText, helpText, msgText, adShowText, levelTextGameplay, instructionsText;
  // In-game menu prices, stocks and settings.
  Handle<Text> attackUpgradeText, strengthUpgradeText, magicUpgradeText;
  Handle<Text> invincibilityButtonText, healingButtonText, fireballButtonText, lighteningButtonText;
  Handle<Text> currentInvincibilitiesText, currentHealingsText, currentFireballsText,
      currentLighteningBoltsText;
  Handle<Text> freeVideoBonusPointsText, musicText, sfxText, booksText;
  Handle<Text> gameOverMessageText;
  Handle<platform::Slider> musicSlider, sfxSlider;
  Handle<platform::Slider> strengthSlider, attackSlider, magicSlider;
  Handle<platform::Slider> levelProgressSlider;
  Handle<platform::Slider> gameMenuMagicSlider;
  // Stamina of double run, 0 to 1.
  Handle<platform::Slider> gameMenuStaminaSlider;
  Handle<platform::Button> drinkButton, eatButton, pickUpButton, dropButton;
  Handle<platform::Button> invincibilityButton, healButton, fireballButton, lighteningButton;
  Handle<platform::Button> runButton;
  Handle<platform::Button> meResetBossesButton;
  Handle<EnableDisableButton> menuLighteningButton, menuInvincibilityButton, menuHealButton,
      menuFireballButton;
  Handle<QuillSlider> healthSlider;
  Handle<QuillSlider> waterSlider;
  Handle<QuillSlider> queenSlider;
  Handle<TwoButtonPopup> twoButtonPopup;
  // Display elements that move aside when the king bar comes in.
  std::vector<Handle<platform::Transform>> sliderTransforms;
  Handle<Popup> popup;
  Handle<QualityButton> qualityButton;
  Handle<platform::AudioSource> upgradeSource;
  Handle<platform::GameObject> gameOverItems;
  Handle<platform::GameObject> freeItems;
  bool isDrinkButtonPressed = false;

  // Bars.
  void UpdateHealth();
  void SetupQueenSlider();
  void ReduceHealth(int decValue);
  void RefillHealth();
  void RefillWater();
  void RefillQueenHealth();
  void RefillStamina();
  void HealPlayerHealth(float healVal);
  // One step of double run: true while stamina is left.
  bool DepleteStaminaBar();

  // Context buttons.
  void ShowDrinkButton(bool show);
  void ShowEatButton(bool show);
  void ShowPickUpButton(bool show);
  void ShowDropDownButton(bool show);
  void DrinkButtonPressed();
  void DrinkButtonReleased();
  void EatButtonPressed();
  void PickUpPressed();
  void DropDownPressed();

  // Power buttons of the display.
  void InvincibilityPressed();
  void HealingPressed();
  void FireballPressed();
  void LighteningPressed();
  void UpdateGameUI();

  // Points and level.
  void UpdateGameplayLevel();
  // The line shows the stored total, not the argument.
  void UpdateGameplayCurrencyText(int collectedCurrency);

  // Text lines.
  void SetMessageText(const std::string& text);
  void ShowMessageText();
  void HideMessageText();
  void FadeOutMessageText();
  void SetHelpText(const std::string& text);
  void ShowHelpText();
  void HideHelpText();
  void SetInstructionsText(const std::string& text);
  void ResetInstructionsText();
  void ShowInstructionsText();
  void HideInstructionsText();
  void SetAdText(const std::string& text);
  void ShowAdText();
  void HideAdText();
  void ShowGameOverItems();

  // In-game menu: the pages' refresh, the points shop, the free points, the name and the
  // volumes.
  void UpdateMenuUI();
  void UpdatePlayerUI();
  void UpdateBossesUI();
  void UpdateUpgradesUI();
  void UpdateSettingsUI();
  void UpdateGetAPUI();
  static std::string GetBookName(Constants::BookType type);
  // Points as the menu shows them: a whole number with thousands separators (1,234,567).
  static std::string FormatPoints(int points);
  // The three upgrade rows (attack, strength, magic) as the store has them: the slider at the
  // points, the price on the buy button, and the button gone for good at the top.
  static void ShowUpgradeRows(const platform::Handle<platform::Slider>& attack,
                              const platform::Handle<platform::Text>& attackPrice,
                              const platform::Handle<platform::Slider>& strength,
                              const platform::Handle<platform::Text>& strengthPrice,
                              const platform::Handle<platform::Slider>& magic,
                              const platform::Handle<platform::Text>& magicPrice);
  // Pays `price` from the points when there are enough.
  bool CanPurchase(int price);
  void UpgradeStength();
  void UpgradeAttack();
  void UpgradeMagic();
  void PurchaseInvicibility();
  void PurchaseHealing();
  void PurchaseFireball();
  void PurchaseLightening();
  void ShowLowCurrencyPopup();
  void ShowVideoNotAvailablePopup();
  void ShowVideoCompletePopup();
  void ShowPopup(const std::string& text, std::function<void()> buttonCallback);
  void HidePopup();
  void ShowRewardedVideo();
  void RewardedVideoComplete();
  void OnEndEditName(const std::string& name);
  void MusicValueChanged();
  void SFXValueChanged();
  void PersistSoundValues();
  void PlayUpgradeSound();

  void Awake() override;
  // Fills the menu's pages and the display's power buttons.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // One shape for every purchase: pay, gain, refresh, sound.
  void Purchase(int price, void (*gain)());
  // Bar events.
  void SliderEmpty();
  void QueenSliderEmpty();
  void HealthSliderLessThan20();
  void QueenHealthSliderLessThan20();
  void WaterSliderLessThan30();

  static void SetButtonShown(const Handle<platform::Button>& button, bool show);
  static void SetTextShown(const Handle<Text>& text, bool show);
};
