/*
 * Declares a question box that Show fills and opens and either answer closes.
 */
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

// A yes-or-no question. Only "yes" runs the remembered callback, once.
class TwoButtonPopup : public platform::Component {
 public:
  platform::Handle<platform::Text> messageText, negativeButtonText, positiveButtonText;
  // Kept from Show until "yes", the next Show or destruction; "no" only hides the box.
  std::function<void()> PositiveCallback;

  void Show(const std::string& message, const std::string& negativeText,
            const std::string& positiveText, std::function<void()> positiveCallback);
  void OnNegativePressed();
  void OnPositivePressed();

  bool WantsUpdate() const override { return false; }
  // Releases whatever the callback captured.
  void OnDestroy() override { PositiveCallback = nullptr; }
};
