/*
 * Checks what the message controller reads out of the quest table: the instruction text, the next
 * boss or clan, the wave that a defeat brings and the wave already stored. The tests put a stage,
 * a row and an unlocked target into the static Controller store, then query `messages` and
 * compare. The store keeps its values between queries, so later steps of a test build on what
 * earlier ones left.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "gameplay/ChainScene.h"

namespace {

using namespace chain;

class MessageControllerTest : public ChainTest {
 protected:
  void SetUp() override { Load(); }
};

// The plural needs its own replacement: swapping just the CharacterName part of "CharacterNames"
// would give "Moonpixys".
TEST_F(MessageControllerTest, InstructionPutsInTheCreaturesNameAndItsPlural) {
  struct Case {
    std::string row, shown;
  } cases[] = {
      {"Find a CharacterName", "Find a Moonpixy"},
      {"Find three CharacterNames", "Find three Moonpixies"},
      {"CharacterName and CharacterNames", "Moonpixy and Moonpixies"},
      {"Hunt", "Hunt"},
  };
  for (const Case& c : cases) {
    messages->messagesData[0].message = c.row;
    EXPECT_EQ(messages->GetMessageToShow(), c.shown) << c.row;
  }
  // table.size() is the first index past the last row, where the text must come back empty.
  Controller::UpdateMessageCountNumber(static_cast<int>(table.size()));
  EXPECT_EQ(messages->GetMessageToShow(), "");
}

TEST_F(MessageControllerTest, NextBossAndClanComeFromTheStoredRowAtItsOwnStage) {
  struct Case {
    Stage stage;
    int row;
    BossType boss;
    // -1 is the clan of a matching boss row, 0 the answer when no row fits.
    int clan;
  } cases[] = {
      {Stage::kBosses, 13, BossType::kBossPlantMonster, -1},
      {Stage::kInvasion, 13, BossType::kBossNone, 0},  // the row is not of the stored stage
      {Stage::kClanBosses, 24, BossType::kBossNone, 2},
      {Stage::kClanBosses, 99, BossType::kBossNone, 0},  // past the table
  };
  for (const Case& c : cases) {
    StoreProgress(c.stage, c.row);
    EXPECT_EQ(messages->GetNextBossType(), c.boss) << c.row;
    EXPECT_EQ(messages->GetNextClanNumber(), c.clan) << c.row;
  }
}

struct Wave {
  EnemyType kind;
  int count, number, clan;
  bool operator==(const Wave&) const = default;
};

// An absent invasion stays absent, so a test can tell "no wave" from a wave with unexpected
// numbers.
std::optional<Wave> AsWave(const std::optional<InvasionData>& d) {
  if (!d) return std::nullopt;
  return Wave{d->enemyType, d->invasionCount, d->invasionNumber, d->invadingClanNumber};
}

TEST_F(MessageControllerTest, InvasionThatADefeatBringsIsTheRowRightAfterTheBossOrClan) {
  StoreProgress(Stage::kBosses, kSpiderRow);
  Controller::SetUnlockBoss(BossType::kBossSpider);
  EXPECT_EQ(AsWave(messages->GetNextInvasionData()), (Wave{EnemyType::kEnemySpider, 3, 1, -1}));
  // The stored row is still kSpiderRow, so the changed answer comes from the unlocked boss alone.
  Controller::SetUnlockBoss(BossType::kBossAnt);  // the last boss: the clans follow
  EXPECT_EQ(AsWave(messages->GetNextInvasionData()), std::nullopt);
  EXPECT_EQ(AsWave(messages->GetNextInvasionDataForClan()), std::nullopt) << "not at clan stage";

  StoreProgress(Stage::kClanBosses, kFirstClanRow);
  Controller::SetUnlockClanBoss(1);
  EXPECT_EQ(AsWave(messages->GetNextInvasionDataForClan()), (Wave{EnemyType::kEnemyClan, 3, 1, 2}));
  Controller::SetUnlockClanBoss(4);
  EXPECT_EQ(AsWave(messages->GetNextInvasionDataForClan()), std::nullopt);
  // The same unlock gave a wave above; now the stage is the clans', so there is none.
  Controller::SetUnlockBoss(BossType::kBossSpider);
  EXPECT_EQ(AsWave(messages->GetNextInvasionData()), std::nullopt) << "not at boss stage";
}

// The stored kind is a clan's number for a clan invasion: clans 1 and 2 share it with the
// spiders and plant monsters, and each must still find its own wave.
TEST_F(MessageControllerTest, StoredInvasionIsFoundAsItWasStored) {
  struct Case {
    const char* name;
    int row;
    // An int because it holds an enemy kind or a clan number: 2 means plant monsters in the boss
    // chapter and clan 2 in the clan chapter.
    int storedKind, number;
    bool clanChapter;
    std::optional<Wave> wave;
  } cases[] = {
      {"spider wave on its row", 12, 1, 1, false, Wave{EnemyType::kEnemySpider, 3, 1, -1}},
      {"clan 2 on its row, not the plant monsters", 23, 2, 1, true,
       Wave{EnemyType::kEnemyClan, 3, 1, 2}},
      {"clan 1 on its row, not the spiders", 27, 1, 1, true, Wave{EnemyType::kEnemyClan, 4, 1, 1}},
      {"kind wave of the clan chapter", 25, 3, 2, true, Wave{EnemyType::kEnemyBee, 5, 2, -1}},
      // The row stands elsewhere (a table changed since): the chapter tells the rows apart.
      {"moved rows, boss chapter", 0, 2, 1, false, Wave{EnemyType::kEnemyPlantMonster, 2, 1, -1}},
      {"moved rows, clan chapter", 0, 2, 1, true, Wave{EnemyType::kEnemyClan, 3, 1, 2}},
      {"moved rows, only one fits", 99, 1, 2, false, Wave{EnemyType::kEnemySpider, 4, 2, -1}},
      {"clan rows do not match by their kind", 0, 8, 1, true, std::nullopt},
      {"nothing stored fits", 12, 7, 5, false, std::nullopt},
  };
  for (const Case& c : cases) {
    // Kills stay in the store between cases, so without this reset a boss-chapter case after a
    // clan-chapter one would still run with all bosses dead.
    Controller::ResetAllBosses();
    if (c.clanChapter) KillBossesBut(BossType::kBossNone);
    StoreProgress(Stage::kInvasion, c.row);
    Controller::SetInvasion(static_cast<EnemyType>(c.storedKind), c.number);
    EXPECT_EQ(AsWave(messages->GetInvasionData()), c.wave) << c.name;
  }
  StoreProgress(Stage::kBosses, 12);
  EXPECT_EQ(AsWave(messages->GetInvasionData()), std::nullopt) << "only at the invasion stage";
}

}  // namespace
