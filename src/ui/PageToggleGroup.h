#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Toggle.h"

// The in-game menu's tab bar: page i shows while tab i is on. The map page also brings up the
// full-size map, and the controller remembers it for the next time the menu opens.
class PageToggleGroup : public platform::Component {
 public:
  platform::Handle<platform::GameObject> miniFullMap;
  std::vector<platform::Handle<platform::GameObject>> pages;
  // Collected at start: every toggle below this object, in hierarchy order.
  std::vector<platform::Handle<platform::Toggle>> toggles;

  void Start() override;
  void OnDestroy() override;
  void HandleToggleChanged(bool isOn);
  void UpdatePages();

  bool WantsUpdate() const override { return false; }
};
