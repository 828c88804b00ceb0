#pragma once

#include <cstdint>
#include <string_view>

// The fixed numbers that an earlier version of the game put into its composite keys.
class OldHashExtension {
 public:
  OldHashExtension() = delete;

  // The number for one of the known base keys (exact, case-sensitive match of the whole text);
  // 0 for every other text.
  static int32_t GetOldHashCode(std::string_view str);
};
