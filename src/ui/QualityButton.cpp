/*
 * Stores a chosen quality and brings the toggles and the running scene into line with it. All
 * three presses go through ChangeQualitySettings, which ends in the same refresh that a settings
 * page can call by itself.
 */
#include "ui/QualityButton.h"

#include "gameplay/GameController.h"
#include "progress/Controller.h"

using Quality = Constants::Quality;

void QualityButton::SetQualityLevel() {
  const Quality q = Controller::GetQuality();
  // Without notice: the toggles only show the setting here, they do not press themselves.
  if (lowToggle) lowToggle->SetIsOnWithoutNotify(q == Quality::kQualityLow);
  if (mediumToggle) mediumToggle->SetIsOnWithoutNotify(q == Quality::kQualityMedium);
  if (highToggle) highToggle->SetIsOnWithoutNotify(q == Quality::kQualityHigh);
  // Where there is no gameplay controller, only the toggles change.
  if (GameController* gc = GameController::SharedController()) gc->ChangeQuality(true);
}

void QualityButton::HighPressed() { ChangeQualitySettings(Quality::kQualityHigh); }
void QualityButton::MediumPressed() { ChangeQualitySettings(Quality::kQualityMedium); }
void QualityButton::LowPressed() { ChangeQualitySettings(Quality::kQualityLow); }

void QualityButton::ChangeQualitySettings(Quality newQuality) {
  // The quality must be stored first, because SetQualityLevel reads it back from the store.
  Controller::SetQuality(newQuality);
  SetQualityLevel();
}
