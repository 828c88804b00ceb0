#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "progress/Constants.h"

// One row of the instruction table: the text of one step of the quest and, for the rows of
// bosses, clans and invasions, what that step brings.
struct MessageData {
  std::string message = "Message";  // "CharacterName" stands for the creature word
  QuillMessageType type = QuillMessageType::kFood;
  Constants::EnemyBossType enemyBossType = Constants::EnemyBossType::kBossNone;
  int clanBossNumber = -1;
  int invasionCount = 0;
  int invasionNumber = -1;
  Constants::EnemyType enemyType = Constants::EnemyType::kEnemyNone;
  int invadingClanNumber = -1;
  bool showDetail = true;  // not read by the game
  int index = 0;           // not read by the game
};

// What an invasion brings: who, how many, and which of the invasions of that kind it is.
struct InvasionData {
  InvasionData(Constants::EnemyType enemyType, int invasionCount, int invasionNumber,
               int invadingClanNumber)
      : enemyType(enemyType),
        invasionCount(invasionCount),
        invasionNumber(invasionNumber),
        invadingClanNumber(invadingClanNumber) {}
  Constants::EnemyType enemyType;
  int invasionCount;
  int invasionNumber;
  int invadingClanNumber;
};

// The quest's instruction table: the text the display shows for the stored row, and what the
// rows say comes next (the next boss, clan or invasion).
class MessageController : public platform::Component {
 public:
  std::vector<MessageData> messagesData;
  int totalRows = 0;     // not read by the game
  int targetPoints = 0;  // not read by the game

  // The instruction of the stored row with the creature's name put in; empty past the table.
  std::string GetMessageToShow();
  Constants::EnemyBossType GetNextBossType();
  int GetNextClanNumber();
  // The invasion that the defeat of the boss (clan boss) to unlock brings, at that stage.
  std::optional<InvasionData> GetNextInvasionData();
  std::optional<InvasionData> GetNextInvasionDataForClan();
  // The stored invasion, at stage kInvasion.
  std::optional<InvasionData> GetInvasionData();

  bool WantsUpdate() const override { return false; }

  // The stored row; nullptr past the table.
  const MessageData* CurrentRow() const;

 private:
  // At `stage`: the invasion row right after the first row that isRowOf picks.
  std::optional<InvasionData> InvasionAfter(QuillMessageType stage,
                                            bool (*isRowOf)(const MessageData&));
};
