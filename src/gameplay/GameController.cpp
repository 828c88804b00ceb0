#include "gameplay/GameController.h"

#include "progress/Controller.h"

void GameController::Start() { Controller::Init(); }
