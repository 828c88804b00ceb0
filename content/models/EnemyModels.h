#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/render/MeshRenderer.h"
#include "progress/Constants.h"

// How one enemy's model is built.
struct EnemyModelOptions {
  // Times the kind's own size: a boss is a big one of its kind.
  float size = 1.0f;
  // The clan's colour, for clan members; an alpha of 0 keeps the kind's own colour.
  platform::Vector4 color{0.0f};
};

// The low-poly models of the nine enemy kinds, each a tree of primitive parts under the enemy's
// `model` object, whose origin is the ground under the body and whose +Z is the way it faces.
// Every kind has its own outline and colours, so a player tells them apart at a glance:
//   spider        near-black, a red mark on its round abdomen, eight long bent legs
//   plant monster a green stem rooted in the ground under a big lime head with white teeth
//   bee           yellow with black stripes, a sting and two clear wings
//   dragonfly     bright blue, a long slender tail, four long wings, big green eyes
//   rhino beetle  large, heavy and dark brown, with a horn on its head and one on its back
//   scorpion      sandy tan, low and flat, two pincers and a tail curled over its back
//   ant           small and red-brown, head, thorax and abdomen apart
//   clan member   an insect warrior standing upright with a spear, armoured in its clan's colour
//   Moonpixy      the player's kind of creature gone bad: dark crimson, black, red eyes
//
// Part names are stable, because the animation clips pose them by path. Every kind has
// `body` right under the model and `body/.../head`; legs are legL1.., legR1.. (front to back),
// wings wingL/wingR or wingFL, wingFR, wingBL, wingBR, jaws jawL/jawR (jawUpper/jawLower for
// the plant), a tail chain tail, tail/tail2, ... where the kind has one. The clan member's legs
// are legL and legR, its arms armL and armR.
class EnemyModels {
 public:
  using Kind = Constants::EnemyType;

  struct Parts {
    platform::Handle<platform::GameObject> body, head;
    platform::Handle<platform::GameObject> abdomen;  // none for the plant and the clan member
    platform::Handle<platform::GameObject> tail;     // the first link of the tail, if any
    std::vector<platform::Handle<platform::GameObject>> legs, wings, jaws;
    // The renderers that carry the kind's main colour (a clan member's armour).
    std::vector<platform::Handle<platform::MeshRenderer>> skin;
    // The middle of the body, the point the creature's fireballs aim at.
    platform::Handle<platform::Transform> hitTarget;
    // Where a bite lands and a thrown effect starts.
    platform::Handle<platform::Transform> mouth;
  };

  // Builds the kind's parts under `model` and sets the model's local scale to the size option
  // (the parts' own poses stay the same at every size, so the clips do too).
  // kEnemyNone is a programming error.
  static Parts Build(Kind kind, platform::GameObject* model, const EnemyModelOptions& options = {});

  // About how long (head to tail, or how tall for the upright kinds) the kind is at size 1.
  static float Length(Kind kind);
  // The kind's main colour, what a player sees of it from afar.
  static platform::Vector4 MainColor(Kind kind);
  // The most triangles one enemy's model may have, so hundreds of them can draw.
  static constexpr int kTriangleBudget = 9000;

  // The nine kinds, in the order of their values.
  static const std::vector<Kind>& Kinds();
  static const char* Name(Kind kind);
};
