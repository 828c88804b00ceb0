#include "platform/core/Layers.h"

#include <array>

namespace platform {
namespace {
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = {
      "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  return names;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < kCount; ++i) {
    if (n[i] == name) return i;
  }
  return -1;
}

std::string Layers::LayerToName(int layer) {
  return layer >= 0 && layer < kCount ? Names()[layer] : std::string();
}

int Layers::Define(const std::string& name) {
  int existing = NameToLayer(name);
  if (existing >= 0) return existing;
  auto& n = Names();
  for (int i = 8; i < kCount; ++i) {
    if (n[i].empty()) {
      n[i] = name;
      return i;
    }
  }
  return -1;
}

int Layers::GetMask(std::initializer_list<const char*> names) {
  int mask = 0;
  for (const char* name : names) {
    int l = NameToLayer(name);
    if (l >= 0) mask |= 1 << l;
  }
  return mask;
}

}  // namespace platform
