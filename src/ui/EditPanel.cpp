/*
 * Paints the creature in a chosen skin colour and stores the choice through Controller, so that
 * Start can paint it again. The preview object is shown and hidden together with the panel.
 */
#include "ui/EditPanel.h"

#include "progress/Controller.h"

int EditPanel::StoredSkin(int skinCount) {
  const int stored = Controller::GetAvatarMatIndex();
  // With 4 skins, a stored 7 or -1 gives 0. An empty list gives 0 too, which Paint then ignores.
  return stored >= 0 && stored < skinCount ? stored : 0;
}

void EditPanel::Start() { Paint(StoredSkin(static_cast<int>(catMats.size()))); }

void EditPanel::Paint(int index) {
  if (index < 0 || index >= static_cast<int>(catMats.size())) return;
  for (const auto& renderer : avatarRenderer) {
    if (renderer) renderer->color = catMats[index];
  }
}

void EditPanel::MatButtonPressed(int index) {
  // Only a skin of the list is kept: anything else would leave the creature unpainted.
  if (index < 0 || index >= static_cast<int>(catMats.size())) return;
  Paint(index);
  Controller::SetAvatarMatIndex(index);
}

void EditPanel::StartAnimation() {
  if (modelAnimator) modelAnimator->SetEnabled(true);
}

void EditPanel::StopAnimation() {
  if (modelAnimator) modelAnimator->SetEnabled(false);
}

void EditPanel::OnEnable() {
  if (preview) preview->SetActive(true);
}

void EditPanel::OnDisable() {
  if (preview) preview->SetActive(false);
}
