/*
 * Holds the one current service in a function-local slot, which Current fills on first use.
 */
#include "platform/kits/InterstitialService.h"

#include "platform/kits/DesktopInterstitialService.h"

namespace platform {
namespace {
std::unique_ptr<InterstitialService>& Slot() {
  static std::unique_ptr<InterstitialService> current;
  return current;
}
}  // namespace

InterstitialService& InterstitialService::Current() {
  auto& s = Slot();
  if (!s) s = std::make_unique<DesktopInterstitialService>();
  return *s;
}

void InterstitialService::SetCurrent(std::unique_ptr<InterstitialService> service) {
  // The previous service is destroyed here, so references obtained from Current end with it.
  Slot() = std::move(service);
}

}  // namespace platform
