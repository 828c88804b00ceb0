#pragma once

#include "progress/Constants.h"

// The stage transitions of the quest chain that the bosses, the clans, the super bosses and
// the invasions end, and the bosses' reset from the menu. The first chapter's steps are ended
// by the creature, the colony and the instruction enemies themselves. Each transition stores
// the new stage, tells the player and switches on what comes next through the world activation.
class QuestChain {
 public:
  QuestChain() = delete;

  // An unlocked boss died (its own defeat is already stored).
  static void BossKilled(Constants::EnemyBossType type);
  // An unlocked clan boss died (its clan's defeat is already stored).
  static void ClanBossKilled(int clanNumber);
  // A super boss died (its defeat is already stored).
  static void SuperBossKilled(Constants::EnemyBossType type);
  // Every invader of the running wave is dead or gone.
  static void InvasionEnded();
  // The menu's reset: every boss back, the chain back to the spider boss.
  static void ResetBosses();
};
