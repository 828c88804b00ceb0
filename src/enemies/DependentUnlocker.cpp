/*
 * Keeps a list of timed releases and switches groups and their map markers on when a release is
 * due and the stage of play allows it. A kill reaches UnlockBossItem or UnlockEnemyClanItem, which
 * build a Pending and hand it to Schedule; Update counts it down, shows the group and drops the
 * entry. The waits are mirrored in Controller's stored values, so UpdateStartingStates, run
 * shortly after Start, can rebuild the list and set what a load shows. A list entry and its stored
 * value share one key and have to be cleared together.
 */
#include "enemies/DependentUnlocker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/kits/MiniMap.h"
#include "platform/kits/MiniMapItem.h"
#include "progress/Controller.h"

using BossType = Constants::EnemyBossType;

namespace {

constexpr float kStartingStatesDelay = 0.25f;
constexpr const char* kUpdateStartingStates = "UpdateStartingStates";
// Keys of the releases still waiting, with the game seconds they have left (stored one more,
// so that 0 stays "nothing waits").
constexpr const char* kBossWaitKey = "DUkldaoe-wait-boss_";
constexpr const char* kSuperBossWaitKey = "DUkldaoe-wait-super_";
// How often a wait's time left is written down: a game that ends without closing (a crash, a
// pulled plug) loses at most this much of the wait, not all of it.
constexpr float kStoreWaitEvery = 5.0f;

}  // namespace

DependentUnlocker::DependentUnlocker() {
  // Invoke finds the method by this name, so it has to be registered before Start asks for it.
  RegisterMethod(kUpdateStartingStates, &DependentUnlocker::UpdateStartingStates);
}

void DependentUnlocker::Start() { Invoke(kUpdateStartingStates, kStartingStatesDelay); }

void DependentUnlocker::EnableItem(platform::GameObject* group, platform::GameObject* mapItem,
                                   bool flag) {
  // Group and marker are handled apart: without a group the marker still follows the flag, and
  // without a marker the group is still switched.
  if (group) group->SetActive(flag);
  if (!mapItem) return;
  for (platform::MiniMapItem* item : platform::MiniMap::items()) {
    if (item->gameObject() == mapItem) item->enabled = flag;
  }
}

bool DependentUnlocker::ClansReached() {
  switch (Controller::GetMessageType()) {
    case QuillMessageType::kClanBosses:
    case QuillMessageType::kSuperBosses:
    case QuillMessageType::kEnd:
      return true;
    case QuillMessageType::kInvasion:
      // An invasion between two clans, not between two bosses.
      return Controller::AreAllBossesDefeated();
    default:
      return false;
  }
}

bool DependentUnlocker::SuperBossesReached() {
  const QuillMessageType stage = Controller::GetMessageType();
  return stage == QuillMessageType::kSuperBosses || stage == QuillMessageType::kEnd;
}

std::string DependentUnlocker::BossKey(BossType bossType) {
  return kBossWaitKey + ToString(bossType);
}

// The clan number is part of the key, so one super type listed under two clans keeps two separate
// waits.
std::string DependentUnlocker::SuperBossKey(int clanNumber, BossType superType) {
  return kSuperBossWaitKey + std::to_string(clanNumber) + "_" + ToString(superType);
}

float DependentUnlocker::StoredWait(const std::string& key) {
  // Takes off the extra one: 0 reads as -1 (nothing waits), 1 as 0 (due but held back), 601 as 600
  // seconds.
  const int stored = Controller::GetValue(key);
  return stored > 0 ? static_cast<float>(stored - 1) : -1.0f;
}

void DependentUnlocker::StoreWait(const std::string& key, float remaining) {
  // Rounded up and held at zero: 4.2 s left is written as 6 and read back as 5, so a reload may
  // add part of a second but loses none. An overdue -3 is written as 1, which still marks a
  // waiting release.
  const int seconds = static_cast<int>(std::ceil(std::max(remaining, 0.0f)));
  Controller::SetValue(key, seconds + 1);
}

