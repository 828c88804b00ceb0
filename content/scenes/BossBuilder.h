#pragma once

#include <string>
#include <vector>

#include "content/world/BossPlacements.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "progress/Constants.h"

class BossGroup;
class ClanGroup;
class DependentUnlocker;
class Enemy;

// What BuildBosses made, for the scene builder to hand to the world activation and the
// controller.
struct BuiltBosses {
  platform::Handle<platform::GameObject> root;
  std::vector<platform::Handle<BossGroup>> bossGroups;
  std::vector<platform::Handle<ClanGroup>> clanGroups;
  std::vector<platform::Handle<platform::GameObject>> superBossesGroups;
  platform::Handle<DependentUnlocker> unlocker;
  // One per kind the invasions bring, with its kind beside it.
  std::vector<platform::Template<Enemy>> invaderTemplates;
  std::vector<Constants::EnemyType> invaderKinds;
  // "Clan Invader 1" .. "Clan Invader 4".
  std::vector<platform::Template<Enemy>> clanInvaderTemplates;
};

// How a boss stands out from its kind: about two and a half times its size, a deep royal
// purple, golden horns and a crest; a super boss is bigger still, gold, with a crimson crown.
constexpr float kBossSize = 2.5f;
constexpr float kSuperBossSize = 3.2f;
constexpr float kClanBossSize = 1.6f;
// A boss's escort is of its kind as it is, a super boss's guards a size up: any bigger and two
// or three of them together bite faster than the creature can answer.
constexpr float kEscortSize = 1.0f;
constexpr float kSuperEscortSize = 1.15f;

// The clans' colours and the names their bosses go by.
platform::Vector4 ClanColor(int clanNumber);
std::string ClanBossName(int clanNumber);

// Makes `root` a boss of the type (normal or super): the kind's enemy made big, recoloured and
// crowned, its EnemyBoss and its map marker. myCompleteGroup is the caller's.
Enemy* BuildBoss(platform::GameObject* root, Constants::EnemyBossType type,
                 Constants::BossCategory category);
// Makes `root` the boss of a rival clan: a rogue Moonpixy in the clan's colour.
Enemy* BuildClanBoss(platform::GameObject* root, int clanNumber);

// The kinds the invasions of the instruction table bring, each once, in the table's order.
std::vector<Constants::EnemyType> InvaderKinds();
std::string InvaderTemplateName(Constants::EnemyType kind);
std::string ClanInvaderTemplateName(int clanNumber);

// Builds every boss group, clan group and super boss group under one object named "Bosses",
// each group inactive until the world activation or the unlocker brings it out; the unlocker
// with its tables; and registers the invader templates. Call it inside the scene's build.
BuiltBosses BuildBosses(const BossPlacements& placements);
