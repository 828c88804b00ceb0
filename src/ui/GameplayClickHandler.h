#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {
class Button;
class Image;
}

// The one component the gameplay scene's buttons call. Each handler is a thin step to the
// gameplay controller, the display or the creature; a few check the run state first.
class GameplayClickHandler : public platform::Component {
 public:
  // The follow toggle's two pictures: the order it gives next, by the sprite it shows.
  std::string followSprite = "follow";
  std::string unFollowSprite = "unfollow";

  bool WantsUpdate() const override { return false; }

  void AttackClicked();
  void PauseClicked();
  void ResumeClicked();
  void MenuPressed();
  void MenuClosePressed();
  void HomeClicked();
  void RestartClicked();
  void UpgradesClicked();
  void CameraClicked();
  void CallClicked();
  void GroupAttackPressed();
  // Showing the follow picture, the toggle calls the soldiers off; otherwise it calls them to
  // follow. Either way it then shows the other picture.
  void FollowUnfollowPressed(platform::Image* buttonImage);
  void DoubleRunPressed();
  void DoubleRunReleased();
  void FlyPressed();
  void FlyReleased();
  void DrinkButtonPressed();
  void DrinkButtonReleased();
  void EatPressed();
  void PickUpPressed();
  void DropDownPressed();
  void InvincibilityPressed();
  void HealingPressed();
  void FireballPressed();
  void LighteningPressed();
  void AdventuresPlayClicked();

  // The in-game menu: the points shop, the free points, the volumes, the skin editor and the
  // bosses' reset after the game is won.
  void InvincibilityMenuPressed();
  void HealingMenuPressed();
  void FireballMenuPressed();
  void LighteningMenuPressed();
  void UpgradeStrength();
  void UpgradeAttack();
  void UpgradeMagic();
  void ShowRewardedVideo();
  void MusicValueChanged();
  void SFXValueChanged();
  void PersistSoundValues();
  void EditPressed();
  void EditBackPressed();
  void ResetAllBosses();
  void ResetBosses(platform::Button* button);
  // The pause menu's quit: the back key's second press does the same.
  void QuitClicked();
  // Links to the other games, the rating page, the privacy policy, the social page and sharing.
  // The desktop game opens nothing: it reaches no network, and its menu hides these buttons.
  void ShowMoreGames() {}
  void GoToRate() {}
  void ShowPrivacyPolicy() {}
  void LikeUsPressed() {}
  void SharePressed() {}

  // A desktop window that loses focus opens the pause menu, so the run does not go on unseen.
  void OnApplicationFocus(bool focused) override;
};
