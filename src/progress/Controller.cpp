/*
 * Keeps the player's lasting progress and settings as numbers and short texts under fixed keys.
 * Most records pass through QuillPlayerPrefs; the sound volumes and the copies of older records go
 * straight to the engine store. Game type, battle type and the captured screen size live in memory
 * only. Init has to run before the statistics are used, because the first run writes their
 * starting values. Methods that kill, unlock or pick something store the record first and then
 * read the whole set again to report whether it is complete; some also tell the announcer, if one
 * is registered.
 */
#include "progress/Controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderQuality.h"
#include "platform/store/PreferenceStore.h"
#include "progress/OldHashExtension.h"
#include "progress/ProgressAnnouncer.h"
#include "progress/QuillPlayerPrefs.h"
#include "progress/RemoteServices.h"

namespace {

using BossType = Constants::EnemyBossType;

// Stored keys. They are the save format: never change a letter.
namespace key {
// These strings are built during static initialisation, whose order across source files is not
// fixed. Code that runs in another file's static initialisation must therefore not call
// Controller.
const std::string kStrength = "Sqwedas";
const std::string kSpeed = "Spdddasdsadas";
const std::string kMagic = "St;sadlwpadoasp";
const std::string kAttack = "AKldkasldkasldkwlke";
const std::string kStrengthPrice = "Spdasl;dsalksadkl";
const std::string kSpeedPrice = "St;dsalksadkl";
const std::string kMagicPrice = "Sm;dsalksadkl";
const std::string kAttackPrice = "AGDLalsk-popo";
const std::string kCurrency = "Mlksdlasksalklk";
const std::string kTotalCurrency = "Tkasldasjdasj";
const std::string kInvincibilities = "IKLdksaldksaldkasldkaslk";
const std::string kHealings = "HKLksllIKLdksaldksaldkasldkaslk";
const std::string kFireballs = "FBLksldsklIKLdksaldksaldkasldkaslk";
const std::string kLightenings = "LKVKLVBBBIKLdksaldksaldkasldkaslk";
const std::string kMusic = "Music";
const std::string kSfx = "SFX";
const std::string kQuality = "qkla-2eowpq";
const std::string kUserName = "NKJDkasdoasidqwowioi";
const std::string kAvatarMatIndex = "AMIKdlsa-wepqoewpopqo";
const std::string kGamePlayCount = "GPKaldlwl;llk";
const std::string kRestartCount = "RSdkasldlPKaldlwl;llk";
const std::string kCombination = "CKsakdlaslx;;;;";
const std::string kStartClip = "SCKLskdalsk";
const std::string kAttackClip = "ACLKasldkldksl";
const std::string kDayTime = "dKTlwadjkasjaskjd";
const std::string kPlayerAttackType = "PAalsdkasldjsa";
const std::string kRewardVideo = "RVKlasdpqwell;;l;l";
const std::string kFirstRun = "Frjasdksajdaskjkj";
const std::string kKills = "Kkalsdklasdkasl";

// Many of the keys from here on are bases: a number or a value name is appended to them for each
// record. Others, such as the two counts and the two categories, are used whole.
const std::string kFamilyMember = "FLKasdpwpwoeop";
const std::string kFamilyMemberKilled = "fDDLKSalsdalsk";
const std::string kEnemyClan = "ECLdklasdklakalsdklasdkasldkl";
const std::string kBoss = "BKDLKas2oepweqwe@@!#@!#_";
const std::string kSuperBoss = "SBKDLKao2pe12op21pwqoeqqWEQWOpoppo_";
const std::string kGameWon = "GEWLEKW";
const std::string kWorker = "KDslk123213021-1203-_";
const std::string kSolider = "SKLKDSLkasld00090_";
const std::string kWorkersCount = "lakdlaskdlasdklsaWKey";
const std::string kSolidersCount = "lakdlaskdlasdklsaSolskdaKey";
const std::string kWorkerCategory = "WKCKslada00```-1203-";
const std::string kSoliderCategory = "SDKLSDda00```-1203-";
const std::string kQueenUnlocked = "QKKKKKKasldkas-1203-";
const std::string kQueenMoved = "QKKKKKKasMMMMmldkas-1203-";
const std::string kTask = "TKldkaskdlskeowqpop-0-";
const std::string kMiniTask = "MTKldkaskdlskeowqpop-0-";
const std::string kLog = "Lkalskd2oewqoeiqwoeiwoqei_";
const std::string kBook = "BKlfkslkdapodpoeqpwewoi";
const std::string kWiseIndex = "WMKSDaspdoa-0-0-";
const std::string kMessageType = "FMKASDladskdlsk";
const std::string kMessageNumber = "mSkadaskdqpdoaspdopa";
const std::string kUnlockBoss = "UBKLkald0e021";
const std::string kUnlockClanBoss = "UCBKLkald0e02144";
const std::string kInvasionType = "ETKVKlkcIVKLDlsdsa--";
const std::string kInvasionNumber = "NNNETKVKlkcIVKLDlsdsa--";
const std::string kInstructionEnemy = "IEKlaskdalskl_";
const std::string kEggLayTime = "E!3pdf4oplekr";
const std::string kEggHatchTime = "k2EHLSKdas;ld;l";
const std::string kEggHatched = "EHLSKdas;ld;l";
const std::string kAdventure = "Llaskdladaslj";
}  // namespace key

// Values written as set flags; any non-zero value reads as set.
constexpr int32_t kFlagSet = -1;
// HasWonGame compares with this exact number, so another value would make wins that are already
// stored read as not won there.
constexpr int32_t kGameWonMark = 123;
constexpr int32_t kColonyMark = 212;
constexpr int32_t kInstructionEnemyMark = 1212;
constexpr int32_t kTaskMark = 1234;
constexpr int32_t kEggHatchedMark = 1345;
// For the text marks only being non-empty counts: the readers test the stored text with empty()
// and never compare its content.
const std::string kLogMark = "alsd;sa";
const std::string kBookMark = "saldslak";
const std::string kFirstRunMark = "asdlsdkasdsa";
constexpr int32_t kRewardVideoMark = 900;
constexpr int32_t kRewardVideoPoints = 800;
constexpr int32_t kMaxStatPoints = 10;
constexpr float kTipSeconds = 3.0f;

// Bosses that never count towards "all defeated".
const std::vector<BossType> kIgnoredBosses = {BossType::kBossBee, BossType::kEnemyMoonpixy};

// Not owned. The pointer alone does not show whether its object still exists, so read it through
// Controller::announcer(), which checks the token below first.
ProgressAnnouncer* gAnnouncer = nullptr;
std::weak_ptr<char> gAnnouncerAlive;

// Counters, prices and times are 32-bit and wrap, as the save format always did.
int32_t Wrap(int64_t value) {
  // Going through unsigned types keeps the lower 32 bits without signed overflow: 2147483647 + 1
  // becomes -2147483648. Callers must widen to 64 bits before they add or multiply, or the
  // overflow happens before this function sees the value.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// An egg time as the store keeps it: its lower 32 bits, never 0, which means "not laid".
int32_t StoredTime(int64_t seconds) {
  // A time of exactly 4294967296 seconds has lower bits of 0 and is kept as 1, one second off,
  // because 0 is taken.
  const int32_t stored = Wrap(seconds);
  return stored == 0 ? 1 : stored;
}

std::string Num(int32_t n) { return std::to_string(n); }

// Reads, adds and writes back. Negative units subtract and there is no floor at zero, so whoever
// spends has to check the amount first. The result of the write is dropped; if it fails, the old
// amount stays.
void AddTo(const std::string& k, int32_t units) {
  Controller::SetValue(k, Wrap(static_cast<int64_t>(Controller::GetValue(k)) + units));
}

// Writes straight into the engine store (legacy keys copied to their current form).
void WriteEngineInt(const std::string& k, int32_t value) {
  // Saves only when the store accepted the value.
  platform::PreferenceStore& store = platform::PlayerPrefs::Store();
  if (store.SetInt(k, value)) store.Save();
}

void WriteEngineFloat(const std::string& k, float value) {
  platform::PreferenceStore& store = platform::PlayerPrefs::Store();
  if (store.SetFloat(k, value)) store.Save();
}

std::string BossKey(BossType type) { return key::kBoss + ToString(type); }
std::string SuperBossKey(BossType type) { return key::kSuperBoss + ToString(type); }

// Number and category are each written twice, number first: worker 2 of category 1 ends in
// "2_2_1_1".
std::string ColonyKey(const std::string& base, int32_t n, int32_t category) {
  return base + Num(n) + "_" + Num(n) + "_" + Num(category) + "_" + Num(category);
}

// Log 2 of mate family 3 ends in "kOwnerPlayerMate_$2_@3". The player's own log 2 is asked for
// with family -1 and ends in "kOwnerPlayer_$2_@-1", so writer and reader must agree on that -1.
std::string LogKey(Constants::LogOwner owner, int32_t logNum, int32_t familyNumber) {
  return key::kLog + ToString(owner) + "_$" + Num(logNum) + "_@" + Num(familyNumber);
}

// The stage appears both by name and by number: enemy 1 of kBosses ends in "kBosses_9_1_1".
// Renaming or renumbering a stage would lose its records.
std::string InstructionEnemyKey(QuillMessageType type, int32_t number) {
  return key::kInstructionEnemy + ToString(type) + "_" + Num(static_cast<int32_t>(type)) + "_" +
         Num(number) + "_" + Num(number);
}

// The hashed composite form: base, its hash, then the number twice.
std::string HashedKey(const std::string& base, int32_t n) {
  // The hash covers the base alone, so it is the same for all numbers of one base; number 7 adds
  // "77" after it. Kills and adventures use this form, which makes StringHash part of their stored
  // keys.
  return base + Num(Controller::StringHash(base)) + Num(n) + Num(n);
}

// Takes a pointer to a member function without parameters, which lets one null check serve all
// such announcements. With no live announcer the call is silently dropped.
void Announce(void (ProgressAnnouncer::*what)()) {
  if (ProgressAnnouncer* a = Controller::announcer()) (a->*what)();
}

void AnnounceTip(const std::string& text) {
  if (ProgressAnnouncer* a = Controller::announcer()) a->ShowTip(text, kTipSeconds);
}

// UTF-8 to UTF-16 code units; a malformed byte stands for U+FFFD.
std::u16string ToUtf16(std::string_view utf8) {
  // StringHash needs UTF-16 units, since it mixes in one unit per step and a non-ASCII key would
  // hash differently byte by byte.
  std::u16string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    uint32_t cp = 0xFFFD;
    // The defaults cover the failing cases below: one replacement character, one byte forward.
    // Decoding thus picks up again at the very next byte and the loop always advances.
    size_t len = 1;
    if (b < 0x80) {
      cp = b;
    } else {
      // The high bits of the first byte give the length: 110 means 2 bytes, 1110 means 3 and 11110
      // means 4. A stray continuation byte or any other pattern gives 0 and counts as malformed.
      size_t need = (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
      // A sequence cut off by the end of the text is refused here, before the loop could read past
      // it.
      if (need && i + need <= utf8.size()) {
        // Drops the length bits from the first byte: the mask is 0x1F for 2 bytes, 0x0F for 3 and
        // 0x07 for 4. Each further byte then adds 6 bits.
        uint32_t v = b & (0xFF >> (need + 1));
        bool ok = true;
        for (size_t k = 1; k < need; ++k) {
          const auto c = static_cast<unsigned char>(utf8[i + k]);
          if ((c & 0xC0) != 0x80) {
            ok = false;
            break;
          }
          v = (v << 6) | (c & 0x3F);
        }
        // The smallest code point that needs this many bytes. Longer spellings of small values are
        // refused, as are surrogates and values above U+10FFFF; the bytes C0 80 decode to 0, which
        // is below 0x80, and become two replacement characters.
        const uint32_t least = need == 2 ? 0x80 : need == 3 ? 0x800 : 0x10000;
        if (ok && v >= least && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) {
          cp = v;
          len = need;
        }
      }
    }
    // Beyond 16 bits a code point becomes a surrogate pair. For U+1F41C the remainder is 0xF41C;
    // its upper bits give 0xD83D and its lower ten bits 0xDC1C.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return out;
}

}  // namespace

// Announcer and launch values.

void Controller::SetAnnouncer(ProgressAnnouncer* announcer, std::weak_ptr<char> aliveToken) {
  // The new announcer replaces the previous one without notice. The token must expire when the
  // announcer's owner goes away, and the owner has to keep it alive until then, because only a
  // weak reference is held here. A null announcer drops the token as well.
  gAnnouncer = announcer;
  gAnnouncerAlive = announcer ? std::move(aliveToken) : std::weak_ptr<char>();
}

// Clears only if the caller is still the registered one. An old announcer that is torn down after
// its successor has registered therefore cannot remove the successor.
void Controller::ClearAnnouncer(const ProgressAnnouncer* announcer) {
  if (gAnnouncer != announcer) return;
  gAnnouncer = nullptr;
  gAnnouncerAlive.reset();
}

// An expired token hides the pointer even if ClearAnnouncer was never called. Use the result at
// once and do not keep it.
ProgressAnnouncer* Controller::announcer() {
  return gAnnouncerAlive.expired() ? nullptr : gAnnouncer;
}

// Resets what is held in memory and leaves the stored records alone. Afterwards Init can run again
// and capture the screen size anew.
void Controller::ResetClassValues() {
  isInitialized = false;
  originalWidth = originalHeight = 0;
  gameType = Constants::GameType::kGameTypeNormal;
  battleType = Constants::EnemyType::kEnemyNone;
  adventureNumber = 0;
  shouldSwitchToUpgrades = false;
  Constants::canAttack = true;
  // Passing the current pointer makes the comparison inside succeed, so whoever is registered is
  // removed.
  ClearAnnouncer(gAnnouncer);
}

int32_t Controller::GetValue(const std::string& k) { return QuillPlayerPrefs::GetInt(k); }

// True means that the value was kept. The boss and colony methods rely on this to avoid announcing
// or counting a record that was not stored.
bool Controller::SetValue(const std::string& k, int32_t val) {
  return QuillPlayerPrefs::SetInt(k, val);
}

// Runs two hashes side by side and joins them at the end. Unsigned arithmetic makes the
// wrap-around well defined. The result is spelled into stored keys, so a change to any constant or
// step here would hide existing kills and adventures.
int32_t Controller::StringHash(std::string_view utf8) {
  uint32_t h1 = 5381;
  uint32_t h2 = 5381;
  const std::u16string units = ToUtf16(utf8);
  for (size_t i = 0; i < units.size(); ++i) {
    // Units at even positions go into h1, those at odd positions into h2. For "a", h1 becomes
    // 177573 ^ 97 = 177604 and h2 stays at 5381.
    uint32_t& h = (i % 2 == 0) ? h1 : h2;
    h = (h * 33u) ^ static_cast<uint32_t>(units[i]);
  }
  return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

// Statistics and upgrades.

int32_t Controller::GetStrength() { return GetValue(key::kStrength); }
int32_t Controller::GetSpeed() { return GetValue(key::kSpeed); }
int32_t Controller::GetMagic() { return GetValue(key::kMagic); }
int32_t Controller::GetAttack() { return GetValue(key::kAttack); }
bool Controller::SetStrength(int32_t val) { return SetValue(key::kStrength, val); }
bool Controller::SetSpeed(int32_t val) { return SetValue(key::kSpeed, val); }
bool Controller::SetMagic(int32_t val) { return SetValue(key::kMagic, val); }
bool Controller::SetAttack(int32_t val) { return SetValue(key::kAttack, val); }

// Adds one step and then moves the price on. No currency is taken here, and the price after the
// call is that of the next upgrade, so read the price to charge beforehand. The three methods
// below work the same way.
void Controller::UpdateStrength() {
  SetStrength(Wrap(static_cast<int64_t>(GetStrength()) + strengthIncreaseValue));
  UpdateStrengthUpgradePrice();
}
void Controller::UpdateSpeed() {
  SetSpeed(Wrap(static_cast<int64_t>(GetSpeed()) + speedIncreaseValue));
  UpdateSpeedUpgradePrice();
}
void Controller::UpdateMagic() {
  SetMagic(Wrap(static_cast<int64_t>(GetMagic()) + magicIncreaseValue));
  UpdateMagicUpgradePrice();
}
void Controller::UpdateAttack() {
  SetAttack(Wrap(static_cast<int64_t>(GetAttack()) + attackIncreaseValue));
  UpdateAttackpgradePrice();
}

int32_t Controller::GetStrengthUpgradePrice() { return GetValue(key::kStrengthPrice); }
int32_t Controller::GetSpeedUpgradePrice() { return GetValue(key::kSpeedPrice); }
int32_t Controller::GetMagicUpgradePrice() { return GetValue(key::kMagicPrice); }
int32_t Controller::GetAttackUpgradePrice() { return GetValue(key::kAttackPrice); }
void Controller::UpdateStrengthUpgradePrice() {
  DoubleAmount(key::kStrengthPrice, GetStrengthUpgradePrice());
}
void Controller::UpdateSpeedUpgradePrice() {
  DoubleAmount(key::kSpeedPrice, GetSpeedUpgradePrice());
}
void Controller::UpdateMagicUpgradePrice() {
  DoubleAmount(key::kMagicPrice, GetMagicUpgradePrice());
}
void Controller::UpdateAttackpgradePrice() {
  DoubleAmount(key::kAttackPrice, GetAttackUpgradePrice());
}

// A price of 0 counts as "not set yet" and becomes the starting price P; later calls give 2P, 4P,
// 8P and so on.
bool Controller::DoubleAmount(const std::string& k, int32_t val) {
  return SetValue(k, val == 0 ? upgradesStartingPrice : Wrap(static_cast<int64_t>(val) * 2));
}

int32_t Controller::GetStrengthPoints() {
  return GetPoints(GetStrength(), strengthIncreaseValue, strengthStartingValue);
}
int32_t Controller::GetSpeedPoints() {
  return GetPoints(GetSpeed(), speedIncreaseValue, speedStartingValue);
}
int32_t Controller::GetMagicPoints() {
  return GetPoints(GetMagic(), magicIncreaseValue, magicStartingValue);
}
int32_t Controller::GetAttackPoints() {
  return GetPoints(GetAttack(), attackIncreaseValue, attackStartingValue);
}

// Counts whole steps above the starting value, beginning at 1. With a start of 100 and a step of
// 20, a value of 160 gives 60 / 20 + 1 = 4 points, and so does 175, as the division drops the
// rest. The result stops at 10 at the top, but a value below the start can give 0 or less.
int32_t Controller::GetPoints(int32_t currentValue, int32_t increaseValue, int32_t startingValue) {
  // A statistic without a step never climbs; this also keeps a zero step from dividing.
  if (increaseValue == 0) return 1;
  const int64_t steps = (static_cast<int64_t>(currentValue) - startingValue) / increaseValue;
  const int64_t points = std::min<int64_t>(steps + 1, kMaxStatPoints);
  // Two int32 values can lie further apart than int32 reaches, so the quotient may be too low for
  // the return type; this bound keeps the cast exact.
  return static_cast<int32_t>(std::max<int64_t>(points, std::numeric_limits<int32_t>::min()));
}

// Points economy and level.

void Controller::UpdateCurrency(int32_t units) {
  // The spendable balance moves both ways. After +50 and -30 it stands at 20, while the total
  // stays at 50.
  AddTo(key::kCurrency, units);
  // Spending passes negative units, which leave the total (and so the level) alone.
  if (units > 0) AddTo(key::kTotalCurrency, units);
}

int32_t Controller::GetCurrency() { return GetValue(key::kCurrency); }
int32_t Controller::GetTotalCurrency() { return GetValue(key::kTotalCurrency); }

// Level 1 lasts until the total reaches levelIncrementScore; exactly that score gives level 2, and
// two and a half times it gives level 3. The early test also holds a negative total at level 1,
// where the division would go below it.
int32_t Controller::GetLevel() {
  const int32_t total = GetTotalCurrency();
  return total < levelIncrementScore ? 1 : total / levelIncrementScore + 1;
}

int32_t Controller::GetNextLevel() { return GetLevel() + 1; }
int32_t Controller::GetRewardVideoValue() { return kRewardVideoPoints; }
void Controller::UpdateRewardVideoValue() { SetValue(key::kRewardVideo, kRewardVideoMark); }

void Controller::UpdateKills(int32_t type, int32_t units) {
  AddTo(HashedKey(key::kKills, type), units);
}
int32_t Controller::GetKills(int32_t type) { return GetValue(HashedKey(key::kKills, type)); }

int32_t Controller::GetTotalKills() {
  int64_t total = 0;
  // Starts at 1 to leave out kEnemyNone. The sum runs in 64 bits and is wrapped once at the end.
  for (int32_t type = 1; type <= static_cast<int32_t>(Constants::EnemyType::kEnemyMoonpixy);
       ++type) {
    total += GetKills(type);
  }
  return Wrap(total);
}

// Power stocks.

int32_t Controller::GetInvincibilites() { return GetValue(key::kInvincibilities); }
int32_t Controller::GetHealings() { return GetValue(key::kHealings); }
int32_t Controller::GetFireballs() { return GetValue(key::kFireballs); }
int32_t Controller::GetLightenings() { return GetValue(key::kLightenings); }
void Controller::UpdateInvincibilites(int32_t val) { AddTo(key::kInvincibilities, val); }
void Controller::UpdateHealings(int32_t val) { AddTo(key::kHealings, val); }
void Controller::UpdateFireballs(int32_t val) { AddTo(key::kFireballs, val); }
void Controller::UpdateLightenings(int32_t val) { AddTo(key::kLightenings, val); }

// Settings.

float Controller::GetMusicValue() { return platform::PlayerPrefs::GetFloat(key::kMusic); }
// The volumes are read from and written to the engine store directly, by both the getters and the
// setters. The two sides must stay together, or a saved volume might not be found again.
void Controller::SetMusicValue(float val) { WriteEngineFloat(key::kMusic, val); }
float Controller::GetSFXValue() { return platform::PlayerPrefs::GetFloat(key::kSfx); }
void Controller::SetSFXValue(float val) { WriteEngineFloat(key::kSfx, val); }

Constants::Quality Controller::GetQuality() {
  const int32_t stored = GetValue(key::kQuality);
  // A player who never chose gets the renderer's default: lighter without a graphics card.
  if (stored == 0 && !platform::PlayerPrefs::HasKey(key::kQuality)) {
    // The choice is not stored, so a player without a record follows the renderer's default at
    // each call until SetQuality writes one. A level without a case falls through with stored at 0
    // and gives high.
    switch (platform::RenderQuality::DefaultLevel()) {
      case platform::RenderQuality::Level::kHigh:
        return Constants::Quality::kQualityHigh;
      case platform::RenderQuality::Level::kMedium:
        return Constants::Quality::kQualityMedium;
      case platform::RenderQuality::Level::kLow:
        return Constants::Quality::kQualityLow;
    }
  }
  // Checks the range before the cast, so a damaged number never leaves here as a quality. The -1
  // that SetQuality writes for an unknown value ends up as high too.
  if (stored >= 0 && stored <= static_cast<int32_t>(Constants::Quality::kQualityLow)) {
    return static_cast<Constants::Quality>(stored);
  }
  return Constants::Quality::kQualityHigh;
}

namespace {
// The render resolution's share of the window at a quality; an unknown one draws in full.
double QualityScale(Constants::Quality quality) {
  switch (quality) {
    case Constants::Quality::kQualityHigh:
      return 1.0;
    case Constants::Quality::kQualityMedium:
      return 0.75;
    case Constants::Quality::kQualityLow:
      return 0.5;
    default:
      return 1.0;
  }
}
}  // namespace

// Scales from the captured original size, not from the current one; otherwise choosing low twice
// would halve the screen twice. An original of 1280 by 720 gives 960 by 540 at medium and 640 by
// 360 at low, and fractions are cut off.
void Controller::ApplyQuality(Constants::Quality quality) {
  const double scale = QualityScale(quality);
  // Before Init has captured the screen there is no original size yet: the screen's own size
  // is the full resolution then, rather than a 1-pixel target.
  const int32_t width = originalWidth > 0 ? originalWidth : platform::Screen::width();
  const int32_t height = originalHeight > 0 ? originalHeight : platform::Screen::height();
  platform::Screen::SetResolution(static_cast<int>(scale * width), static_cast<int>(scale * height),
                                  true);
}

// An unknown quality is drawn in full and stored as -1, which GetQuality reads as high, so the
// picture and the setting agree. The resolution changes first and does so even if the write then
// fails.
void Controller::SetQuality(Constants::Quality quality) {
  int32_t stored = static_cast<int32_t>(quality);
  if (stored < static_cast<int32_t>(Constants::Quality::kQualityHigh) ||
      stored > static_cast<int32_t>(Constants::Quality::kQualityLow))
    stored = -1;
  ApplyQuality(quality);
  SetValue(key::kQuality, stored);
}

std::string Controller::GetUserName() { return QuillPlayerPrefs::GetString(key::kUserName); }
void Controller::SetUserName(const std::string& name) {
  QuillPlayerPrefs::SetString(key::kUserName, name);
}
int32_t Controller::GetAvatarMatIndex() { return GetValue(key::kAvatarMatIndex); }
void Controller::SetAvatarMatIndex(int32_t index) { SetValue(key::kAvatarMatIndex, index); }

// Counters and alternations.

int32_t Controller::GetGamePlayCount() { return GetValue(key::kGamePlayCount); }
void Controller::UpdateGamePlayCount() { AddTo(key::kGamePlayCount, 1); }
int32_t Controller::GetRestartCount() { return GetValue(key::kRestartCount); }
void Controller::UpdateRestartCount() { AddTo(key::kRestartCount, 1); }
int32_t Controller::GetCombinationValue() { return GetValue(key::kCombination); }

// Alternates between 0 and 1; anything above 0 goes back to 0.
void Controller::UpdateCombinationValue() {
  const int32_t v = GetCombinationValue();
  SetValue(key::kCombination, v > 0 ? 0 : v + 1);
}

// Returns the current index and stores the next, so successive calls give 0, 1, 0, 1. Reading it
// moves it: call it once per clip played and keep the result.
int32_t Controller::GetStartClipIndex() {
  const int32_t v = GetValue(key::kStartClip);
  SetValue(key::kStartClip, v > 0 ? 0 : v + 1);
  return v;
}

// As above but over three clips: 0, 1, 2, then 0 again.
int32_t Controller::GetAttackClipIndex() {
  const int32_t v = GetValue(key::kAttackClip);
  SetValue(key::kAttackClip, v >= 2 ? 0 : v + 1);
  return v;
}

int32_t Controller::GetDayTimeValue() { return GetValue(key::kDayTime); }

// Steps through 0, 1, 2, 3 and back to 0. Unlike the clip indexes, the getter does not advance the
// value, so it can be read as often as needed.
void Controller::SetDayTimeValue() {
  const int32_t v = GetDayTimeValue();
  SetValue(key::kDayTime, v >= 3 ? 0 : v + 1);
}

int32_t Controller::GetPlayerAttackType() { return GetValue(key::kPlayerAttackType); }
// Switches between 0 and 1; any stored value other than 0 turns into 0.
void Controller::SetPlayerAttackType() {
  SetValue(key::kPlayerAttackType, GetPlayerAttackType() == 0 ? 1 : 0);
}

// Run settings.

Constants::GameType Controller::GetGameType() { return gameType; }
void Controller::SetGameType(Constants::GameType type) { gameType = type; }
Constants::EnemyType Controller::GetBattleType() { return battleType; }
void Controller::SetBattleType(Constants::EnemyType type) { battleType = type; }

// Initialisation.

void Controller::Init() {
  if (isInitialized) return;
  // Set before the work starts, so a nested call to Init during the services' start returns at
  // once.
  isInitialized = true;
  // The size has to be captured before a quality is applied. Taken afterwards, a reduced
  // resolution would pass for the full one and later scaling would start from it.
  originalWidth = platform::Screen::width();
  originalHeight = platform::Screen::height();
  // Runs at every initialisation, so it stands before the first-run test, which returns early for
  // a known player.
  RemoteServices::Instance().Start();
  if (!IsFirstRun()) return;

  UpdateRewardVideoValue();
  SetStrength(strengthStartingValue);
  SetSpeed(speedStartingValue);
  SetMagic(magicStartingValue);
  SetAttack(attackStartingValue);
  // Each turns a price that reads 0 into the starting price (and doubles a migrated one).
  UpdateSpeedUpgradePrice();
  UpdateStrengthUpgradePrice();
  UpdateMagicUpgradePrice();
  UpdateAttackpgradePrice();
  SetMusicValue(1.0f);
  SetSFXValue(1.0f);
  // Categories count from 1, so 0 means "never set". A category that is already stored is kept,
  // even when the first-run mark is missing.
  if (GetCurrentWorkerCategory() == 0) SetCurrentWorkerCategory(1);
  if (GetCurrentSoliderCategory() == 0) SetCurrentSoliderCategory(1);
}

// Asking also answers for the future: the first call stores the mark, so the next one returns
// false. Init must stay the one place that asks, or the starting values would never be written.
bool Controller::IsFirstRun() {
  if (!QuillPlayerPrefs::GetString(key::kFirstRun).empty()) return false;
  if (!QuillPlayerPrefs::SetString(key::kFirstRun, kFirstRunMark)) {
    platform::Log::Line(
        "Controller: the first-run mark could not be stored; the starting values will be "
        "written again at the next launch.");
  }
  return true;
}

// Legacy records.

int32_t Controller::ReadLegacyComposite(const std::string& base, int32_t n) {
  // The current key is the base plus the number, while the older one has the base's old hash and
  // the number twice. For number 3 that is base + "3" against base + hash + "33".
  const std::string current = base + Num(n);
  platform::PreferenceStore& store = platform::PlayerPrefs::Store();
  // Tests for presence, not for a non-zero value. A record that was reset to 0 stays reset and is
  // not brought back from its older form.
  if (store.HasKey(current)) return store.GetInt(current);
  // The hash comes from OldHashExtension and not from StringHash; the older keys are found only
  // with that one.
  const int32_t value =
      GetValue(base + Num(OldHashExtension::GetOldHashCode(base)) + Num(n) + Num(n));
  // Even 0 is copied, so the older form is never looked up again for this record.
  WriteEngineInt(current, value);
  return value;
}

// The counterpart for flags without a number. The current key wins if it exists; otherwise the
// older form is looked up once and its answer copied to the current key.
bool Controller::ReadLegacyFlag(const std::string& k) {
  if (platform::PlayerPrefs::Store().HasKey(k)) return GetValue(k) != 0;
  // The mere existence of the older key, which is the full key followed by its hash, counts as
  // set. Its value is not looked at.
  const bool set = QuillPlayerPrefs::ContainsKey(k + Num(OldHashExtension::GetOldHashCode(k)));
  WriteEngineInt(k, set ? kFlagSet : 0);
  return set;
}

// Family and rival clans.

bool Controller::IsFamilyMemberUnlocked(int32_t num) {
  return ReadLegacyComposite(key::kFamilyMember, num) != 0;
}

// Returns whether the whole family is now found, not whether this call changed anything. The kill
// and unlock methods below that return bool follow the same pattern.
bool Controller::UnlockFamilyMember(int32_t num) {
  if (!IsFamilyMemberUnlocked(num)) SetValue(key::kFamilyMember + Num(num), kFlagSet);
  return AreAllMatesFound();
}

bool Controller::AreAllMatesFound() {
  // Members are numbered 1 to 6. The walk stops at the first one missing, so the records after it
  // are not read or carried over by this call.
  for (int32_t n = 1; n <= 6; ++n) {
    if (!IsFamilyMemberUnlocked(n)) return false;
  }
  return true;
}

bool Controller::IsFamilyMemberKilled(int32_t num) {
  return ReadLegacyComposite(key::kFamilyMemberKilled, num) != 0;
}

void Controller::KillFamilyMember(int32_t num) {
  if (!IsFamilyMemberKilled(num)) SetValue(key::kFamilyMemberKilled + Num(num), kFlagSet);
}

bool Controller::IsEnemyClanKilled(int32_t num) {
  return ReadLegacyComposite(key::kEnemyClan, num) != 0;
}

bool Controller::KillEnemyClan(int32_t num) {
  if (!IsEnemyClanKilled(num)) SetValue(key::kEnemyClan + Num(num), kFlagSet);
  return AreAllEnemyClansDefeated();
}

bool Controller::AreAllEnemyClansDefeated() {
  for (int32_t n = 1; n <= 4; ++n) {
    if (!IsEnemyClanKilled(n)) return false;
  }
  return true;
}

// Writes 0 and leaves the key in place. Without the key, ReadLegacyComposite would fall back to
// the older record and the clan could count as killed again.
void Controller::ResetEnemyClan(int32_t num) { SetValue(key::kEnemyClan + Num(num), 0); }

// Bosses and the game won.

bool Controller::IsBossKilled(BossType type) { return ReadLegacyFlag(BossKey(type)); }
bool Controller::IsSuperBossKilled(BossType type) { return ReadLegacyFlag(SuperBossKey(type)); }

// The win check runs only for a kill that is new and was really stored, so beating the same boss
// again does not repeat the message. The return value is worked out from the records in either
// case.
bool Controller::KillBoss(BossType type) {
  if (!IsBossKilled(type) && SetValue(BossKey(type), kFlagSet))
    CheckForWonGame(Constants::BossCategory::kBossNormal);
  return AreAllBossesDefeated();
}

bool Controller::KillSuperBoss(BossType type) {
  if (!IsSuperBossKilled(type) && SetValue(SuperBossKey(type), kFlagSet)) {
    CheckForWonGame(Constants::BossCategory::kBossSuper);
  }
  return AreAllSuperBossesDefeated();
}

// Takes the reader as a function pointer, so normal and super bosses share one walk. Without
// kBossNone and the two ignored types, six bosses must be down: spider, plant monster, dragonfly,
// rhino beetle, scorpion and ant.
bool Controller::AreAllDefeated(bool (*isKilled)(BossType)) {
  for (const auto& [type, name] : EnumNames<BossType>::entries) {
    // Read first: the read leaves the current key of every value the walk reaches.
    const bool killed = isKilled(type);
    if (type == BossType::kBossNone || killed || IsIgnoreable(kIgnoredBosses, type)) continue;
    return false;
  }
  return true;
}

bool Controller::AreAllBossesDefeated() { return AreAllDefeated(&Controller::IsBossKilled); }
bool Controller::AreAllSuperBossesDefeated() {
  return AreAllDefeated(&Controller::IsSuperBossKilled);
}

bool Controller::IsIgnoreable(const std::vector<BossType>& ignoreTypes, BossType checkType) {
  return std::find(ignoreTypes.begin(), ignoreTypes.end(), checkType) != ignoreTypes.end();
}

void Controller::ResetBoss(BossType type) { SetValue(BossKey(type), 0); }
void Controller::ResetSuperBoss(BossType type) { SetValue(SuperBossKey(type), 0); }

// Brings back clans 1 to 4 and both kinds of every boss. The game-won mark is left alone, so
// HasWonGame stays true and a second full victory is not announced as a new win.
void Controller::ResetAllBosses() {
  for (int32_t n = 1; n <= 4; ++n) ResetEnemyClan(n);
  for (const auto& [type, name] : EnumNames<BossType>::entries) {
    ResetBoss(type);
    ResetSuperBoss(type);
  }
}

bool Controller::CanShowSuperBosses() {
  return AreAllBossesDefeated() && AreAllEnemyClansDefeated();
}

void Controller::CheckForWonGame(Constants::BossCategory category) {
  // This has to come before the call to IsGameWon, which stores the mark when it finds a win.
  // Without an announcer the win would be used up with nobody told.
  if (!announcer()) return;
  if (category == Constants::BossCategory::kBossSuper) {
    if (AreAllSuperBossesDefeated()) {
      Announce(&ProgressAnnouncer::PlayAllBossesDefeatedSound);
      AnnounceTip("All Super Bosses have been Defeated!");
    }
  } else if (category == Constants::BossCategory::kBossNormal) {
    if (AreAllBossesDefeated()) {
      Announce(&ProgressAnnouncer::PlayAllBossesDefeatedSound);
      AnnounceTip("All Bosses have been Defeated!");
    }
  }
  if (IsGameWon()) Announce(&ProgressAnnouncer::ShowGameWonAlert);
}

bool Controller::IsGameWon() {
  // Succeeds once only: when all three sets are defeated and no mark exists, it stores the mark
  // and returns true; later calls return false. To ask whether the game has ever been won, use
  // HasWonGame, which changes nothing.
  if (!AreAllBossesDefeated() || !AreAllSuperBossesDefeated() || !AreAllEnemyClansDefeated())
    return false;
  if (GetValue(key::kGameWon) != 0) return false;
  // The win is real even when the mark cannot be kept; it may then be announced once more later.
  SetValue(key::kGameWon, kGameWonMark);
  return true;
}

bool Controller::HasWonGame() { return GetValue(key::kGameWon) == kGameWonMark; }

// Colony.

bool Controller::IsWorkerUnlocked(int32_t workerNum, int32_t workerCategory) {
  return GetValue(ColonyKey(key::kWorker, workerNum, workerCategory)) != 0;
}

// Returns whether the category is now complete. A second unlock of the same worker finds the
// record set and leaves the count as it is.
bool Controller::UnlockWorker(int32_t workerNum, int32_t workerCategory) {
  // Counted only when the unlock was kept, so the count matches the records.
  if (!IsWorkerUnlocked(workerNum, workerCategory) &&
      SetValue(ColonyKey(key::kWorker, workerNum, workerCategory), kColonyMark)) {
    IncrementUnlockedWorker();
  }
  return AreAllWorkersUnlocked(workerCategory);
}

bool Controller::AreAllWorkersUnlocked(int32_t category) {
  // A category is complete with workers 1 to 3; soldiers below follow the same rule. The
  // categories are independent, as each has its own keys.
  for (int32_t n = 1; n <= 3; ++n) {
    if (!IsWorkerUnlocked(n, category)) return false;
  }
  return true;
}

bool Controller::IsSoliderUnlocked(int32_t soliderNum, int32_t soliderCategory) {
  return GetValue(ColonyKey(key::kSolider, soliderNum, soliderCategory)) != 0;
}

bool Controller::UnlockSolider(int32_t soliderNum, int32_t soliderCategory) {
  if (!IsSoliderUnlocked(soliderNum, soliderCategory) &&
      SetValue(ColonyKey(key::kSolider, soliderNum, soliderCategory), kColonyMark)) {
    IncrementUnlockedSolider();
  }
  return AreAllSolidersUnlocked(soliderCategory);
}

bool Controller::AreAllSolidersUnlocked(int32_t category) {
  for (int32_t n = 1; n <= 3; ++n) {
    if (!IsSoliderUnlocked(n, category)) return false;
  }
  return true;
}

int32_t Controller::GetUnlockedWorkersCount() { return GetValue(key::kWorkersCount); }
void Controller::IncrementUnlockedWorker() { AddTo(key::kWorkersCount, 1); }
int32_t Controller::GetUnlockedSolidersCount() { return GetValue(key::kSolidersCount); }
void Controller::IncrementUnlockedSolider() { AddTo(key::kSolidersCount, 1); }
int32_t Controller::GetCurrentWorkerCategory() { return GetValue(key::kWorkerCategory); }
void Controller::SetCurrentWorkerCategory(int32_t category) {
  SetValue(key::kWorkerCategory, category);
}
int32_t Controller::GetCurrentSoliderCategory() { return GetValue(key::kSoliderCategory); }
void Controller::SetCurrentSoliderCategory(int32_t category) {
  SetValue(key::kSoliderCategory, category);
}
bool Controller::IsQueenUnlocked() { return GetValue(key::kQueenUnlocked) != 0; }
void Controller::UnlockQueen() { SetValue(key::kQueenUnlocked, kColonyMark); }
bool Controller::HasQueenMoved() { return GetValue(key::kQueenMoved) != 0; }
void Controller::MoveQueen() { SetValue(key::kQueenMoved, kColonyMark); }

// Tasks, logs and books.

bool Controller::IsTaskCompleted(int32_t taskNumber) {
  return GetValue(key::kTask + Num(taskNumber)) != 0;
}
void Controller::CompleteTask(int32_t taskNumber) {
  SetValue(key::kTask + Num(taskNumber), kTaskMark);
}

bool Controller::IsMiniTaskCompleted(int32_t taskNumber, int32_t miniTaskNumber) {
  return GetValue(key::kMiniTask + Num(taskNumber) + Num(miniTaskNumber)) != 0;
}

void Controller::CompleteMiniTask(int32_t taskNumber, int32_t miniTaskNumber) {
  SetValue(key::kMiniTask + Num(taskNumber) + Num(miniTaskNumber), kTaskMark);
}

// The mark is written before the check, so the last missing log completes the set in this very
// call.
void Controller::TouchLog(Constants::LogOwner owner, int32_t logNum, int32_t familyNumber) {
  QuillPlayerPrefs::SetString(LogKey(owner, logNum, familyNumber), kLogMark);
  if (AreAllLogsTouched() && announcer()) {
    AnnounceTip("Your Home Base is Complete!");
    Announce(&ProgressAnnouncer::PlayHomeCompleteSound);
  }
}

bool Controller::IsLogTouched(Constants::LogOwner owner, int32_t logNum, int32_t familyNumber) {
  return !QuillPlayerPrefs::GetString(LogKey(owner, logNum, familyNumber)).empty();
}

bool Controller::AreAllLogsTouched() {
  // The player's four logs are stored under family -1, the same number that TouchLog has to be
  // given for them.
  for (int32_t log = 1; log <= 4; ++log) {
    if (!IsLogTouched(Constants::LogOwner::kOwnerPlayer, log, -1)) return false;
  }
  // Four logs for each of four families make 16 records, so with the player's own, 20 logs
  // complete the home base.
  for (int32_t log = 1; log <= 4; ++log) {
    for (int32_t family = 1; family <= 4; ++family) {
      if (!IsLogTouched(Constants::LogOwner::kOwnerPlayerMate, log, family)) return false;
    }
  }
  return true;
}

bool Controller::BookPicked(Constants::BookType type) {
  QuillPlayerPrefs::SetString(key::kBook + ToString(type), kBookMark);
  return AreAllBooksFound();
}

bool Controller::IsBookPicked(Constants::BookType type) {
  return !QuillPlayerPrefs::GetString(key::kBook + ToString(type)).empty();
}

bool Controller::AreAllBooksFound() {
  using B = Constants::BookType;
  return IsBookPicked(B::kBookEarth) && IsBookPicked(B::kBookLight) &&
         IsBookPicked(B::kBookLightning) && IsBookPicked(B::kBookNature);
}

// Returns the current index and stores the next one: with maxCount 3 the calls give 0, 1, 2, 0.
// With maxCount 1 or less, 0 is stored each time. The returned index was bounded by the count of
// the previous call, so pass the same list size every time.
int32_t Controller::GetWiseIndex(int32_t maxCount) {
  const int32_t index = GetValue(key::kWiseIndex);
  const int64_t next = static_cast<int64_t>(index) + 1;
  SetValue(key::kWiseIndex,
           next > static_cast<int64_t>(maxCount) - 1 ? 0 : static_cast<int32_t>(next));
  return index;
}

// Quest stage and instruction row.

QuillMessageType Controller::GetMessageType() {
  // The number is cast unchecked, so the result may be a value that has no name; ToString copes
  // with that, a switch needs a default.
  return static_cast<QuillMessageType>(GetValue(key::kMessageType));
}

// Moves the message number on by one along with the stage, because -1 asks
// UpdateMessageCountNumber for an increment.
void Controller::SetMessageType(QuillMessageType type, bool showTaskComplete) {
  SetValue(key::kMessageType, static_cast<int32_t>(type));
  UpdateMessageCountNumber(-1);
  if (showTaskComplete) Announce(&ProgressAnnouncer::ShowTaskComplete);
}

// Completes a given stage, or the current one for kNone. With stage 2 stored, completing 3 sets
// both stage and message number to 4. Completing 1 is behind the player and stores nothing. kNone
// steps the stage to 3 and adds one to the message number instead of matching it to the stage. The
// announcement follows in each case.
void Controller::IncrementMessageType(QuillMessageType type) {
  const int64_t current = static_cast<int32_t>(GetMessageType());
  const int64_t t = static_cast<int32_t>(type);
  if (t >= 0 && t >= current) {
    SetValue(key::kMessageType, Wrap(t + 1));
    SetValue(key::kMessageNumber, Wrap(t + 1));
  } else if (type == QuillMessageType::kNone) {
    SetValue(key::kMessageType, Wrap(current + 1));
    UpdateMessageCountNumber(-1);
  }
  Announce(&ProgressAnnouncer::ShowTaskComplete);
}

int32_t Controller::GetMessageNumber() { return GetValue(key::kMessageNumber); }

// Here -1 is a request to add one; other values are stored as given. The number -1 itself can
// therefore not be set through this method.
void Controller::UpdateMessageCountNumber(int32_t val) {
  SetValue(key::kMessageNumber,
           val == -1 ? Wrap(static_cast<int64_t>(GetMessageNumber()) + 1) : val);
}

void Controller::SetUnlockBoss(BossType type) {
  SetValue(key::kUnlockBoss, static_cast<int32_t>(type));
}
BossType Controller::GetUnlockBoss() { return static_cast<BossType>(GetValue(key::kUnlockBoss)); }
void Controller::SetUnlockClanBoss(int32_t num) { SetValue(key::kUnlockClanBoss, num); }
int32_t Controller::GetUnlockClanBoss() { return GetValue(key::kUnlockClanBoss); }

void Controller::SetInvasion(Constants::EnemyType type, int32_t num) {
  SetValue(key::kInvasionType, static_cast<int32_t>(type));
  SetValue(key::kInvasionNumber, num);
}

Constants::EnemyType Controller::GetInvasionEnemyType() {
  return static_cast<Constants::EnemyType>(GetValue(key::kInvasionType));
}

int32_t Controller::GetInvasionNumber() { return GetValue(key::kInvasionNumber); }

bool Controller::IsInstructionEnemyKilled(QuillMessageType type, int32_t number) {
  return GetValue(InstructionEnemyKey(type, number)) != 0;
}

// Returns whether enemies 1 and 2 of this stage are both marked; each stage keeps its own pair
// because its name and number are in the key.
bool Controller::KillInstructionEnemy(QuillMessageType type, int32_t number) {
  SetValue(InstructionEnemyKey(type, number), kInstructionEnemyMark);
  return AreAllIntructionEnemiesKilled(type, 2);
}

// With a maxNumber of 0 or less there is nothing to check and the answer is true.
bool Controller::AreAllIntructionEnemiesKilled(QuillMessageType type, int32_t maxNumber) {
  for (int32_t n = 1; n <= maxNumber; ++n) {
    if (!IsInstructionEnemyKilled(type, n)) return false;
  }
  return true;
}

// Eggs.

int64_t Controller::GetCurrentTimeLong() {
  // Cuts the wall clock to whole seconds, so times taken within the same second are equal.
  const double seconds = std::trunc(platform::Clock::WallSeconds());
  // Far outside any clock's range the truncation itself would be undefined; clamp first.
  constexpr double kLimit = 9.0e18;
  // NaN and infinity become 0. The limit lies just below the int64 maximum of about 9.22e18, so
  // the cast stays in range.
  const double safe = std::isfinite(seconds) ? std::clamp(seconds, -kLimit, kLimit) : 0.0;
  return static_cast<int64_t>(safe);
}

int32_t Controller::GetCurrentTime() { return Wrap(GetCurrentTimeLong()); }

// Restores the upper bits that storing cut off by choosing the time nearest to now, within about
// 68 years either way. If now is 4294967300, its lower part is 4; a stored -6 differs from that by
// -10, which gives 4294967290. Zero stays 0, so "not laid" survives the conversion.
int64_t Controller::WidenTime(int32_t stored, int64_t now) {
  if (stored == 0) return 0;
  const uint32_t low = static_cast<uint32_t>(static_cast<uint64_t>(now));
  const int32_t ahead = static_cast<int32_t>(static_cast<uint32_t>(stored) - low);
  return now + ahead;
}

// timeToDeduct is added as it stands, so a negative number moves the laying back: at second 1000,
// -60 gives 940. The hatch time is derived from the stored lay time in the same call, which keeps
// the pair in step.
void Controller::SetEggLayTime(int32_t eggNumber, int32_t timeToDeduct) {
  const int32_t layTime = StoredTime(GetCurrentTimeLong() + timeToDeduct);
  SetValue(key::kEggLayTime + Num(eggNumber), layTime);
  SetEggHatchTime(eggNumber, layTime);
}

// Adding to the shortened lay time is fine: after wrapping, the lower 32 bits are the same as if
// the full time had been used.
void Controller::SetEggHatchTime(int32_t eggNumber, int32_t layTime) {
  SetValue(key::kEggHatchTime + Num(eggNumber),
           StoredTime(static_cast<int64_t>(layTime) + GetEggHatchDelay(eggNumber)));
}

int32_t Controller::GetEggLayTime(int32_t eggNumber) {
  return GetValue(key::kEggLayTime + Num(eggNumber));
}
int32_t Controller::GetEggHatchTime(int32_t eggNumber) {
  return GetValue(key::kEggHatchTime + Num(eggNumber));
}

// Compare times in this form. The plain 32-bit values can wrap, and then a later time may look
// smaller than an earlier one.
int64_t Controller::GetEggLayTimeLong(int32_t eggNumber) {
  return WidenTime(GetEggLayTime(eggNumber), GetCurrentTimeLong());
}
int64_t Controller::GetEggHatchTimeLong(int32_t eggNumber) {
  return WidenTime(GetEggHatchTime(eggNumber), GetCurrentTimeLong());
}

// The settings are in minutes, the stored times in seconds. An egg number outside 1 to 4 has no
// delay, so its hatch time equals its lay time.
int32_t Controller::GetEggHatchDelay(int32_t eggNumber) {
  switch (eggNumber) {
    case 1:
      return egg1HatchTimeInMinutes * 60;
    case 2:
      return egg2HatchTimeInMinutes * 60;
    case 3:
      return egg3HatchTimeInMinutes * 60;
    case 4:
      return egg4HatchTimeInMinutes * 60;
    default:
      return 0;
  }
}

void Controller::SetEggHatched(int32_t eggNumber) {
  SetValue(key::kEggHatched + Num(eggNumber), kEggHatchedMark);
}
bool Controller::GetEggHatched(int32_t eggNumber) {
  return GetValue(key::kEggHatched + Num(eggNumber)) != 0;
}

// Adventures.

void Controller::UnlockAdventure(int32_t level) {
  // The same record holds both the unlock and the stars. The check keeps a repeated unlock from
  // overwriting stars that were already earned with the flag.
  if (!IsAdventureUnlocked(level)) SetValue(HashedKey(key::kAdventure, level), kFlagSet);
}

bool Controller::IsAdventureUnlocked(int32_t level) {
  // The first adventure is open without a record. For the others any non-zero number will do,
  // whether it is the unlock flag or a star count.
  return GetValue(HashedKey(key::kAdventure, level)) != 0 || level == 1;
}

// Replaces the record without comparing, so a lower result overwrites a higher one unless the
// caller checks first.
void Controller::SetAventureStars(int32_t level, int32_t stars) {
  SetValue(HashedKey(key::kAdventure, level), stars);
}
// Returns the raw record: an adventure that was unlocked but has no stars yet gives -1, the flag,
// so callers must not treat the result as a plain count.
int32_t Controller::GetLevelStars(int32_t level) {
  return GetValue(HashedKey(key::kAdventure, level));
}

// Even this blank adventure keeps one kill count per target: a single kEnemyNone paired with 0.
Constants::AdventuresData Controller::GetAdventuresData() {
  return Constants::AdventuresData("", "", {0}, 0, {Constants::EnemyType::kEnemyNone},
                                   Constants::ExtraType::kExtraNone, 0);
}
