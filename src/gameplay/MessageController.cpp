#include "gameplay/MessageController.h"

// Placeholder bodies; the instruction table's rules replace them.
std::string MessageController::GetMessageToShow() { return {}; }
Constants::EnemyBossType MessageController::GetNextBossType() {
  return Constants::EnemyBossType::kBossNone;
}
int MessageController::GetNextClanNumber() { return 0; }
std::optional<InvasionData> MessageController::GetNextInvasionData() { return std::nullopt; }
std::optional<InvasionData> MessageController::GetNextInvasionDataForClan() { return std::nullopt; }
std::optional<InvasionData> MessageController::GetInvasionData() { return std::nullopt; }
