/*
 * Makes two animation events callable by name and raises each one's event when somebody listens.
 */
#include "player/PlayerModel.h"

PlayerModel::PlayerModel() {
  RegisterMethod("AttackComplete", &PlayerModel::AttackComplete);
  RegisterMethod("Throw", &PlayerModel::Throw);
}

void PlayerModel::AttackComplete() {
  if (!onCompleteAttackComplete.empty()) onCompleteAttackComplete.Raise();
}

void PlayerModel::Throw() {
  if (!onThrow.empty()) onThrow.Raise();
}
