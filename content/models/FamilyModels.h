#pragma once

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

// The creature's family and its home base.
//
// The six members have the creature's body plan (every part of MoonpixyModel under the same
// names, so every Moonpixy clip fits them) in the family's soft pinks, each its own shade, with
// white wings and a flower crown on the head (body/head/crown) that nothing else in the world
// wears; mates 1 to 4 are the creature's size, members 5 and 6 smaller. A player tells them at a
// glance from the violet-and-teal creature, the crimson rogue, the cream workers, the gunmetal
// soldiers, the blue-and-gold King and the clan bosses in their clans' colours.
//
// The home base's pieces are shared meshes standing on y = 0, each lying along its X:
//   log      a bare log with a few stubs of branches, about 3.4 long and 0.7 thick
//   fence    a piece of fence, two posts and two rails, kPieceLength long and about 1.3 high
//   bonfire  logs stacked to a point inside a ring of stones, about 1.8 across
class FamilyModels {
 public:
  static constexpr float kLogLength = 3.4f;
  static constexpr float kLogRadius = 0.35f;
  static constexpr float kPieceLength = 4.0f;

  struct Parts {
    platform::Handle<platform::GameObject> body, head, abdomen, crown;
    // The renderers that carry the member's own colours (body, head and abdomen shell); the
    // first is the body's.
    std::vector<platform::Handle<platform::MeshRenderer>> skin;
  };

  // Builds member `number`'s parts (1 to 6; others look like member 1) under `model` and sets
  // the model's local scale to its size.
  static Parts Build(int number, platform::GameObject* model);

  // Times the creature's size.
  static float Size(int number);
  // The colour that covers the member most, what a player sees of it from afar, and the rest of
  // its colours, for its figures.
  static platform::Vector4 MainColor(int number);
  static platform::Vector4 HeadColor(int number);
  static platform::Vector4 AbdomenColor(int number);
  static platform::Vector4 PetalColor(int number);
  static platform::Vector4 EyeColor();
  static platform::Vector4 WingColor();

  static std::shared_ptr<const platform::Mesh> Log();
  static std::shared_ptr<const platform::Mesh> Fence();
  static std::shared_ptr<const platform::Mesh> Bonfire();
  // A soft round of warm light on the ground around a fire, 1 across at scale 1, drawn see-through
  // (the fire's light: a lamp per fire would cost a light the renderer has not got).
  static std::shared_ptr<const platform::Mesh> Glow();
};
