/*
 * Reads and writes game preferences, and moves integers left by an earlier version into the
 * current store the first time each is asked for. UpgradePrefs starts the fetch; the answer is
 * split into pairs, published as a read-only snapshot under the mutex, and only then is the
 * completion called. GetInt consults that snapshot when the store lacks the key. A read made
 * before the snapshot arrives returns 0 without storing it, so the same key can still migrate
 * later.
 */
#include "progress/QuillPlayerPrefs.h"

#include <charconv>
#include <mutex>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/PreferenceStore.h"

namespace {

// The older entries may be published from the legacy library's thread while the main thread
// reads them: readers take a reference under the lock, the map itself never changes once built.
std::mutex gMutex;
// Starts as an empty map, not null, so readers can dereference the snapshot without a check.
std::shared_ptr<const QuillPlayerPrefs::OrderedEntries> gOldEntries =
    std::make_shared<QuillPlayerPrefs::OrderedEntries>();
std::function<void()> gCallback;

platform::Handle<QuillPlayerPrefs> gSharedInstance;

// Keeps empty fields: "a~~b" gives "a", "" and "b", and empty text gives one empty field. The
// parts are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    // The loop runs one step past the last character so that the final field is added too.
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement is never scanned again. The text
  // to find must not be empty, or the loop would keep inserting.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// A decimal integer with optional surrounding spaces and sign; none when it does not fit 32 bits.
bool ParseDecimal(std::string_view text, int32_t* out) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // std::from_chars accepts a minus sign but not a plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Checking the end position rejects trailing characters such as "12x"; on failure the output is
  // left untouched.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  *out = value;
  return true;
}

std::shared_ptr<const QuillPlayerPrefs::OrderedEntries> BuildEntries(
    const std::vector<std::string_view>& keys, const std::vector<std::string_view>& values) {
  auto entries = std::make_shared<QuillPlayerPrefs::OrderedEntries>();
  const size_t n = keys.size() < values.size() ? keys.size() : values.size();
  if (keys.size() != values.size()) {
    platform::Log::Line("QuillPlayerPrefs: the older entries came with " +
                        std::to_string(keys.size()) + " keys but " + std::to_string(values.size()) +
                        " values; keeping the first " + std::to_string(n) + " pairs.");
  }
  for (size_t i = 0; i < n; ++i) entries->Set(std::string(keys[i]), std::string(values[i]));
  return entries;
}

// Matches by containment, not equality: "a@b" is looked up as "a%40b" and is found inside
// "xa%40b_1". The first match in received order wins. The returned pointer belongs to the given
// entries, so the caller must keep them alive while using it.
const std::string* FindOldEntry(const QuillPlayerPrefs::OrderedEntries& entries,
                                const std::string& key, std::string* oldKeyOut) {
  const std::string encoded = QuillPlayerPrefs::GetUnicodeParsedKey(key);
  for (const auto& [oldKey, value] : entries.items()) {
    if (oldKey.find(encoded) != std::string::npos) {
      if (oldKeyOut) *oldKeyOut = oldKey;
      return &value;
    }
  }
  return nullptr;
}

}  // namespace

void QuillPlayerPrefs::OrderedEntries::Set(std::string key, std::string value) {
  auto it = index_.find(key);
  if (it != index_.end()) {
    items_[it->second].second = std::move(value);
    return;
  }
  // Must come before the next line: the current size is the position the new item will take, and
  // the key is still needed for copying before it is moved.
  index_.emplace(key, items_.size());
  items_.emplace_back(std::move(key), std::move(value));
}

const std::string* QuillPlayerPrefs::OrderedEntries::Find(const std::string& key) const {
  auto it = index_.find(key);
  // The pointer is good only until the next Set, which may move the items.
  return it == index_.end() ? nullptr : &items_[it->second].second;
}

bool QuillPlayerPrefs::SetInt(const std::string& key, int32_t val) {
  platform::PreferenceStore& store = platform::PlayerPrefs::Store();
  const bool kept = store.SetInt(key, val);
  store.Save();
  return kept;
}

int32_t QuillPlayerPrefs::GetInt(const std::string& key) {
  platform::PreferenceStore& store = platform::PlayerPrefs::Store();
  // A stored value wins over an older one, so a key that has been migrated is not looked up again.
  if (store.HasKey(key)) return store.GetInt(key);

  // Holding the snapshot here keeps the found text valid even if another thread publishes new
  // entries meanwhile.
  std::shared_ptr<const OrderedEntries> entries = oldEntries();
  std::string old;
  const std::string* text = FindOldEntry(*entries, key, &old);
  if (!text || old.empty()) return 0;
  // A malformed older value gives 0, which is stored like any other and ends the migration of this
  // key.
  const int32_t value = GetOldValue(*text);
  if (!store.SetInt(key, value)) {
    // The older entry stays, so the next read tries again; nothing is deleted meanwhile.
    return value;
  }
  store.Save();
  // An older key spelled exactly like the current one is the value just written: keep it.
  if (old != key) {
    // The new value is saved before the old key goes, so an interruption between the two cannot
    // lose it. This deletes from the current store only; the snapshot keeps the entry, and
    // ContainsKey still finds it.
    store.DeleteKey(old);
    store.Save();
  }
  return value;
}

bool QuillPlayerPrefs::SetString(const std::string& key, const std::string& val) {
  platform::PreferenceStore& store = platform::PlayerPrefs::Store();
  const bool kept = store.SetString(key, val);
  store.Save();
  return kept;
}

std::string QuillPlayerPrefs::GetString(const std::string& key) {
  return platform::PlayerPrefs::GetString(key);
}

