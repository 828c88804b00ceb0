#include "content/text/InstructionTable.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "progress/Controller.h"
#include "support/TestWorld.h"

namespace {

using Boss = Constants::EnemyBossType;
using Kind = Constants::EnemyType;
using Stage = QuillMessageType;

class InstructionTableTest : public ::testing::Test {
 protected:
  InstructionTableTest() { Controller::ResetClassValues(); }
  ~InstructionTableTest() override { Controller::ResetClassValues(); }
  testing_support::TestWorld tw;
  const std::vector<MessageData> table = InstructionTable();
};

// The row the chain picks for the stored invasion: the first invasion row whose kind is the
// stored kind, or whose raiding clan is the clan to unlock, with the stored number.
std::optional<size_t> InvasionRowFor(const std::vector<MessageData>& table) {
  const int kind = static_cast<int>(Controller::GetInvasionEnemyType());
  const int clan = Controller::GetUnlockClanBoss();
  const int number = Controller::GetInvasionNumber();
  for (size_t i = 0; i < table.size(); ++i) {
    const MessageData& r = table[i];
    if (r.type != Stage::kInvasion) continue;
    const bool who = (kind != 0 && static_cast<int>(r.enemyType) == kind) ||
                     r.invadingClanNumber == clan;
    if (who && r.invasionNumber == number) return i;
  }
  return std::nullopt;
}

TEST_F(InstructionTableTest, TheFirstPartRunsInPlayOrderAndTheSpiderBossComesNext) {
  const Stage first[] = {Stage::kFood,        Stage::kWorkers1,   Stage::kWorkers2,
                         Stage::kQueenHi,     Stage::kQueenFollow, Stage::kQueenFood1,
                         Stage::kSoliders1,   Stage::kQueenFood2, Stage::kSoliders2,
                         Stage::kEnemyPlantMonsters, Stage::kEnemyBees};
  ASSERT_GT(table.size(), 11u);
  for (size_t i = 0; i < 11; ++i) EXPECT_EQ(table[i].type, first[i]) << "row " << i;
  EXPECT_EQ(table[11].type, Stage::kBosses);
  EXPECT_EQ(table[11].enemyBossType, Boss::kBossSpider) << "the bosses' reset jumps to row 11";
}

// The whole chain played through the store's own stage and row rules: every row reached is of
// the stage the store holds, every boss and clan falls once, each invasion row is the one the
// stored values pick, and the chain ends with every boss, clan and super boss defeated.
TEST_F(InstructionTableTest, PlayingTheChainThroughReachesEveryRowAtItsOwnStage) {
  auto row = [&]() -> const MessageData& {
    const int r = Controller::GetMessageNumber();
    EXPECT_LT(r, static_cast<int>(table.size()));
    return table.at(static_cast<size_t>(r));
  };
  auto expectStage = [&](const char* when) {
    EXPECT_EQ(row().type, Controller::GetMessageType()) << when << " at row "
                                                        << Controller::GetMessageNumber();
  };

  // Part 1, stage by stage as the colony, the King and the instruction enemies end them.
  expectStage("fresh");
  Controller::IncrementMessageType(Stage::kFood);
  expectStage("eaten");
  Controller::IncrementMessageType(Stage::kNone);
  expectStage("workers 1");
  Controller::SetMessageType(Stage::kQueenHi, true);
  expectStage("workers 2");
  Controller::SetMessageType(Stage::kQueenFollow, true);
  expectStage("greeted");
  Controller::SetMessageType(Stage::kQueenFood1, true);
  for (int i = 0; i < 6; ++i) {
    expectStage("part 1");
    Controller::IncrementMessageType(Stage::kNone);
  }
  ASSERT_EQ(Controller::GetMessageType(), Stage::kBosses);
  ASSERT_EQ(Controller::GetMessageNumber(), 11);

  std::set<Boss> bossesBeaten;
  for (int guard = 0; guard < 20 && Controller::GetMessageType() == Stage::kBosses; ++guard) {
    expectStage("boss");
    const Boss boss = row().enemyBossType;
    EXPECT_TRUE(bossesBeaten.insert(boss).second) << "boss " << static_cast<int>(boss) << " twice";
    const int at = Controller::GetMessageNumber();
    if (Controller::KillBoss(boss)) {
      Controller::SetMessageType(Stage::kClanBosses, false);
      break;
    }
    const MessageData& invasion = table.at(static_cast<size_t>(at + 1));
    ASSERT_EQ(invasion.type, Stage::kInvasion) << "after the boss of row " << at;
    EXPECT_EQ(invasion.invadingClanNumber, -1);
    Controller::SetInvasion(invasion.enemyType, invasion.invasionNumber);
    Controller::SetMessageType(Stage::kInvasion, true);
    EXPECT_EQ(InvasionRowFor(table), std::optional<size_t>(at + 1));
    Controller::SetMessageType(Stage::kBosses, true);
  }
  EXPECT_EQ(bossesBeaten.size(), 6u) << "the six bosses that count, each once";
  EXPECT_TRUE(Controller::AreAllBossesDefeated());

  for (int clan = 1; clan <= 4; ++clan) {
    ASSERT_EQ(Controller::GetMessageType(), Stage::kClanBosses);
    expectStage("clan");
    EXPECT_EQ(row().clanBossNumber, clan);
    Controller::SetUnlockClanBoss(clan);
    const int at = Controller::GetMessageNumber();
    if (Controller::KillEnemyClan(clan)) {
      EXPECT_EQ(clan, 4);
      Controller::SetMessageType(Stage::kSuperBosses, false);
      break;
    }
    const MessageData& invasion = table.at(static_cast<size_t>(at + 1));
    ASSERT_EQ(invasion.type, Stage::kInvasion) << "after clan " << clan;
    EXPECT_EQ(invasion.enemyType, Kind::kEnemyClan);
    ASSERT_GE(invasion.invadingClanNumber, 1);
    // A clan invasion stores the raiding clan's number in place of a kind.
    Controller::SetInvasion(static_cast<Kind>(invasion.invadingClanNumber),
                            invasion.invasionNumber);
    Controller::SetMessageType(Stage::kInvasion, true);
    EXPECT_EQ(InvasionRowFor(table), std::optional<size_t>(at + 1)) << "clan " << clan;
    Controller::SetMessageType(Stage::kClanBosses, true);
  }

  ASSERT_EQ(Controller::GetMessageType(), Stage::kSuperBosses);
  expectStage("super bosses");
  for (Boss b : {Boss::kBossSpider, Boss::kBossPlantMonster, Boss::kBossDragonFly,
                 Boss::kBossRhinoBeetle, Boss::kBossScorpion, Boss::kBossAnt})
    Controller::KillSuperBoss(b);
  EXPECT_TRUE(Controller::AreAllSuperBossesDefeated());
  Controller::IncrementMessageType(Stage::kNone);
  // The stored invasion is the last clan's raid: after the end it must pick no row, or a later
  // load would replay it.
  EXPECT_EQ(InvasionRowFor(table), std::nullopt);
  EXPECT_EQ(Controller::GetMessageNumber(), static_cast<int>(table.size()) - 1)
      << "the closing row is the last";
  EXPECT_EQ(table.back().type, Stage::kEnd);
}

TEST_F(InstructionTableTest, InvasionsCountTheirKindFromOneAndBringSomeone) {
  std::map<int, int> lastNumber;  // by kind, clans apart by their number
  for (const MessageData& r : table) {
    if (r.type != Stage::kInvasion) continue;
    EXPECT_NE(r.enemyType, Kind::kEnemyNone);
    EXPECT_GT(r.invasionCount, 0);
    const int kind = static_cast<int>(r.enemyType);
    EXPECT_EQ(r.invasionNumber, ++lastNumber[kind]) << "kind " << kind;
    // A raiding clan's number must never read as a boss invasion's kind.
    if (r.invadingClanNumber < 1) {
      for (int clan = 1; clan <= 3; ++clan) EXPECT_NE(kind, clan);
    }
  }
}

TEST_F(InstructionTableTest, EveryRowSaysSomethingAndNamesTheCreatureOnlyByItsPlaceholder) {
  for (const MessageData& r : table) {
    EXPECT_FALSE(r.message.empty());
    EXPECT_NE(r.message, "Message") << "row " << r.index << " kept the default";
    // The name is put in by the display, once, so that it reads the same everywhere.
    EXPECT_EQ(r.message.find("Moonpix"), std::string::npos) << r.message;
  }
}

}  // namespace
