#pragma once

#include <functional>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

// A push button. A press raises onPress; letting go raises onRelease and then, when the pointer
// is still over it and it is still interactable, onClick. Hold buttons listen to press and
// release, plain buttons to click.
class Button : public Selectable {
 public:
  Event<> onClick;
  Event<> onPress;
  Event<> onRelease;

  void AddListener(std::function<void()> onClicked) { onClick.AddListener(std::move(onClicked)); }

  // Drive the button as a pointer over its middle would.
  void Press();
  void Release();
  void Click();

 protected:
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool over) override;
};

}  // namespace platform