bool QuillPlayerPrefs::SetLong(const std::string& key, int64_t val) {
  // 4294967297 is stored as 1, and 2147483648 reads back through GetLong as -2147483648 because
  // the sign is extended.
  return SetInt(key, static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(val))));
}

int64_t QuillPlayerPrefs::GetLong(const std::string& key) { return GetInt(key); }

bool QuillPlayerPrefs::ContainsKey(const std::string& key) {
  return FindOldEntry(*oldEntries(), key, nullptr) != nullptr;
}

bool QuillPlayerPrefs::Reset() {
  platform::PreferenceStore& store = platform::PlayerPrefs::Store();
  const bool done = store.DeleteAll();
  store.Save();
  return done;
}

void QuillPlayerPrefs::UpgradePrefs(std::function<void()> callback) {
  // Without a world no object is made, but the fetch below still goes ahead.
  if (!gSharedInstance && platform::World::CurrentOrNull()) {
    platform::GameObject* object = platform::GameObject::Create("QuillPlayerPrefs");
    gSharedInstance = object->AddComponent<QuillPlayerPrefs>();
    platform::GameObject::DontDestroyOnLoad(object);
  }

  switch (platform::Application::platform()) {
    case platform::PlatformKind::kAndroid: {
      {
        // The completion is stored before the fetch because the library may answer inside the
        // call. The lock is released first, as that answer takes the same mutex and would
        // otherwise deadlock.
        std::lock_guard<std::mutex> lock(gMutex);
        gCallback = std::move(callback);
      }
      LegacyPrefsLibrary::Current().fetchAllKeys(LegacyPrefsLibrary::currentActivity(),
                                                 std::make_shared<SharedPrefsHelperCallback>());
      return;
    }
    case platform::PlatformKind::kOtherMobile: {
      // The native side answers through FetchediOSPrefs, which needs the completion to call.
      std::lock_guard<std::mutex> lock(gMutex);
      gCallback = std::move(callback);
      return;
    }
    case platform::PlatformKind::kDesktop:
      break;
  }
  if (callback) callback();
}

std::string QuillPlayerPrefs::GetUnicodeParsedKey(std::string key) {
  ReplaceAll(key, ";", "%3B");
  ReplaceAll(key, "@", "%40");
  ReplaceAll(key, "#", "%23");
  return key;
}

std::string QuillPlayerPrefs::GetOldIntKey(const std::string& key) {
  std::string old;
  FindOldEntry(*oldEntries(), key, &old);
  return old;
}

int32_t QuillPlayerPrefs::GetOldValue(std::string_view resultString) {
  if (resultString.empty()) return 0;
  std::string text(resultString);
  ReplaceAll(text, "%24", "$");
  // "x%24250" becomes "x$250" and splits into "x" and "250", giving 250. Fields after the second
  // are ignored. The views point into the local text, so it must not change from here on.
  std::vector<std::string_view> fields = Split(text, '$');
  if (fields.size() < 2) return 0;
  int32_t value = 0;
  if (!ParseDecimal(fields[1], &value)) {
    platform::Log::Line("QuillPlayerPrefs: an older value \"" + text +
                        "\" holds no whole number; it moves over as 0.");
    return 0;
  }
  return value;
}

void QuillPlayerPrefs::FetchediOSPrefs(const std::string& responseStr) {
  if (!responseStr.empty()) {
    std::vector<std::string_view> halves = Split(responseStr, '^');
    // "a~b^x$1~x$2" pairs a with x$1 and b with x$2. An extra "^" anywhere rejects the whole
    // answer.
    if (halves.size() == 2) {
      PublishOldEntries(BuildEntries(Split(halves[0], '~'), Split(halves[1], '~')));
    } else {
      platform::Log::Line("QuillPlayerPrefs: the older entries answer has " +
                          std::to_string(halves.size() - 1) +
                          " \"^\" separators instead of one; starting without older entries.");
    }
  }
  // Reached for an empty or malformed answer too, so whoever waits on the completion is still
  // called.
  CallCallback();
}

void QuillPlayerPrefs::SharedPrefsHelperCallback::onFetchedKeys(
    const std::vector<std::string>& keys, const std::vector<std::string>& values) {
  std::vector<std::string_view> k(keys.begin(), keys.end());
  std::vector<std::string_view> v(values.begin(), values.end());
  // The views borrow the caller's strings; BuildEntries copies them, so the snapshot does not
  // depend on the arguments.
  PublishOldEntries(BuildEntries(k, v));
  CallCallback();
}

std::shared_ptr<const QuillPlayerPrefs::OrderedEntries> QuillPlayerPrefs::oldEntries() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gOldEntries;
}

platform::Handle<QuillPlayerPrefs> QuillPlayerPrefs::sharedInstance() { return gSharedInstance; }

void QuillPlayerPrefs::ForgetSession() {
  std::lock_guard<std::mutex> lock(gMutex);
  gOldEntries = std::make_shared<OrderedEntries>();
  gCallback = nullptr;
}

void QuillPlayerPrefs::OnDestroy() {
  // Another instance's handle is left alone.
  if (gSharedInstance.Get() == this) gSharedInstance.Reset();
}

void QuillPlayerPrefs::PublishOldEntries(std::shared_ptr<const OrderedEntries> entries) {
  std::lock_guard<std::mutex> lock(gMutex);
  gOldEntries = std::move(entries);
}

void QuillPlayerPrefs::CallCallback() {
  std::function<void()> callback;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    // Copied, not moved out: the completion stays set until UpgradePrefs replaces it or
    // ForgetSession clears it, and a second answer would call it again.
    callback = gCallback;
  }
  // Runs on the delivering thread, outside the lock, so the completion may read the store.
  if (callback) callback();
}
