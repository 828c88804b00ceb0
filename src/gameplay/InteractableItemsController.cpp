/*
 * Turns the quest stage stored in Controller into active objects in the scene. Start reads that
 * stage once and picks the matching Activate method; later callers use the same methods, so a
 * restored stage and a newly reached one share one path. Requests to colony members pass through
 * ShowMember, SendMemberHome and SetMemberToServe. An invasion runs in steps: CheckForInvasion
 * gets its data from MessageController, SetupInvasion waits and looks for a template, and
 * BringInInvasion creates the wave. Empty handles in the scene lists are skipped.
 */
#include "gameplay/InteractableItemsController.h"

#include <optional>
#include <string>

#include "colony/Helper.h"
#include "enemies/BossGroup.h"
#include "enemies/ClanGroup.h"
#include "enemies/Enemy.h"
#include "enemies/InvasionController.h"
#include "gameplay/GameController.h"
#include "gameplay/MessageController.h"
#include "gameplay/QuestChain.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "progress/Controller.h"
#include "ui/UIController.h"

using BossType = Constants::EnemyBossType;
using EnemyType = Constants::EnemyType;

namespace {

// A restored invasion comes a little sooner than one a boss's defeat sets off.
constexpr float kRestoredInvasionDelay = 12.0f;

// The clan a clan template serves: the digit its name ends in; any other ending serves none.
int ClanOfTemplateName(const std::string& name) {
  // back() on an empty string is undefined, so an empty name leaves early with 0, which stands for
  // no clan.
  if (name.empty()) return 0;
  const char last = name.back();
  // Only one digit is read: a name ending in 3 gives '3' - '0' = 3, and one ending in 12 gives 2.
  return last >= '0' && last <= '9' ? last - '0' : 0;
}

}  // namespace

InteractableItemsController::InteractableItemsController() {}

void InteractableItemsController::Start() {
  switch (Controller::GetMessageType()) {
    case QuillMessageType::kBosses:
      ActivateBoss(Controller::GetUnlockBoss());
      break;
    case QuillMessageType::kClanBosses:
      ActivateClanBoss(Controller::GetUnlockClanBoss());
      break;
    case QuillMessageType::kSuperBosses:
      ActivateSuperBosses();
      break;
    case QuillMessageType::kInvasion: {
      // Older versions stored this stage after the last super boss: that game is won, and
      // no invasion is left to play.
      if (Controller::AreAllSuperBossesDefeated()) break;
      GameController* gc = GameController::SharedController();
      MessageController* table = gc ? gc->messageController.Get() : nullptr;
      // A version that set this stage even when no invasion followed left the row on the next
      // boss (clan) and the last invasion stored: that one is not replayed.
      const MessageData* row = table ? table->CurrentRow() : nullptr;
      const bool rowIsATarget = row && (row->type == QuillMessageType::kBosses ||
                                        row->type == QuillMessageType::kClanBosses);
      // The stage resumes without an invasion when the row already points at a boss or clan, or
      // when no table row fits the stored invasion. Without a table this test fails, and
      // CheckForInvasion below then returns without starting anything.
      if (table && (rowIsATarget || !table->GetInvasionData())) {
        QuestChain::ResumeWithoutInvasion();
        break;
      }
      CheckForInvasion(kRestoredInvasionDelay);
      break;
    }
    default:
      // Colony members and instruction enemies restore themselves.
      break;
  }
}

// ---- Colony ------------------------------------------------------------------------------

const HelperData* InteractableItemsController::FindGroup(const std::vector<HelperData>& groups,
                                                         int category) const {
  // The first group with the category wins. Callers must expect null when no group has it.
  for (const HelperData& group : groups) {
    if (group.category == category) return &group;
  }
  return nullptr;
}

void InteractableItemsController::ShowGroup(const HelperData* group) {
  if (!group) return;
  for (const auto& member : group->workers) {
    if (member) ShowMember(*member);
  }
}

void InteractableItemsController::ShowMember(Helper& member) { member.Show(); }
void InteractableItemsController::SendMemberHome(Helper& member) { member.StartMoveTowardsHome(); }
void InteractableItemsController::SetMemberToServe(Helper& member) { member.WorkForQueen(); }

// On a stage whose number matches no group's category the search gives null, which ShowGroup
// ignores, so the call does nothing.
void InteractableItemsController::ActivateWorkers() {
  // The worker stages carry their group's category as their number.
  ShowGroup(FindGroup(workerData, static_cast<int>(Controller::GetMessageType())));
}

void InteractableItemsController::MoveWorkersToCave(int workerCategory) {
  const HelperData* group = FindGroup(workerData, workerCategory);
  if (!group) return;
  for (const auto& member : group->workers) {
    if (member) SendMemberHome(*member);
  }
}

void InteractableItemsController::MakeWorkersWorkForQueen() {
  for (const HelperData& group : workerData) {
    for (const auto& member : group.workers) {
      if (member) SetMemberToServe(*member);
    }
  }
}

// The unlock and the slider come before the check of the queen handle, so both still happen when
// the scene has no queen object.
void InteractableItemsController::ActivateQueen() {
  Controller::UnlockQueen();
  GameController* gc = GameController::SharedController();
  if (gc && gc->uiController) gc->uiController->SetupQueenSlider();
  if (!queen) return;
  queen->gameObject()->SetActive(true);
  ShowMember(*queen);
}

