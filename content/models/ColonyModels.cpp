/*
 * Builds the colony's helpers out of the Moonpixy creature. Build makes the creature, repaints it
 * from the type's palette, hands on its part handles, hangs the type's own pieces on the head,
 * body, abdomen or mouth, and scales the whole. The pieces are placed in the unscaled creature's
 * measures and follow the parts they are parented to. Those that tell the type apart are gathered
 * in the marks list.
 */
#include "content/models/ColonyModels.h"

#include <cassert>
#include <cmath>
#include <string>

#include "content/models/MoonpixyModel.h"
#include "platform/render/Primitives.h"

using platform::GameObject;
using platform::MeshRenderer;
using platform::Primitives;
using platform::Vector3;
using platform::Vector4;
namespace math = platform::math;
using Parts = ColonyModels::Parts;

namespace {

// The colours of one kind, applied over the creature's own by the part's name.
struct Palette {
  Vector4 body, head, abdomen;
  Vector4 stripe;  // the rings of the abdomen
  Vector4 dark;    // legs, antenna stalks, mandibles
  Vector4 eye, glow;
  Vector4 wing;
};

// Workers: pale cream, the lightest of the colony, with pale tan legs.
const Palette kWorker{{0.95f, 0.91f, 0.77f, 1.0f}, {0.92f, 0.87f, 0.72f, 1.0f},
                      {0.95f, 0.91f, 0.77f, 1.0f}, {0.88f, 0.68f, 0.38f, 1.0f},
                      {0.80f, 0.72f, 0.56f, 1.0f}, {0.55f, 1.0f, 0.90f, 1.0f},
                      {1.0f, 0.90f, 0.55f, 1.0f},  {0.95f, 0.96f, 1.0f, 0.45f}};
// Soldiers: dark gunmetal armour over near-black legs.
const Palette kSoldier{{0.25f, 0.29f, 0.36f, 1.0f}, {0.29f, 0.33f, 0.40f, 1.0f},
                       {0.25f, 0.29f, 0.36f, 1.0f}, {0.62f, 0.66f, 0.72f, 1.0f},
                       {0.09f, 0.10f, 0.12f, 1.0f}, {0.60f, 0.90f, 1.0f, 1.0f},
                       {0.60f, 0.90f, 1.0f, 1.0f},  {0.55f, 0.62f, 0.72f, 0.5f}};
// The King: royal blue and gold, on dark legs.
const Palette kKing{{0.16f, 0.28f, 0.80f, 1.0f}, {0.22f, 0.32f, 0.84f, 1.0f},
                    {0.16f, 0.28f, 0.80f, 1.0f}, {0.95f, 0.75f, 0.20f, 1.0f},
                    {0.10f, 0.10f, 0.22f, 1.0f}, {0.55f, 1.0f, 0.90f, 1.0f},
                    {1.0f, 0.84f, 0.30f, 1.0f},  {1.0f, 0.95f, 0.80f, 0.45f}};

const Vector4 kPollen{1.0f, 0.74f, 0.12f, 1.0f};
const Vector4 kLeaf{0.36f, 0.70f, 0.22f, 1.0f};
const Vector4 kSteel{0.66f, 0.70f, 0.76f, 1.0f};
const Vector4 kHorn{0.86f, 0.84f, 0.78f, 1.0f};
const Vector4 kGold{1.0f, 0.80f, 0.16f, 1.0f};
const Vector4 kRuby{0.90f, 0.10f, 0.18f, 1.0f};

// The queen type wears the King's colours. A type not named here falls back to the worker's, as it
// does in Size and Name.
const Palette& PaletteOf(HelperType type) {
  switch (type) {
    case HelperType::kSoldier:
      return kSoldier;
    case HelperType::kQueen:
      return kKing;
    default:
      return kWorker;
  }
}

GameObject* Part(const std::string& name, GameObject* parent, const Vector3& at,
                 const Vector3& euler = Vector3(0.0f)) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalRotation(math::Euler(euler));
  return go;
}

