#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "progress/LegacyPrefsLibrary.h"

// The game's preference store: the engine store plus the migration of the entries that an
// earlier version of the game left on the device. An integer read whose key is not stored yet
// looks for it among those older entries and copies it over; the older store is never written.
// Used through its class-wide operations; the one instance only anchors the launch's fetch.
class QuillPlayerPrefs : public platform::Component {
 public:
  // Older entries, key to value, in the order they were received.
  class OrderedEntries {
   public:
    // A key given twice keeps its first place and takes the later value.
    void Set(std::string key, std::string value);
    const std::string* Find(const std::string& key) const;
    const std::vector<std::pair<std::string, std::string>>& items() const { return items_; }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

   private:
    std::vector<std::pair<std::string, std::string>> items_;
    std::unordered_map<std::string, size_t> index_;
  };

  // Receives the older entries from the Android-side library, on the library's thread.
  class SharedPrefsHelperCallback final : public LegacyPrefsLibrary::Listener {
   public:
    void onFetchedKeys(const std::vector<std::string>& keys,
                       const std::vector<std::string>& values) override;
  };

  // Writes return false when the store could not keep the value (the store has said why).
  static bool SetInt(const std::string& key, int32_t val);
  // The stored integer; a key not stored yet is migrated from the older entries, else 0.
  static int32_t GetInt(const std::string& key);
  static bool SetString(const std::string& key, const std::string& val);
  // "" when absent; strings are never migrated.
  static std::string GetString(const std::string& key);
  // Stores only the lower 32 bits.
  static bool SetLong(const std::string& key, int64_t val);
  static int64_t GetLong(const std::string& key);
  // Whether some older entry's key contains the encoded key; the current store is not consulted.
  static bool ContainsKey(const std::string& key);
  // Deletes every stored key.
  static bool Reset();

  // Fetches the older entries, then calls `callback`: at once on desktop; on Android when the
  // library answers (on its thread); on the other mobile platform when its native side calls
  // FetchediOSPrefs.
  static void UpgradePrefs(std::function<void()> callback);

  // The key as the older store spelled it: ";" as "%3B", "@" as "%40", "#" as "%23".
  static std::string GetUnicodeParsedKey(std::string key);
  // The first older key, in the order received, containing the encoded key; "" when none.
  static std::string GetOldIntKey(const std::string& key);
  // The integer in an older value ("x$250", the "$" possibly written "%24"); 0 when malformed.
  static int32_t GetOldValue(std::string_view resultString);
  // The other mobile platform's answer: keys joined by "~", "^", values joined by "~".
  static void FetchediOSPrefs(const std::string& responseStr);

  // The older entries as last published; empty until a fetch answers.
  static std::shared_ptr<const OrderedEntries> oldEntries();
  static platform::Handle<QuillPlayerPrefs> sharedInstance();
  // Forgets the older entries and the pending completion, as a fresh launch would.
  static void ForgetSession();

  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  static void PublishOldEntries(std::shared_ptr<const OrderedEntries> entries);
  static void CallCallback();
};
