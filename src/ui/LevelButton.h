#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// One adventure's button: its number, and a lock until it is open.
class LevelButton : public platform::Component {
 public:
  std::vector<platform::Handle<platform::Image>> starSprites;
  platform::Handle<platform::Image> lockSprite;
  platform::Handle<platform::Text> numberLabel;

  // The stars are not shown on the button.
  void Init(int levelNumber, bool isUnlocked, int stars);

  bool WantsUpdate() const override { return false; }
};
