/*
 * Checks the progress records that Controller keeps and the answers it derives from them. A test
 * acts through Controller's static calls, then compares the raw keys in store(), the returned
 * flags and, where a spy is listening, the announcements in order. Marking calls store a record
 * first and then report whether its whole group is complete, and the last boss, super boss or log
 * of a group also triggers an announcement. Keys are compared literally because saved games depend
 * on them.
 */
#include <algorithm>
#include <functional>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "tests/progress/ProgressFixture.h"

namespace progress_test {
namespace {

using B = Constants::EnemyBossType;
using Owner = Constants::LogOwner;
using M = QuillMessageType;

// These six make up "all bosses". The ant stands last, and the tests that expect the final kill to
// complete the group rely on that.
const B kCountedBosses[] = {B::kBossSpider,      B::kBossPlantMonster, B::kBossDragonFly,
                            B::kBossRhinoBeetle, B::kBossScorpion,     B::kBossAnt};

class WorldProgressTest : public ProgressTest {
 protected:
  static void KillAllClans() {
    // Clans are numbered from 1 to 4, and all four must fall before super bosses can show.
    for (int n = 1; n <= 4; ++n) Controller::KillEnemyClan(n);
  }
  static void KillAllBosses() {
    for (B b : kCountedBosses) Controller::KillBoss(b);
  }
  static void KillAllSuperBosses() {
    for (B b : kCountedBosses) Controller::KillSuperBoss(b);
  }
};

// Every simple record lands under its own key, letter for letter, with its own mark.
TEST_F(WorldProgressTest, RecordsAreWrittenUnderTheirKeys) {
  struct Case {
    std::function<void()> act;
    const char* key;
    int32_t value;
  };
  // An action listed twice writes two records: UnlockWorker(2, 1) stores a flag of 212 under a key
  // with both numbers doubled, and raises a count to 1. GetWiseIndex(3) appears among the writers
  // because reading a tip also stores the index of the next one.
  const Case cases[] = {
      {[] { Controller::UnlockFamilyMember(3); }, "FLKasdpwpwoeop3", -1},
      {[] { Controller::KillFamilyMember(2); }, "fDDLKSalsdalsk2", -1},
      {[] { Controller::KillEnemyClan(4); }, "ECLdklasdklakalsdklasdkasldkl4", -1},
      {[] { Controller::KillBoss(B::kBossSpider); }, "BKDLKas2oepweqwe@@!#@!#_kBossSpider", -1},
      {[] { Controller::KillSuperBoss(B::kEnemyMoonpixy); },
       "SBKDLKao2pe12op21pwqoeqqWEQWOpoppo_kEnemyMoonpixy", -1},
      {[] { Controller::UnlockWorker(2, 1); }, "KDslk123213021-1203-_2_2_1_1", 212},
      {[] { Controller::UnlockWorker(2, 1); }, "lakdlaskdlasdklsaWKey", 1},
      {[] { Controller::UnlockSolider(3, 2); }, "SKLKDSLkasld00090_3_3_2_2", 212},
      {[] { Controller::UnlockSolider(3, 2); }, "lakdlaskdlasdklsaSolskdaKey", 1},
      {[] { Controller::SetCurrentWorkerCategory(2); }, "WKCKslada00```-1203-", 2},
      {[] { Controller::SetCurrentSoliderCategory(3); }, "SDKLSDda00```-1203-", 3},
      {[] { Controller::UnlockQueen(); }, "QKKKKKKasldkas-1203-", 212},
      {[] { Controller::MoveQueen(); }, "QKKKKKKasMMMMmldkas-1203-", 212},
      {[] { Controller::CompleteTask(3); }, "TKldkaskdlskeowqpop-0-3", 1234},
      {[] { Controller::CompleteMiniTask(3, 2); }, "MTKldkaskdlskeowqpop-0-32", 1234},
      {[] { Controller::SetMessageType(M::kBosses, false); }, "FMKASDladskdlsk", 9},
      {[] { Controller::UpdateMessageCountNumber(7); }, "mSkadaskdqpdoaspdopa", 7},
      {[] { Controller::SetUnlockBoss(B::kBossAnt); }, "UBKLkald0e021", 7},
      {[] { Controller::SetUnlockClanBoss(3); }, "UCBKLkald0e02144", 3},
      {[] { Controller::SetInvasion(Constants::EnemyType::kEnemyScorpion, 2); },
       "ETKVKlkcIVKLDlsdsa--", 6},
      {[] { Controller::SetInvasion(Constants::EnemyType::kEnemyScorpion, 2); },
       "NNNETKVKlkcIVKLDlsdsa--", 2},
      {[] { Controller::KillInstructionEnemy(M::kEnemyPlantMonsters, 1); },
       "IEKlaskdalskl_kEnemyPlantMonsters_7_1_1", 1212},
      {[] { Controller::SetEggHatched(2); }, "EHLSKdas;ld;l2", 1345},
      {[] { Controller::UnlockAdventure(2); }, "Llaskdladaslj123565252422", -1},
      {[] { Controller::GetWiseIndex(3); }, "WMKSDaspdoa-0-0-", 1},
  };
  for (const Case& c : cases) {
    // The counts must start from nothing, and a key left by the previous case would hide a missing
    // write.
    store().DeleteAll();
    c.act();
    EXPECT_TRUE(store().HasKey(c.key)) << c.key;
    EXPECT_EQ(store().GetInt(c.key), c.value) << c.key;
  }

  // Logs and books are kept as strings, not numbers. The player's own logs have no family, and
  // their -1 becomes part of the key.
  Controller::TouchLog(Owner::kOwnerPlayer, 1, -1);
  Controller::TouchLog(Owner::kOwnerPlayerMate, 2, 3);
  Controller::BookPicked(Constants::BookType::kBookLightning);
  EXPECT_EQ(store().GetString("Lkalskd2oewqoeiqwoeiwoqei_kOwnerPlayer_$1_@-1"), "alsd;sa");
  EXPECT_EQ(store().GetString("Lkalskd2oewqoeiqwoeiwoqei_kOwnerPlayerMate_$2_@3"), "alsd;sa");
  EXPECT_EQ(store().GetString("BKlfkslkdapodpoeqpwewoikBookLightning"), "saldslak");
}

TEST_F(WorldProgressTest, LegacyCompositeRecordsComeFromTheirOlderFormOnceEvenWhenZero) {
  // An older composite key is the base key, its hash and the number twice: for member 3,
  // -1268758382 followed by "33".
  GiveOldEntries({{"FLKasdpwpwoeop-126875838233", "i$-1"},
                  {"fDDLKSalsdalsk-128631371511", "i$-1"},
                  {"ECLdklasdklakalsdklasdkasldkl116852931922", "i$-1"}});
  EXPECT_TRUE(Controller::IsFamilyMemberUnlocked(3));
  EXPECT_TRUE(Controller::IsFamilyMemberKilled(1));
  EXPECT_TRUE(Controller::IsEnemyClanKilled(2));
  EXPECT_FALSE(Controller::IsFamilyMemberUnlocked(4));
  EXPECT_EQ(store().GetInt("FLKasdpwpwoeop3"), -1);
  EXPECT_EQ(store().GetInt("ECLdklasdklakalsdklasdkasldkl2"), -1);
  // Presence is checked by itself because a stored zero and a missing key could read alike. Unlike
  // a plain GetInt miss, this lookup stores its "no", which settles the question for member 4.
  ASSERT_TRUE(store().HasKey("FLKasdpwpwoeop4"));
  EXPECT_EQ(store().GetInt("FLKasdpwpwoeop4"), 0);

  // The older forms are never consulted again for these numbers.
  GiveOldEntries({{"FLKasdpwpwoeop-126875838244", "i$-1"}});
  EXPECT_FALSE(Controller::IsFamilyMemberUnlocked(4));
  EXPECT_TRUE(Controller::IsFamilyMemberUnlocked(3));

  Controller::ResetEnemyClan(2);
  EXPECT_FALSE(Controller::IsEnemyClanKilled(2));
}

TEST_F(WorldProgressTest, LegacyBossFlagsLookForTheOlderKeyAndCopyTheAnswer) {
  // The older key is the encoded boss key followed by its hash. The spider's key has no known
  // hash, so it ends in 0. The older value is 1 but -1 is stored, which shows that the yes-or-no
  // answer is copied and not the number.
  GiveOldEntries({{"BKDLKas2oepweqwe%40%40!%23%40!%23_kBossPlantMonster2072551467", "i$1"},
                  {"BKDLKas2oepweqwe%40%40!%23%40!%23_kBossSpider0", "i$1"},
                  {"SBKDLKao2pe12op21pwqoeqqWEQWOpoppo_kBossPlantMonster1385465974", "i$1"}});
  EXPECT_TRUE(Controller::IsBossKilled(B::kBossPlantMonster));
  EXPECT_TRUE(Controller::IsBossKilled(B::kBossSpider));
  EXPECT_TRUE(Controller::IsSuperBossKilled(B::kBossPlantMonster));
  EXPECT_FALSE(Controller::IsSuperBossKilled(B::kBossSpider));
  EXPECT_EQ(store().GetInt("BKDLKas2oepweqwe@@!#@!#_kBossPlantMonster"), -1);
  EXPECT_EQ(store().GetInt("SBKDLKao2pe12op21pwqoeqqWEQWOpoppo_kBossPlantMonster"), -1);
  ASSERT_TRUE(store().HasKey("SBKDLKao2pe12op21pwqoeqqWEQWOpoppo_kBossSpider"));
  EXPECT_EQ(store().GetInt("SBKDLKao2pe12op21pwqoeqqWEQWOpoppo_kBossSpider"), 0);
}

// Asking about a boss leaves its key in the store, even when the answer is no, so the keys present
// afterwards show how far the walk went. With the spider dead it must ask about types up to 2 and
// none beyond.
TEST_F(WorldProgressTest, TheBossWalkStopsAtTheFirstCountedBossStillAlive) {
  store().SetInt("BKDLKas2oepweqwe@@!#@!#_kBossSpider", -1);
  EXPECT_FALSE(Controller::AreAllBossesDefeated());
  for (const auto& [type, name] : EnumNames<B>::entries) {
    const bool reached = static_cast<int>(type) <= 2;
    EXPECT_EQ(store().HasKey("BKDLKas2oepweqwe@@!#@!#_" + std::string(name)), reached) << name;
  }

  // Written straight into the store so that the check is tested without any kill having run.
  for (B b : kCountedBosses) store().SetInt("BKDLKas2oepweqwe@@!#@!#_" + ToString(b), -1);
  EXPECT_TRUE(Controller::AreAllBossesDefeated());  // bee and hostile Moonpixy never count
  EXPECT_FALSE(Controller::IsBossKilled(B::kBossBee));
  EXPECT_FALSE(Controller::AreAllSuperBossesDefeated());
  // Defeating the bosses is not enough: the clans must be dead too, as the next step shows.
  EXPECT_FALSE(Controller::CanShowSuperBosses());
  KillAllClans();
  EXPECT_TRUE(Controller::CanShowSuperBosses());
  EXPECT_TRUE(Controller::IsIgnoreable({B::kBossBee, B::kEnemyMoonpixy}, B::kEnemyMoonpixy));
  EXPECT_FALSE(Controller::IsIgnoreable({}, B::kBossBee));
}

TEST_F(WorldProgressTest, AllBossesAreAnnouncedOnceAndTheGameIsWonOnce) {
  ListenToAnnouncements();
  KillAllClans();
  // KillBoss tells whether all counted bosses are now dead, so only the last of the six returns
  // true.
  for (B b : kCountedBosses) EXPECT_EQ(Controller::KillBoss(b), b == B::kBossAnt);
  EXPECT_EQ(spy.said,
            (std::vector<std::string>{"sound all bosses", "tip All Bosses have been Defeated! 3"}));

  spy.said.clear();
  // The return value still says that all are defeated, but an announcement needs a kill that
  // changed something.
  EXPECT_TRUE(Controller::KillBoss(B::kBossSpider));  // already killed: nothing new
  EXPECT_TRUE(spy.said.empty());

  KillAllSuperBosses();
  EXPECT_EQ(spy.said,
            (std::vector<std::string>{"sound all bosses",
                                      "tip All Super Bosses have been Defeated! 3", "game won"}));
  // This mark records that the win has been claimed. It survives ResetAllBosses, which is why the
  // second round below brings no further "game won".
  EXPECT_EQ(store().GetInt("GEWLEKW"), 123);

  // Everything reset and defeated again: the bosses are announced again, the win is not.
  spy.said.clear();
  Controller::ResetAllBosses();
  EXPECT_FALSE(Controller::IsEnemyClanKilled(1));
  EXPECT_FALSE(Controller::IsSuperBossKilled(B::kBossAnt));
  KillAllClans();
  KillAllBosses();
  KillAllSuperBosses();
  EXPECT_EQ(std::count(spy.said.begin(), spy.said.end(), "game won"), 0);
  // One is for the bosses and one for the super bosses, since both groups use the same sound.
  EXPECT_EQ(std::count(spy.said.begin(), spy.said.end(), "sound all bosses"), 2);
  EXPECT_FALSE(Controller::IsGameWon());
}

// HasWonGame only looks at whether the win was claimed, while IsGameWon claims it and so returns
// true a single time. With nobody to tell, the kills must leave the claim open for a later call.
TEST_F(WorldProgressTest, WithoutAGameplayControllerNothingIsAnnouncedAndTheWinStaysPending) {
  KillAllClans();
  KillAllBosses();
  KillAllSuperBosses();
  EXPECT_FALSE(store().HasKey("GEWLEKW"));
  EXPECT_FALSE(Controller::HasWonGame());  // asking does not claim the win
  EXPECT_TRUE(Controller::IsGameWon());
  EXPECT_TRUE(Controller::HasWonGame());
  EXPECT_FALSE(Controller::IsGameWon());
}

// Stands for the gameplay controller: registers itself for as long as its object lives.
class AnnouncingController : public platform::Component, public SpyAnnouncer {
 public:
  // The token goes with the pointer so that Controller can notice when this component is gone,
  // instead of calling through a dangling pointer.
  void Awake() override { Controller::SetAnnouncer(this, AliveToken()); }
};

TEST_F(WorldProgressTest, ADestroyedGameplayControllerCountsAsNone) {
  platform::GameObject* object = platform::GameObject::Create("GameController");
  AnnouncingController* controller = object->AddComponent<AnnouncingController>();
  Controller::IncrementMessageType(M::kNone);
  EXPECT_EQ(controller->said, (std::vector<std::string>{"task complete"}));

  platform::GameObject::Destroy(object);
  // The frame step lets the destruction take effect before the announcer is asked for.
  tw.StepFrames(1);
  EXPECT_EQ(Controller::announcer(), nullptr);
  Controller::IncrementMessageType(M::kNone);
  EXPECT_EQ(Controller::GetMessageType(), M::kWorkers2);  // still advanced, only not announced
}

// Stage and row are separate numbers that usually move together. Naming a stage already passed
// changes neither, so kFood at 5/5 stays there, though the task is still announced. Naming one
// further ahead jumps: kQueenHi takes 2/4 to 15/15. kNone moves both on by one, from 3/7 to 4/8.
TEST_F(WorldProgressTest, TheQuestStageAndRowAdvanceByTheirRules) {
  struct Case {
    int32_t stage, row;
    std::function<void()> act;
    int32_t stageAfter, rowAfter;
    bool announced;
  };
  // SetMessageType sets the stage outright and moves the row by one, and its flag decides whether
  // to announce. UpdateMessageCountNumber touches the row alone: -1 means one more, so 3 becomes
  // 4, while 12 is stored as given.
  const Case cases[] = {
      {0, 0, [] { Controller::IncrementMessageType(M::kFood); }, 1, 1, true},
      {5, 5, [] { Controller::IncrementMessageType(M::kFood); }, 5, 5, true},
      {2, 4, [] { Controller::IncrementMessageType(M::kQueenHi); }, 15, 15, true},
      {3, 7, [] { Controller::IncrementMessageType(M::kNone); }, 4, 8, true},
      {6, 3, [] { Controller::SetMessageType(M::kQueenFollow, true); }, 15, 4, true},
      {6, 3, [] { Controller::SetMessageType(M::kBosses, false); }, 9, 4, false},
      {6, 3, [] { Controller::UpdateMessageCountNumber(-1); }, 6, 4, false},
      {6, 3, [] { Controller::UpdateMessageCountNumber(12); }, 6, 12, false},
  };
  ListenToAnnouncements();
  for (const Case& c : cases) {
    store().SetInt("FMKASDladskdlsk", c.stage);
    store().SetInt("mSkadaskdqpdoaspdopa", c.row);
    spy.said.clear();
    c.act();
    EXPECT_EQ(static_cast<int32_t>(Controller::GetMessageType()), c.stageAfter)
        << c.stage << "/" << c.row;
    EXPECT_EQ(Controller::GetMessageNumber(), c.rowAfter) << c.stage << "/" << c.row;
    EXPECT_EQ(spy.said == std::vector<std::string>{"task complete"}, c.announced)
        << c.stage << "/" << c.row;
  }

  store().DeleteAll();
  EXPECT_EQ(Controller::GetMessageType(), M::kFood);  // a fresh installation is at the food stage
  EXPECT_EQ(Controller::GetMessageNumber(), 0);
}

// The index is shared, not kept per object. Each call returns the stored index and saves the next
// one, wrapped at the caller's number of tips: with three tips, 0, 1, 2 and then 0.
TEST_F(WorldProgressTest, WiseTipsTakeTurnsAcrossAllWiseObjects) {
  std::vector<int32_t> seen;
  for (int i = 0; i < 4; ++i) seen.push_back(Controller::GetWiseIndex(3));
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 0}));
  store().SetInt("WMKSDaspdoa-0-0-", 5);  // left by an object with more tips
  // The wrap applies to the index being saved, not to the one returned, so the 5 comes out once
  // before the turn restarts at 0.
  EXPECT_EQ(Controller::GetWiseIndex(3), 5);
  EXPECT_EQ(Controller::GetWiseIndex(3), 0);
}

