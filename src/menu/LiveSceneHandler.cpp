/*
 * Shows one prepared arrangement of the scene and hides the others.
 */
#include "menu/LiveSceneHandler.h"

#include "progress/Controller.h"

int LiveSceneHandler::ArrangementIndex(int stored, int count) {
  return stored >= 0 && stored < count ? stored : 0;
}

void LiveSceneHandler::Start() {
  const int count = static_cast<int>(liveCombinations.size());
  if (count > 0) {
    const int shown = ArrangementIndex(Controller::GetCombinationValue(), count);
    for (int i = 0; i < count; ++i) {
      if (liveCombinations[i]) liveCombinations[i]->SetActive(i == shown);
    }
  }
  // Comes after the read above, so the change only affects a later choice.
  Controller::UpdateCombinationValue();
}
