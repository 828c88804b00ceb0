/*
 * Defines the enumerations that the game's records are stored and keyed by, with a compile-time
 * table of value names for each. ToString and FromString walk the EnumNames table of their type,
 * so one pair of templates serves them all. Nothing ties an enumeration to its table: a value
 * added to the one must be added to the other by hand, or it prints as a number and cannot be read
 * back by name. Controller spells these names into boss, log, book and instruction-enemy keys, and
 * walks the boss table to see who is still alive.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The game's kinds, declared once. Numbers are stored as integers and several value names are
// spelled into stored keys, so both are part of the save format: never renumber or rename
// (`kEnemeyChangingForcedDirection` and `kSoliders1` included).
class Constants {
 public:
  // The class is only a scope for the enumerations, the shared flag and AdventuresData, so an
  // attempt to create one fails to compile.
  Constants() = delete;

  // Stored as its number. High is 0, which is also what a player without a record reads as, so
  // GetQuality asks whether the key exists before it takes a 0 as a choice. Both range checks in
  // Controller end at kQualityLow; a value numbered above it would be treated as unknown there.
  enum class Quality : int32_t { kQualityHigh = 0, kQualityMedium = 1, kQualityLow = 2 };

  enum class PlayerState : int32_t {
    kPlayerIdle = 0,
    kPlayerWalking = 1,
    kPlayerRunning = 2,
    kPlayerJumpingUp = 3,
    kPlayerJumpingDown = 4,
    kPlayerAttacking = 5,
    kPlayerTakingDamage = 6,
    kPlayerDead = 7,
  };

  // Kills are counted per number of this enumeration. GetTotalKills adds up 1 to kEnemyMoonpixy,
  // so a type numbered above 9 stays out of the total until that bound is moved. The invasion
  // record holds these numbers as well.
  enum class EnemyType : int32_t {
    kEnemyNone = 0,
    kEnemySpider = 1,
    kEnemyPlantMonster = 2,
    kEnemyBee = 3,
    kEnemyDragonFly = 4,
    kEnemyRhinoBeetle = 5,
    kEnemyScorpion = 6,
    kEnemyAnt = 7,
    kEnemyClan = 8,
    kEnemyMoonpixy = 9,
  };

  // Value 8 shares its name with EnemyType 9; each converts its own number.
  enum class EnemyBossType : int32_t {
    // Listed in the name table like the real bosses, so a walk over that table has to step over it
    // explicitly, as AreAllDefeated does.
    kBossNone = 0,
    kBossSpider = 1,
    kBossPlantMonster = 2,
    kBossBee = 3,
    kBossDragonFly = 4,
    kBossRhinoBeetle = 5,
    kBossScorpion = 6,
    kBossAnt = 7,
    // Scoped enumerations let the name appear twice without a clash, but ToString gives the same
    // text for both types. A key that could hold either type therefore needs a different base for
    // each.
    kEnemyMoonpixy = 8,
  };

  enum class EnemyState : int32_t {
    kEnemyFree = 0,
    kEnemyIdle = 1,
    kEnemyRunning = 2,
    kEnemyDead = 3,
    kEnemyChangingDirection = 4,
    kEnemyAttacking = 5,
    kEnemeyChangingForcedDirection = 6,
  };

  // Many names match those of EnemyState but the numbers do not: running is 1 here and 2 there,
  // dead is 2 here and 3 there. Never cast a number of one into the other.
  enum class FamilyMemberState : int32_t {
    kFamilyMemberIdle = 0,
    kFamilyMemberRunning = 1,
    kFamilyMemberDead = 2,
    kFamilyMemberAttacking = 3,
    kFamilyMemberRunningBack = 4,
    kFamilyMemberFree = 5,
    kFamilyMemberChangingDirection = 6,
  };

  enum class GameType : int32_t {
    kGameTypeNormal = 0,
    kGameTypeAdventures = 1,
    kGameTypeBattles = 2
  };

  enum class AdventuresPanelType : int32_t {
    kAdventuresPanelStart = 0,
    kAdventuresPanelFailed = 1,
    kAdventuresPanelCompleted = 2,
  };

  enum class GameState : int32_t {
    kGameStateNotStarted = 0,
    kGameStateStarted = 1,
    kGameStatePaused = 2,
    kGameStateEnded = 3,
    kGameStateWaiting = 4,
  };

  // Numbers 2 to 4 belong to extra kinds that this game never hands out; they stay reserved.
  enum class ExtraType : int32_t { kExtraNone = 0, kExtraMate = 1, kExtraCount = 5 };

  enum class CameraState : int32_t {
    kCameraStarting = 0,
    kCameraBack = 1,
    kCameraTop = 2,
    kCameraRotating = 3
  };

  enum class EnemyTriggerType : int32_t { kEnemyTriggerSmall = 0, kEnemyTriggerBig = 1 };

  enum class HelpState : int32_t { kHelpNoFamily = 0, kHelpNoEnemy = 1, kHelpOn = 2 };

  // The name goes into the log key. Controller pairs kOwnerPlayer with family number -1 and
  // kOwnerPlayerMate with families 1 to 4.
  enum class LogOwner : int32_t { kOwnerNone = 0, kOwnerPlayer = 1, kOwnerPlayerMate = 2 };

  // The name goes into the book key. AreAllBooksFound names the four books one by one instead of
  // walking the table, so a new book must be added there too.
  enum class BookType : int32_t {
    kBookLightning = 0,
    kBookLight = 1,
    kBookNature = 2,
    kBookEarth = 3
  };

  // Tells CheckForWonGame which of the two sets of boss records to examine and which message to
  // show.
  enum class BossCategory : int32_t { kBossNormal = 0, kBossSuper = 1 };

  // While false, enemies deal no damage and special effects cost no energy. Nothing clears it.
  static inline bool canAttack = true;

  // One adventure: what to kill, how many, and what it pays.
  class AdventuresData {
   public:
    // The parameters come in a different order from the fields: kill counts third and targets
    // fifth. Members are initialised in the order of their declaration, whatever the list says,
    // which is harmless here because each initialiser reads only its own parameter. Text and
    // vectors are taken by value and moved in, so a temporary is not copied.
    AdventuresData(std::string heading, std::string description, std::vector<int32_t> killCount,
                   int32_t bonusValue, std::vector<EnemyType> targetType, ExtraType extraType,
                   int32_t extraCount)
        : heading(std::move(heading)),
          description(std::move(description)),
          targetType(std::move(targetType)),
          killCount(std::move(killCount)),
          bonusValue(bonusValue),
          extraType(extraType),
          extraCount(extraCount) {}

    // The text and vector accessors return references into this object. Called on a temporary,
    // such as the result of GetAdventuresData, the reference is dead at the end of the statement,
    // so keep the object or copy the value.
    const std::string& Heading() const { return heading; }
    const std::string& Description() const { return description; }
    const std::vector<int32_t>& KillCount() const { return killCount; }
    int32_t BonusValue() const { return bonusValue; }
    const std::vector<EnemyType>& TargetType() const { return targetType; }
    ExtraType Extra() const { return extraType; }
    int32_t ExtraCount() const { return extraCount; }

    std::string heading;
    std::string description;
    // Entry i belongs with killCount[i]. The constructor does not compare the two lengths, so the
    // caller must pass vectors of equal size.
    std::vector<EnemyType> targetType;
    std::vector<int32_t> killCount;  // one per target
    int32_t bonusValue;
    ExtraType extraType;
    int32_t extraCount;
  };
};

// Kind of colony member. The queen is the "King" of every text the player sees.
enum class HelperType : int32_t { kWorker = 0, kQueen = 1, kSoldier = 2 };

enum class HelperState : int32_t {
  kIdle = 0,
  kFollowingPlayer = 1,
  kGoingToHome = 2,
  kServingQueen = 3,
  kRunning = 4,
  kAttacking = 5,
};

// Quest stage. Played in the quest chain's order, which is not the numeric order: the King is
// greeted (14) and led home (15) between kWorkers2 and kQueenFood1.
enum class QuillMessageType : int32_t {
  // Given to IncrementMessageType, this names no stage but means "move on by one from the current
  // stage".
  kNone = -1,
  kFood = 0,
  kWorkers1 = 1,
  kWorkers2 = 2,
  kQueenFood1 = 3,
  kSoliders1 = 4,
  kQueenFood2 = 5,
  kSoliders2 = 6,
  kEnemyPlantMonsters = 7,
  kEnemyBees = 8,
  kBosses = 9,
  kClanBosses = 10,
  kSuperBosses = 11,
  kInvasion = 12,
  kEnd = 13,
  // This value and the next are numerically above kEnd although they are played well before it, so
  // a test such as "type > kEnd" does not mean that the quest is over.
  kQueenHi = 14,
  kQueenFollow = 15,
};

// The value names of every enumeration, in numeric order, for keys and for reading them back.
template <class E>
struct EnumNames;

// The primary EnumNames template is declared but never defined, so the test holds only for a type
// with a table of its own. For other types the call to ToString or FromString is rejected at once,
// with an error about the constraint and not one from inside the loop.
template <class E>
concept NamedEnum = requires {
  EnumNames<E>::entries[0];
};

// The name is a view of a string literal, which lives as long as the program, so entries can be
// copied freely and the tables allocate nothing.
template <class E>
using EnumEntry = std::pair<E, std::string_view>;

// The pattern for the tables below: E shortens the entries, and a static constexpr member is
// implicitly inline, so the header can be included in many source files without duplicate
// definitions.
template <>
struct EnumNames<Constants::Quality> {
  using E = Constants::Quality;
  static constexpr EnumEntry<E> entries[] = {{E::kQualityHigh, "kQualityHigh"},
                                             {E::kQualityMedium, "kQualityMedium"},
                                             {E::kQualityLow, "kQualityLow"}};
};

template <>
struct EnumNames<Constants::PlayerState> {
  using E = Constants::PlayerState;
  static constexpr EnumEntry<E> entries[] = {
      {E::kPlayerIdle, "kPlayerIdle"},
      {E::kPlayerWalking, "kPlayerWalking"},
      {E::kPlayerRunning, "kPlayerRunning"},
      {E::kPlayerJumpingUp, "kPlayerJumpingUp"},
      {E::kPlayerJumpingDown, "kPlayerJumpingDown"},
      {E::kPlayerAttacking, "kPlayerAttacking"},
      {E::kPlayerTakingDamage, "kPlayerTakingDamage"},
      {E::kPlayerDead, "kPlayerDead"},
  };
};

template <>
struct EnumNames<Constants::EnemyType> {
  using E = Constants::EnemyType;
  static constexpr EnumEntry<E> entries[] = {
      {E::kEnemyNone, "kEnemyNone"},
      {E::kEnemySpider, "kEnemySpider"},
      {E::kEnemyPlantMonster, "kEnemyPlantMonster"},
      {E::kEnemyBee, "kEnemyBee"},
      {E::kEnemyDragonFly, "kEnemyDragonFly"},
      {E::kEnemyRhinoBeetle, "kEnemyRhinoBeetle"},
      {E::kEnemyScorpion, "kEnemyScorpion"},
      {E::kEnemyAnt, "kEnemyAnt"},
      {E::kEnemyClan, "kEnemyClan"},
      {E::kEnemyMoonpixy, "kEnemyMoonpixy"},
  };
};

// This table is more than a list of names. Controller's AreAllDefeated and ResetAllBosses walk it,
// so a boss left out would not be needed for a win and would not be brought back by a reset.
template <>
struct EnumNames<Constants::EnemyBossType> {
  using E = Constants::EnemyBossType;
  static constexpr EnumEntry<E> entries[] = {
      {E::kBossNone, "kBossNone"},
      {E::kBossSpider, "kBossSpider"},
      {E::kBossPlantMonster, "kBossPlantMonster"},
      {E::kBossBee, "kBossBee"},
      {E::kBossDragonFly, "kBossDragonFly"},
      {E::kBossRhinoBeetle, "kBossRhinoBeetle"},
      {E::kBossScorpion, "kBossScorpion"},
      {E::kBossAnt, "kBossAnt"},
      {E::kEnemyMoonpixy, "kEnemyMoonpixy"},
  };
};

template <>
struct EnumNames<Constants::EnemyState> {
  using E = Constants::EnemyState;
  static constexpr EnumEntry<E> entries[] = {
      {E::kEnemyFree, "kEnemyFree"},
      {E::kEnemyIdle, "kEnemyIdle"},
      {E::kEnemyRunning, "kEnemyRunning"},
      {E::kEnemyDead, "kEnemyDead"},
      {E::kEnemyChangingDirection, "kEnemyChangingDirection"},
      {E::kEnemyAttacking, "kEnemyAttacking"},
      {E::kEnemeyChangingForcedDirection, "kEnemeyChangingForcedDirection"},
  };
};

template <>
struct EnumNames<Constants::FamilyMemberState> {
  using E = Constants::FamilyMemberState;
  static constexpr EnumEntry<E> entries[] = {
      {E::kFamilyMemberIdle, "kFamilyMemberIdle"},
      {E::kFamilyMemberRunning, "kFamilyMemberRunning"},
      {E::kFamilyMemberDead, "kFamilyMemberDead"},
      {E::kFamilyMemberAttacking, "kFamilyMemberAttacking"},
      {E::kFamilyMemberRunningBack, "kFamilyMemberRunningBack"},
      {E::kFamilyMemberFree, "kFamilyMemberFree"},
      {E::kFamilyMemberChangingDirection, "kFamilyMemberChangingDirection"},
  };
};

template <>
struct EnumNames<Constants::GameType> {
  using E = Constants::GameType;
  static constexpr EnumEntry<E> entries[] = {{E::kGameTypeNormal, "kGameTypeNormal"},
                                             {E::kGameTypeAdventures, "kGameTypeAdventures"},
                                             {E::kGameTypeBattles, "kGameTypeBattles"}};
};

template <>
struct EnumNames<Constants::AdventuresPanelType> {
  using E = Constants::AdventuresPanelType;
  static constexpr EnumEntry<E> entries[] = {
      {E::kAdventuresPanelStart, "kAdventuresPanelStart"},
      {E::kAdventuresPanelFailed, "kAdventuresPanelFailed"},
      {E::kAdventuresPanelCompleted, "kAdventuresPanelCompleted"}};
};

template <>
struct EnumNames<Constants::GameState> {
  using E = Constants::GameState;
  static constexpr EnumEntry<E> entries[] = {
      {E::kGameStateNotStarted, "kGameStateNotStarted"},
      {E::kGameStateStarted, "kGameStateStarted"},
      {E::kGameStatePaused, "kGameStatePaused"},
      {E::kGameStateEnded, "kGameStateEnded"},
      {E::kGameStateWaiting, "kGameStateWaiting"},
  };
};

template <>
struct EnumNames<Constants::ExtraType> {
  using E = Constants::ExtraType;
  // Three entries stand for the numbers 0, 1 and 5. The reserved numbers have no name, so a stored
  // 3 prints as "3", and FromString can never produce it.
  static constexpr EnumEntry<E> entries[] = {{E::kExtraNone, "kExtraNone"},
                                             {E::kExtraMate, "kExtraMate"},
                                             {E::kExtraCount, "kExtraCount"}};
};

template <>
struct EnumNames<Constants::CameraState> {
  using E = Constants::CameraState;
  static constexpr EnumEntry<E> entries[] = {{E::kCameraStarting, "kCameraStarting"},
                                             {E::kCameraBack, "kCameraBack"},
                                             {E::kCameraTop, "kCameraTop"},
                                             {E::kCameraRotating, "kCameraRotating"}};
};

template <>
struct EnumNames<Constants::EnemyTriggerType> {
  using E = Constants::EnemyTriggerType;
  static constexpr EnumEntry<E> entries[] = {{E::kEnemyTriggerSmall, "kEnemyTriggerSmall"},
                                             {E::kEnemyTriggerBig, "kEnemyTriggerBig"}};
};

template <>
struct EnumNames<Constants::HelpState> {
  using E = Constants::HelpState;
  static constexpr EnumEntry<E> entries[] = {{E::kHelpNoFamily, "kHelpNoFamily"},
                                             {E::kHelpNoEnemy, "kHelpNoEnemy"},
                                             {E::kHelpOn, "kHelpOn"}};
};

template <>
struct EnumNames<Constants::LogOwner> {
  using E = Constants::LogOwner;
  static constexpr EnumEntry<E> entries[] = {{E::kOwnerNone, "kOwnerNone"},
                                             {E::kOwnerPlayer, "kOwnerPlayer"},
                                             {E::kOwnerPlayerMate, "kOwnerPlayerMate"}};
};

template <>
struct EnumNames<Constants::BookType> {
  using E = Constants::BookType;
  static constexpr EnumEntry<E> entries[] = {{E::kBookLightning, "kBookLightning"},
                                             {E::kBookLight, "kBookLight"},
                                             {E::kBookNature, "kBookNature"},
                                             {E::kBookEarth, "kBookEarth"}};
};

template <>
struct EnumNames<Constants::BossCategory> {
  using E = Constants::BossCategory;
  static constexpr EnumEntry<E> entries[] = {{E::kBossNormal, "kBossNormal"},
                                             {E::kBossSuper, "kBossSuper"}};
};

template <>
struct EnumNames<HelperType> {
  using E = HelperType;
  static constexpr EnumEntry<E> entries[] = {
      {E::kWorker, "kWorker"}, {E::kQueen, "kQueen"}, {E::kSoldier, "kSoldier"}};
};

template <>
struct EnumNames<HelperState> {
  using E = HelperState;
  static constexpr EnumEntry<E> entries[] = {
      {E::kIdle, "kIdle"},
      {E::kFollowingPlayer, "kFollowingPlayer"},
      {E::kGoingToHome, "kGoingToHome"},
      {E::kServingQueen, "kServingQueen"},
      {E::kRunning, "kRunning"},
      {E::kAttacking, "kAttacking"},
  };
};

template <>
struct EnumNames<QuillMessageType> {
  using E = QuillMessageType;
  // kNone has an entry so that -1 prints as "kNone" and not as "-1". It stands first because the
  // table follows the numbers, not the order of play.
  static constexpr EnumEntry<E> entries[] = {
      {E::kNone, "kNone"},
      {E::kFood, "kFood"},
      {E::kWorkers1, "kWorkers1"},
      {E::kWorkers2, "kWorkers2"},
      {E::kQueenFood1, "kQueenFood1"},
      {E::kSoliders1, "kSoliders1"},
      {E::kQueenFood2, "kQueenFood2"},
      {E::kSoliders2, "kSoliders2"},
      {E::kEnemyPlantMonsters, "kEnemyPlantMonsters"},
      {E::kEnemyBees, "kEnemyBees"},
      {E::kBosses, "kBosses"},
      {E::kClanBosses, "kClanBosses"},
      {E::kSuperBosses, "kSuperBosses"},
      {E::kInvasion, "kInvasion"},
      {E::kEnd, "kEnd"},
      {E::kQueenHi, "kQueenHi"},
      {E::kQueenFollow, "kQueenFollow"},
  };
};

// The value name exactly as declared. A number that names no value (a stored number from a
// damaged record) reads as its decimal text, so a key built from it stays distinct and readable.
template <NamedEnum E>
std::string ToString(E value) {
  // A linear search that compares values, so gaps in the numbering and a negative number need no
  // special care. The longest table has 17 entries, which keeps the walk cheap.
  for (const auto& [v, name] : EnumNames<E>::entries) {
    if (v == value) return std::string(name);
  }
  // A stored boss number 42, for example, gives "42" and -3 gives "-3". The cast loses nothing
  // because the enumerations here are all based on int32_t.
  return std::to_string(static_cast<int32_t>(value));
}

// The value of that exact name (case-sensitive), or none.
template <NamedEnum E>
std::optional<E> FromString(std::string_view name) {
  // The whole text has to match: "kBossBee" finds its value, while "kbossbee", "BossBee" and "3"
  // do not. The decimal text that ToString gives for an unlisted number is therefore not turned
  // back into a value; the round trip holds for listed values only.
  for (const auto& [v, n] : EnumNames<E>::entries) {
    if (n == name) return v;
  }
  // No default is put in its place, so the caller must decide what an unknown name means.
  return std::nullopt;
}
