#include "gameplay/MessageController.h"

// The table's rows are not in yet, so no row has a text.
std::string MessageController::GetMessageToShow() { return {}; }