TEST_F(WorldProgressTest, TheHomeBaseIsCompleteWithTheTwentiethLog) {
  ListenToAnnouncements();
  // Twenty logs count: four of the player's own, plus four for each of four families.
  std::vector<std::pair<Owner, std::pair<int, int>>> logs;
  for (int log = 1; log <= 4; ++log) logs.push_back({Owner::kOwnerPlayer, {log, -1}});
  for (int log = 1; log <= 4; ++log) {
    for (int family = 1; family <= 4; ++family)
      logs.push_back({Owner::kOwnerPlayerMate, {log, family}});
  }
  ASSERT_EQ(logs.size(), 20u);
  // A copy, because the element is removed on the next line. It is held back so that the last
  // touch alone can complete the base.
  const auto last = logs.back();
  logs.pop_back();
  for (const auto& [owner, at] : logs) Controller::TouchLog(owner, at.first, at.second);
  Controller::TouchLog(Owner::kOwnerPlayerMate, 4, 5);  // family 5 is stored but never counted
  EXPECT_TRUE(Controller::IsLogTouched(Owner::kOwnerPlayerMate, 4, 5));
  EXPECT_FALSE(Controller::AreAllLogsTouched());
  EXPECT_TRUE(spy.said.empty());

  Controller::TouchLog(last.first, last.second.first, last.second.second);
  EXPECT_TRUE(Controller::AreAllLogsTouched());
  EXPECT_EQ(spy.said,
            (std::vector<std::string>{"tip Your Home Base is Complete! 3", "sound home"}));
}

