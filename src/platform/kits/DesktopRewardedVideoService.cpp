/*
 * Calls the callback with false before ShowVideo returns, skipping an empty one.
 */
#include "platform/kits/DesktopRewardedVideoService.h"

namespace platform {

void DesktopRewardedVideoService::ShowVideo(std::function<void(bool rewarded)> onDone) {
  if (onDone) onDone(false);
}

}  // namespace platform
