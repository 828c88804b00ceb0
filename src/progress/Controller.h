#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "progress/Constants.h"

class ProgressAnnouncer;

// The progress store: every persisted value of the game and the rules that derive values from
// them. Class-wide, owns no objects; every value is written through to the store at once.
class Controller {
 public:
  Controller() = delete;

  static constexpr int32_t levelIncrementScore = 1000;
  static constexpr int32_t strengthStartingValue = 250;
  static constexpr int32_t speedStartingValue = 10;
  static constexpr int32_t magicStartingValue = 10;
  static constexpr int32_t attackStartingValue = 70;
  static constexpr int32_t strengthIncreaseValue = 20;
  static constexpr int32_t speedIncreaseValue = 2;
  static constexpr int32_t magicIncreaseValue = 2;
  static constexpr int32_t attackIncreaseValue = 10;
  static constexpr int32_t upgradesStartingPrice = 100;
  static constexpr int32_t invincibilityPrice = 2000;
  static constexpr int32_t healingPrice = 2000;
  static constexpr int32_t lighteningBoltPrice = 2000;
  static constexpr int32_t fireballPrice = 4000;
  static constexpr int32_t egg1HatchTimeInMinutes = 6;
  static constexpr int32_t egg2HatchTimeInMinutes = 45;
  static constexpr int32_t egg3HatchTimeInMinutes = 30;
  static constexpr int32_t egg4HatchTimeInMinutes = 90;
  static constexpr int32_t maxAdventures = 12;
  static constexpr int32_t battleEnemyCount = 3;
  static inline const std::string mainCharacter = "Moonpixy";

  // Values of this launch, never stored; they survive scene loads.
  static inline bool isInitialized = false;
  static inline int32_t originalWidth = 0;
  static inline int32_t originalHeight = 0;
  static inline Constants::GameType gameType = Constants::GameType::kGameTypeNormal;
  static inline Constants::EnemyType battleType = Constants::EnemyType::kEnemyNone;
  static inline int32_t adventureNumber = 0;
  static inline bool shouldSwitchToUpgrades = false;

  // The gameplay controller registers itself while it lives; once `aliveToken` has expired
  // there is no controller and nothing is announced.
  static void SetAnnouncer(ProgressAnnouncer* announcer, std::weak_ptr<char> aliveToken);
  // Only the registered announcer clears itself.
  static void ClearAnnouncer(const ProgressAnnouncer* announcer);
  static ProgressAnnouncer* announcer();
  // Back to the class-wide values of a fresh launch (no announcer, not initialised).
  static void ResetClassValues();

  // Forwarders to the game's preference store. SetValue is false when the store refused.
  static int32_t GetValue(const std::string& key);
  static bool SetValue(const std::string& key, int32_t val);
  // The 32-bit string hash the older composite keys carry (over UTF-16 code units of `utf8`).
  static int32_t StringHash(std::string_view utf8);

  // Statistics and upgrades.
  static int32_t GetStrength();
  static int32_t GetSpeed();
  static int32_t GetMagic();
  static int32_t GetAttack();
  static bool SetStrength(int32_t val);
  static bool SetSpeed(int32_t val);
  static bool SetMagic(int32_t val);
  static bool SetAttack(int32_t val);
  // One step up, then the price doubles. Paying is the caller's business.
  static void UpdateStrength();
  static void UpdateSpeed();
  static void UpdateMagic();
  static void UpdateAttack();
  static int32_t GetStrengthUpgradePrice();
  static int32_t GetSpeedUpgradePrice();
  static int32_t GetMagicUpgradePrice();
  static int32_t GetAttackUpgradePrice();
  static void UpdateStrengthUpgradePrice();
  static void UpdateSpeedUpgradePrice();
  static void UpdateMagicUpgradePrice();
  static void UpdateAttackpgradePrice();
  // Stores val x 2, or the starting price when val is 0.
  static bool DoubleAmount(const std::string& key, int32_t val);
  static int32_t GetStrengthPoints();
  static int32_t GetSpeedPoints();
  static int32_t GetMagicPoints();
  static int32_t GetAttackPoints();
  // (current - starting) / increase + 1, at most 10.
  static int32_t GetPoints(int32_t currentValue, int32_t increaseValue, int32_t startingValue);

  // Points economy and level.
  static void UpdateCurrency(int32_t units);
  static int32_t GetCurrency();
  static int32_t GetTotalCurrency();
  static int32_t GetLevel();
  static int32_t GetNextLevel();
  static int32_t GetRewardVideoValue();
  static void UpdateRewardVideoValue();
  static void UpdateKills(int32_t type, int32_t units);
  static int32_t GetKills(int32_t type);
  static int32_t GetTotalKills();

