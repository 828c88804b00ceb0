#pragma once

#include <string>
#include <vector>

#include "enemies/DependentBossObject.h"
#include "enemies/DependentEnemyClanObject.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "progress/Constants.h"

// Brings out what a kill earns a while later: the clan a boss releases, the super bosses a
// clan releases. What it shows never runs ahead of the chain: a released clan waits for the
// clans' chapter, a released super boss for the super bosses'. A release still waiting when the
// scene is left is stored with the game time it has left and goes on waiting at the next load.
class DependentUnlocker : public platform::Component {
 public:
  float scheduleTimeInMinutes = 10.0f;
  std::vector<DependentBossObject> dependentBossItems;
  std::vector<DependentEnemyClanObject> dependentEnemyClanItems;

  DependentUnlocker();

  // A boss died: its clan comes out after the delay.
  void UnlockBossItem(Constants::EnemyBossType bossType);
  // A clan fell: its super bosses come out after the delay.
  void UnlockEnemyClanItem(int clanNumber);
  // What a load shows, from the stored kills, stage and waiting releases.
  void UpdateStartingStates();

  // Group active and its markers enabled, or both off.
  static void EnableItem(platform::GameObject* group, platform::GameObject* mapItem, bool flag);
  // Whether the chain has reached the clans' chapter, or the super bosses'.
  static bool ClansReached();
  static bool SuperBossesReached();

  // Whether a release of this group is waiting.
  bool IsPending(platform::GameObject* group) const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class Chapter { kClans, kSuperBosses };
  struct Pending {
    std::string key;
    platform::Handle<platform::GameObject> group;
    platform::Handle<platform::GameObject> mapItem;
    Chapter chapter = Chapter::kClans;
    int clanNumber = -1;  // the released clan, for a clan
    Constants::EnemyBossType superType = Constants::EnemyBossType::kBossNone;
    float remaining = 0.0f;

    bool AlreadyKilled() const;
  };

  // The wait for a boss's clan, and for one of a clan's super bosses.
  static Pending ClanRelease(const DependentBossObject& item, float remaining);
  static Pending SuperRelease(int clanNumber, const SuperBossData& super, float remaining);
  static std::string BossKey(Constants::EnemyBossType bossType);
  static std::string SuperBossKey(int clanNumber, Constants::EnemyBossType superType);
  // The stored wait of a release, or a negative number when none is stored.
  static float StoredWait(const std::string& key);
  static void StoreWait(const std::string& key, float remaining);
  static void ClearWait(const std::string& key);

  void Schedule(Pending release);
  void StoreAll() const;

  std::vector<Pending> pending;
};