MeshRenderer* Draw(GameObject* go, std::shared_ptr<const platform::Mesh> mesh, const Vector4& color,
                   bool glows = false) {
  auto* r = go->AddComponent<MeshRenderer>(std::move(mesh), color);
  // Glowing changes nothing in the colour; it only keeps other objects' shadows from darkening the
  // piece.
  if (glows) r->receiveShadows = false;
  return r;
}

// A cone whose base is at a and whose point is at b.
GameObject* Spike(const std::string& name, GameObject* parent, const Vector3& a, const Vector3& b,
                  float radius, const Vector4& color) {
  // The cone is centred on its object, so it sits midway between the ends and its up axis is
  // turned along b - a. The right horn runs from (0.12, 0.10, 0.04) to (0.36, 0.30, 0.12): centre
  // (0.24, 0.20, 0.08), length about 0.32. The two ends must differ, or there is no direction to
  // turn to.
  GameObject* go = Part(name, parent, (a + b) * 0.5f);
  go->transform()->SetLocalRotation(math::FromToRotation(math::kUp, b - a));
  Draw(go, Primitives::Cone(radius, glm::length(b - a)), color);
  return go;
}

void Recolor(GameObject* model, const MoonpixyModel::Parts& m, const Palette& p) {
  // The list is matched by position, so its order matters. The creature takes nine colours and a
  // palette has eight: the eye colour fills both the sixth and the eighth place.
  MoonpixyModel::Recolor(model, m,
                         {p.body, p.head, p.abdomen, p.stripe, p.dark, p.eye, p.glow, p.eye, p.wing});
}

// A ball of pollen with a leaf tucked under it, held in the mandibles.
void WorkerLoad(Parts& parts) {
  GameObject* load = Part("load", parts.mouth->gameObject(), {0.0f, -0.03f, 0.11f});
  Draw(load, Primitives::Sphere(0.13f), kPollen);
  for (int i = 0; i < 3; ++i) {
    // 2.1 radians is about 120 degrees, which spreads the three grains evenly round the ball.
    const float a = static_cast<float>(i) * 2.1f;
    GameObject* bump = Part("grain" + std::to_string(i + 1), load,
                            {0.09f * std::cos(a), 0.07f, 0.09f * std::sin(a)});
    Draw(bump, Primitives::Sphere(0.05f), kPollen);
  }
  GameObject* leaf = Part("leaf", load, {0.0f, -0.09f, 0.02f}, {0, 20, 0});
  Draw(leaf, Primitives::Ellipsoid({0.16f, 0.025f, 0.09f}), kLeaf);
  // Grains and leaf are children of the load, so this one mark covers them all.
  parts.marks.push_back(load);
}

// Two horns, plates over the thorax and the head, and spikes down the back.
void SoldierArmour(Parts& parts) {
  GameObject* head = parts.head.Get();
  GameObject* body = parts.body.Get();
  GameObject* abdomen = parts.abdomen.Get();
  for (int side = -1; side <= 1; side += 2) {
    const float s = static_cast<float>(side);
    // Out to the sides and up, clear of the antennae.
    GameObject* horn = Spike(side < 0 ? "hornL" : "hornR", head, {0.12f * s, 0.10f, 0.04f},
                             {0.36f * s, 0.30f, 0.12f}, 0.05f, kHorn);
    parts.marks.push_back(horn);
  }
  GameObject* helmet = Part("helmet", head, {0.0f, 0.07f, 0.02f}, {-8, 0, 0});
  Draw(helmet, Primitives::Ellipsoid({0.17f, 0.10f, 0.17f}), kSteel);
  GameObject* plate = Part("plate", body, {0.0f, 0.09f, 0.0f});
  Draw(plate, Primitives::Ellipsoid({0.17f, 0.10f, 0.23f}), kSteel);
  // Counts on through both loops, so the names stay distinct: spike1 and spike2 on the body,
  // spike3 to spike5 on the abdomen.
  int n = 0;
  for (float z : {0.10f, -0.08f}) {
    GameObject* spike = Spike("spike" + std::to_string(++n), body, {0.0f, 0.16f, z},
                              {0.0f, 0.32f, z - 0.06f}, 0.04f, kHorn);
    parts.marks.push_back(spike);
  }
  // Along the top of the abdomen's shell, which is 0.18 high at its middle (z -0.34).
  for (float z : {-0.20f, -0.34f, -0.48f}) {
    // Height of an elliptical shell, 1 at its middle and 0 at 0.40 to either side. At z -0.20 it
    // is sqrt(1 - 0.35²), about 0.94, so that spike starts at 0.16 instead of 0.17. Starting from
    // 0.17, not 0.18, sinks the bases slightly into the shell. The max keeps the root real for a z
    // beyond the ends.
    const float k = std::sqrt(std::max(0.0f, 1.0f - std::pow((z + 0.34f) / 0.40f, 2.0f)));
    GameObject* spike = Spike("spike" + std::to_string(++n), abdomen, {0.0f, 0.17f * k, z},
                              {0.0f, 0.17f * k + 0.14f, z - 0.07f}, 0.038f, kHorn);
    parts.marks.push_back(spike);
  }
}

