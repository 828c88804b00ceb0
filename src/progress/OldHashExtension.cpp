#include "progress/OldHashExtension.h"

#include <utility>

namespace {

// Only these base keys were ever hashed into the older key forms this game still reads.
constexpr std::pair<std::string_view, int32_t> kOldHashes[] = {
    {"FLKasdpwpwoeop", -1268758382},
    {"fDDLKSalsdalsk", -1286313715},
    {"ECLdklasdklakalsdklasdkasldkl", 1168529319},
    {"BKDLKas2oepweqwe@@!#@!#_kBossPlantMonster", 2072551467},
    {"SBKDLKao2pe12op21pwqoeqqWEQWOpoppo_kBossPlantMonster", 1385465974},
};

}  // namespace

int32_t OldHashExtension::GetOldHashCode(std::string_view str) {
  for (const auto& [key, hash] : kOldHashes) {
    if (key == str) return hash;
  }
  return 0;
}
