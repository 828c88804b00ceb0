#pragma once

#include <memory>
#include <string>
#include <vector>

// Stands in for the makers' Android-side library
// ("com.vornek.sharedprefshelperlib.SharedPrefsHelperLibController") that hands over the entries an
// earlier version of the game left on the device. An Android backend or a test installs its own.
class LegacyPrefsLibrary {
 public:
  // The library's listener ("com.vornek.sharedprefshelperlib.SharedPrefsHelperCallback").
  class Listener {
   public:
    virtual ~Listener() = default;
    // Called once, on whatever thread the library answers on: the older keys and their values.
    virtual void onFetchedKeys(const std::vector<std::string>& keys,
                               const std::vector<std::string>& values) = 0;
  };

  virtual ~LegacyPrefsLibrary() = default;

  // Asks for every older entry. The answer may come before or after this returns, on any thread;
  // the library keeps `callback` alive until it has answered.
  virtual void fetchAllKeys(void* activity, std::shared_ptr<Listener> callback) = 0;

  // The installed library; without one, a stand-in that answers at once with no entries.
  static LegacyPrefsLibrary& Current();
  // nullptr restores the stand-in.
  static void SetCurrent(std::unique_ptr<LegacyPrefsLibrary> library);

  // The engine's current Android activity, set by an Android backend; none elsewhere.
  static void* currentActivity();
  static void SetCurrentActivity(void* activity);
};
