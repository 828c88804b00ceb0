// Egg times past 2038: the store keeps the 32-bit seconds older saves read, and every sum and
// difference the eggs need is reckoned on the moment those seconds stand for.
#include <cstdint>

#include "family/FamilyFixture.h"
#include "platform/ui/Text.h"

namespace family_test {
namespace {

constexpr int64_t k2038 = int64_t{1} << 31;  // 2038-01-19 03:14:08 UTC
constexpr int64_t k2106 = int64_t{1} << 32;

TEST(EggTimes, AStoredTimeStandsForTheMomentNearestNow) {
  const struct {
    int32_t stored;
    int64_t now, moment;
  } cases[] = {
      {0, 1'800'000'000, 0},                          // not laid, whenever
      {1'800'000'360, 1'800'000'000, 1'800'000'360},  // as older saves have it
      {1'700'000'000, 1'800'000'000, 1'700'000'000},  // laid years ago
      {INT32_MAX - 10, k2038 + 100, k2038 - 11},      // laid just before the wrap
      {INT32_MIN + 260, k2038 - 100, k2038 + 260},    // hatching just after it
      {INT32_MIN + 50, k2038 + 100, k2038 + 50},      // all of it after the wrap
      {3, k2106 + 5, k2106 + 3},                      // and again in 2106
      {-1, k2106 + 5, k2106 - 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Controller::WidenTime(c.stored, c.now), c.moment) << c.stored << " at " << c.now;
}

class EggTimesTest : public FamilyTest {};

// Laid a hundred seconds before the wrap: the countdown and the hatching run on as if nothing
// had happened, and what is stored is what an older save would hold.
TEST_F(EggTimesTest, AnEggLaidJustBeforeTheWrapHatchesOnTime) {
  platform::Clock::SetWallSeconds(static_cast<double>(k2038 - 100));
  Controller::UnlockFamilyMember(1);
  Controller::SetEggLayTime(1, 0);
  EXPECT_EQ(Controller::GetEggLayTime(1), INT32_MAX - 99);
  EXPECT_EQ(Controller::GetEggHatchTime(1), INT32_MIN + 260);
  Load();

  platform::Clock::SetWallSeconds(static_cast<double>(k2038 + 10));
  display.familyButton->Click();
  tw.StepFrames(1);
  EXPECT_EQ(panel.panel->family1TimeLabels[0]->text, "04:09");
  EXPECT_FALSE(Controller::GetEggHatched(1));
  panel.panelSwitch->Close();
  tw.StepFrames(1);

  platform::Clock::SetWallSeconds(static_cast<double>(k2038 + 400));
  display.familyButton->Click();
  tw.StepFrames(1);
  EXPECT_TRUE(Controller::GetEggHatched(1));
  EXPECT_EQ(Controller::GetEggLayTimeLong(2), k2038 + 260);
  EXPECT_EQ(Controller::GetEggHatchTimeLong(2), k2038 + 260 + 2700);
}

// The one second in 2106 whose lower 32 bits are 0 would read as "not laid": an egg laid then is
// stored a second later, so that it still hatches.
TEST_F(EggTimesTest, NoEggIsStoredAsNeverLaid) {
  platform::Clock::SetWallSeconds(static_cast<double>(k2106));
  Controller::SetEggLayTime(2, 0);
  EXPECT_EQ(Controller::GetEggLayTime(2), 1);
  platform::Clock::SetWallSeconds(static_cast<double>(k2106 - 2700));
  Controller::SetEggLayTime(2, 0);
  EXPECT_NE(Controller::GetEggHatchTime(2), 0);
  EXPECT_EQ(Controller::GetEggHatchTimeLong(2), k2106 + 1);
}

}  // namespace
}  // namespace family_test
