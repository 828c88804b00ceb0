#pragma once

#include <memory>
#include <string>

namespace platform {

// A persistent key-value store of integers, floats and strings under text keys.
// Every Set* is saved at once. Reads of an absent key give 0, 0 or "".
// A key holds one value of one type; setting another type replaces it.
class PreferenceStore {
 public:
  enum class ValueType { kNone, kInt, kFloat, kString };

  virtual ~PreferenceStore() = default;

  virtual bool HasKey(const std::string& key) const = 0;
  virtual ValueType TypeOf(const std::string& key) const = 0;

  // A read of a key holding another type converts: int <-> float numerically,
  // string reads of numbers give "" and number reads of strings give 0.
  virtual int GetInt(const std::string& key) const = 0;
  virtual float GetFloat(const std::string& key) const = 0;
  virtual std::string GetString(const std::string& key) const = 0;

  // Return false when the write could not be made durable (disk full, I/O
  // error); the previous value then stays in force and a message is logged.
  virtual bool SetInt(const std::string& key, int value) = 0;
  virtual bool SetFloat(const std::string& key, float value) = 0;
  virtual bool SetString(const std::string& key, const std::string& value) = 0;
  virtual bool DeleteKey(const std::string& key) = 0;
  virtual bool DeleteAll() = 0;

  // Writes are durable as they happen; Save exists for callers that ask for it.
  virtual void Save() = 0;
};

// The store the game uses, set once by the backend (or a test) at start-up.
// Game code reaches it through this class-wide access.
class PlayerPrefs {
 public:
  // Replaces (and destroys) the current store; nullptr leaves none.
  static void SetStore(std::unique_ptr<PreferenceStore> store);
  // With none set, installs an in-memory store and logs that nothing will be kept.
  static PreferenceStore& Store();
  static bool HasStore();

  static bool HasKey(const std::string& key) { return Store().HasKey(key); }
  static int GetInt(const std::string& key) { return Store().GetInt(key); }
  static float GetFloat(const std::string& key) { return Store().GetFloat(key); }
  static std::string GetString(const std::string& key) { return Store().GetString(key); }
  static void SetInt(const std::string& key, int v) { Store().SetInt(key, v); }
  static void SetFloat(const std::string& key, float v) { Store().SetFloat(key, v); }
  static void SetString(const std::string& key, const std::string& v) { Store().SetString(key, v); }
  static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static void Save() { Store().Save(); }
};

}  // namespace platform
