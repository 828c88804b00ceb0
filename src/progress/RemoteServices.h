#pragma once

#include <functional>
#include <memory>

// Advertising, remote settings and cross-promotion, reached by role only. This base is the
// desktop build's services: none of them exists here, so every call does nothing and no video
// is ever available. A platform with real services installs a subclass.
class RemoteServices {
 public:
  virtual ~RemoteServices() = default;

  // Remote settings and advertising; the progress store starts them once per launch.
  virtual void Start() {}
  // The list of the makers' other games.
  virtual void LoadCrossPromotion() {}
  // An interstitial advertisement (game over).
  virtual void ShowInterstitial() {}
  virtual bool IsRewardedVideoAvailable() const { return false; }
  // `completion(true)` when the reward may be given; desktop has no video, so never rewarded.
  virtual void ShowRewardedVideo(std::function<void(bool rewarded)> completion) {
    if (completion) completion(false);
  }

  static RemoteServices& Instance();
  // nullptr restores the desktop services.
  static void SetInstance(std::unique_ptr<RemoteServices> services);
};
