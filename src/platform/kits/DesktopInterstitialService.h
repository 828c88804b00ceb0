#pragma once

#include "platform/kits/InterstitialService.h"

namespace platform {

// The desktop build shows no advertisements; it only counts the requests, so a run can be
// checked for asking at the right moments.
class DesktopInterstitialService : public InterstitialService {
 public:
  void RequestInterstitial() override;
  int requestCount() const { return requestCount_; }

 private:
  int requestCount_ = 0;
};

}  // namespace platform
