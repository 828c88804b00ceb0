#pragma once

#include "platform/kits/RewardedVideoService.h"

namespace platform {

// The desktop build shows no advertisements: no video is ever available, and a request to show
// one answers "no reward" at once.
class DesktopRewardedVideoService : public RewardedVideoService {
 public:
  bool IsVideoAvailable() override { return false; }
  void ShowVideo(std::function<void(bool rewarded)> onDone) override;
};

}  // namespace platform