void DependentUnlocker::ClearWait(const std::string& key) {
  if (Controller::GetValue(key) != 0) Controller::SetValue(key, 0);
}

// Reads the field that belongs to the chapter; ClanRelease and SuperRelease fill in one of the two
// and leave the other at its default.
bool DependentUnlocker::Pending::AlreadyKilled() const {
  return chapter == Chapter::kClans ? Controller::IsEnemyClanKilled(clanNumber)
                                    : Controller::IsSuperBossKilled(superType);
}

bool DependentUnlocker::IsPending(platform::GameObject* group) const {
  return std::any_of(pending.begin(), pending.end(),
                     [group](const Pending& p) { return p.group.Get() == group; });
}

void DependentUnlocker::Schedule(Pending release) {
  // A second kill of the same boss starts no second wait.
  auto same = std::find_if(pending.begin(), pending.end(),
                           [&](const Pending& p) { return p.key == release.key; });
  if (same != pending.end()) return;
  // Written at once, so a game that ends right after the kill still has the wait. The default 10
  // minutes are stored as 601.
  StoreWait(release.key, release.remaining);
  pending.push_back(std::move(release));
}

void DependentUnlocker::UnlockBossItem(BossType bossType) {
  for (const DependentBossObject& item : dependentBossItems) {
    if (item.myBossType != bossType) continue;
    // A clan already beaten needs no release. The first entry for the boss type settles the call;
    // later ones are not looked at.
    if (Controller::IsEnemyClanKilled(item.unlockEnemyClanNumber)) return;
    Schedule(ClanRelease(item, scheduleTimeInMinutes * 60.0f));
    return;
  }
}

DependentUnlocker::Pending DependentUnlocker::ClanRelease(const DependentBossObject& item,
                                                          float remaining) {
  Pending release;
  release.key = BossKey(item.myBossType);
  release.group = item.unlockGroup;
  release.mapItem = item.unlockMapItem;
  release.chapter = Chapter::kClans;
  release.clanNumber = item.unlockEnemyClanNumber;
  release.remaining = remaining;
  return release;
}

DependentUnlocker::Pending DependentUnlocker::SuperRelease(int clanNumber,
                                                           const SuperBossData& super,
                                                           float remaining) {
  Pending release;
  release.key = SuperBossKey(clanNumber, super.dependentType);
  release.group = super.mainGroup;
  release.mapItem = super.mapItem;
  release.chapter = Chapter::kSuperBosses;
  release.superType = super.dependentType;
  release.remaining = remaining;
  return release;
}

void DependentUnlocker::UnlockEnemyClanItem(int clanNumber) {
  for (const DependentEnemyClanObject& item : dependentEnemyClanItems) {
    if (item.myClanNumber != clanNumber) continue;
    for (const SuperBossData& super : item.superBossData) {
      if (Controller::IsSuperBossKilled(super.dependentType)) continue;
      Schedule(SuperRelease(clanNumber, super, scheduleTimeInMinutes * 60.0f));
    }
    return;
  }
}

void DependentUnlocker::Update() {
  if (pending.empty()) return;
  const float dt = platform::Time::deltaTime();
  // Asked once before the loop, so the entries of one frame are judged by the same stage.
  const bool clans = ClansReached();
  const bool supers = SuperBossesReached();
  for (auto it = pending.begin(); it != pending.end();) {
    const float before = it->remaining;
    it->remaining -= dt;
    // Writes when the count crosses a multiple of five or reaches zero: from 595.01 to 594.99 the
    // step falls from 119 to 118 and 595 s are stored. The test on before keeps an overdue
    // release, which counts on below zero, from being written each frame.
    if (before > 0.0f && (it->remaining <= 0.0f || std::floor(before / kStoreWaitEvery) !=
                                                       std::floor(it->remaining / kStoreWaitEvery)))
      StoreWait(it->key, it->remaining);
    if (it->remaining > 0.0f) {
      ++it;
      continue;
    }
    // The target may have been beaten during the wait, and showing it now would bring it back.
    // Tested ahead of the stage, so such an entry goes even while the chain is behind.
    if (it->AlreadyKilled()) {
      ClearWait(it->key);
      it = pending.erase(it);
      continue;
    }
    // Due, but the chain is not there yet: it comes out when the chain arrives.
    const bool reached = it->chapter == Chapter::kClans ? clans : supers;
    if (!reached) {
      ++it;
      continue;
    }
    EnableItem(it->group.Get(), it->mapItem.Get(), true);
    ClearWait(it->key);
    it = pending.erase(it);
  }
}

