#pragma once

#include <initializer_list>
#include <string>

namespace platform {

// The 32 named layers of the scenes. Layers 0 to 5 carry the engine's built-in names.
class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;

  // The index of a named layer, or -1.
  static int NameToLayer(const std::string& name);
  static std::string LayerToName(int layer);
  // Gives a free layer the name (or returns the layer that has it already).
  static int Define(const std::string& name);
  // A mask of the named layers.
  static int GetMask(std::initializer_list<const char*> names);
  static constexpr int kAllLayers = ~0;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);
};

}  // namespace platform