TEST_F(WorldProgressTest, MarkingTwiceCountsOnceAndTheAllChecksNeedEveryone) {
  using Bk = Constants::BookType;
  // The order of picking does not matter; the fourth different book completes the set.
  EXPECT_FALSE(Controller::BookPicked(Bk::kBookEarth));
  EXPECT_FALSE(Controller::BookPicked(Bk::kBookLight));
  EXPECT_FALSE(Controller::BookPicked(Bk::kBookNature));
  EXPECT_TRUE(Controller::BookPicked(Bk::kBookLightning));

  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(Controller::UnlockFamilyMember(n));
  EXPECT_TRUE(Controller::UnlockFamilyMember(6));

  // The first number is the worker and the second its category. Category 1 is complete once
  // workers 1, 2 and 3 are unlocked, and worker 3 of category 2 does not help. The total spans
  // categories and skips the repeat: three plus one makes 4.
  EXPECT_FALSE(Controller::UnlockWorker(1, 1));
  EXPECT_FALSE(Controller::UnlockWorker(1, 1));
  EXPECT_FALSE(Controller::UnlockWorker(2, 1));
  EXPECT_FALSE(Controller::UnlockWorker(3, 2));
  EXPECT_TRUE(Controller::UnlockWorker(3, 1));
  EXPECT_FALSE(Controller::AreAllWorkersUnlocked(2));
  EXPECT_EQ(Controller::GetUnlockedWorkersCount(), 4);
  EXPECT_FALSE(Controller::UnlockSolider(1, 1));
  EXPECT_FALSE(Controller::UnlockSolider(1, 1));
  EXPECT_EQ(Controller::GetUnlockedSolidersCount(), 1);

  // Two bees complete this group, in either order. The final check asks for three and fails, since
  // the number needed comes from the caller.
  EXPECT_FALSE(Controller::KillInstructionEnemy(M::kEnemyBees, 2));
  EXPECT_FALSE(Controller::IsInstructionEnemyKilled(M::kEnemyPlantMonsters, 1));
  EXPECT_TRUE(Controller::KillInstructionEnemy(M::kEnemyBees, 1));
  EXPECT_FALSE(Controller::AreAllIntructionEnemiesKilled(M::kEnemyBees, 3));
}