void DependentUnlocker::StoreAll() const {
  for (const Pending& p : pending) StoreWait(p.key, p.remaining);
}

void DependentUnlocker::OnDestroy() { StoreAll(); }

void DependentUnlocker::UpdateStartingStates() {
  // Two passes: clans with their super bosses, then bosses with the clans they release. Where both
  // lists name the same clan group, the second pass has the last word, so their order matters.
  const bool clans = ClansReached();
  const bool supers = SuperBossesReached();
  const QuillMessageType stage = Controller::GetMessageType();

  for (const DependentEnemyClanObject& item : dependentEnemyClanItems) {
    if (Controller::IsEnemyClanKilled(item.myClanNumber)) {
      for (const SuperBossData& super : item.superBossData) {
        const std::string key = SuperBossKey(item.myClanNumber, super.dependentType);
        const float wait = StoredWait(key);
        // A killed super boss loses any leftover wait and stays hidden; a stored wait hides it and
        // resumes the countdown; with neither, the stage alone decides.
        if (Controller::IsSuperBossKilled(super.dependentType)) {
          ClearWait(key);
          EnableItem(super.mainGroup.Get(), super.mapItem.Get(), false);
        } else if (wait >= 0.0f) {
          EnableItem(super.mainGroup.Get(), super.mapItem.Get(), false);
          Schedule(SuperRelease(item.myClanNumber, super, wait));
        } else {
          EnableItem(super.mainGroup.Get(), super.mapItem.Get(), supers);
        }
      }
      EnableItem(item.myGroup.Get(), item.myMapItem.Get(), false);
    } else {
      for (const SuperBossData& super : item.superBossData)
        EnableItem(super.mainGroup.Get(), super.mapItem.Get(), false);
      // Only the clan the chain is at; the ones bosses released are the boss entries' business.
      const bool current = clans && Controller::GetUnlockClanBoss() == item.myClanNumber;
      EnableItem(item.myGroup.Get(), item.myMapItem.Get(), current);
    }
  }

  for (const DependentBossObject& item : dependentBossItems) {
    if (Controller::IsBossKilled(item.myBossType)) {
      EnableItem(item.myGroup.Get(), item.myMapItem.Get(), false);
      const std::string key = BossKey(item.myBossType);
      const float wait = StoredWait(key);
      if (Controller::IsEnemyClanKilled(item.unlockEnemyClanNumber)) {
        ClearWait(key);
        EnableItem(item.unlockGroup.Get(), item.unlockMapItem.Get(), false);
      } else if (wait >= 0.0f) {
        // The clan the chain has come to does not wait: with 120 s stored it is shown at load and
        // the wait is cleared. With the chain elsewhere it stays hidden and the 120 s run on.
        const bool current = clans && Controller::GetUnlockClanBoss() == item.unlockEnemyClanNumber;
        EnableItem(item.unlockGroup.Get(), item.unlockMapItem.Get(), current);
        if (!current) {
          Schedule(ClanRelease(item, wait));
        } else {
          ClearWait(key);
        }
      } else {
        EnableItem(item.unlockGroup.Get(), item.unlockMapItem.Get(), clans);
      }
    } else {
      // A living boss shows just when the bosses' stage has come to it, and its clan is switched
      // off even if the first pass showed it.
      const bool current =
          stage == QuillMessageType::kBosses && Controller::GetUnlockBoss() == item.myBossType;
      EnableItem(item.myGroup.Get(), item.myMapItem.Get(), current);
      EnableItem(item.unlockGroup.Get(), item.unlockMapItem.Get(), false);
    }
  }
}
