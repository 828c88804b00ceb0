/*
 * Looks up and hands out layer names from one of two tables: the one in the current world's
 * module, or a process-wide spare while there is no world. Lookups go through ReadNames and
 * changes through WriteNames, which asks the world for its module. An unnamed layer holds an empty
 * string, and Define takes that as the mark of a free place.
 */
#include "platform/core/Layers.h"

#include "platform/core/World.h"

namespace platform {
namespace {

// The layer names of the world's loaded scene.
class LayersModule : public WorldModule {
 public:
  void OnSceneUnloaded() override { names = Layers::BuiltInNames(); }
  Layers::Names names = Layers::BuiltInNames();
};

Layers::Names& Spare() {
  static Layers::Names names = Layers::BuiltInNames();
  return names;
}

// Reading needs no module: a world that never defined a layer has the built-in names.
const Layers::Names& ReadNames() {
  static const Layers::Names builtIn = Layers::BuiltInNames();
  World* w = World::CurrentOrNull();
  if (!w) return Spare();
  const LayersModule* m = w->FindModule<LayersModule>();
  return m ? m->names : builtIn;
}

Layers::Names& WriteNames() {
  if (World* w = World::CurrentOrNull()) return w->Module<LayersModule>().names;
  return Spare();
}

}  // namespace

int Layers::NameToLayer(const std::string& name) {
  if (name.empty()) return -1;
  const Names& n = ReadNames();
  for (int i = 0; i < kCount; ++i) {
    if (n[i] == name) return i;
  }
  return -1;
}

std::string Layers::LayerToName(int layer) {
  return layer >= 0 && layer < kCount ? ReadNames()[layer] : std::string();
}

int Layers::Define(const std::string& name) {
  int existing = NameToLayer(name);
  if (existing >= 0) return existing;
  if (name.empty()) return -1;
  Names& n = WriteNames();
  // The empty built-in places below kFirstFree are passed over, so the first new name gets layer 8
  // and the next one 9.
  for (int i = kFirstFree; i < kCount; ++i) {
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
    // Unknown names add no bit. "Default" (0) and "Water" (4) give 1 | 16 = 17.
    if (l >= 0) mask |= 1 << l;
  }
  return mask;
}

void Layers::Reset() { WriteNames() = BuiltInNames(); }

}  // namespace platform
