#pragma once

#include <memory>

namespace platform {

// The interstitial role: a full-screen advertisement between runs (the game asks for one at
// game over). The class-wide current service is the desktop one unless a platform sets another.
class InterstitialService {
 public:
  virtual ~InterstitialService() = default;

  virtual void RequestInterstitial() = 0;

  static InterstitialService& Current();
  // Null brings back the desktop service.
  static void SetCurrent(std::unique_ptr<InterstitialService> service);
};

}  // namespace platform
