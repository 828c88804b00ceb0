#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class FamilyPanel;

// Opens and closes the family panel over the game: the display's Family button and key, and the
// panel's own close button. Opening reckons the panel from the store; closing stops its count.
class FamilyPanelSwitch : public platform::Component {
 public:
  platform::Handle<FamilyPanel> panel;
  // The object shown while the panel is open (the panel's own, or one above it).
  platform::Handle<platform::GameObject> panelObject;

  bool IsOpen() const;
  void Open();
  void Close();
  // The Family button: opens a closed panel, closes an open one.
  void Toggle();

  bool WantsUpdate() const override { return false; }

 private:
  // One change a frame: the button and the close button answer the same key, and whichever
  // hears it first decides.
  bool ChangedThisFrame();
  long long changedAt = -1;
};
