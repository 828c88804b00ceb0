/*
 * Guards the enumeration names and numbers that saved data depends on, along with the plain data
 * object that describes an adventure. One template compares an enumeration's name table with a
 * written-out list in both directions, and the first test applies it to one enumeration after
 * another. The other tests cover names used by more than one enumeration, text and numbers that
 * match no value, and what Controller returns as an adventure when none was set.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "progress/Constants.h"
#include "progress/Controller.h"

namespace {

using Names = std::vector<std::pair<const char*, int32_t>>;

// Every value of E, written out as the save format fixes it: the name converts to exactly this
// number and back, and E declares no value beyond the list.
template <NamedEnum E>
void ExpectEnumeration(const Names& expected) {
  // The loop visits only the expected names, so this count is what catches a value added to the
  // table but not to the list. An ASSERT leaves just this helper, so the enumerations after it are
  // still checked.
  ASSERT_EQ(std::size(EnumNames<E>::entries), expected.size());
  for (const auto& [name, number] : expected) {
    const E value = static_cast<E>(number);
    EXPECT_EQ(ToString(value), name) << number;
    const std::optional<E> back = FromString<E>(name);
    // Must stop here on failure, because the next line reads the optional, and reading an empty
    // one is undefined.
    ASSERT_TRUE(back.has_value()) << name;
    EXPECT_EQ(static_cast<int32_t>(*back), number) << name;
  }
}

// The lists are written by hand rather than taken from the enumerations, so that renaming,
// renumbering or reordering a value fails here. Change a list only together with a way to read
// data already saved.
TEST(ConstantsTest, EveryEnumerationHasTheNamesAndNumbersOfTheSaveFormat) {
  using C = Constants;
  ExpectEnumeration<C::Quality>({{"kQualityHigh", 0}, {"kQualityMedium", 1}, {"kQualityLow", 2}});
  ExpectEnumeration<C::PlayerState>({{"kPlayerIdle", 0},
                                     {"kPlayerWalking", 1},
                                     {"kPlayerRunning", 2},
                                     {"kPlayerJumpingUp", 3},
                                     {"kPlayerJumpingDown", 4},
                                     {"kPlayerAttacking", 5},
                                     {"kPlayerTakingDamage", 6},
                                     {"kPlayerDead", 7}});
  ExpectEnumeration<C::EnemyType>({{"kEnemyNone", 0},
                                   {"kEnemySpider", 1},
                                   {"kEnemyPlantMonster", 2},
                                   {"kEnemyBee", 3},
                                   {"kEnemyDragonFly", 4},
                                   {"kEnemyRhinoBeetle", 5},
                                   {"kEnemyScorpion", 6},
                                   {"kEnemyAnt", 7},
                                   {"kEnemyClan", 8},
                                   {"kEnemyMoonpixy", 9}});
  // Numbers 1 to 7 run parallel to EnemyType, but 8 is kEnemyMoonpixy here and kEnemyClan there,
  // so a cast between the two types breaks at the end. The last name has no kBoss prefix and also
  // occurs in EnemyType.
  ExpectEnumeration<C::EnemyBossType>({{"kBossNone", 0},
                                       {"kBossSpider", 1},
                                       {"kBossPlantMonster", 2},
                                       {"kBossBee", 3},
                                       {"kBossDragonFly", 4},
                                       {"kBossRhinoBeetle", 5},
                                       {"kBossScorpion", 6},
                                       {"kBossAnt", 7},
                                       {"kEnemyMoonpixy", 8}});
  ExpectEnumeration<C::EnemyState>({{"kEnemyFree", 0},
                                    {"kEnemyIdle", 1},
                                    {"kEnemyRunning", 2},
                                    {"kEnemyDead", 3},
                                    {"kEnemyChangingDirection", 4},
                                    {"kEnemyAttacking", 5},
                                    {"kEnemeyChangingForcedDirection", 6}});
  // The states resemble EnemyState but are numbered differently: idle is 0 here and 1 there, free
  // is 5 here and 0 there. A number saved for one must not be read as the other.
  ExpectEnumeration<C::FamilyMemberState>({{"kFamilyMemberIdle", 0},
                                           {"kFamilyMemberRunning", 1},
                                           {"kFamilyMemberDead", 2},
                                           {"kFamilyMemberAttacking", 3},
                                           {"kFamilyMemberRunningBack", 4},
                                           {"kFamilyMemberFree", 5},
                                           {"kFamilyMemberChangingDirection", 6}});
  ExpectEnumeration<C::GameType>(
      {{"kGameTypeNormal", 0}, {"kGameTypeAdventures", 1}, {"kGameTypeBattles", 2}});
  ExpectEnumeration<C::AdventuresPanelType>({{"kAdventuresPanelStart", 0},
                                             {"kAdventuresPanelFailed", 1},
                                             {"kAdventuresPanelCompleted", 2}});
  ExpectEnumeration<C::GameState>({{"kGameStateNotStarted", 0},
                                   {"kGameStateStarted", 1},
                                   {"kGameStatePaused", 2},
                                   {"kGameStateEnded", 3},
                                   {"kGameStateWaiting", 4}});
  // The numbers jump from 1 to 5, so 2, 3 and 4 name nothing, and kExtraCount is not the number of
  // entries.
  ExpectEnumeration<C::ExtraType>({{"kExtraNone", 0}, {"kExtraMate", 1}, {"kExtraCount", 5}});
  ExpectEnumeration<C::CameraState>(
      {{"kCameraStarting", 0}, {"kCameraBack", 1}, {"kCameraTop", 2}, {"kCameraRotating", 3}});
  ExpectEnumeration<C::EnemyTriggerType>({{"kEnemyTriggerSmall", 0}, {"kEnemyTriggerBig", 1}});
  ExpectEnumeration<C::HelpState>({{"kHelpNoFamily", 0}, {"kHelpNoEnemy", 1}, {"kHelpOn", 2}});
  ExpectEnumeration<C::LogOwner>({{"kOwnerNone", 0}, {"kOwnerPlayer", 1}, {"kOwnerPlayerMate", 2}});
  ExpectEnumeration<C::BookType>(
      {{"kBookLightning", 0}, {"kBookLight", 1}, {"kBookNature", 2}, {"kBookEarth", 3}});
  ExpectEnumeration<C::BossCategory>({{"kBossNormal", 0}, {"kBossSuper", 1}});
  // HelperType, HelperState and QuillMessageType are declared outside Constants, so they need no
  // prefix.
  ExpectEnumeration<HelperType>({{"kWorker", 0}, {"kQueen", 1}, {"kSoldier", 2}});
  ExpectEnumeration<HelperState>({{"kIdle", 0},
                                  {"kFollowingPlayer", 1},
                                  {"kGoingToHome", 2},
                                  {"kServingQueen", 3},
                                  {"kRunning", 4},
                                  {"kAttacking", 5}});
  // Numbering starts at -1, so a number is not a position in the name table: kFood is 0 but comes
  // second.
  ExpectEnumeration<QuillMessageType>({{"kNone", -1},
                                       {"kFood", 0},
                                       {"kWorkers1", 1},
                                       {"kWorkers2", 2},
                                       {"kQueenFood1", 3},
                                       {"kSoliders1", 4},
                                       {"kQueenFood2", 5},
                                       {"kSoliders2", 6},
                                       {"kEnemyPlantMonsters", 7},
                                       {"kEnemyBees", 8},
                                       {"kBosses", 9},
                                       {"kClanBosses", 10},
                                       {"kSuperBosses", 11},
                                       {"kInvasion", 12},
                                       {"kEnd", 13},
                                       {"kQueenHi", 14},
                                       {"kQueenFollow", 15}});
}

// A lookup sees only the table of the enumeration it is asked for. kEnemyMoonpixy is therefore 8
// as a boss and 9 as an enemy, and kEnemySpider, a valid enemy, is no boss at all.
TEST(ConstantsTest, ASharedNameConvertsWithinItsOwnEnumerationAndStrangersStayReadable) {
  EXPECT_EQ(*FromString<Constants::EnemyBossType>("kEnemyMoonpixy"),
            Constants::EnemyBossType::kEnemyMoonpixy);
  EXPECT_EQ(static_cast<int32_t>(*FromString<Constants::EnemyBossType>("kEnemyMoonpixy")), 8);
  EXPECT_EQ(static_cast<int32_t>(*FromString<Constants::EnemyType>("kEnemyMoonpixy")), 9);
  EXPECT_FALSE(FromString<Constants::EnemyBossType>("kEnemySpider").has_value());
  // Matching is case-sensitive: kBossSpider exists, but its lower-case spelling finds nothing.
  EXPECT_FALSE(FromString<Constants::EnemyBossType>("kbossspider").has_value());
  EXPECT_FALSE(FromString<QuillMessageType>("").has_value());
  // A damaged stored number names no value: its key spells the number, never someone else's name.
  EXPECT_EQ(ToString(static_cast<Constants::ExtraType>(3)), "3");
  // The sign is kept, so a damaged negative number does not turn into the text of a positive one.
  EXPECT_EQ(ToString(static_cast<QuillMessageType>(-7)), "-7");
}

TEST(ConstantsTest, AdventuresDataKeepsWhatItWasGivenAndTheStoreHandsOutAnEmptyOne) {
  // Every argument differs from what the empty object below holds, so a getter that ignored its
  // argument would show up.
  const Constants::AdventuresData made(
      "Hunt", "Kill three ants", {3, 1}, 500,
      {Constants::EnemyType::kEnemyAnt, Constants::EnemyType::kEnemyBee},
      Constants::ExtraType::kExtraMate, 2);
  EXPECT_EQ(made.Heading(), "Hunt");
  EXPECT_EQ(made.Description(), "Kill three ants");
  EXPECT_EQ(made.KillCount(), (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(made.BonusValue(), 500);
  EXPECT_EQ(made.TargetType()[1], Constants::EnemyType::kEnemyBee);
  EXPECT_EQ(made.Extra(), Constants::ExtraType::kExtraMate);
  EXPECT_EQ(made.ExtraCount(), 2);

  // No adventure has been set, so this is the default one.
  const Constants::AdventuresData empty = Controller::GetAdventuresData();
  EXPECT_EQ(empty.Heading(), "");
  EXPECT_EQ(empty.Description(), "");
  // The default lists hold one neutral element each instead of being empty, so code that reads the
  // first target or count still finds one.
  EXPECT_EQ(empty.TargetType(),
            (std::vector<Constants::EnemyType>{Constants::EnemyType::kEnemyNone}));
  EXPECT_EQ(empty.KillCount(), (std::vector<int32_t>{0}));
  EXPECT_EQ(empty.BonusValue(), 0);
  EXPECT_EQ(empty.Extra(), Constants::ExtraType::kExtraNone);
  EXPECT_EQ(empty.ExtraCount(), 0);
  // The flag is static and shared by the whole process. A test that clears it has to set it back,
  // as ThrownEffectContactTest does in its destructor, or this check would depend on the order of
  // the tests.
  EXPECT_TRUE(Constants::canAttack);
}

}  // namespace
