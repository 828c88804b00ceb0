#include "gameplay/QuestChain.h"

#include <optional>
#include <string>

#include "audio/SoundManager.h"
#include "gameplay/GameController.h"
#include "gameplay/InteractableItemsController.h"
#include "gameplay/MessageController.h"
#include "progress/Controller.h"
#include "ui/UIController.h"

using BossType = Constants::EnemyBossType;

namespace {

constexpr int kPartCompleteBlinks = 10;
constexpr float kChapterMessageDelay = 3.0f;
constexpr float kInvasionDelay = 15.0f;
// The first boss row of the table: the reset sends the chain back there.
constexpr int kFirstBossRow = 11;

GameController* Gc() { return GameController::SharedController(); }

SoundManager* Sound() {
  GameController* gc = Gc();
  return gc ? gc->soundManager.Get() : nullptr;
}

InteractableItemsController* WorldActivation() {
  GameController* gc = Gc();
  return gc ? gc->workersController.Get() : nullptr;
}

MessageController* Table() {
  GameController* gc = Gc();
  return gc ? gc->messageController.Get() : nullptr;
}

void ShowInstructions() {
  if (GameController* gc = Gc()) gc->ShowInstructions();
}

// The chapter's banner now and its message a little later, with the part-complete sound.
void AnnounceChapter(const std::string& partComplete, const std::string& nextPart,
                     platform::Component* owner) {
  GameController* gc = Gc();
  if (!gc) return;
  gc->ShowAchNotification(partComplete, kPartCompleteBlinks);
  platform::Component* runner = owner ? owner : gc;
  runner->StartCoroutine(gc->ShowMessageAfterDelay(nextPart, kChapterMessageDelay));
  if (SoundManager* s = Sound()) s->PlayPartCompleteSound();
}

void ActivateBoss(BossType boss) {
  if (InteractableItemsController* w = WorldActivation()) w->ActivateBoss(boss);
}

void ActivateClan(int clan) {
  if (InteractableItemsController* w = WorldActivation()) w->ActivateClanBoss(clan);
}

// The invasion is stored and set off; 15 s later the world activation brings it in.
void StartInvasion(Constants::EnemyType storedKind, int invasionNumber) {
  Controller::SetMessageType(QuillMessageType::kInvasion, true);
  ShowInstructions();
  Controller::SetInvasion(storedKind, invasionNumber);
  if (InteractableItemsController* w = WorldActivation()) w->CheckForInvasion(kInvasionDelay);
}

// The next boss, or the next clan once every boss is down, as the table's next row names it.
// keepRow: the stored row already stands on that target's row (a load that resumes), unless
// the row names nothing at this stage, in which case the next row is taken as usual.
void GoOnToNextTarget(bool announce, bool keepRow) {
  const bool clans = Controller::AreAllBossesDefeated();
  const QuillMessageType stage = clans ? QuillMessageType::kClanBosses : QuillMessageType::kBosses;
  const int row = Controller::GetMessageNumber();
  Controller::SetMessageType(stage, announce);
  MessageController* table = Table();
  if (keepRow) {
    Controller::UpdateMessageCountNumber(row);
    const bool rowNamesTarget = table && (clans ? table->GetNextClanNumber() >= 1
                                                : table->GetNextBossType() != BossType::kBossNone);
    if (!rowNamesTarget) Controller::UpdateMessageCountNumber(row + 1);
  } else {
    ShowInstructions();
  }
  if (clans) {
    const int clan = table ? table->GetNextClanNumber() : 0;
    Controller::SetUnlockClanBoss(clan);
    ActivateClan(clan);
  } else {
    const BossType boss = table ? table->GetNextBossType() : BossType::kBossNone;
    Controller::SetUnlockBoss(boss);
    ActivateBoss(boss);
  }
}

}  // namespace

