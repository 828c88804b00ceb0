/*
 * Carries a clan's defeat both ways: CheckIfKilled reads the stored result and either clears the
 * clan's group away or enables its markers, while Killed passes a fresh defeat on to the task, the
 * unlocker and the chain.
 */
#include "enemies/EnemyClanBoss.h"

#include "audio/SoundManager.h"
#include "enemies/BossMarkers.h"
#include "enemies/DependentUnlocker.h"
#include "gameplay/GameController.h"
#include "gameplay/QuestChain.h"
#include "gameplay/Task.h"
#include "progress/Controller.h"

void EnemyClanBoss::PlayBossSound() {
  if (!canPlayBossAttackSound) return;
  // Cleared before the sound manager is looked up, so a call made while there is none still uses
  // up the one sound.
  canPlayBossAttackSound = false;
  GameController* gc = GameController::SharedController();
  if (gc && gc->soundManager) gc->soundManager->PlayBossAttackSound();
}

void EnemyClanBoss::CheckIfKilled() {
  if (Controller::IsEnemyClanKilled(enemyClanNumber)) {
    boss_markers::Remove(gameObject());
    if (myCompleteGroup) myCompleteGroup->SetActive(false);
  } else {
    boss_markers::Enable(gameObject());
  }
}

void EnemyClanBoss::Killed() {
  if (task) task->Activate();
  boss_markers::Remove(gameObject());
  GameController* gc = GameController::SharedController();
  if (gc && gc->dependentUnlocker) gc->dependentUnlocker->UnlockEnemyClanItem(enemyClanNumber);
  // The chain stores the clan's defeat, tells the player and plays the sounds.
  QuestChain::ClanBossKilled(enemyClanNumber, this);
}
