#include "gameplay/QuestChain.h"

// Placeholder bodies; the chain's rules replace them.
void QuestChain::BossKilled(Constants::EnemyBossType) {}
void QuestChain::ClanBossKilled(int) {}
void QuestChain::SuperBossKilled(Constants::EnemyBossType) {}
void QuestChain::InvasionEnded() {}
void QuestChain::ResetBosses() {}
