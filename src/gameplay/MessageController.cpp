#include "gameplay/MessageController.h"

#include "progress/Controller.h"

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

InvasionData FromRow(const MessageData& row) {
  return InvasionData(row.enemyType, row.invasionCount, row.invasionNumber, row.invadingClanNumber);
}

// A clan invasion stores the invading clan's number where a plain one stores the enemy kind,
// so the same stored number means a clan on a clan row and a kind on any other.
bool MatchesStoredKind(const MessageData& row, int storedKind) {
  if (row.invadingClanNumber >= 1) return row.invadingClanNumber == storedKind;
  return static_cast<int>(row.enemyType) == storedKind;
}

}  // namespace

const MessageData* MessageController::CurrentRow() const {
  const int row = Controller::GetMessageNumber();
  if (row < 0 || row >= static_cast<int>(messagesData.size())) return nullptr;
  return &messagesData[row];
}

std::string MessageController::GetMessageToShow() {
  const MessageData* row = CurrentRow();
  if (!row) return {};
  std::string text = row->message;
  ReplaceAll(text, "CharacterName", Controller::mainCharacter);
  // The plural the first replacement makes is spelt the creature's own way.
  ReplaceAll(text, Controller::mainCharacter + "s", "Moonpixies");
  return text;
}

Constants::EnemyBossType MessageController::GetNextBossType() {
  const MessageData* row = CurrentRow();
  if (!row || row->type != Controller::GetMessageType()) return Constants::EnemyBossType::kBossNone;
  return row->enemyBossType;
}

int MessageController::GetNextClanNumber() {
  const MessageData* row = CurrentRow();
  if (!row || row->type != Controller::GetMessageType()) return 0;
  return row->clanBossNumber;
}

std::optional<InvasionData> MessageController::InvasionAfter(QuillMessageType stage,
                                                             bool (*isRowOf)(const MessageData&)) {
  if (Controller::GetMessageType() != stage) return std::nullopt;
  for (size_t i = 0; i < messagesData.size(); ++i) {
    if (messagesData[i].type != stage || !isRowOf(messagesData[i])) continue;
    // Only the first row of that boss (clan) counts, whatever follows it.
    if (i + 1 < messagesData.size() && messagesData[i + 1].type == QuillMessageType::kInvasion)
      return FromRow(messagesData[i + 1]);
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<InvasionData> MessageController::GetNextInvasionData() {
  return InvasionAfter(QuillMessageType::kBosses, [](const MessageData& row) {
    return row.enemyBossType == Controller::GetUnlockBoss();
  });
}

std::optional<InvasionData> MessageController::GetNextInvasionDataForClan() {
  return InvasionAfter(QuillMessageType::kClanBosses, [](const MessageData& row) {
    return row.clanBossNumber == Controller::GetUnlockClanBoss();
  });
}

std::optional<InvasionData> MessageController::GetInvasionData() {
  if (Controller::GetMessageType() != QuillMessageType::kInvasion) return std::nullopt;
  const int storedKind = static_cast<int>(Controller::GetInvasionEnemyType());
  const int number = Controller::GetInvasionNumber();
  auto matches = [&](const MessageData& row) {
    return row.type == QuillMessageType::kInvasion && row.invasionNumber == number &&
           MatchesStoredKind(row, storedKind);
  };
  // The defeat that started the invasion moved the row onto the invasion's own row.
  if (const MessageData* row = CurrentRow(); row && matches(*row)) return FromRow(*row);

  // A table whose rows moved since: search, and where a clan row and a kind row both fit
  // (clan 2 and the plant monsters share a stored 2), take the one of the chapter being played,
  // told by the row that starts it.
  const QuillMessageType chapter = Controller::AreAllBossesDefeated()
                                       ? QuillMessageType::kClanBosses
                                       : QuillMessageType::kBosses;
  const MessageData* first = nullptr;
  for (size_t i = 0; i < messagesData.size(); ++i) {
    if (!matches(messagesData[i])) continue;
    if (i > 0 && messagesData[i - 1].type == chapter) return FromRow(messagesData[i]);
    if (!first) first = &messagesData[i];
  }
  if (first) return FromRow(*first);
  return std::nullopt;
}
