#pragma once

#include "progress/Constants.h"

namespace platform {
class Component;
}

// The stage transitions of the quest chain that the bosses, the clans, the super bosses and
// the invasions end, and the bosses' reset from the menu. The first chapter's steps are ended
// by the creature, the colony and the instruction enemies themselves. Each transition stores
// the new stage, tells the player and switches on what comes next through the world activation.
// The boss's own dependent items (the clans and super bosses it releases) are its own business.
class QuestChain {
 public:
  QuestChain() = delete;

  // An unlocked boss died: stores its defeat (which may win the game) and moves the chain on.
  // The chapter's delayed message runs on `owner` (the dead boss), else on the controller.
  // Killed away from the bosses' stage, a boss only stays dead: the chain is not moved.
  static void BossKilled(Constants::EnemyBossType type, platform::Component* owner = nullptr);
  // An unlocked clan boss died: stores its clan's defeat and moves the chain on; away from the
  // clans' stage only the last clan, during an invasion between clans, moves it.
  static void ClanBossKilled(int clanNumber, platform::Component* owner = nullptr);
  // A super boss died: stores its defeat (which may win the game); the last one ends the chain.
  static void SuperBossKilled(Constants::EnemyBossType type);
  // Every invader of the running wave is dead: the next boss, or the next clan once every boss
  // is down.
  static void InvasionEnded();
  // The menu's reset: every boss back, the chain back to the spider boss.
  static void ResetBosses();
  // A load found the stage at kInvasion with no invasion in the table for what is stored (an
  // older version set that stage even when no invasion followed): go on to the target the
  // stored row names, keeping the row.
  static void ResumeWithoutInvasion();
};
