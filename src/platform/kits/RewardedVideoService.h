#pragma once

#include <functional>
#include <memory>

namespace platform {

// The rewarded-video role: an advertisement the player chooses to watch for a reward. The
// class-wide current service is the desktop one unless a platform sets another.
class RewardedVideoService {
 public:
  virtual ~RewardedVideoService() = default;

  virtual bool IsVideoAvailable() = 0;
  // Shows a video; onDone gets whether the reward may be given. Called exactly once.
  virtual void ShowVideo(std::function<void(bool rewarded)> onDone) = 0;

  static RewardedVideoService& Current();
  // Null brings back the desktop service.
  static void SetCurrent(std::unique_ptr<RewardedVideoService> service);
};

}  // namespace platform
