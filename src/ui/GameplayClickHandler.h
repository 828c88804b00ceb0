#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {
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

  // A desktop window that loses focus opens the pause menu, so the run does not go on unseen.
  void OnApplicationFocus(bool focused) override;
};