  // Power stocks; val is added (negative when a power is used).
  static int32_t GetInvincibilites();
  static int32_t GetHealings();
  static int32_t GetFireballs();
  static int32_t GetLightenings();
  static void UpdateInvincibilites(int32_t val);
  static void UpdateHealings(int32_t val);
  static void UpdateFireballs(int32_t val);
  static void UpdateLightenings(int32_t val);

  // Settings.
  static float GetMusicValue();
  static void SetMusicValue(float val);
  static float GetSFXValue();
  static void SetSFXValue(float val);
  static Constants::Quality GetQuality();
  // Applies the render resolution of `quality` and stores it as the player's choice; an unknown
  // quality means full resolution and is stored as -1.
  static void SetQuality(Constants::Quality quality);
  // Applies the render resolution of `quality` without storing it: the game's start uses it,
  // so a quality the game picked for this machine is picked afresh on the next one.
  static void ApplyQuality(Constants::Quality quality);
  static std::string GetUserName();
  static void SetUserName(const std::string& name);
  static int32_t GetAvatarMatIndex();
  static void SetAvatarMatIndex(int32_t index);

  // Counters and alternations.
  static int32_t GetGamePlayCount();
  static void UpdateGamePlayCount();
  static int32_t GetRestartCount();
  static void UpdateRestartCount();
  static int32_t GetCombinationValue();
  static void UpdateCombinationValue();
  // Each returns the stored value and stores the next one of its cycle.
  static int32_t GetStartClipIndex();
  static int32_t GetAttackClipIndex();
  static int32_t GetDayTimeValue();
  static void SetDayTimeValue();
  static int32_t GetPlayerAttackType();
  static void SetPlayerAttackType();

  // Run settings.
  static Constants::GameType GetGameType();
  static void SetGameType(Constants::GameType type);
  static Constants::EnemyType GetBattleType();
  static void SetBattleType(Constants::EnemyType type);

  // First-run defaults, once per launch, whoever calls first.
  static void Init();
  // True once per installation; marks the installation as run.
  static bool IsFirstRun();

  // Family and rival clans.
  static bool IsFamilyMemberUnlocked(int32_t num);
  static bool UnlockFamilyMember(int32_t num);  // returns AreAllMatesFound()
  static bool AreAllMatesFound();
  static bool IsFamilyMemberKilled(int32_t num);
  static void KillFamilyMember(int32_t num);
  static bool IsEnemyClanKilled(int32_t num);
  static bool KillEnemyClan(int32_t num);  // returns AreAllEnemyClansDefeated()
  static bool AreAllEnemyClansDefeated();
  static void ResetEnemyClan(int32_t num);

  // Bosses and the game won.
  static bool IsBossKilled(Constants::EnemyBossType type);
  static bool IsSuperBossKilled(Constants::EnemyBossType type);
  static bool KillBoss(Constants::EnemyBossType type);       // returns AreAllBossesDefeated()
  static bool KillSuperBoss(Constants::EnemyBossType type);  // returns AreAllSuperBossesDefeated()
  static bool AreAllBossesDefeated();
  static bool AreAllSuperBossesDefeated();
  static bool IsIgnoreable(const std::vector<Constants::EnemyBossType>& ignoreTypes,
                           Constants::EnemyBossType checkType);
  static void ResetBoss(Constants::EnemyBossType type);
  static void ResetSuperBoss(Constants::EnemyBossType type);
  static void ResetAllBosses();
  static bool CanShowSuperBosses();
  static void CheckForWonGame(Constants::BossCategory category);
  // True the one time everything is defeated and the win was not announced yet.
  static bool IsGameWon();
  // Whether the win has been announced on this installation; asks only.
  static bool HasWonGame();

  // Colony.
  static bool IsWorkerUnlocked(int32_t workerNum, int32_t workerCategory);
  static bool UnlockWorker(int32_t workerNum,
                           int32_t workerCategory);  // returns AreAllWorkersUnlocked
  static bool AreAllWorkersUnlocked(int32_t category);
  static bool IsSoliderUnlocked(int32_t soliderNum, int32_t soliderCategory);
  static bool UnlockSolider(int32_t soliderNum,
                            int32_t soliderCategory);  // returns AreAllSolidersUnlocked
  static bool AreAllSolidersUnlocked(int32_t category);
  static int32_t GetUnlockedWorkersCount();
  static void IncrementUnlockedWorker();
  static int32_t GetUnlockedSolidersCount();
  static void IncrementUnlockedSolider();
  static int32_t GetCurrentWorkerCategory();
  static void SetCurrentWorkerCategory(int32_t category);
  static int32_t GetCurrentSoliderCategory();
  static void SetCurrentSoliderCategory(int32_t category);
  static bool IsQueenUnlocked();
  static void UnlockQueen();
  static bool HasQueenMoved();
  static void MoveQueen();

