/*
 * Fills and opens a question box and closes it on either answer. Show replaces the callback of any
 * earlier question.
 */
#include "ui/TwoButtonPopup.h"

#include "platform/core/GameObject.h"

void TwoButtonPopup::Show(const std::string& message, const std::string& negativeText,
                          const std::string& positiveText, std::function<void()> positiveCallback) {
  if (messageText) messageText->text = message;
  if (negativeButtonText) negativeButtonText->text = negativeText;
  if (positiveButtonText) positiveButtonText->text = positiveText;
  PositiveCallback = std::move(positiveCallback);
  gameObject()->SetActive(true);
}

void TwoButtonPopup::OnNegativePressed() { gameObject()->SetActive(false); }

void TwoButtonPopup::OnPositivePressed() {
  // Taken out before it runs, so a second press finds nothing to call. The explicit null is needed
  // because a moved-from std::function has no specified content.
  std::function<void()> callback = std::move(PositiveCallback);
  PositiveCallback = nullptr;
  if (callback) callback();
  gameObject()->SetActive(false);
}