// MoveQueen is called even when the handle is empty, so progress does not depend on the object
// being there.
void InteractableItemsController::StartQueenMovement() {
  if (queen) SendMemberHome(*queen);
  Controller::MoveQueen();
}

void InteractableItemsController::ActivateSoliders() {
  const QuillMessageType stage = Controller::GetMessageType();
  size_t index = 0;
  if (stage == QuillMessageType::kSoliders1) {
    index = 0;
  } else if (stage == QuillMessageType::kSoliders2) {
    index = 1;
  } else {
    return;
  }
  // A list shorter than the stages need is tolerated: with one entry, kSoliders2 gives index 1, 1
  // < 1 fails and nobody is shown.
  if (index < soliderData.size()) ShowGroup(&soliderData[index]);
}

// ---- Enemies -----------------------------------------------------------------------------

void InteractableItemsController::StartEnemies(
    const std::vector<platform::Handle<Enemy>>& enemies) {
  for (const auto& enemy : enemies) {
    if (!enemy) continue;
    // Active first: the enemy's start-up may switch itself off again (killed on an earlier load).
    enemy->gameObject()->SetActive(true);
    enemy->Init(nullptr);
  }
}

void InteractableItemsController::ActivatePlantMonsters() { StartEnemies(plantMonsters); }
void InteractableItemsController::ActivateBees() { StartEnemies(bees); }

void InteractableItemsController::ActivateBoss(BossType bossType) {
  // A group without a boss reads as no boss; it is never what the chain asks for.
  if (bossType == BossType::kBossNone) return;
  // The search stops at the first group of that kind, so a second one with the same boss type is
  // left as it was.
  for (const auto& group : bossGroups) {
    if (group && group->GetBossType() == bossType) {
      group->gameObject()->SetActive(true);
      return;
    }
  }
}

void InteractableItemsController::ActivateClanBoss(int clanNumber) {
  // MessageController::GetNextClanNumber answers 0 when there is no clan to fight, so numbers
  // below 1 are turned away before they can match a group.
  if (clanNumber < 1) return;
  for (const auto& group : clanGroups) {
    if (group && group->GetClanNumber() == clanNumber) {
      group->gameObject()->SetActive(true);
      return;
    }
  }
}

void InteractableItemsController::ActivateSuperBosses() {
  for (const auto& group : superBossesGroups) {
    if (group) group->SetActive(true);
  }
}

// ---- Invasions ---------------------------------------------------------------------------

const platform::Template<Enemy>* InteractableItemsController::FindInvaderTemplate(
    EnemyType enemyType, int invadingClanNumber) const {
  // Zero or less means a plain invasion, chosen by enemy kind. From 1 upwards the clan number
  // alone decides and enemyType is ignored.
  if (invadingClanNumber <= 0) {
    // The lists are paired by index, so the loop ends with the shorter one: with five templates
    // and four kinds, the fifth template is not considered. An empty template is passed over and
    // the search goes on.
    for (size_t i = 0; i < invaderTemplates.size() && i < invaderKinds.size(); ++i) {
      if (invaderKinds[i] == enemyType && invaderTemplates[i]) return &invaderTemplates[i];
    }
    return nullptr;
  }
  for (const auto& invader : clanInvaderTemplates) {
    // The wanted number is at least 1 here, so a template whose name gives 0 cannot match.
    if (invader && ClanOfTemplateName(invader.name()) == invadingClanNumber) return &invader;
  }
  return nullptr;
}

// GetInvasionData answers only while the stored stage is kInvasion, so the stage must be set
// before this call; otherwise it returns quietly.
void InteractableItemsController::CheckForInvasion(float delay) {
  GameController* gc = GameController::SharedController();
  MessageController* table = gc ? gc->messageController.Get() : nullptr;
  const std::optional<InvasionData> data = table ? table->GetInvasionData() : std::nullopt;
  if (!data) return;
  platform::Log::Line("setup invasion for " + ToString(data->enemyType) +
                      " clan= " + std::to_string(data->invadingClanNumber) +
                      " count= " + std::to_string(data->invasionCount));
  // The routine takes its arguments by value, because data is gone by the time the wait ends.
  StartCoroutine("SetupInvasion", SetupInvasion(data->enemyType, data->invasionCount,
                                                data->invadingClanNumber, delay));
}

platform::Routine InteractableItemsController::SetupInvasion(EnemyType enemyType, int invasionCount,
                                                             int invadingClanNumber, float delay) {
  // The template is looked up after the wait, so no pointer into the template lists is held while
  // the routine is suspended. If none fits, the routine ends without a wave.
  co_await platform::WaitForSeconds(delay);
  if (const platform::Template<Enemy>* invader =
          FindInvaderTemplate(enemyType, invadingClanNumber)) {
    BringInInvasion(*invader, invasionCount);
  }
}

void InteractableItemsController::BringInInvasion(const platform::Template<Enemy>& invader,
                                                  int invasionCount) {
  // Each call creates its own object, so a new invasion does not take over the controller of an
  // earlier one.
  auto* wave =
      platform::GameObject::Create("InvasionController")->AddComponent<InvasionController>();
  wave->Init(invader, invasionCount);
}