  // Tasks, logs and books.
  static bool IsTaskCompleted(int32_t taskNumber);
  static void CompleteTask(int32_t taskNumber);
  static bool IsMiniTaskCompleted(int32_t taskNumber, int32_t miniTaskNumber);
  static void CompleteMiniTask(int32_t taskNumber, int32_t miniTaskNumber);
  static void TouchLog(Constants::LogOwner owner, int32_t logNum, int32_t familyNumber);
  static bool IsLogTouched(Constants::LogOwner owner, int32_t logNum, int32_t familyNumber);
  static bool AreAllLogsTouched();
  static bool BookPicked(Constants::BookType type);  // returns AreAllBooksFound()
  static bool IsBookPicked(Constants::BookType type);
  static bool AreAllBooksFound();
  static int32_t GetWiseIndex(int32_t maxCount);

  // Quest stage, instruction row, what to unlock next, the current invasion.
  static QuillMessageType GetMessageType();
  static void SetMessageType(QuillMessageType type, bool showTaskComplete);
  static void IncrementMessageType(QuillMessageType type);
  static int32_t GetMessageNumber();
  // -1 advances the row by one.
  static void UpdateMessageCountNumber(int32_t val);
  static void SetUnlockBoss(Constants::EnemyBossType type);
  static Constants::EnemyBossType GetUnlockBoss();
  static void SetUnlockClanBoss(int32_t num);
  static int32_t GetUnlockClanBoss();
  // `type` is an EnemyType number, or the invading clan's number for a clan invasion.
  static void SetInvasion(Constants::EnemyType type, int32_t num);
  static Constants::EnemyType GetInvasionEnemyType();
  static int32_t GetInvasionNumber();
  static bool IsInstructionEnemyKilled(QuillMessageType type, int32_t number);
  static bool KillInstructionEnemy(QuillMessageType type,
                                   int32_t number);  // enemies 1 and 2 killed
  static bool AreAllIntructionEnemiesKilled(QuillMessageType type, int32_t maxNumber);

  // Eggs. The store keeps 32-bit seconds since 1970 UTC, as older saves do; they wrap in 2038.
  // Reckon with the long forms: they read a stored time as the moment nearest now that it can
  // stand for, so sums and differences hold past 2038 while the stored values stay as they were.
  static int32_t GetCurrentTime();
  static int64_t GetCurrentTimeLong();
  // A stored time never reads 0 (0 means "not laid"): one that would wraps to a second later.
  static void SetEggLayTime(int32_t eggNumber, int32_t timeToDeduct);
  static void SetEggHatchTime(int32_t eggNumber, int32_t layTime);
  static int32_t GetEggLayTime(int32_t eggNumber);
  static int32_t GetEggHatchTime(int32_t eggNumber);
  // 0 when not laid.
  static int64_t GetEggLayTimeLong(int32_t eggNumber);
  static int64_t GetEggHatchTimeLong(int32_t eggNumber);
  // The moment less than 68 years from `now` whose lower 32 bits are `stored`; 0 stays 0.
  static int64_t WidenTime(int32_t stored, int64_t now);
  // Seconds from laying to hatching; 0 for an unknown egg.
  static int32_t GetEggHatchDelay(int32_t eggNumber);
  static void SetEggHatched(int32_t eggNumber);
  static bool GetEggHatched(int32_t eggNumber);

  // Adventures (only the adventure game type, which never runs, uses them).
  static void UnlockAdventure(int32_t level);
  static bool IsAdventureUnlocked(int32_t level);
  static void SetAventureStars(int32_t level, int32_t stars);
  static int32_t GetLevelStars(int32_t level);
  static Constants::AdventuresData GetAdventuresData();

 private:
  // A record whose current key may be missing while an older form exists.
  static int32_t ReadLegacyComposite(const std::string& base, int32_t n);
  static bool ReadLegacyFlag(const std::string& key);
  static bool AreAllDefeated(bool (*isKilled)(Constants::EnemyBossType));
};
