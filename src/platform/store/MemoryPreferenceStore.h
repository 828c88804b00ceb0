#pragma once

#include <string>
#include <unordered_map>
#include <variant>

#include "platform/store/PreferenceStore.h"

namespace platform {

// Preferences held in memory only: the store of tests and tools, and the copy that the desktop
// store serves its reads from. Nothing outlives the object.
class MemoryPreferenceStore final : public PreferenceStore {
 public:
  bool HasKey(const std::string& key) const override;
  ValueType TypeOf(const std::string& key) const override;

  int GetInt(const std::string& key) const override;
  float GetFloat(const std::string& key) const override;
  std::string GetString(const std::string& key) const override;

  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;

  void Save() override {}

  // Whether `key` already holds exactly this value as this type (a float bit for bit, so a NaN
  // holds a NaN and -0 is not 0): a store that writes elsewhere skips what would not change.
  bool Holds(const std::string& key, int value) const;
  bool Holds(const std::string& key, float value) const;
  bool Holds(const std::string& key, const std::string& value) const;
  bool Empty() const { return values_.empty(); }

  // Test hook: the next `count` writes (sets, deletes, delete all) fail as a full disk would make
  // them fail: each logs a line, returns false and changes nothing. 0 ends the failures.
  void FailNextWrites(int count);

 private:
  using Value = std::variant<int, float, std::string>;

  const Value* Find(const std::string& key) const;
  // Uses up one injected failure and logs it; always false.
  bool Refuse(const std::string& what);

  std::unordered_map<std::string, Value> values_;
  int failingWrites_ = 0;
};

}  // namespace platform
