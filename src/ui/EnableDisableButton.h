#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Greys a menu button out and back.
class EnableDisableButton : public platform::Component {
 public:
  platform::Vector4 disabledColor{0.45f, 0.45f, 0.45f, 0.6f};
  std::vector<platform::Handle<platform::Image>> images;
  platform::Handle<platform::Text> text;
  platform::Handle<platform::Button> button;
  std::vector<platform::Vector4> normalColors;
  platform::Vector4 normalTextColor{1.0f};

  // Remembers the button's own colours, once, before it is first greyed.
  void Init();
  void Enable(bool enable);

  bool WantsUpdate() const override { return false; }
};
