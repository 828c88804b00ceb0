#pragma once

#include "platform/core/Component.h"

// The one component the gameplay scene's buttons call. Each handler is a thin step to the
// gameplay controller, the display or the creature; a few check the run state first.
class GameplayClickHandler : public platform::Component {
 public:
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
