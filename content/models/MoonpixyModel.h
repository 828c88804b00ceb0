#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/render/MeshRenderer.h"

// The Moonpixy: a winged insect about 1.5 units from its head to the tip of its tail, violet
// with a teal abdomen, glowing eyes, antennae with glowing tips, six thin legs and two pairs of
// see-through wings. Built as a tree of parts under the creature's `model` object, whose
// origin is the ground under the thorax and whose +Z is the way it faces.
//
// Part names are stable, because the animation clips pose them by path:
//   body                       the thorax; every other part hangs below it
//   body/head                  with eyeL, eyeR, antennaL, antennaR and mouth below it
//   body/abdomen               with its shell, stripes and the glowing tailTip
//   body/wingFL, wingFR        front wings; wingBL, wingBR the back wings
//   body/legL1 .. legL3        left legs front to back; legR1 .. legR3 the right ones
class MoonpixyModel {
 public:
  static constexpr float kLength = 1.5f;

  // The parts the creature's components need.
  struct Parts {
    platform::Handle<platform::GameObject> body, head, abdomen;
    // The renderers that carry the creature's skin colour (body, head and abdomen shell).
    std::vector<platform::Handle<platform::MeshRenderer>> skin;
    // Just in front of the mandibles: where food is held and fireballs start.
    platform::Handle<platform::Transform> mouth;
    // Between the eyes, a little ahead: where the lightning leaves the face.
    platform::Handle<platform::Transform> face;
    // The middle of the body, the point enemies aim their effects at.
    platform::Handle<platform::Transform> hitTarget;
  };

  // Builds the parts under `model`. The model's own transform is left as it is.
  static Parts Build(platform::GameObject* model);

  // The pose a part takes when it is built, by its path under the model. Clips start from it.
  struct RestPose {
    std::string path;
    platform::Vector3 position;
    platform::Vector3 eulerAngles;  // degrees
  };
  static const std::vector<RestPose>& RestPoses();
  // The rest pose of one part; an unknown path is a programming error.
  static const RestPose& Rest(const std::string& path);

  static const std::vector<std::string>& WingPaths();
  static const std::vector<std::string>& LegPaths();

  // A capsule that holds the creature's body, for the collider on the creature's root
  // (direction along Z, the creature's length).
  static platform::Vector3 ColliderCenter() { return {0.0f, 0.30f, -0.18f}; }
  static float ColliderRadius() { return 0.30f; }
  static float ColliderLength() { return 1.5f; }

  // The colours of one of the creature's kin, laid over a model by each part's name; the white
  // glints of the eyes stay.
  struct Colors {
    platform::Vector4 body, head, abdomen;  // the skin
    platform::Vector4 stripe;               // the rings of the abdomen
    platform::Vector4 dark;                 // legs, antenna stalks, mandibles
    platform::Vector4 eye, antennaTip, tailTip, wing;
  };
  static void Recolor(platform::GameObject* model, const Parts& parts, const Colors& colors);

  // The colours of the default skin.
  static platform::Vector4 BodyColor() { return {0.50f, 0.26f, 0.82f, 1.0f}; }
  static platform::Vector4 AbdomenColor() { return {0.12f, 0.64f, 0.62f, 1.0f}; }
};
