/*
 * Keeps the current service in a static slot that Current() fills with the desktop one whenever it
 * is empty; SetCurrent() destroys the service it replaces, ending references to it.
 */
#include "platform/kits/RewardedVideoService.h"

#include "platform/kits/DesktopRewardedVideoService.h"

namespace platform {
namespace {
std::unique_ptr<RewardedVideoService>& Slot() {
  static std::unique_ptr<RewardedVideoService> current;
  return current;
}
}  // namespace

RewardedVideoService& RewardedVideoService::Current() {
  auto& s = Slot();
  if (!s) s = std::make_unique<DesktopRewardedVideoService>();
  return *s;
}

void RewardedVideoService::SetCurrent(std::unique_ptr<RewardedVideoService> service) {
  Slot() = std::move(service);
}

}  // namespace platform
