#include "enemies/EnemyBoss.h"

#include "audio/SoundManager.h"
#include "enemies/BossMarkers.h"
#include "enemies/DependentUnlocker.h"
#include "gameplay/GameController.h"
#include "gameplay/QuestChain.h"
#include "gameplay/Task.h"
#include "progress/Controller.h"

using Category = Constants::BossCategory;

void EnemyBoss::PlayBossSound() {
  if (!canPlayBossAttackSound) return;
  canPlayBossAttackSound = false;
  GameController* gc = GameController::SharedController();
  if (gc && gc->soundManager) gc->soundManager->PlayBossAttackSound();
}

void EnemyBoss::CheckIfKilled() {
  const bool killed = bossCategory == Category::kBossNormal
                          ? Controller::IsBossKilled(bossType)
                          : Controller::IsSuperBossKilled(bossType);
  if (killed) {
    boss_markers::Remove(gameObject());
    if (myCompleteGroup) myCompleteGroup->SetActive(false);
  } else {
    boss_markers::Enable(gameObject());
  }
}

void EnemyBoss::Killed() {
  if (task) task->Activate();
  boss_markers::Remove(gameObject());

  // The chain stores the defeat, tells the player and plays the defeat sound.
  if (bossCategory != Category::kBossNormal) {
    QuestChain::SuperBossKilled(bossType);
    // A super boss releases nothing; it may share its kind with the normal boss that does.
    return;
  }
  QuestChain::BossKilled(bossType, this);
  GameController* gc = GameController::SharedController();
  if (gc && gc->dependentUnlocker) gc->dependentUnlocker->UnlockBossItem(bossType);
}
