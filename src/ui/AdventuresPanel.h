#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Constants.h"

// The panel of an adventure run: its start, or its end failed or completed.
class AdventuresPanel : public platform::Component {
 public:
  platform::Handle<platform::Text> titleLabel, headingLabel, descriptionLabel;
  std::vector<platform::Handle<platform::Image>> stars;
  platform::Handle<platform::Button> restartButton, homeButton, playButton;

  // totalStars is not shown: every star shows at an end.
  void Init(Constants::AdventuresPanelType type, const std::string& title,
            const std::string& heading, const std::string& desc, int totalStars);

  bool WantsUpdate() const override { return false; }
};
