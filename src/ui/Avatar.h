#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// A defeated foe's picture and name on the bosses page.
class Avatar : public platform::Component {
 public:
  platform::Handle<platform::Image> icon;
  platform::Handle<platform::Text> iconName;

  void SetItems(const std::string& sprite, const std::string& text);

  bool WantsUpdate() const override { return false; }
};