TEST_F(WorldProgressTest, AFailedWriteIsNeverReportedAsDone) {
  ListenToAnnouncements();
  Controller::UnlockWorker(1, 1);
  Controller::UnlockWorker(2, 1);
  // The unlock needs two writes, the flag and the count. When the first fails the count must stay
  // at 2, so that the retry raises it to 3 and not to 4.
  store().FailNextWrites(1);
  EXPECT_FALSE(Controller::UnlockWorker(3, 1));
  EXPECT_EQ(Controller::GetUnlockedWorkersCount(), 2);
  EXPECT_TRUE(Controller::UnlockWorker(3, 1));
  EXPECT_EQ(Controller::GetUnlockedWorkersCount(), 3);

  for (B b : kCountedBosses) {
    if (b != B::kBossAnt) Controller::KillBoss(b);
  }
  Controller::IsBossKilled(
      B::kBossAnt);  // the flag's current key exists; only the kill can fail now
  // The ant would have been the last boss, so a kill that ignored the failed write would return
  // true and announce a victory that was not saved.
  store().FailNextWrites(1);
  EXPECT_FALSE(Controller::KillBoss(B::kBossAnt));
  EXPECT_TRUE(spy.said.empty());
  store().FailNextWrites(1);
  EXPECT_FALSE(Controller::SetValue("Sqwedas", 1));
}

