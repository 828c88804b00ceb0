#include "ui/Popup.h"

#include "platform/core/GameObject.h"

void Popup::Init(const std::string& text, PopupDelegate buttonClick) {
  if (messageLabel) messageLabel->text = text;
  gameObject()->SetActive(true);
  OkButtonCallback = std::move(buttonClick);
}

void Popup::Hide() { gameObject()->SetActive(false); }

bool Popup::IsPopupActive() const { return gameObject()->activeSelf(); }

void Popup::OkButtonClicked() {
  // A copy: the callback may hide this popup, or even Init another, while it runs.
  PopupDelegate callback = OkButtonCallback;
  if (callback) callback();
}

void Popup::OnDestroy() { OkButtonCallback = nullptr; }
