#include "gameplay/InteractableItemsController.h"

#include <string>

#include "platform/core/Log.h"

// Placeholder bodies; the world activation's rules replace them.
InteractableItemsController::InteractableItemsController() {}
void InteractableItemsController::ActivateWorkers() {}
void InteractableItemsController::MoveWorkersToCave(int) {}
void InteractableItemsController::MakeWorkersWorkForQueen() {}
void InteractableItemsController::ActivateQueen() {}
void InteractableItemsController::StartQueenMovement() {}
void InteractableItemsController::ActivateSoliders() {}
void InteractableItemsController::ActivatePlantMonsters() {}
void InteractableItemsController::ActivateBees() {}
void InteractableItemsController::ActivateBoss(Constants::EnemyBossType) {}
void InteractableItemsController::ActivateClanBoss(int) {}
void InteractableItemsController::ActivateSuperBosses() {}
void InteractableItemsController::CheckForInvasion(float) {}
void InteractableItemsController::Start() {}