// A golden band with five points on the top of the head, a ruby at its front.
void KingCrown(Parts& parts) {
  GameObject* crown = Part("crown", parts.head.Get(), {0.0f, 0.18f, -0.01f}, {-6, 0, 0});
  const float radius = 0.12f, band = 0.07f;
  Draw(crown, Primitives::Cylinder(radius, band), kGold);
  for (int i = 0; i < 5; ++i) {
    const float a = (static_cast<float>(i) / 5.0f) * 2.0f * math::kPi;
    // The band's top is at 0.035 and a point is 0.10 high, so a centre at 0.085 stands its base
    // right on the band. The first point, at angle 0, is at the front above the jewel.
    const Vector3 at(radius * 0.9f * std::sin(a), band * 0.5f + 0.05f, radius * 0.9f * std::cos(a));
    GameObject* point = Part("point" + std::to_string(i + 1), crown, at);
    Draw(point, Primitives::Cone(0.035f, 0.10f), kGold);
    GameObject* tip = Part("pearl", point, {0.0f, 0.055f, 0.0f});
    Draw(tip, Primitives::Sphere(0.018f), kGold, true);
  }
  GameObject* jewel = Part("jewel", crown, {0.0f, 0.0f, radius + 0.005f});
  Draw(jewel, Primitives::Sphere(0.03f), kRuby, true);
  parts.marks.push_back(crown);
}

}  // namespace

// Length and Build both use this scale, so the reported length keeps in step with the model.
float ColonyModels::Size(HelperType type) {
  switch (type) {
    case HelperType::kSoldier:
      return 1.08f;
    case HelperType::kQueen:
      return 1.6f;
    default:
      return 0.72f;
  }
}

float ColonyModels::Length(HelperType type) { return MoonpixyModel::kLength * Size(type); }

platform::Vector4 ColonyModels::MainColor(HelperType type) { return PaletteOf(type).abdomen; }

const char* ColonyModels::Name(HelperType type) {
  switch (type) {
    case HelperType::kSoldier:
      return "soldier";
    case HelperType::kQueen:
      return "King";
    default:
      return "worker";
  }
}

Parts ColonyModels::Build(HelperType type, GameObject* model) {
  MoonpixyModel::Parts m = MoonpixyModel::Build(model);
  // Done before the extra pieces exist, so they keep their own steel, horn, gold and pollen
  // colours.
  Recolor(model, m, PaletteOf(type));
  Parts parts;
  parts.body = m.body;
  parts.head = m.head;
  parts.abdomen = m.abdomen;
  parts.mouth = m.mouth;
  parts.hitTarget = m.hitTarget;
  // Holds the creature's own renderers alone; the load, armour and crown are not added to it.
  for (auto& r : m.skin) parts.skin.push_back(r);
  switch (type) {
    case HelperType::kWorker:
      WorkerLoad(parts);
      break;
    case HelperType::kSoldier:
      SoldierArmour(parts);
      break;
    case HelperType::kQueen:
      KingCrown(parts);
      break;
  }
  // Replaces whatever local scale the model object had, and enlarges or shrinks the extra pieces
  // along with the creature.
  model->transform()->SetLocalScale(Vector3(Size(type)));
  return parts;
}
