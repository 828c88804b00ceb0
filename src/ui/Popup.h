#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

// The one-button message box of both scenes. Its OK button runs whatever the last Init gave it;
// the box does not hide itself, so every caller passes a callback that hides it.
class Popup : public platform::Component {
 public:
  using PopupDelegate = std::function<void()>;

  // Shared by every popup. It belongs to the scene that set it: a popup that goes away with its
  // scene takes the callback with it, so nothing of a scene that is gone is ever called.
  static inline PopupDelegate OkButtonCallback;

  platform::Handle<platform::Text> messageLabel;

  void Init(const std::string& text, PopupDelegate buttonClick);
  void Hide();
  bool IsPopupActive() const;
  void OkButtonClicked();

  bool WantsUpdate() const override { return false; }
  void OnDestroy() override;
};
