/*
 * Kills bosses, clan bosses and super bosses in a small chain scene and checks what each death
 * sets off: the stored stage and row, the requests the spy records, messages, sounds and the
 * unlocker's waits. A test first stores its progress through the Controller, then calls Begin,
 * which loads the scene and runs past its start-up; only after that does it call Killed and step
 * time. The Controller's values outlive a single load, so tests that loop over cases reset them
 * before each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/DependentUnlocker.h"
#include "enemies/EnemyBoss.h"
#include "enemies/EnemyClanBoss.h"
#include "gameplay/ChainScene.h"
#include "gameplay/Task.h"
#include "platform/kits/MiniMap.h"
#include "platform/kits/MiniMapItem.h"

namespace {

using namespace chain;
using Strings = std::vector<std::string>;
using Category = Constants::BossCategory;

// Long waits are stepped in frames as long as the engine lets one frame be.
constexpr double kLongFrame = 0.25;

// The chain's small gameplay scene with each boss and clan boss wired to its group, a task on
// the spider, two super bosses and the unlocker: the spider releases clan 2, the plant monster
// clan 3, the ant clan 4; clan 1 releases super boss A (a spider), clan 2 super boss B (an ant).
class BossTest : public ChainTest {
 protected:
  // The base scene has to be built first, since the bosses wired here sit in groups it made.
  void Build() override {
    ChainTest::Build();
    platform::World::BuildScope scope(world);
    for (auto& g : spy->bossGroups) {
      auto* boss = g->gameObject()->GetComponentInChildren<EnemyBoss>(true);
      boss->myCompleteGroup = g->gameObject();
    }
    for (auto& g : spy->clanGroups) {
      auto* boss = g->gameObject()->GetComponentInChildren<EnemyClanBoss>(true);
      boss->myCompleteGroup = g->gameObject();
    }
    spiderTask = platform::GameObject::Create("Spider task")->AddComponent<Task>();
    spiderTask->taskNumber = 4;
    // Starts hidden, so finding it active after the spider's death shows that the death offered
    // it.
    spiderTask->gameObject()->SetActive(false);
    BossAt(BossType::kBossSpider)->task = spiderTask;

    // The order must match the spy's super boss groups: this loop pairs them by index, and the
    // clan loop below picks group and type together with clan - 1.
    const std::vector<BossType> superTypes = {BossType::kBossSpider, BossType::kBossAnt};
    for (size_t i = 0; i < spy->superBossesGroups.size(); ++i) {
      auto* boss = platform::GameObject::Create("SuperBoss", spy->superBossesGroups[i].Get())
                       ->AddComponent<EnemyBoss>();
      boss->bossCategory = Category::kBossSuper;
      boss->bossType = superTypes[i];
      boss->myCompleteGroup = spy->superBossesGroups[i];
      supers.push_back(boss);
    }

    unlocker = platform::GameObject::Create("DependentUnlocker")->AddComponent<DependentUnlocker>();
    gc->dependentUnlocker = unlocker;
    const std::vector<std::pair<BossType, int>> releases = {
        {BossType::kBossSpider, 2}, {BossType::kBossPlantMonster, 3}, {BossType::kBossAnt, 4}};
    for (auto [boss, clan] : releases) {
      DependentBossObject item;
      item.myBossType = boss;
      item.myGroup = BossGroupOf(boss);
      item.unlockEnemyClanNumber = clan;
      item.unlockGroup = ClanGroupOf(clan);
      item.unlockMapItem = ClanBossAt(clan)->gameObject();
      unlocker->dependentBossItems.push_back(item);
    }
    // All four clans get an entry, but only clans 1 and 2 carry a super boss; the lists of 3 and 4
    // stay empty.
    for (int clan = 1; clan <= 4; ++clan) {
      DependentEnemyClanObject item;
      item.myClanNumber = clan;
      item.myGroup = ClanGroupOf(clan);
      if (clan <= 2) {
        SuperBossData super;
        super.mainGroup = spy->superBossesGroups[clan - 1];
        super.dependentType = superTypes[clan - 1];
        item.superBossData.push_back(super);
      }
      unlocker->dependentEnemyClanItems.push_back(item);
    }
  }

  // Stored before the load, past the start-up pass and the first instruction.
  void Begin(Stage stage, int row) {
    // The start-up pass decides from the store which groups to show, so a test must set its kills
    // and unlocks before calling this.
    StoreProgress(stage, row);
    Load();
    tw.Step(6.0);
    // Requests and log lines from the load itself are dropped, so the exact comparisons in the
    // tests see just what came after it.
    spy->asked.clear();
    log.clear();
  }
  // Long enough for a kill's first effects, yet short of the next part's message and of the 15 s
  // before an invasion.
  void Settle() { tw.Step(0.6); }
  // Empty when no message is up, so an old text left in msg cannot pass for one on screen. Tests
  // that read msg->text directly accept a text that is no longer shown.
  std::string Shown() const { return MessageShown() ? msg->text : ""; }

  // Gives null for a number no group has, and ClanBossAt uses the result unchecked, so callers
  // must stay within 1 to 4.
  platform::GameObject* ClanGroupOf(int clan) {
    for (auto& g : spy->clanGroups) {
      if (g->GetClanNumber() == clan) return g->gameObject();
    }
    return nullptr;
  }
  EnemyBoss* BossAt(BossType boss) {
    return BossGroupOf(boss)->GetComponentInChildren<EnemyBoss>(true);
  }
  EnemyClanBoss* ClanBossAt(int clan) {
    return ClanGroupOf(clan)->GetComponentInChildren<EnemyClanBoss>(true);
  }
  // Every clan beaten but the one spared; every boss beaten.
  static void KillClansBut(int spared) {
    // Sparing 0, which is no clan's number, beats all four.
    for (int c = 1; c <= 4; ++c) {
      if (c != spared) Controller::KillEnemyClan(c);
    }
  }
  static void KillAllBosses() { KillBossesBut(BossType::kBossNone); }

  Task* spiderTask = nullptr;
  std::vector<EnemyBoss*> supers;
  DependentUnlocker* unlocker = nullptr;
};

// ---- Boss deaths -------------------------------------------------------------------------

TEST_F(BossTest, BossKilledAtItsStageSetsOffTheNextInvasion) {
  // The start-up pass brings out the boss the chain is at, so the spider must be unlocked before
  // the load for its group to be active below.
  Controller::SetUnlockBoss(BossType::kBossSpider);
  Begin(Stage::kBosses, kSpiderRow);
  EnemyBoss* spider = BossAt(BossType::kBossSpider);
  ASSERT_TRUE(spider->gameObject()->activeInHierarchy());
  // Put on the map by hand, so that its absence later is the work of the kill.
  platform::MiniMap::AddItem(spider->gameObject(), "boss");

  spider->Killed();
  Settle();
  EXPECT_TRUE(Controller::IsBossKilled(BossType::kBossSpider));
  EXPECT_EQ(Controller::GetMessageType(), Stage::kInvasion);
  EXPECT_EQ(Controller::GetInvasionEnemyType(), EnemyType::kEnemySpider);
  EXPECT_EQ(Controller::GetInvasionNumber(), 1);
  EXPECT_EQ(spy->asked, Strings{"invasion in 15"});
  EXPECT_EQ(log, Strings{"setup invasion for kEnemySpider clan= -1 count= 3"});
  EXPECT_EQ(instructions->text, "Defend your home");
  EXPECT_EQ(CountSources(clips.boss), 1) << "Boss Defeated's sound, once";
  EXPECT_EQ(CountSources(clips.clanBossDefeat), 1);
  EXPECT_TRUE(spiderTask->gameObject()->activeSelf()) << "the boss's task is offered";
  EXPECT_FALSE(platform::MiniMap::HasItem(spider->gameObject()));
  EXPECT_TRUE(unlocker->IsPending(ClanGroupOf(2))) << "its clan waits to come out";
  // Settle has already used 0.6 s, so this ends 15.6 s after the kill, just past the 15 s asked
  // for.
  tw.Step(15.0);
  EXPECT_EQ(spy->invasionsBroughtIn, Strings{"Invader Spider x3"});
}

// Each boss's row is followed by the row of its invasion, so a kill at row 13 leaves the chain at
// 14. Spiders invade twice, after the spider and again after the dragonfly, hence number 2 the
// second time. The ant is left out because its death opens the clans instead.
TEST_F(BossTest, EveryBossBeforeTheLastStoresTheInvasionThatFollowsItsRow) {
  struct Case {
    BossType boss;
    int row;
    EnemyType kind;
    int number;
  };
  const std::vector<Case> cases = {
      {BossType::kBossSpider, 11, EnemyType::kEnemySpider, 1},
      {BossType::kBossPlantMonster, 13, EnemyType::kEnemyPlantMonster, 1},
      {BossType::kBossDragonFly, 15, EnemyType::kEnemySpider, 2},
      {BossType::kBossRhinoBeetle, 17, EnemyType::kEnemyBee, 1},
      {BossType::kBossScorpion, 19, EnemyType::kEnemyDragonFly, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.boss));
    Controller::ResetClassValues();
    Controller::SetUnlockBoss(c.boss);
    Begin(Stage::kBosses, c.row);
    // No time is stepped after this call: stage, row, invasion and request must all be in place
    // when Killed returns.
    BossAt(c.boss)->Killed();
    EXPECT_EQ(Controller::GetMessageType(), Stage::kInvasion);
    EXPECT_EQ(Controller::GetMessageNumber(), c.row + 1);
    EXPECT_EQ(Controller::GetInvasionEnemyType(), c.kind);
    EXPECT_EQ(Controller::GetInvasionNumber(), c.number);
    EXPECT_EQ(spy->asked, Strings{"invasion in 15"});
  }
}

// The rows 0, 12 and 22 lie before, among and after the bosses' rows 11 to 21. The death is
// recorded and announced in each case, but the chain must not move.
TEST_F(BossTest, BossKilledAwayFromItsStageOnlyStaysDead) {
  struct Case {
    Stage stage;
    int row;
  };
  for (Case c : {Case{Stage::kFood, 0}, Case{Stage::kInvasion, 12}, Case{Stage::kClanBosses, 22}}) {
    SCOPED_TRACE(ToString(c.stage));
    Controller::ResetClassValues();
    Controller::SetUnlockBoss(BossType::kBossSpider);
    // Meant for the kInvasion case: row 12 follows the spider's row 11, and its invasion is the
    // spiders' first.
    Controller::SetInvasion(EnemyType::kEnemySpider, 1);
    Begin(c.stage, c.row);
    BossAt(BossType::kBossSpider)->Killed();
    Settle();
    EXPECT_TRUE(Controller::IsBossKilled(BossType::kBossSpider));
    EXPECT_EQ(Controller::GetMessageType(), c.stage);
    EXPECT_EQ(Controller::GetMessageNumber(), c.row);
    EXPECT_EQ(spy->asked, Strings{});
    EXPECT_EQ(Shown(), "Boss Defeated");
    EXPECT_EQ(CountSources(clips.clanBossDefeat), 1);
  }
}

TEST_F(BossTest, LastBossOpensTheClansAndTheNextPartFollowsOnTheBoss) {
  Controller::SetUnlockBoss(BossType::kBossAnt);
  // With the others beaten, the ant's death closes the chapter, so clan 1 is asked for and no
  // invasion.
  KillBossesBut(BossType::kBossAnt);
  Begin(Stage::kBosses, 21);
  EnemyBoss* ant = BossAt(BossType::kBossAnt);

  ant->Killed();
  Settle();
  EXPECT_EQ(Controller::GetMessageType(), Stage::kClanBosses);
  EXPECT_EQ(Controller::GetUnlockClanBoss(), 1);
  EXPECT_EQ(spy->asked, Strings{"clan 1"});
  EXPECT_TRUE(ClanGroupOf(1)->activeSelf());
  EXPECT_EQ(msg->text, "Part 2 Complete!!");
  EXPECT_EQ(CountSources(clips.partComplete), 1);
  // The messages follow one another: 0.6 + 2.5 = 3.1 s after the kill, the second has replaced the
  // first and is still up.
  tw.Step(2.5);
  EXPECT_EQ(Shown(), "Part 3 : Defeat the Moonpixy Clans!!");
}

TEST_F(BossTest, NextPartMessageIsLostWhenTheDeadBossLeavesPlay) {
  Controller::SetUnlockBoss(BossType::kBossAnt);
  KillBossesBut(BossType::kBossAnt);
  Begin(Stage::kBosses, 21);
  EnemyBoss* ant = BossAt(BossType::kBossAnt);
  ant->Killed();
  tw.Step(1.0);
  // Switched off 1 s after the kill, before the next part's text is due. The wait for that text
  // runs on the boss, so it ends when the boss goes inactive; whatever takes a dead boss away too
  // early loses the message.
  ant->gameObject()->SetActive(false);
  tw.Step(4.0);
  // Reads the text itself and not Shown, so a message that had come up and been hidden again
  // within the 4 s would still be noticed.
  EXPECT_NE(msg->text, "Part 3 : Defeat the Moonpixy Clans!!");
}

// ---- Clan boss deaths --------------------------------------------------------------------

TEST_F(BossTest, ClanKilledAtItsStageSetsOffTheClansInvasion) {
  KillAllBosses();
  Controller::SetUnlockClanBoss(1);
  Begin(Stage::kClanBosses, kFirstClanRow);
  platform::MiniMap::AddItem(ClanBossAt(1)->gameObject(), "boss");

  ClanBossAt(1)->Killed();
  Settle();
  EXPECT_TRUE(Controller::IsEnemyClanKilled(1));
  EXPECT_EQ(Controller::GetMessageType(), Stage::kInvasion);
  // A clan's invasion is stored as an EnemyType whose value is the clan's number, so it is read as
  // an int: beating clan 1 gives 2, the next clan.
  EXPECT_EQ(static_cast<int>(Controller::GetInvasionEnemyType()), 2) << "clan 2's invasion";
  EXPECT_EQ(Controller::GetInvasionNumber(), 1);
  EXPECT_EQ(spy->asked, Strings{"invasion in 15"});
  EXPECT_EQ(CountSources(clips.clanBossDefeat), 1);
  EXPECT_FALSE(platform::MiniMap::HasItem(ClanBossAt(1)->gameObject()));
  // Index 0 is the super boss group that Build tied to clan 1.
  EXPECT_TRUE(unlocker->IsPending(spy->superBossesGroups[0].Get()));
}

TEST_F(BossTest, FourthClanBringsTheSuperBosses) {
  KillAllBosses();
  KillClansBut(4);
  Controller::SetUnlockClanBoss(4);
  Begin(Stage::kClanBosses, 28);

  ClanBossAt(4)->Killed();
  Settle();
  EXPECT_EQ(Controller::GetMessageType(), Stage::kSuperBosses);
  EXPECT_EQ(spy->asked, Strings{"super bosses"});
  EXPECT_EQ(msg->text, "Part 3 Complete!!");
  EXPECT_EQ(CountSources(clips.allBossesDefeat), 1);
  EXPECT_EQ(CountSources(clips.partComplete), 1);
  // The fourth clan's death plays allBossesDefeat in place of the usual clan sound; the two must
  // not sound together.
  EXPECT_EQ(CountSources(clips.clanBossDefeat), 0);
  tw.Step(2.5);
  EXPECT_EQ(Shown(), "Part 4 : Here come the Super Bosses!!");
}

TEST_F(BossTest, ClanKilledDuringTheBossesDoesNotSkipTheChain) {
  // Even the last clan: the chain still has bosses to fight.
  KillClansBut(3);
  Controller::SetUnlockBoss(BossType::kBossDragonFly);
  Begin(Stage::kBosses, 15);
  // Clan 3 is the last one standing, so this kill beats every clan while the stage is still
  // kBosses. Stage and row must hold, since a full count of clans does not end a chapter the chain
  // has not reached.
  ClanBossAt(3)->Killed();
  Settle();
  EXPECT_TRUE(Controller::IsEnemyClanKilled(3));
  EXPECT_EQ(Controller::GetMessageType(), Stage::kBosses);
  EXPECT_EQ(Controller::GetMessageNumber(), 15);
  EXPECT_EQ(spy->asked, Strings{});
  EXPECT_EQ(CountSources(clips.partComplete), 0);
}

// Clan 2 is fought at row 24 and clan 4 at row 28, so row 27 is the invasion just before the
// fourth. Clan 4 dies there ahead of its turn, and the stage goes straight to the super bosses
// without stopping at row 28.
TEST_F(BossTest, LastClanDuringAnInvasionBetweenClansEndsTheChapter) {
  KillAllBosses();
  KillClansBut(4);
  Controller::SetUnlockClanBoss(3);
  Controller::SetInvasion(static_cast<EnemyType>(1), 1);
  Begin(Stage::kInvasion, 27);
  ClanBossAt(4)->Killed();
  Settle();
  EXPECT_EQ(Controller::GetMessageType(), Stage::kSuperBosses);
  EXPECT_EQ(msg->text, "Part 3 Complete!!");
}

// ---- Super bosses ------------------------------------------------------------------------

TEST_F(BossTest, SuperBossesOneByOneThenTheChainsEnd) {
  KillAllBosses();
  KillClansBut(0);
  // The scene holds just a spider and an ant as super bosses. The other kinds are marked beaten
  // here, or the second death below would not be the last and the chain would not end.
  for (BossType b : kBosses) {
    if (b != BossType::kBossSpider && b != BossType::kBossAnt) Controller::KillSuperBoss(b);
  }
  Begin(Stage::kSuperBosses, kSuperBossRow);
  const int row = Controller::GetMessageNumber();

  supers[0]->Killed();
  Settle();
  EXPECT_TRUE(Controller::IsSuperBossKilled(BossType::kBossSpider));
  // A super boss's death belongs in the super bosses' own record and must leave no kBossNone entry
  // among the ordinary ones.
  EXPECT_FALSE(Controller::IsBossKilled(BossType::kBossNone));
  EXPECT_EQ(Controller::GetMessageType(), Stage::kSuperBosses);
  EXPECT_EQ(Controller::GetMessageNumber(), row);
  EXPECT_EQ(Shown(), "Super Boss Defeated");
  EXPECT_EQ(CountSources(clips.clanBossDefeat), 1);
  // The super spider has the same bossType as the ordinary one, whose death releases clan 2, so
  // the category has to tell them apart.
  EXPECT_FALSE(unlocker->IsPending(ClanGroupOf(2))) << "a super spider releases no clan";

  tw.Step(6.0);
  supers[1]->Killed();
  Settle();
  EXPECT_EQ(Controller::GetMessageType(), Stage::kEnd);
  EXPECT_FALSE(InstructionsShown());
}

// ---- Provocation and start-up ------------------------------------------------------------

TEST_F(BossTest, AttackSoundPlaysOnceForEachBoss) {
  Begin(Stage::kBosses, kSpiderRow);
  platform::AudioSource* attack = sound->bossAttackSource.Get();
  ASSERT_NE(attack, nullptr);
  // Any clip will do, as only isPlaying is read below.
  attack->SetClip(clips.boss);
  EnemyBoss* boss = BossAt(BossType::kBossSpider);
  EnemyClanBoss* clanBoss = ClanBossAt(1);
  const auto plays = [&](auto* hook) {
    int n = 0;
    for (int i = 0; i < 3; ++i) {
      // Stopped before each call, so isPlaying afterwards means that this call started the sound;
      // three calls must add up to 1.
      attack->Stop();
      hook->PlayBossSound();
      n += attack->isPlaying() ? 1 : 0;
    }
    return n;
  };
  EXPECT_EQ(plays(boss), 1);
  EXPECT_EQ(plays(clanBoss), 1) << "each boss has its own once";
}

TEST_F(BossTest, StartUpCheckTakesADeadBossesGroupAwayAndShowsALivingOnesMarker) {
  Controller::KillBoss(BossType::kBossSpider);
  Controller::KillEnemyClan(2);
  Begin(Stage::kBosses, 13);
  struct Case {
    const char* name;
    platform::Component* hook;
    platform::GameObject* group;
    bool dead;
  };
  for (Case c :
       {Case{"dead boss", BossAt(BossType::kBossSpider), BossGroupOf(BossType::kBossSpider), true},
        Case{"living boss", BossAt(BossType::kBossDragonFly), BossGroupOf(BossType::kBossDragonFly),
             false},
        Case{"dead clan", ClanBossAt(2), ClanGroupOf(2), true},
        Case{"living clan", ClanBossAt(1), ClanGroupOf(1), false}}) {
    SCOPED_TRACE(c.name);
    // The start-up pass has already run inside Begin. The group is switched on again and the
    // marker off, so that the results below come from the direct call to CheckIfKilled.
    c.group->SetActive(true);
    platform::MiniMapItem* marker = platform::MiniMap::AddItem(c.hook->gameObject(), "boss");
    marker->enabled = false;
    // The two boss classes are held here as plain Components, so the casts pick the class whose
    // check to call; one of the two succeeds in each case.
    if (auto* b = dynamic_cast<EnemyBoss*>(c.hook)) b->CheckIfKilled();
    if (auto* b = dynamic_cast<EnemyClanBoss*>(c.hook)) b->CheckIfKilled();
    EXPECT_EQ(c.group->activeSelf(), !c.dead);
    EXPECT_EQ(platform::MiniMap::HasItem(c.hook->gameObject()), !c.dead);
    // A dead boss's marker has been taken off the map, so the pointer is read only for a living
    // one.
    if (!c.dead) {
      EXPECT_TRUE(marker->enabled);
    }
  }
}

// ---- The unlocker ------------------------------------------------------------------------

TEST_F(BossTest, ReleasedClanComesOutTenMinutesAfterTheKillOnceTheClansAreReached) {
  // The ant is the last boss, so its death reaches the clans' chapter at once and only the wait
  // holds clan 4 back.
  Controller::SetUnlockBoss(BossType::kBossAnt);
  KillBossesBut(BossType::kBossAnt);
  Begin(Stage::kBosses, 21);
  BossAt(BossType::kBossAnt)->Killed();
  // The wait is 600 s: at 599 s the clan is still away, at 600.5 s it is out. Frames of 0.25 s
  // keep this first stretch to about 2,400 steps.
  tw.Step(599.0, kLongFrame);
  EXPECT_FALSE(ClanGroupOf(4)->activeSelf());
  tw.Step(1.5, kLongFrame);
  EXPECT_TRUE(ClanGroupOf(4)->activeSelf());
  EXPECT_FALSE(unlocker->IsPending(ClanGroupOf(4)));
}

TEST_F(BossTest, ClanReleasedDuringTheBossesWaitsForTheClansChapter) {
  Controller::SetUnlockBoss(BossType::kBossSpider);
  Begin(Stage::kBosses, kSpiderRow);
  BossAt(BossType::kBossSpider)->Killed();
  // The 600 s wait is long over by now, so the chapter alone holds the clan back, and it stays
  // pending.
  tw.Step(700.0, kLongFrame);
  EXPECT_FALSE(ClanGroupOf(2)->activeSelf()) << "the bosses' chapter is not over";
  EXPECT_TRUE(unlocker->IsPending(ClanGroupOf(2)));
  KillAllBosses();
  Controller::SetMessageType(Stage::kClanBosses, false);
  // One frame is enough, because an overdue release comes as soon as the stage allows it and does
  // not wait afresh.
  tw.StepFrames(1);
  EXPECT_TRUE(ClanGroupOf(2)->activeSelf());
}

TEST_F(BossTest, ReleaseWaitGoesOnAcrossALoad) {
  Controller::SetUnlockBoss(BossType::kBossAnt);
  KillBossesBut(BossType::kBossAnt);
  Begin(Stage::kBosses, 21);
  BossAt(BossType::kBossAnt)->Killed();
  // 100 s of the 600 pass before the load. After it, 1 + 497 = 498 s are still too few for the 500
  // left, and 3 more make 501 and bring the clan out.
  tw.Step(100.0, kLongFrame);
  Load();
  tw.Step(1.0);
  EXPECT_FALSE(ClanGroupOf(4)->activeSelf()) << "500 s are left";
  EXPECT_TRUE(ClanGroupOf(1)->activeSelf()) << "the clan the chain is at";
  tw.Step(497.0, kLongFrame);
  EXPECT_FALSE(ClanGroupOf(4)->activeSelf());
  tw.Step(3.0, kLongFrame);
  EXPECT_TRUE(ClanGroupOf(4)->activeSelf());
  // Come out, it stays out at the next load.
  Load();
  tw.Step(1.0);
  EXPECT_TRUE(ClanGroupOf(4)->activeSelf());
}

TEST_F(BossTest, ReleaseWaitIsKeptWhenTheGameEndsWithoutClosing) {
  Controller::SetUnlockBoss(BossType::kBossSpider);
  Begin(Stage::kBosses, kSpiderRow);
  BossAt(BossType::kBossSpider)->Killed();
  tw.Step(300.0, kLongFrame);
  // What the store holds now is what a crash would leave for the next start.
  const std::string key = "DUkldaoe-wait-boss_kBossSpider";
  // The stored number is one more than the seconds left, hence the - 1. After 300 s of 600 it
  // should read 300; the bound of 305 lets the store lag a few seconds behind the clock.
  EXPECT_GE(Controller::GetValue(key) - 1, 300);
  EXPECT_LE(Controller::GetValue(key) - 1, 305);
  // Due while the chain is short of the clans: the store says it is due, not its full wait.
  tw.Step(310.0, kLongFrame);
  ASSERT_TRUE(unlocker->IsPending(ClanGroupOf(2)));
  // 610 s have passed, so the store holds 1, meaning due now. The clan is still pending because
  // the chain has not reached the clans.
  EXPECT_EQ(Controller::GetValue(key) - 1, 0);
}

TEST_F(BossTest, StartUpPassShowsWhatTheStoredStageAllows) {
  struct Case {
    const char* name;
    Stage stage;
    int row;
    void (*store)();
    // Compared as a list, so the names must stand in the order ActiveGroups returns them, which is
    // not by clan number.
    Strings active;
  };
  const std::vector<Case> cases = {
      {"bosses: only the boss the chain is at",
       Stage::kBosses,
       13,
       [] {
         Controller::KillBoss(BossType::kBossSpider);
         Controller::SetUnlockBoss(BossType::kBossPlantMonster);
       },
       {"Boss kBossPlantMonster"}},
      {"clans: the one the chain is at and those the bosses released",
       Stage::kClanBosses,
       kFirstClanRow,
       [] {
         KillAllBosses();
         // The bosses are beaten through the Controller and not by Killed, so no ten-minute wait
         // was started and clans 2 to 4 are out right after the load.
         Controller::SetUnlockClanBoss(1);
       },
       {"Clan 2", "Clan 1", "Clan 4", "Clan 3"}},
      {"a released clan already beaten stays away with its boss",
       Stage::kClanBosses,
       24,
       [] {
         KillAllBosses();
         Controller::KillEnemyClan(1);
         // The plant monster's death released clan 3, but it is beaten; that leaves clan 2, where
         // the chain is, and clan 4, which the ant released.
         Controller::KillEnemyClan(3);
         Controller::SetUnlockClanBoss(2);
       },
       {"Clan 2", "Clan 4"}},
      {"super bosses: the ones still standing",
       Stage::kSuperBosses,
       kSuperBossRow,
       [] {
         KillAllBosses();
         KillClansBut(0);
         // The spider is super boss A, so only B, the ant, is left.
         Controller::KillSuperBoss(BossType::kBossSpider);
       },
       {"Super B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order matters: the reset clears the last case, store fills in this one, and Begin loads
    // from it. A reset after store would wipe the case's own kills.
    Controller::ResetClassValues();
    c.store();
    Begin(c.stage, c.row);
    EXPECT_EQ(ActiveGroups(), c.active);
  }
}

}  // namespace
