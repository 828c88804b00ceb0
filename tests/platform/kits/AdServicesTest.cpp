/*
 * Checks the ad services used on desktop and how the current one is swapped. Each service kind has
 * one current instance, reached through static calls and so shared between tests; passing null to
 * SetCurrent brings the desktop version back, and both tests end that way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/kits/DesktopInterstitialService.h"
#include "platform/kits/DesktopRewardedVideoService.h"
#include "platform/kits/InterstitialService.h"
#include "platform/kits/RewardedVideoService.h"

using namespace platform;

namespace {

// A platform's service, to show that the current instance can be replaced and restored.
class ReadyVideo : public RewardedVideoService {
 public:
  bool IsVideoAvailable() override { return true; }
  void ShowVideo(std::function<void(bool)> onDone) override { onDone(true); }
};

TEST(AdServicesTest, DesktopOffersNoVideoAndAnswersNoRewardAtOnce) {
  // Starts from the default, whatever ran earlier in the process.
  RewardedVideoService::SetCurrent(nullptr);
  RewardedVideoService& video = RewardedVideoService::Current();
  ASSERT_NE(dynamic_cast<DesktopRewardedVideoService*>(&video), nullptr);
  EXPECT_FALSE(video.IsVideoAvailable());
  // Keeps every answer, so a missing call, a second call or a true would each fail the comparison.
  std::vector<bool> answers;
  video.ShowVideo([&](bool rewarded) { answers.push_back(rewarded); });
  EXPECT_EQ(answers, std::vector<bool>{false});  // before ShowVideo returned, exactly once
  video.ShowVideo(nullptr);                      // no completion given: nothing to call

  RewardedVideoService::SetCurrent(std::make_unique<ReadyVideo>());
  EXPECT_TRUE(RewardedVideoService::Current().IsVideoAvailable());
  RewardedVideoService::SetCurrent(nullptr);
  EXPECT_FALSE(RewardedVideoService::Current().IsVideoAvailable());
}

TEST(AdServicesTest, DesktopInterstitialOnlyCountsRequests) {
  auto own = std::make_unique<DesktopInterstitialService>();
  // Taken before the move empties own, since the count is read through the desktop type. It isn't
  // used once the service is replaced.
  DesktopInterstitialService* desktop = own.get();
  InterstitialService::SetCurrent(std::move(own));
  EXPECT_EQ(desktop->requestCount(), 0);
  InterstitialService::Current().RequestInterstitial();
  InterstitialService::Current().RequestInterstitial();
  EXPECT_EQ(desktop->requestCount(), 2);

  InterstitialService::SetCurrent(nullptr);  // back to a fresh desktop service
  auto* fresh = dynamic_cast<DesktopInterstitialService*>(&InterstitialService::Current());
  ASSERT_NE(fresh, nullptr);
  // The two earlier requests don't carry over to the new instance.
  EXPECT_EQ(fresh->requestCount(), 0);
}

}  // namespace
