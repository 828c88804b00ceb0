/*
 * Keeps logs and fences in step with the stored progress: an untouched log lies with its fence
 * hidden, a touched one is hidden with its fence up. Start sets the player's pairs and then each
 * mate's corner, subscribing to the logs still lying there. From then on a touched log reports to
 * LogTouched, which finds its place in its owner's list and raises the fence at the same index.
 * ActivateItemsForFamily repeats the corner check for one mate, so the mate must be unlocked in
 * the store before it is called.
 */
#include "family/BonfireController.h"

#include "family/Log.h"
#include "progress/Controller.h"

namespace {

void Show(const platform::Handle<platform::GameObject>& object, bool show) {
  if (object) object->SetActive(show);
}

// Where the log stands in its list, or -1.
int IndexOf(const BonfireController::Logs& logs, const Log* log) {
  // An empty slot would match a null log, which LogTouched turns away before it gets here.
  for (size_t i = 0; i < logs.size(); ++i)
    if (logs[i].Get() == log) return static_cast<int>(i);
  return -1;
}

}  // namespace

const BonfireController::Logs* BonfireController::MateLogs(int familyNum) const {
  switch (familyNum) {
    case 1:
      return &clan1Logs;
    case 2:
      return &clan2Logs;
    case 3:
      return &clan3Logs;
    case 4:
      return &clan4Logs;
    default:
      return nullptr;
  }
}

const BonfireController::Objects* BonfireController::MateFences(int familyNum) const {
  switch (familyNum) {
    case 1:
      return &clan1Fences;
    case 2:
      return &clan2Fences;
    case 3:
      return &clan3Fences;
    case 4:
      return &clan4Fences;
    default:
      return nullptr;
  }
}

void BonfireController::ShowAt(const Objects& list, size_t index, bool show) {
  // A fence list may be shorter than its logs; an index past the end shows nothing.
  if (index < list.size()) Show(list[index], show);
}

void BonfireController::Listen(Log* log) {
  // Heard once however often its corner is shown.
  if (log->LogTouched.Contains(this, &BonfireController::LogTouched)) return;
  log->LogTouched.Add(this, &BonfireController::LogTouched);
  listened.emplace_back(log);
}

void BonfireController::Start() {
  for (int mate = 1; mate <= 4; ++mate) {
    if (static_cast<size_t>(mate - 1) < clanBonefireObjects.size())
      Show(clanBonefireObjects[mate - 1], Controller::IsFamilyMemberUnlocked(mate));
  }
  for (size_t i = 0; i < playerLogs.size(); ++i) {
    Log* log = playerLogs[i].Get();
    if (!log) continue;
    if (Controller::IsLogTouched(log->owner, log->logNumber, log->mateNumber)) {
      log->gameObject()->SetActive(false);
      // Called directly to raise the fence, as this log is not listened to.
      LogTouched(log);
    } else {
      Listen(log);
      ShowAt(playerFences, i, false);
    }
  }
  for (int mate = 1; mate <= 4; ++mate)
    CheckFamilyScenario(mate, *MateLogs(mate), *MateFences(mate));
}

void BonfireController::OnDestroy() {
  // Every log it listens to, the mates' too: none calls into a home base that is gone.
  for (const Handle<Log>& log : listened)
    if (log) log->LogTouched.Remove(this, &BonfireController::LogTouched);
  listened.clear();
}

void BonfireController::ActivateItemsForFamily(int familyNum) {
  const Logs* logs = MateLogs(familyNum);
  if (!logs) return;
  // The fence list needs no check: both lookups know the same numbers, so logs found means fences
  // found.
  CheckFamilyScenario(familyNum, *logs, *MateFences(familyNum));
}

void BonfireController::CheckFamilyScenario(int familyNum, const Logs& familyLogs,
                                            const Objects& familyFences) {
  // For 0 this wraps to a huge index, so the uses below first check that familyNum is at least 1.
  const size_t bonfire = static_cast<size_t>(familyNum - 1);
  if (!Controller::IsFamilyMemberUnlocked(familyNum)) {
    for (const Handle<Log>& log : familyLogs)
      if (log) log->gameObject()->SetActive(false);
    for (const auto& fence : familyFences) Show(fence, false);
    if (familyNum >= 1) ShowAt(clanBonefireObjects, bonfire, false);
    return;
  }
  for (size_t i = 0; i < familyLogs.size(); ++i) {
    Log* log = familyLogs[i].Get();
    if (!log) continue;
    if (Controller::IsLogTouched(log->owner, log->logNumber, log->mateNumber)) {
      log->gameObject()->SetActive(false);
      ShowAt(familyFences, i, true);
    } else {
      log->gameObject()->SetActive(true);
      Listen(log);
      ShowAt(familyFences, i, false);
    }
  }
  if (familyNum >= 1) ShowAt(clanBonefireObjects, bonfire, true);
}

void BonfireController::LogTouched(Log* log) {
  if (!log) return;
  if (log->owner == Constants::LogOwner::kOwnerPlayer) {
    const int i = IndexOf(playerLogs, log);
    if (i >= 0) ShowAt(playerFences, static_cast<size_t>(i), true);
    return;
  }
  const Logs* logs = MateLogs(log->mateNumber);
  if (!logs) return;
  const int i = IndexOf(*logs, log);
  // The third log of mate 2 has index 2 and raises clan2Fences[2].
  if (i >= 0) ShowAt(*MateFences(log->mateNumber), static_cast<size_t>(i), true);
}
