/*
 * Checks the saved side of Controller: kill counts, statistics and their prices, currency and
 * level, power stocks, screen quality and the indices that cycle. Tests act through its static
 * methods, then read the result through the getters or straight from the preference store, which
 * also fixes the key each value lives under. Controller's state is class-wide, so the base fixture
 * clears it around each test. Init writes the starting values, so tests that depend on them call
 * it first, while the others work on an empty store.
 */
#include <climits>
#include <functional>

#include "platform/core/Screen.h"
#include "tests/progress/ProgressFixture.h"

namespace progress_test {
namespace {

using Q = Constants::Quality;

class CountingServices : public RemoteServices {
 public:
  explicit CountingServices(int* starts) : starts_(starts) {}
  void Start() override { ++*starts_; }

 private:
  // Points at a counter owned by the test, because the object itself is handed over to
  // RemoteServices. The counter must outlive any call to Start.
  int* starts_;
};

class CharacterProgressTest : public ProgressTest {};

// The hash values are fixed because they become part of stored keys; a changed hash would leave
// earlier counts unreachable. The mixed text matters because its last character is four bytes in
// UTF-8 but two units in UTF-16, so hashing bytes or whole characters would give another number.
TEST_F(CharacterProgressTest, TheStringHashWalksUtf16UnitsInTwoAccumulators) {
  const std::pair<const char*, int32_t> cases[] = {
      {"Kkalsdklasdkasl", -1048134204},
      {"Llaskdladaslj", 1235652524},
      {"", 371857150},
      {"Moonpixy \xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E",
       -1869510166},        // two-, three- and four-byte text
      {"\xFF", 372001873},  // a stray byte counts as U+FFFD
  };
  for (const auto& [text, hash] : cases) EXPECT_EQ(Controller::StringHash(text), hash) << text;

  Controller::UpdateKills(1, 3);
  Controller::UpdateKills(9, 2);
  Controller::UpdateKills(0, 50);  // no kind: not part of the total
  // The key begins with the first text above followed directly by its hash, -1048134204.
  EXPECT_EQ(store().GetInt("Kkalsdklasdkasl-104813420411"), 3);
  EXPECT_EQ(Controller::GetKills(9), 2);
  EXPECT_EQ(Controller::GetTotalKills(), 5);
}

TEST_F(CharacterProgressTest, AFreshInstallationStartsFromTheStartingValues) {
  int starts = 0;
  RemoteServices::SetInstance(std::make_unique<CountingServices>(&starts));
  Controller::Init();
  Controller::Init();
  // The second Init must not start the services again.
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(Controller::isInitialized);
  EXPECT_EQ(Controller::originalWidth, 1280);
  EXPECT_EQ(Controller::originalHeight, 720);

  const std::pair<const char*, std::function<int32_t()>> reads[] = {
      {"strength", Controller::GetStrength},
      {"speed", Controller::GetSpeed},
      {"magic", Controller::GetMagic},
      {"attack", Controller::GetAttack},
      {"strength points", Controller::GetStrengthPoints},
      {"speed points", Controller::GetSpeedPoints},
      {"magic points", Controller::GetMagicPoints},
      {"attack points", Controller::GetAttackPoints},
      {"strength price", Controller::GetStrengthUpgradePrice},
      {"speed price", Controller::GetSpeedUpgradePrice},
      {"magic price", Controller::GetMagicUpgradePrice},
      {"attack price", Controller::GetAttackUpgradePrice},
      {"currency", Controller::GetCurrency},
      {"level", Controller::GetLevel},
      {"worker category", Controller::GetCurrentWorkerCategory},
      {"soldier category", Controller::GetCurrentSoliderCategory},
  };
  // Matched to reads by position, so a new getter needs its value at the same index.
  const int32_t expected[] = {250, 10, 10, 70, 1, 1, 1, 1, 100, 100, 100, 100, 0, 1, 1, 1};
  for (size_t i = 0; i < std::size(reads); ++i)
    EXPECT_EQ(reads[i].second(), expected[i]) << reads[i].first;
  EXPECT_EQ(Controller::GetMusicValue(), 1.0f);
  EXPECT_EQ(Controller::GetSFXValue(), 1.0f);
  // The stored type is checked too, because a whole number like 1 could otherwise have been saved
  // as an integer.
  EXPECT_EQ(store().TypeOf("Music"), platform::PreferenceStore::ValueType::kFloat);
  EXPECT_EQ(store().GetInt("RVKlasdpqwell;;l;l"), 900);
  EXPECT_EQ(store().GetString("Frjasdksajdaskjkj"), "asdlsdkasdsa");
  EXPECT_FALSE(Controller::IsFirstRun());
}

TEST_F(CharacterProgressTest, ALaterLaunchKeepsWhatThePlayerEarned) {
  Controller::Init();
  Controller::UpdateStrength();
  Controller::SetMusicValue(0.25f);
  // Clears the class-wide state but keeps the store, so what is read afterwards must come from
  // saved values. The second Init may not write the starting values over them: strength stays 250
  // + 20 = 270 and its price 100 * 2 = 200.
  Relaunch();
  Controller::Init();
  EXPECT_EQ(Controller::GetStrength(), 270);
  EXPECT_EQ(Controller::GetStrengthUpgradePrice(), 200);
  EXPECT_EQ(Controller::GetMusicValue(), 0.25f);
}

// Old entries carry a v1_ prefix, percent-encoded keys (%3B is a semicolon) and numbers after i$.
// The old strength of 330 is dropped for the starting 250, the strength price of 400 comes out as
// 800, and the worker category is kept as it was. The speed price had no old entry, so it is the
// plain starting 100.
TEST_F(CharacterProgressTest, AFirstRunOverOlderDataResetsStatisticsAndDoublesMigratedPrices) {
  GiveOldEntries({{"v1_Sqwedas", "i$330"},
                  {"v1_Spdasl%3Bdsalksadkl", "i$400"},
                  {"v1_WKCKslada00```-1203-", "i$2"}});
  Controller::Init();
  EXPECT_EQ(Controller::GetStrength(), 250);
  EXPECT_EQ(Controller::GetStrengthUpgradePrice(), 800);
  EXPECT_EQ(Controller::GetSpeedUpgradePrice(), 100);
  EXPECT_EQ(Controller::GetCurrentWorkerCategory(), 2);
}

TEST_F(CharacterProgressTest, UpgradesRaiseTheStatisticAndDoubleThePrice) {
  Controller::Init();
  Controller::UpdateCurrency(2000);
  for (int i = 0; i < 3; ++i) {
    // UpdateStrength does not charge, so the test pays by hand. It must pay first, since the
    // upgrade doubles the price: the three rounds cost 100, 200 and 400, and the next would cost
    // 800.
    Controller::UpdateCurrency(-Controller::GetStrengthUpgradePrice());
    Controller::UpdateStrength();
  }
  EXPECT_EQ(Controller::GetStrength(), 310);
  EXPECT_EQ(Controller::GetStrengthPoints(), 4);
  EXPECT_EQ(Controller::GetStrengthUpgradePrice(), 800);
  EXPECT_EQ(Controller::GetCurrency(), 2000 - 100 - 200 - 400);
  // Spending lowers the balance but not the total earned.
  EXPECT_EQ(Controller::GetTotalCurrency(), 2000);

  Controller::UpdateAttack();
  Controller::UpdateSpeed();
  Controller::UpdateMagic();
  EXPECT_EQ(Controller::GetAttack(), 80);
  EXPECT_EQ(Controller::GetSpeed(), 12);
  EXPECT_EQ(Controller::GetMagic(), 12);
  EXPECT_EQ(Controller::GetAttackUpgradePrice(), 200);
}

// The cases follow (value - start) / step + 1 in whole steps, capped at 10. For example, 269 gives
// 19 / 20 + 1 = 1, 270 gives 2, and 2000 would give 88 but stops at 10. There is no lower cap, so
// 0 with step 2 from 10 gives -4. A step of 0 yields 1 instead of dividing, and the last case,
// whose true result is too low for 32 bits, yields INT_MIN.
TEST_F(CharacterProgressTest, PointsClimbOnePerStepUpToTen) {
  struct Case {
    int32_t value, step, start, points;
  };
  const Case cases[] = {
      {250, 20, 250, 1},   {269, 20, 250, 1},
      {270, 20, 250, 2},   {430, 20, 250, 10},
      {2000, 20, 250, 10}, {90, 10, 70, 3},
      {12, 2, 10, 2},      {0, 2, 10, -4},
      {5, 0, 10, 1},       {INT_MIN, 1, INT_MAX, INT_MIN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Controller::GetPoints(c.value, c.step, c.start), c.points)
        << c.value << " " << c.step << " " << c.start;
  }
  Controller::SetStrength(430);
  EXPECT_EQ(Controller::GetStrengthPoints(), 10);
  // The cap holds only for the points; the statistic itself goes on rising past it.
  Controller::UpdateStrength();
  EXPECT_EQ(Controller::GetStrength(), 450);
  EXPECT_EQ(Controller::GetStrengthPoints(), 10);
}

// A level covers 1000 of the total, so 1999 gives 1999 / 1000 + 1 = 2, and a negative start still
// gives 1.
TEST_F(CharacterProgressTest, TheLevelFollowsTheTotalAndSpendingLeavesItAlone) {
  const std::pair<int32_t, int32_t> levels[] = {{0, 1},    {999, 1},  {1000, 2},
                                                {1999, 2}, {2999, 3}, {-50, 1}};
  for (const auto& [total, level] : levels) {
    // Without a clean store the totals would add up from one case to the next.
    store().DeleteAll();
    Controller::UpdateCurrency(total);
    EXPECT_EQ(Controller::GetLevel(), level) << total;
    EXPECT_EQ(Controller::GetNextLevel(), level + 1) << total;
  }

  store().DeleteAll();
  Controller::UpdateCurrency(1200);
  Controller::UpdateCurrency(-500);
  EXPECT_EQ(Controller::GetCurrency(), 700);
  EXPECT_EQ(Controller::GetTotalCurrency(), 1200);
  EXPECT_EQ(Controller::GetLevel(), 2);
  // The balance has no floor: 700 - 1000 leaves -300.
  Controller::UpdateCurrency(-1000);
  EXPECT_EQ(Controller::GetCurrency(), -300);
}

TEST_F(CharacterProgressTest, CountersAndPricesWrapAtThirtyTwoBits) {
  store().SetInt("Mlksdlasksalklk", INT_MAX);
  Controller::UpdateCurrency(1);
  EXPECT_EQ(Controller::GetCurrency(), INT_MIN);
  // 0x40000000 is 2^30. Doubling gives 2^31, which reads as INT_MIN, and doubling again gives
  // 2^32, which wraps to 0. Doubling could never leave 0, hence the restart at 100.
  store().SetInt("Spdasl;dsalksadkl", 0x4000'0000);
  Controller::UpdateStrengthUpgradePrice();
  EXPECT_EQ(Controller::GetStrengthUpgradePrice(), INT_MIN);
  Controller::UpdateStrengthUpgradePrice();
  EXPECT_EQ(Controller::GetStrengthUpgradePrice(), 0);
  Controller::UpdateStrengthUpgradePrice();
  EXPECT_EQ(Controller::GetStrengthUpgradePrice(), 100);  // a price of 0 restarts
}

// Arguments are changes, not new amounts: 3 - 1 leaves 2 fireballs. Stocks are not held at zero,
// so 1 - 2 leaves -1 healings, and the getter returns it unchanged.
TEST_F(CharacterProgressTest, PowerStocksAddWhatTheyAreGiven) {
  Controller::UpdateInvincibilites(1);
  Controller::UpdateHealings(1);
  Controller::UpdateFireballs(3);
  Controller::UpdateLightenings(3);
  Controller::UpdateFireballs(-1);
  Controller::UpdateHealings(-2);
  EXPECT_EQ(store().GetInt("IKLdksaldksaldkasldkaslk"), 1);
  EXPECT_EQ(store().GetInt("HKLksllIKLdksaldksaldkasldkaslk"), -1);
  EXPECT_EQ(store().GetInt("FBLksldsklIKLdksaldksaldkasldkaslk"), 2);
  EXPECT_EQ(store().GetInt("LKVKLVBBBIKLdksaldksaldkasldkaslk"), 3);
  EXPECT_EQ(Controller::GetHealings(), -1);
}

TEST_F(CharacterProgressTest, QualityScalesTheCapturedScreenAndStoresWhatItApplied) {
  Controller::Init();
  platform::Screen::SetWindowSize(1920,
                                  1080);  // the window may change; quality keeps to Init's size
  struct Case {
    int32_t given;
    int width, height;
    // A choice outside 0 to 2 is stored as -1, which reads back as high quality at full size.
    int32_t stored;
    Q reads;
  };
  const Case cases[] = {
      {1, 960, 540, 1, Q::kQualityMedium},  {2, 640, 360, 2, Q::kQualityLow},
      {0, 1280, 720, 0, Q::kQualityHigh},   {5, 1280, 720, -1, Q::kQualityHigh},
      {-3, 1280, 720, -1, Q::kQualityHigh},
  };
  // Sizes are always taken from Init's 1280 by 720, not from the size now in use: low after medium
  // gives 1280 / 2 = 640, not 960 / 2 = 480.
  for (const Case& c : cases) {
    Controller::SetQuality(static_cast<Q>(c.given));
    EXPECT_EQ(platform::Screen::renderWidth(), c.width) << c.given;
    EXPECT_EQ(platform::Screen::renderHeight(), c.height) << c.given;
    EXPECT_TRUE(platform::Screen::fullScreen());
    EXPECT_EQ(store().GetInt("qkla-2eowpq"), c.stored) << c.given;
    EXPECT_EQ(Controller::GetQuality(), c.reads) << c.given;
  }
}

// With no size captured yet, the current screen of 1280 by 720 is halved.
TEST_F(CharacterProgressTest, QualityBeforeInitUsesTheScreenAsItIs) {
  Controller::SetQuality(Q::kQualityLow);
  EXPECT_EQ(platform::Screen::renderWidth(), 640);
  EXPECT_EQ(platform::Screen::renderHeight(), 360);
}

// The two clip getters advance their index on each read, while the other three need a separate
// call to move on, which the lambdas make after reading.
TEST_F(CharacterProgressTest, AlternationsCycleThroughTheirValues) {
  struct Case {
    const char* name;
    std::function<int32_t()> step;  // returns the value the game uses this time
    std::vector<int32_t> sequence;
  };
  const Case cases[] = {
      {"attack clip", Controller::GetAttackClipIndex, {0, 1, 2, 0, 1, 2}},
      {"start clip", Controller::GetStartClipIndex, {0, 1, 0, 1, 0, 1}},
      {"backdrop",
       [] {
         const int32_t v = Controller::GetCombinationValue();
         Controller::UpdateCombinationValue();
         return v;
       },
       {0, 1, 0, 1, 0, 1}},
      {"time of day",
       [] {
         const int32_t v = Controller::GetDayTimeValue();
         Controller::SetDayTimeValue();
         return v;
       },
       {0, 1, 2, 3, 0, 1}},
      {"attack variant",
       [] {
         const int32_t v = Controller::GetPlayerAttackType();
         Controller::SetPlayerAttackType();
         return v;
       },
       {0, 1, 0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> seen;
    for (size_t i = 0; i < c.sequence.size(); ++i) seen.push_back(c.step());
    EXPECT_EQ(seen, c.sequence) << c.name;
  }
  // The store holds the value for the next use. After six steps, cycles of two or three are back
  // at 0, while the cycle of four stands at 6 - 4 = 2.
  EXPECT_EQ(store().GetInt("ACLKasldkldksl"), 0);
  EXPECT_EQ(store().GetInt("SCKLskdalsk"), 0);
  EXPECT_EQ(store().GetInt("CKsakdlaslx;;;;"), 0);
  EXPECT_EQ(store().GetInt("dKTlwadjkasjaskjd"), 2);
  EXPECT_EQ(store().GetInt("PAalsdkasldjsa"), 0);
}

TEST_F(CharacterProgressTest, SettingsAndCountersUseTheirOwnKeys) {
  Controller::SetUserName("Quill");
  Controller::SetAvatarMatIndex(3);
  Controller::UpdateGamePlayCount();
  Controller::UpdateGamePlayCount();
  Controller::UpdateRestartCount();
  Controller::SetSFXValue(0.5f);
  EXPECT_EQ(store().GetString("NKJDkasdoasidqwowioi"), "Quill");
  EXPECT_EQ(store().GetInt("AMIKdlsa-wepqoewpopqo"), 3);
  // The two counters have similar keys; the different counts, 2 and 1, show that they do not share
  // one.
  EXPECT_EQ(store().GetInt("GPKaldlwl;llk"), 2);
  EXPECT_EQ(store().GetInt("RSdkasldlPKaldlwl;llk"), 1);
  EXPECT_EQ(store().GetFloat("SFX"), 0.5f);
  EXPECT_EQ(Controller::GetUserName(), "Quill");
  // Init has not run here, so these two getters must supply their values without it.
  EXPECT_EQ(Controller::GetRewardVideoValue(), 800);
  EXPECT_EQ(Controller::GetGameType(), Constants::GameType::kGameTypeNormal);
}

}  // namespace
}  // namespace progress_test
