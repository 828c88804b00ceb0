/*
 * Answers an interstitial request by adding one to a counter.
 */
#include "platform/kits/DesktopInterstitialService.h"

namespace platform {

void DesktopInterstitialService::RequestInterstitial() { ++requestCount_; }

}  // namespace platform
