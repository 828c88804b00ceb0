/*
 * Lets the player rebind actions, one at a time. Begin marks an action as waiting and holds the
 * menu's keys, Update polls for the next key press and stores it, and End releases everything
 * again. The wait is kept twice: per panel as the action's id, and in a static flag that Capturing
 * can read without a panel.
 */
#include "ui/KeyBindingsPanel.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/FocusNavigator.h"
#include "progress/DesktopSettings.h"

using platform::KeyCode;

namespace {
const char* kHint = "Choose an action, then press its new key.";
}

bool KeyBindingsPanel::Capturing() {
  platform::World* world = platform::World::CurrentOrNull();
  // The frame in which a wait ended still counts. If Escape ends it in frame 500, the answer stays
  // true through frame 500 and turns false in 501, so that press is not also taken as the back
  // key.
  return waitingAnywhere_ || (world && endedAtFrame_ == world->frameCount());
}

void KeyBindingsPanel::Begin(const std::string& actionId) {
  waiting_ = actionId;
  waitingAnywhere_ = true;
  // The next key is the action's, even an arrow or Enter: the menu's keys wait.
  platform::FocusNavigator::HoldKeys(true);
  Refresh();
  if (hint) hint->text = "Press a key (Esc: keep the old one)";
}

void KeyBindingsPanel::RestoreDefaults() {
  End();
  DesktopSettings::RestoreDefaultKeys();
  Refresh();
}

void KeyBindingsPanel::Refresh() {
  for (const Row& row : rows) {
    if (!row.label) continue;
    // An action missing from the settings' list shows its bare id.
    std::string caption = row.actionId;
    for (const auto& a : DesktopSettings::Actions()) {
      if (a.id == row.actionId) caption = a.caption;
    }
    row.label->text = caption + ":  " +
                      (row.actionId == waiting_ ? std::string("...")
                                                : platform::KeyLabel(DesktopSettings::GetKey(row.actionId)));
  }
  if (hint && waiting_.empty()) hint->text = kHint;
}

void KeyBindingsPanel::Update() {
  if (waiting_.empty()) return;
  for (int i = 1; i < static_cast<int>(KeyCode::kCount); ++i) {
    const auto key = static_cast<KeyCode>(i);
    if (!platform::Input::GetKeyDown(key)) continue;
    // A reserved key changes only the hint, and the wait goes on. Escape is let past this test so
    // that it can cancel.
    if (key != KeyCode::kEscape && DesktopSettings::IsReservedKey(key)) {
      if (hint) hint->text = std::string(platform::KeyLabel(key)) + " belongs to the window; try another";
      return;
    }
    if (key != KeyCode::kEscape) DesktopSettings::SetKey(waiting_, key);
    // End comes before Refresh, which would otherwise still draw the row as "...".
    End();
    Refresh();
    return;
  }
}

void KeyBindingsPanel::End() {
  // Only a real wait leaves its frame behind; closing an idle panel does not make Capturing true.
  if (!waiting_.empty()) endedAtFrame_ = platform::World::Current().frameCount();
  waiting_.clear();
  waitingAnywhere_ = false;
  platform::FocusNavigator::HoldKeys(false);
}

void KeyBindingsPanel::OnDisable() {
  // Leaving the page gives up the wait.
  End();
  Refresh();
}
