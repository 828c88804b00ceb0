#pragma once

#include <array>
#include <initializer_list>
#include <string>

namespace platform {

// The 32 named layers of the scenes. Layers 0 to 5 carry the engine's built-in names; the names
// the content gives the others belong to the current world's loaded scene and are forgotten
// when the next scene loads, so that each scene defines the layers it uses.
class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;
  // The first layer Define hands out.
  static constexpr int kFirstFree = 8;

  // The index of a named layer, or -1.
  static int NameToLayer(const std::string& name);
  static std::string LayerToName(int layer);
  // Gives a free layer the name (or returns the layer that has it already); -1 when every
  // layer is taken.
  static int Define(const std::string& name);
  // A mask of the named layers.
  static int GetMask(std::initializer_list<const char*> names);
  // Forgets every defined name, as a scene load does.
  static void Reset();
  static constexpr int kAllLayers = ~0;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);

  using Names = std::array<std::string, kCount>;
  static Names BuiltInNames() {
    return {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  }
};

}  // namespace platform
