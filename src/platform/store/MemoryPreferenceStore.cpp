/*
 * Keeps preferences in a hash map from key to a variant of int, float or string. Reads go through
 * Find and convert between the number types without changing what is stored. Every write first
 * checks the count of injected failures, so a refused one leaves the map untouched. Nothing here
 * takes a lock.
 */
#include "platform/store/MemoryPreferenceStore.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Toward zero and clamped into the int range; a NaN reads as 0. A plain cast would be undefined
// for floats outside the range.
int FloatToInt(float value) {
  // Tested first because a NaN fails both comparisons below and would reach the cast.
  if (std::isnan(value)) return 0;
  // This is 2^31, one above the largest int, which a float cannot hold exactly. The next float
  // down, 2147483520, still casts correctly; 3e9 clamps and -2.9 gives -2.
  if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

// The pointer leads into the map and is good only until the key is erased or the map cleared, so
// callers use it at once.
const MemoryPreferenceStore::Value* MemoryPreferenceStore::Find(const std::string& key) const {
  auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

bool MemoryPreferenceStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

// Tells an absent key from a stored 0 or empty text, which the getters cannot.
PreferenceStore::ValueType MemoryPreferenceStore::TypeOf(const std::string& key) const {
  const Value* value = Find(key);
  if (value == nullptr) return ValueType::kNone;
  if (std::holds_alternative<int>(*value)) return ValueType::kInt;
  if (std::holds_alternative<float>(*value)) return ValueType::kFloat;
  return ValueType::kString;
}

int MemoryPreferenceStore::GetInt(const std::string& key) const {
  const Value* value = Find(key);
  if (value == nullptr) return 0;
  if (const int* number = std::get_if<int>(value)) return *number;
  if (const float* number = std::get_if<float>(value)) return FloatToInt(*number);
  return 0;
}

float MemoryPreferenceStore::GetFloat(const std::string& key) const {
  const Value* value = Find(key);
  if (value == nullptr) return 0.0f;
  if (const float* number = std::get_if<float>(value)) return *number;
  // Large values may round: 16777217 reads back as 16777216.
  if (const int* number = std::get_if<int>(value)) return static_cast<float>(*number);
  return 0.0f;
}

std::string MemoryPreferenceStore::GetString(const std::string& key) const {
  const Value* value = Find(key);
  if (value == nullptr) return {};
  if (const std::string* text = std::get_if<std::string>(value)) return *text;
  return {};
}

bool MemoryPreferenceStore::Holds(const std::string& key, int value) const {
  const Value* held = Find(key);
  // The stored type must match too: a float 1.0 does not hold the int 1, although GetInt would
  // return 1 for it.
  const int* number = held != nullptr ? std::get_if<int>(held) : nullptr;
  return number != nullptr && *number == value;
}

bool MemoryPreferenceStore::Holds(const std::string& key, float value) const {
  const Value* held = Find(key);
  const float* number = held != nullptr ? std::get_if<float>(held) : nullptr;
  return number != nullptr && std::memcmp(number, &value, sizeof value) == 0;
}

bool MemoryPreferenceStore::Holds(const std::string& key, const std::string& value) const {
  const Value* held = Find(key);
  const std::string* text = held != nullptr ? std::get_if<std::string>(held) : nullptr;
  return text != nullptr && *text == value;
}

bool MemoryPreferenceStore::SetInt(const std::string& key, int value) {
  if (failingWrites_ > 0) return Refuse("save \"" + key + "\"");
  // Replaces the whole variant, so a key that held text becomes an int.
  values_.insert_or_assign(key, value);
  return true;
}

bool MemoryPreferenceStore::SetFloat(const std::string& key, float value) {
  if (failingWrites_ > 0) return Refuse("save \"" + key + "\"");
  values_.insert_or_assign(key, value);
  return true;
}

bool MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
  if (failingWrites_ > 0) return Refuse("save \"" + key + "\"");
  values_.insert_or_assign(key, value);
  return true;
}

bool MemoryPreferenceStore::DeleteKey(const std::string& key) {
  if (failingWrites_ > 0) return Refuse("delete \"" + key + "\"");
  // Erasing an absent key also counts as success.
  values_.erase(key);
  return true;
}

bool MemoryPreferenceStore::DeleteAll() {
  if (failingWrites_ > 0) return Refuse("delete every preference");
  values_.clear();
  return true;
}

// Sets the count rather than adding to it, and a negative one becomes 0. After a count of 2, two
// writes fail and the third works; DeleteAll uses up one.
void MemoryPreferenceStore::FailNextWrites(int count) { failingWrites_ = count > 0 ? count : 0; }

// Callers check that the count is above zero first, so it never drops below it.
bool MemoryPreferenceStore::Refuse(const std::string& what) {
  --failingWrites_;
  Log::Line("Preferences: could not " + what + " (failure injected by a test); nothing changed.");
  return false;
}

}  // namespace platform
