#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Toggle.h"
#include "progress/Constants.h"

// The three quality toggles of the settings screens. A press stores the quality and the picture
// changes at once.
class QualityButton : public platform::Component {
 public:
  platform::Handle<platform::Toggle> lowToggle, mediumToggle, highToggle;

  // The toggles show the stored quality; in the gameplay scene the controller applies it.
  void SetQualityLevel();
  void HighPressed();
  void MediumPressed();
  void LowPressed();
  void ChangeQualitySettings(Constants::Quality newQuality);

  bool WantsUpdate() const override { return false; }
};
