#include "gameplay/InteractableItemsController.h"

#include <string>

#include "platform/core/Log.h"

void InteractableItemsController::ActivateBees() {
  platform::Log::Line("The bees would come out now; the world's bees are not placed yet.");
}

void InteractableItemsController::ActivateBoss(int boss) {
  platform::Log::Line("Boss " + std::to_string(boss) +
                      " would come out now; the bosses are not placed yet.");
}
