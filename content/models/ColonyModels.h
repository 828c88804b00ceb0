#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/render/MeshRenderer.h"
#include "progress/Constants.h"

// The Moonpixies of the creature's own colony: the creature's body plan (every part of
// MoonpixyModel, under the same names, so every Moonpixy clip fits them), each kind in a look of
// its own that a player tells apart at a glance from the creature, from a rogue Moonpixy and
// from the other kinds:
//   worker   small and pale cream with pale amber rings, a golden pollen ball held in its
//            mandibles (body/head/mouth/load)
//   soldier  a little bigger than the creature, dark gunmetal armour with pale steel plates,
//            two horns out to the sides of its head (body/head/hornL, hornR), spikes along its back
//            (body/spike1..) and on its abdomen (body/abdomen/spike..)
//   King     half as big again as the creature, royal blue with gold rings, a golden crown
//            with points and jewels (body/head/crown)
// Built under the member's `model` object, whose origin is the ground under the thorax and
// whose +Z is the way it faces; the model's local scale carries the kind's size.
class ColonyModels {
 public:
  struct Parts {
    platform::Handle<platform::GameObject> body, head, abdomen;
    // The renderers that carry the kind's main colours (body, head and abdomen shell). The first
    // is the body's, the part a camera sees whenever the member is in view.
    std::vector<platform::Handle<platform::MeshRenderer>> skin;
    // What tells the kind apart beyond its colours: the worker's load, the soldier's horns and
    // spikes, the King's crown.
    std::vector<platform::Handle<platform::GameObject>> marks;
    platform::Handle<platform::Transform> mouth;
    platform::Handle<platform::Transform> hitTarget;
  };

  // Builds the kind's parts under `model` and sets the model's local scale to the kind's size.
  static Parts Build(HelperType type, platform::GameObject* model);

  // Times the creature's size.
  static float Size(HelperType type);
  // Head to tail at the kind's size.
  static float Length(HelperType type);
  // The colour that covers the kind most, what a player sees of it from afar.
  static platform::Vector4 MainColor(HelperType type);
  static const char* Name(HelperType type);
};
