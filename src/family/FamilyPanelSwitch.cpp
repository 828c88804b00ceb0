/*
 * Shows and hides the panel object and starts or stops the panel's countdown with it, letting
 * through at most one change per frame.
 */
#include "family/FamilyPanelSwitch.h"

#include "family/FamilyPanel.h"
#include "platform/core/World.h"

bool FamilyPanelSwitch::IsOpen() const { return panelObject && panelObject->activeSelf(); }

// Asking also claims the frame, so callers test it last: a call with nothing to do leaves the
// frame free.
bool FamilyPanelSwitch::ChangedThisFrame() {
  const long long frame = platform::Time::frameCount();
  if (frame == changedAt) return true;
  changedAt = frame;
  return false;
}

void FamilyPanelSwitch::Open() {
  if (IsOpen() || ChangedThisFrame()) return;
  if (panelObject) panelObject->SetActive(true);
  if (panel) panel->CheckForVisibleMembers();
}

void FamilyPanelSwitch::Close() {
  if (!IsOpen() || ChangedThisFrame()) return;
  // Leaves canUpdate false, so the panel's OnEnable at the next opening skips its own reckoning
  // and Open's call does it.
  if (panel) panel->CancelUpdate();
  if (panelObject) panelObject->SetActive(false);
}

void FamilyPanelSwitch::Toggle() {
  if (IsOpen()) {
    Close();
  } else {
    Open();
  }
}
