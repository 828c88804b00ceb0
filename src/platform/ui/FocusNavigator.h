#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"

namespace platform {

class FocusScope;
class Selectable;

// Keyboard and gamepad in the menus, in one place for every panel. The front-most panel on
// screen (a FocusScope whose rectangle holds the middle of the screen) has a focus, drawn by
// the backend: arrows, the d-pad and the left stick move it to the nearest widget that way;
// Enter, Space and A use it (a button clicks, a toggle flips, a text field takes the keys);
// Left and Right move a slider; Escape and B press the panel's back button; Tab, Shift+Tab and
// the shoulders step through its tabs. The keys it used read as not pressed to the game.
// While a text field is edited it takes the typing, and every other key stays out of play.
// With no panel up it does nothing, so play costs nothing here.
class FocusNavigator : public WorldModule {
 public:
  enum class Direction { kUp, kDown, kLeft, kRight };

  // The panel that has the keys; none when no panel is up.
  FocusScope* activeScope() const { return active_.Get(); }
  // The widget in focus in that panel; none when no panel is up.
  Selectable* focused() const;
  // Puts the focus on a widget (of the active panel).
  void Focus(Selectable* widget);
  // One step of the focus; false when nothing lies that way.
  bool Move(Direction direction);
  // The widgets of a panel the focus can reach now, in drawing order.
  std::vector<Selectable*> Selectables(FocusScope* scope) const;

  // While a widget wants every key (a key being chosen), the menus' keys are left alone.
  static void HoldKeys(bool hold) { held_ = hold; }

  void BeginFrame() override;
  void OnSceneUnloaded() override;
  int Order() const override { return -80; }  // after the pointers, before the game reads keys

 private:
  friend class FocusScope;
  void AddScope(FocusScope* scope);
  FocusScope* FrontScope() const;
  void Refocus(FocusScope* scope);
  void Activate();
  void Back();
  void StepTab(int step);
  void Nudge(Selectable* widget, int step);
  void ReadTyping();
  // Stick pushes become single steps: one when it leaves the middle.
  bool StickStep(Direction* direction);

  std::vector<Handle<FocusScope>> scopes_;
  Handle<FocusScope> active_;
  Handle<Selectable> focus_;
  bool stickCentred_ = true;
  static inline bool held_ = false;
};

}  // namespace platform
