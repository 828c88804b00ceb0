#include "progress/LegacyPrefsLibrary.h"

#include "platform/core/Log.h"

namespace {

// Used only when the game runs as Android with no library installed (a test or tool that forgot
// one): answering with nothing lets the launch go on instead of waiting for ever.
class NoLegacyPrefsLibrary final : public LegacyPrefsLibrary {
 public:
  void fetchAllKeys(void*, std::shared_ptr<Listener> callback) override {
    platform::Log::Line(
        "QuillPlayerPrefs: no legacy preferences library is installed; "
        "starting without older entries.");
    if (callback) callback->onFetchedKeys({}, {});
  }
};

std::unique_ptr<LegacyPrefsLibrary>& Installed() {
  static std::unique_ptr<LegacyPrefsLibrary> library;
  return library;
}

void* gActivity = nullptr;

}  // namespace

LegacyPrefsLibrary& LegacyPrefsLibrary::Current() {
  std::unique_ptr<LegacyPrefsLibrary>& library = Installed();
  if (!library) library = std::make_unique<NoLegacyPrefsLibrary>();
  return *library;
}

void LegacyPrefsLibrary::SetCurrent(std::unique_ptr<LegacyPrefsLibrary> library) {
  Installed() = std::move(library);
}

void* LegacyPrefsLibrary::currentActivity() { return gActivity; }
void LegacyPrefsLibrary::SetCurrentActivity(void* activity) { gActivity = activity; }