void QuestChain::BossKilled(BossType type, platform::Component* owner) {
  if (GameController* gc = Gc()) gc->ShowBossAlert();
  if (Controller::GetMessageType() != QuillMessageType::kBosses) {
    // Beaten away from its own stage: it stays dead, and the chain goes on from where it is
    // (an invasion that ends finds every boss down and moves on to the clans by itself).
    Controller::KillBoss(type);
    if (SoundManager* s = Sound()) s->PlayClanBossDefeatSound();
    return;
  }
  // Looked up while the stage still names the boss.
  MessageController* table = Table();
  const std::optional<InvasionData> invasion = table ? table->GetNextInvasionData() : std::nullopt;

  if (Controller::KillBoss(type)) {
    Controller::SetMessageType(QuillMessageType::kClanBosses, false);
    ShowInstructions();
    Controller::SetUnlockClanBoss(1);
    ActivateClan(1);
    AnnounceChapter("Part 2 Complete!!", "Part 3 : Defeat the Moonpixy Clans!!", owner);
  } else if (invasion) {
    StartInvasion(invasion->enemyType, invasion->invasionNumber);
  } else {
    // No invasion follows this boss: the chain goes straight on rather than waiting for one.
    GoOnToNextTarget(true, false);
  }
  if (SoundManager* s = Sound()) s->PlayClanBossDefeatSound();
}

void QuestChain::ClanBossKilled(int clanNumber, platform::Component* owner) {
  MessageController* table = Table();
  const std::optional<InvasionData> invasion =
      table ? table->GetNextInvasionDataForClan() : std::nullopt;

  const QuillMessageType stage = Controller::GetMessageType();
  const bool allClans = Controller::KillEnemyClan(clanNumber);
  // Away from the clans' stage a clan only stays dead, unless it was the last one while the
  // chain waits on an invasion between clans: then the invasion has nothing left to lead to.
  const bool ownStage =
      stage == QuillMessageType::kClanBosses ||
      (allClans && stage == QuillMessageType::kInvasion && Controller::AreAllBossesDefeated());
  if (!ownStage) {
    if (SoundManager* s = Sound()) s->PlayClanBossDefeatSound();
    return;
  }
  if (allClans) {
    if (SoundManager* s = Sound()) s->PlayAllClanBossesDefeatSound();
    Controller::SetMessageType(QuillMessageType::kSuperBosses, false);
    ShowInstructions();
    if (InteractableItemsController* w = WorldActivation()) w->ActivateSuperBosses();
    AnnounceChapter("Part 3 Complete!!", "Part 4 : Here come the Super Bosses!!", owner);
    return;
  }
  if (SoundManager* s = Sound()) s->PlayClanBossDefeatSound();
  if (invasion) {
    const InvasionData next = *invasion;
    // A clan's invasion is stored under its clan's number, any other under its kind.
    const auto storedKind = next.invadingClanNumber >= 1
                                ? static_cast<Constants::EnemyType>(next.invadingClanNumber)
                                : next.enemyType;
    StartInvasion(storedKind, next.invasionNumber);
  } else {
    GoOnToNextTarget(true, false);
  }
}

void QuestChain::SuperBossKilled(BossType type) {
  if (GameController* gc = Gc()) gc->ShowSuperBossAlert();
  const bool stageIsSuperBosses = Controller::GetMessageType() == QuillMessageType::kSuperBosses;
  if (Controller::KillSuperBoss(type) && stageIsSuperBosses) {
    // The chain ends at kEnd: the stage after the super bosses is the invasion stage, and a load
    // there would replay the last invasion.
    Controller::SetMessageType(QuillMessageType::kEnd, true);
    ShowInstructions();
    GameController* gc = Gc();
    if (gc && gc->uiController) gc->uiController->HideInstructionsText();
  }
  if (SoundManager* s = Sound()) s->PlayClanBossDefeatSound();
}

void QuestChain::InvasionEnded() {
  // A wave that outlived a reset of the bosses no longer moves the chain.
  if (Controller::GetMessageType() != QuillMessageType::kInvasion) return;
  GoOnToNextTarget(true, false);
}

void QuestChain::ResetBosses() {
  Controller::ResetAllBosses();
  Controller::SetMessageType(QuillMessageType::kBosses, false);
  Controller::UpdateMessageCountNumber(kFirstBossRow);
  Controller::SetUnlockBoss(BossType::kBossSpider);
  ActivateBoss(BossType::kBossSpider);
  ShowInstructions();
}

void QuestChain::ResumeWithoutInvasion() {
  if (Controller::GetMessageType() != QuillMessageType::kInvasion) return;
  GoOnToNextTarget(false, true);
}
