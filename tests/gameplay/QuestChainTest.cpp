/*
 * Reports defeats and ended invasions to QuestChain and checks how the quest moves on: a boss, its
 * invasion, the next boss, then the clans in the same way, the super bosses and the end. Results
 * are read from the Controller store, the requests recorded in spy->asked, the log, the labels and
 * the sounds. A test stores kills, unlocked targets and progress first, calls Begin to load and
 * settle the scene, then reports the event. Stored progress changes within the call, while texts
 * need Settle before they can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/ChainScene.h"
#include "gameplay/QuestChain.h"

namespace {

using namespace chain;
using Strings = std::vector<std::string>;

// Past the start-up: the run has begun and the first instruction is up.
class QuestChainTest : public ChainTest {
 protected:
  // Stored before the load, so the store's own announcements do not count.
  void Begin(Stage stage, int row) {
    StoreProgress(stage, row);
    Load();
    tw.Step(6.0);
    // Whatever the start-up asked for or logged is dropped, so tests can compare these lists as a
    // whole.
    spy->asked.clear();
    log.clear();
  }
  // msg->text keeps its last words while the label is hidden, so this returns an empty string
  // then. Tests that care for the wording and not for visibility read msg->text directly.
  std::string Shown() const { return MessageShown() ? msg->text : ""; }
  // Texts change after a short fade; the instruction line's takes half a second.
  void Settle() { tw.Step(0.6); }
  bool TaskCompleteSounded() const { return sound->instructionCompleteSource->isPlaying(); }
};

TEST_F(QuestChainTest, BossDefeatWithBossesLeftStoresTheNextInvasionAndSetsItOff) {
  // The unlocked boss decides which invasion follows, so it must match the boss reported as killed
  // below.
  Controller::SetUnlockBoss(BossType::kBossPlantMonster);
  Controller::KillBoss(BossType::kBossSpider);
  Begin(Stage::kBosses, 13);

  QuestChain::BossKilled(BossType::kBossPlantMonster);
  // Checked before any time passes: the invasion is set up inside the call, not in a later frame.
  EXPECT_EQ(log, Strings{"setup invasion for kEnemyPlantMonster clan= -1 count= 2"});
  Settle();
  EXPECT_TRUE(Controller::IsBossKilled(BossType::kBossPlantMonster));
  EXPECT_EQ(Controller::GetMessageType(), Stage::kInvasion);
  EXPECT_EQ(Controller::GetMessageNumber(), 14);
  EXPECT_EQ(Controller::GetInvasionEnemyType(), EnemyType::kEnemyPlantMonster);
  EXPECT_EQ(Controller::GetInvasionNumber(), 1);
  EXPECT_EQ(spy->asked, Strings{"invasion in 15"});
  EXPECT_EQ(instructions->text, "Defend your home");
  EXPECT_EQ(msg->text, "Task Complete");
  EXPECT_TRUE(TaskCompleteSounded());
  EXPECT_EQ(CountSources(clips.boss), 1);
  EXPECT_EQ(CountSources(clips.clanBossDefeat), 1);
  EXPECT_EQ(CountSources(clips.partComplete), 0);
}

TEST_F(QuestChainTest, LastBossOpensTheClansAtOnce) {
  Controller::SetUnlockBoss(BossType::kBossAnt);
  // Leaves the ant boss as the last one alive, so its defeat closes the chapter instead of
  // bringing an invasion.
  KillBossesBut(BossType::kBossAnt);
  Begin(Stage::kBosses, 21);
  ASSERT_EQ(ActiveGroups(), Strings{"Boss kBossAnt"});

  QuestChain::BossKilled(BossType::kBossAnt);
  Settle();
  EXPECT_EQ(Controller::GetMessageType(), Stage::kClanBosses);
  EXPECT_EQ(Controller::GetMessageNumber(), kFirstClanRow);
  EXPECT_EQ(Controller::GetUnlockClanBoss(), 1);
  EXPECT_EQ(spy->asked, Strings{"clan 1"});
  // The dead boss's group stays active: the chain switches the next group on but leaves the old
  // one alone.
  EXPECT_EQ(ActiveGroups(), (Strings{"Boss kBossAnt", "Clan 1"}));
  EXPECT_EQ(instructions->text, "Defeat clan 1");
  EXPECT_EQ(msg->text, "Part 2 Complete!!");
  EXPECT_FALSE(TaskCompleteSounded()) << "set quietly";
  EXPECT_EQ(CountSources(clips.allBossesDefeat), 1);
  EXPECT_EQ(CountSources(clips.partComplete), 1);
  EXPECT_EQ(CountSources(clips.clanBossDefeat), 1);
  // Now 3.1 s after the defeat: the chapter's opening message follows the completion message
  // instead of replacing it at once.
  tw.Step(2.5);
  EXPECT_EQ(Shown(), "Part 3 : Defeat the Moonpixy Clans!!");
}

TEST_F(QuestChainTest, ChapterMessageRunsOnTheDeadBossAndDiesWithIt) {
  Controller::SetUnlockBoss(BossType::kBossAnt);
  KillBossesBut(BossType::kBossAnt);
  Begin(Stage::kBosses, 21);
  platform::GameObject* boss = BossGroupOf(BossType::kBossAnt);
  // The second argument is the component that the delayed chapter message runs on. The previous
  // test leaves it out and does get the message.
  QuestChain::BossKilled(BossType::kBossAnt, boss->GetComponentInChildren<EnemyBoss>());
  // Switching the boss off ends the pending message; the 4 s step goes well past the time at which
  // it would have appeared.
  boss->SetActive(false);
  tw.Step(4.0);
  EXPECT_NE(msg->text, "Part 3 : Defeat the Moonpixy Clans!!");
}

TEST_F(QuestChainTest, ClanDefeatStoresTheInvadingClanOrTheKind) {
  struct Case {
    int clan, row;
    // storedKind is the invading clan's number for a clan wave, here 2, and the enemy kind for
    // another wave, here 3 for the bees.
    int storedKind, number, nextRow;
    const char* line;
  } cases[] = {
      {1, 22, 2, 1, 23, "setup invasion for kEnemyClan clan= 2 count= 3"},
      {2, 24, 3, 2, 25, "setup invasion for kEnemyBee clan= -1 count= 5"},
  };
  KillBossesBut(BossType::kBossNone);
  // Loads once at a neutral stage; the cases then store their own progress in the running scene.
  Begin(Stage::kFood, 0);
  for (const Case& c : cases) {
    StoreProgress(Stage::kClanBosses, c.row);
    Controller::SetUnlockClanBoss(c.clan);
    // Cleared in each round, since the previous case has left its own request and log line behind.
    spy->asked.clear();
    log.clear();
    QuestChain::ClanBossKilled(c.clan);
    EXPECT_TRUE(Controller::IsEnemyClanKilled(c.clan));
    EXPECT_EQ(Controller::GetMessageType(), Stage::kInvasion);
    EXPECT_EQ(Controller::GetMessageNumber(), c.nextRow);
    EXPECT_EQ(static_cast<int>(Controller::GetInvasionEnemyType()), c.storedKind) << c.clan;
    EXPECT_EQ(Controller::GetInvasionNumber(), c.number);
    EXPECT_EQ(spy->asked, Strings{"invasion in 15"});
    EXPECT_EQ(log, Strings{c.line});
    // Stays at one in the second round too, because the 1.1 s step below lets the first round's
    // sound run out.
    EXPECT_EQ(CountSources(clips.clanBossDefeat), 1);
    tw.Step(1.1);  // the sound has ended
    EXPECT_EQ(msg->text, "Task Complete");
  }
}

TEST_F(QuestChainTest, FourthClanBringsTheSuperBosses) {
  KillBossesBut(BossType::kBossNone);
  // With clans 1 to 3 dead, clan 4 is the last, and its defeat opens the super bosses without an
  // invasion in between.
  for (int clan : {1, 2, 3}) Controller::KillEnemyClan(clan);
  Controller::SetUnlockClanBoss(4);
  Begin(Stage::kClanBosses, 28);

  QuestChain::ClanBossKilled(4);
  Settle();
  EXPECT_EQ(Controller::GetMessageType(), Stage::kSuperBosses);
  EXPECT_EQ(Controller::GetMessageNumber(), kSuperBossRow);
  EXPECT_EQ(spy->asked, Strings{"super bosses"});
  EXPECT_EQ(ActiveGroups(), (Strings{"Clan 4", "Super A", "Super B"}));
  EXPECT_EQ(msg->text, "Part 3 Complete!!");
  EXPECT_EQ(CountSources(clips.allBossesDefeat), 1);
  EXPECT_EQ(CountSources(clips.partComplete), 1);
  // Unlike the last boss, the last clan does not add the single-defeat sound to the one for the
  // whole group.
  EXPECT_EQ(CountSources(clips.clanBossDefeat), 0);
  EXPECT_EQ(instructions->text, "Here come the Super Bosses");
  tw.Step(2.5);
  EXPECT_EQ(Shown(), "Part 4 : Here come the Super Bosses!!");
  // The steps add up to 5.6 s here and 6.6 s after the next one, on either side of the 6 s plus
  // the half-second fade.
  tw.Step(2.5);
  EXPECT_TRUE(InstructionsShown());
  tw.Step(1.0);
  EXPECT_FALSE(InstructionsShown()) << "the super bosses' instruction goes after 6 s";
}

// Which target follows depends on the bosses still alive: with some left, row 14 leads to the
// dragonfly boss at row 15; with none left, row 25 leads to clan 3 at row 26.
TEST_F(QuestChainTest, InvasionEndReleasesTheNextBossOrTheNextClan) {
  // Stored before Begin, so that a scene loaded at the invasion stage finds its wave.
  Controller::SetInvasion(EnemyType::kEnemyPlantMonster, 1);
  Begin(Stage::kInvasion, 14);
  QuestChain::InvasionEnded();
  Settle();
  EXPECT_EQ(Controller::GetMessageType(), Stage::kBosses);
  EXPECT_EQ(Controller::GetMessageNumber(), 15);
  EXPECT_EQ(Controller::GetUnlockBoss(), BossType::kBossDragonFly);
  EXPECT_EQ(spy->asked, Strings{"boss kBossDragonFly"});
  EXPECT_EQ(ActiveGroups(), Strings{"Boss kBossDragonFly"});
  EXPECT_EQ(msg->text, "Task Complete");

  KillBossesBut(BossType::kBossNone);
  StoreProgress(Stage::kInvasion, 25);
  spy->asked.clear();
  QuestChain::InvasionEnded();
  EXPECT_EQ(Controller::GetMessageType(), Stage::kClanBosses);
  EXPECT_EQ(Controller::GetMessageNumber(), 26);
  EXPECT_EQ(Controller::GetUnlockClanBoss(), 3);
  EXPECT_EQ(spy->asked, Strings{"clan 3"});
  Settle();
  EXPECT_EQ(instructions->text, "Defeat clan 3");

  // A wave still running when the bosses were reset moves nothing.
  QuestChain::ResetBosses();
  // The reset itself asks for the spider boss. Clearing that request lets the check below prove
  // that the late invasion end adds none.
  spy->asked.clear();
  QuestChain::InvasionEnded();
  EXPECT_EQ(Controller::GetMessageType(), Stage::kBosses);
  EXPECT_EQ(Controller::GetMessageNumber(), kSpiderRow);
  EXPECT_TRUE(spy->asked.empty());
}

TEST_F(QuestChainTest, SuperBossesEndTheChainAndTheGameIsWonOnce) {
  KillBossesBut(BossType::kBossNone);
  for (int clan : {1, 2, 3, 4}) Controller::KillEnemyClan(clan);
  Begin(Stage::kSuperBosses, kSuperBossRow);
  std::vector<BossType> supers = kBosses;
  const BossType last = supers.back();
  // Holds one super boss back, so the state just before the chain's end can be checked.
  supers.pop_back();
  for (BossType b : supers) QuestChain::SuperBossKilled(b);
  EXPECT_EQ(Controller::GetMessageType(), Stage::kSuperBosses);
  EXPECT_EQ(Controller::GetMessageNumber(), kSuperBossRow);
  tw.StepFrames(2);
  EXPECT_EQ(Shown(), "Super Boss Defeated");
  // The five defeats are reported with no time between them, so their sounds are still playing
  // together.
  EXPECT_EQ(CountSources(clips.clanBossDefeat), 5);
  EXPECT_EQ(CountSources(clips.allBossesDefeat), 0);

  QuestChain::SuperBossKilled(last);
  // The end is its own stage: the one after the super bosses is the invasion stage.
  EXPECT_EQ(Controller::GetMessageType(), Stage::kEnd);
  EXPECT_EQ(Controller::GetMessageNumber(), kSuperBossRow + 1);
  EXPECT_EQ(CountSources(clips.allBossesDefeat), 1);
  // Just past the one-second delay of the win message, and long enough for the instruction line to
  // fade out.
  tw.Step(1.1);
  EXPECT_FALSE(InstructionsShown()) << "hidden at once, after its fade";
  EXPECT_EQ(Shown(), "You Won The Game!!!!");
  EXPECT_EQ(CountSources(clips.gameWon), 1);
  // Lets the first win's blink and sound run out; otherwise the sound count at the end could still
  // find the first one.
  tw.Step(12.0);

  // Everything again after a reset: no second win.
  QuestChain::ResetBosses();
  KillBossesBut(BossType::kBossNone);
  for (int clan : {1, 2, 3, 4}) Controller::KillEnemyClan(clan);
  StoreProgress(Stage::kSuperBosses, kSuperBossRow);
  for (BossType b : kBosses) QuestChain::SuperBossKilled(b);
  EXPECT_EQ(Controller::GetMessageType(), Stage::kEnd);
  // Goes past the one-second delay after which a second win would have announced itself.
  tw.Step(1.5);
  EXPECT_NE(msg->text, "You Won The Game!!!!");
  EXPECT_EQ(CountSources(clips.gameWon), 0);
}

// The defeats are recorded in the store whatever the stage, but they move the quest on just when
// it stands at the super bosses.
TEST_F(QuestChainTest, SuperBossFallingOutsideItsStageLeavesTheChainAlone) {
  Begin(Stage::kBosses, kSpiderRow);
  for (BossType b : kBosses) QuestChain::SuperBossKilled(b);
  EXPECT_TRUE(Controller::AreAllSuperBossesDefeated());
  EXPECT_EQ(Controller::GetMessageType(), Stage::kBosses);
  EXPECT_EQ(Controller::GetMessageNumber(), kSpiderRow);
}

TEST_F(QuestChainTest, ResetFromAnyStageGoesBackToTheSpiderBoss) {
  for (Stage stage : {Stage::kFood, Stage::kInvasion, Stage::kSuperBosses, Stage::kEnd}) {
    KillBossesBut(BossType::kBossNone);
    for (int clan : {1, 2, 3, 4}) Controller::KillEnemyClan(clan);
    for (BossType b : kBosses) Controller::KillSuperBoss(b);
    // Gives the round that starts at the invasion stage a stored wave; the others must reset just
    // as well with it present.
    Controller::SetInvasion(EnemyType::kEnemyBee, 1);
    Begin(stage, 18);

    QuestChain::ResetBosses();
    // One boss, one clan and one super boss stand for the three kill lists that the reset has to
    // clear.
    EXPECT_FALSE(Controller::IsBossKilled(BossType::kBossSpider));
    EXPECT_FALSE(Controller::IsEnemyClanKilled(1));
    EXPECT_FALSE(Controller::IsSuperBossKilled(BossType::kBossAnt));
    EXPECT_EQ(Controller::GetMessageType(), Stage::kBosses) << ToString(stage);
    EXPECT_EQ(Controller::GetMessageNumber(), kSpiderRow);
    EXPECT_EQ(Controller::GetUnlockBoss(), BossType::kBossSpider);
    EXPECT_EQ(spy->asked, Strings{"boss kBossSpider"});
    EXPECT_TRUE(BossGroupOf(BossType::kBossSpider)->activeSelf());
    // Going back is not an achievement, so the stage changes without the completion sound.
    EXPECT_FALSE(TaskCompleteSounded());
    Settle();
    EXPECT_EQ(instructions->text, "Defeat the kBossSpider");
    EXPECT_TRUE(InstructionsShown());
  }
}

// A table with no invasion after a boss (or a clan): the chain goes straight on to the next one
// instead of standing at the invasion stage with nothing to come.
TEST_F(QuestChainTest, DefeatWithNoInvasionAfterItGoesOnToTheNextTarget) {
  // The higher row goes first. Erasing row 16 before it would shift the rows below up by one, and
  // index 25 would then hit clan 3's row instead of clan 2's invasion.
  table.erase(table.begin() + 24 + 1);  // clan 2's invasion
  table.erase(table.begin() + 15 + 1);  // the dragonfly boss's invasion
  Controller::SetUnlockBoss(BossType::kBossDragonFly);
  Begin(Stage::kBosses, 15);

  QuestChain::BossKilled(BossType::kBossDragonFly);
  EXPECT_EQ(Controller::GetMessageType(), Stage::kBosses);
  // The rhino beetle boss stood at row 17; with the dragonfly's invasion gone from row 16, it has
  // moved up to 16.
  EXPECT_EQ(Controller::GetMessageNumber(), 16);
  EXPECT_EQ(Controller::GetUnlockBoss(), BossType::kBossRhinoBeetle);
  EXPECT_EQ(spy->asked, Strings{"boss kBossRhinoBeetle"});
  EXPECT_EQ(Controller::GetInvasionEnemyType(), EnemyType::kEnemyNone) << "nothing stored";
  Settle();
  EXPECT_EQ(instructions->text, "Defeat the kBossRhinoBeetle");
  EXPECT_EQ(msg->text, "Task Complete");

  KillBossesBut(BossType::kBossNone);
  StoreProgress(Stage::kClanBosses, 23);  // clan 2, one row up now
  Controller::SetUnlockClanBoss(2);
  spy->asked.clear();
  QuestChain::ClanBossKilled(2);
  EXPECT_EQ(Controller::GetMessageType(), Stage::kClanBosses);
  // Clan 3 was at row 26 and both erased rows lay above it, so it is now at 24.
  EXPECT_EQ(Controller::GetMessageNumber(), 24);
  EXPECT_EQ(Controller::GetUnlockClanBoss(), 3);
  EXPECT_EQ(spy->asked, Strings{"clan 3"});
  // No invasion was set up on the way: the chain went from clan to clan without a "setup invasion"
  // line.
  EXPECT_TRUE(log.empty()) << log.front();
}

}  // namespace