TEST_F(WorldProgressTest, EggTimesAreThirtyTwoBitSecondsSince1970) {
  // The fraction is dropped, not rounded: .9 still gives the lower second.
  platform::Clock::SetWallSeconds(1'800'000'000.9);
  EXPECT_EQ(Controller::GetCurrentTime(), 1'800'000'000);
  struct Case {
    int egg, deduct;
    int32_t lay, hatch;
  };
  // The second number is added to the current time, so -100 moves the laying back by 100 seconds.
  // The hatch time follows from the laying time by a span for each egg: 360, 2700, 1800 and 5400
  // seconds for eggs 1 to 4, and none for egg 5.
  const Case cases[] = {
      {1, 0, 1'800'000'000, 1'800'000'360}, {2, -100, 1'799'999'900, 1'800'002'600},
      {3, 0, 1'800'000'000, 1'800'001'800}, {4, 60, 1'800'000'060, 1'800'005'460},
      {5, 0, 1'800'000'000, 1'800'000'000},
  };
  for (const Case& c : cases) {
    // One call stores both times, under separate keys.
    Controller::SetEggLayTime(c.egg, c.deduct);
    EXPECT_EQ(Controller::GetEggLayTime(c.egg), c.lay) << c.egg;
    EXPECT_EQ(Controller::GetEggHatchTime(c.egg), c.hatch) << c.egg;
    EXPECT_EQ(store().GetInt("E!3pdf4oplekr" + std::to_string(c.egg)), c.lay);
    EXPECT_EQ(store().GetInt("k2EHLSKdas;ld;l" + std::to_string(c.egg)), c.hatch);
  }
  // Hatching is a flag of its own that has to be set; storing a hatch time does not set it.
  EXPECT_FALSE(Controller::GetEggHatched(1));
  Controller::SetEggHatched(1);
  EXPECT_TRUE(Controller::GetEggHatched(1));

  // Eleven seconds past the largest 32-bit value is INT32_MIN + 10, because the first step past
  // the maximum lands on INT32_MIN itself. Adding egg 4's 5400 seconds to INT32_MAX wraps the same
  // way, to INT32_MIN + 5399.
  platform::Clock::SetWallSeconds(2'147'483'647.0 + 11.0);  // past 2038 the seconds wrap
  EXPECT_EQ(Controller::GetCurrentTime(), INT32_MIN + 10);
  Controller::SetEggHatchTime(4, INT32_MAX);
  EXPECT_EQ(Controller::GetEggHatchTime(4), INT32_MIN + 5399);
}

TEST_F(WorldProgressTest, AdventuresStartWithTheFirstUnlocked) {
  // The first adventure counts as unlocked without any record in the store.
  EXPECT_TRUE(Controller::IsAdventureUnlocked(1));
  EXPECT_FALSE(Controller::IsAdventureUnlocked(2));
  Controller::UnlockAdventure(2);
  EXPECT_TRUE(Controller::IsAdventureUnlocked(2));
  EXPECT_EQ(Controller::GetLevelStars(2), -1);
  Controller::SetAventureStars(2, 3);
  // The unlock mark and the stars share one key, with -1 meaning unlocked but without stars.
  // Unlocking again must therefore leave an existing record alone, or the three stars would be
  // lost.
  Controller::UnlockAdventure(2);
  EXPECT_EQ(Controller::GetLevelStars(2), 3);
  EXPECT_EQ(store().GetInt("Llaskdladaslj123565252422"), 3);
}

}  // namespace
}  // namespace progress_test
