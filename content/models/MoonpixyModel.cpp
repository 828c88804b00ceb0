/*
 * Assembles the creature as a tree of game objects and can repaint it later. The joints that clips
 * move take their places from one rest-pose table, while details such as eyes, stripes and leg
 * segments get fixed offsets inside those joints. Build returns handles to the parts that other
 * components need, with the skin renderers in a set order. Recolor relies on that order and on the
 * object names given in Build, so renaming a part can change its colour as well as break its path.
 */
#include "content/models/MoonpixyModel.h"

#include <cassert>
#include <cmath>

#include "platform/render/Primitives.h"

using platform::GameObject;
using platform::MeshRenderer;
using platform::Primitives;
using platform::Vector3;
using platform::Vector4;
namespace math = platform::math;

namespace {

const Vector4 kHead{0.57f, 0.33f, 0.89f, 1.0f};
const Vector4 kStripe{0.34f, 0.16f, 0.62f, 1.0f};
const Vector4 kEye{0.55f, 1.0f, 0.90f, 1.0f};
const Vector4 kEyeShine{0.96f, 1.0f, 1.0f, 1.0f};
const Vector4 kGlowTip{1.0f, 0.86f, 0.36f, 1.0f};
const Vector4 kDark{0.27f, 0.14f, 0.42f, 1.0f};
const Vector4 kWing{0.78f, 0.90f, 1.0f, 0.5f};

// The legs' hips, and where their knees and feet lie from the hip (left side; the right side
// mirrors x). Front legs reach forward, back legs backward.
struct LegShape {
  Vector3 hip, knee, foot;
};
// Knee and foot are offsets from the hip, not from the body. Each foot ends at ground level: for
// the front leg, body 0.36, hip -0.08 and foot -0.28 add up to 0.
const LegShape kLegs[3] = {
    {{-0.12f, -0.08f, 0.12f}, {-0.18f, 0.08f, 0.08f}, {-0.29f, -0.28f, 0.21f}},
    {{-0.135f, -0.09f, 0.0f}, {-0.20f, 0.08f, 0.0f}, {-0.33f, -0.27f, 0.0f}},
    {{-0.12f, -0.08f, -0.12f}, {-0.18f, 0.08f, -0.08f}, {-0.29f, -0.28f, -0.22f}},
};

// Positions and angles are relative to the parent part. Left and right wings use the same
// unmirrored blade, so a pair shares its roll, flips the sign of its pitch and has yaws that add
// up to 180, as 152 and 28 do.
std::vector<MoonpixyModel::RestPose> MakeRestPoses() {
  std::vector<MoonpixyModel::RestPose> r = {
      {"body", {0.0f, 0.36f, 0.08f}, {0, 0, 0}},
      {"body/head", {0.0f, 0.08f, 0.29f}, {6, 0, 0}},
      {"body/head/antennaL", {-0.065f, 0.14f, 0.06f}, {26, 0, 24}},
      {"body/head/antennaR", {0.065f, 0.14f, 0.06f}, {26, 0, -24}},
      {"body/abdomen", {0.0f, 0.0f, -0.19f}, {-6, 0, 0}},
      // Wings: a blade's tip lies along its +X; roll about Z lifts it, yaw sweeps it back.
      {"body/wingFL", {-0.07f, 0.14f, 0.06f}, {-30, 152, 34}},
      {"body/wingFR", {0.07f, 0.14f, 0.06f}, {30, 28, 34}},
      {"body/wingBL", {-0.06f, 0.13f, -0.08f}, {-24, 128, 26}},
      {"body/wingBR", {0.06f, 0.13f, -0.08f}, {24, 52, 26}},
  };
  for (int i = 0; i < 3; ++i) {
    const Vector3 hip = kLegs[i].hip;
    r.push_back({"body/legL" + std::to_string(i + 1), hip, {0, 0, 0}});
    r.push_back({"body/legR" + std::to_string(i + 1), {-hip.x, hip.y, hip.z}, {0, 0, 0}});
  }
  return r;
}

GameObject* Part(const std::string& name, GameObject* parent, const Vector3& at,
                 const Vector3& euler = Vector3(0.0f)) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalRotation(math::Euler(euler));
  return go;
}

// The name must equal the last piece of the path, or clips that look the part up by path would
// miss it.
GameObject* RestPart(const std::string& name, GameObject* parent, const std::string& path) {
  const auto& rest = MoonpixyModel::Rest(path);
  return Part(name, parent, rest.position, rest.eulerAngles);
}

MeshRenderer* Draw(GameObject* go, std::shared_ptr<const platform::Mesh> mesh, const Vector4& color,
                   bool glows = false) {
  auto* r = go->AddComponent<MeshRenderer>(std::move(mesh), color);
  // Glowing parts keep their colour in the shade.
  if (glows) r->receiveShadows = false;
  return r;
}

// A capsule from a to b (in the parent's space), a limb segment.
GameObject* Segment(const std::string& name, GameObject* parent, const Vector3& a, const Vector3& b,
                    float radius, const Vector4& color) {
  // The object sits halfway between the ends and turns its up axis along b - a, so the two points
  // must differ. One radius is added at each end, which lets a thigh and shin that share a knee
  // point overlap there.
  GameObject* go = Part(name, parent, (a + b) * 0.5f);
  go->transform()->SetLocalRotation(math::FromToRotation(math::kUp, b - a));
  Draw(go, Primitives::Capsule(radius, glm::length(b - a) + 2.0f * radius), color);
  return go;
}

}  // namespace

const std::vector<MoonpixyModel::RestPose>& MoonpixyModel::RestPoses() {
  // Built on the first call and kept until the program ends, so references handed out by Rest stay
  // valid.
  static const std::vector<RestPose> poses = MakeRestPoses();
  return poses;
}

const MoonpixyModel::RestPose& MoonpixyModel::Rest(const std::string& path) {
  for (const RestPose& p : RestPoses())
    if (p.path == path) return p;
  // With NDEBUG defined the assert is gone, and an unknown path yields the body's pose, the
  // table's first entry.
  assert(false && "no rest pose for this part");
  return RestPoses().front();
}

const std::vector<std::string>& MoonpixyModel::WingPaths() {
  // Build makes one wing for each path here, so a new entry also needs a rest pose.
  static const std::vector<std::string> paths = {"body/wingFL", "body/wingFR", "body/wingBL",
                                                 "body/wingBR"};
  return paths;
}

const std::vector<std::string>& MoonpixyModel::LegPaths() {
  // All left legs come before the right ones, while the rest poses alternate sides, so an index
  // into one list does not fit the other.
  static const std::vector<std::string> paths = {"body/legL1", "body/legL2", "body/legL3",
                                                 "body/legR1", "body/legR2", "body/legR3"};
  return paths;
}

MoonpixyModel::Parts MoonpixyModel::Build(GameObject* model) {
  Parts parts;
  GameObject* body = RestPart("body", model, "body");
  parts.body = body;
  parts.skin.push_back(Draw(body, Primitives::Ellipsoid({0.19f, 0.18f, 0.25f}), BodyColor()));
  parts.hitTarget = Part("hitTarget", body, Vector3(0.0f))->transform();

  // Head, eyes, antennae and mandibles.
  GameObject* head = RestPart("head", body, "body/head");
  parts.head = head;
  parts.skin.push_back(Draw(head, Primitives::Ellipsoid({0.19f, 0.18f, 0.18f}), kHead));
  for (int side = -1; side <= 1; side += 2) {
    const std::string s = side < 0 ? "L" : "R";
    GameObject* eye = Part("eye" + s, head, {0.11f * side, 0.05f, 0.09f}, {0, 25.0f * side, 0});
    Draw(eye, Primitives::Ellipsoid({0.095f, 0.11f, 0.09f}), kEye, true);
    GameObject* shine = Part("eyeShine" + s, eye, {0.01f * side, 0.045f, 0.068f});
    Draw(shine, Primitives::Sphere(0.028f), kEyeShine, true);

    GameObject* antenna = RestPart("antenna" + s, head, "body/head/antenna" + s);
    GameObject* stalk = Part("stalk", antenna, {0, 0.18f, 0});
    Draw(stalk, Primitives::Capsule(0.016f, 0.38f), kDark);
    GameObject* tip = Part("antennaTip" + s, antenna, {0, 0.37f, 0});
    Draw(tip, Primitives::Sphere(0.04f), kGlowTip, true);
  }
  GameObject* mouth = Part("mouth", head, {0.0f, -0.08f, 0.17f});
  parts.mouth = mouth->transform();
  for (int side = -1; side <= 1; side += 2) {
    GameObject* m = Part(side < 0 ? "mandibleL" : "mandibleR", mouth, {0.035f * side, 0.0f, 0.0f},
                         {100, 0, -12.0f * side});
    Draw(m, Primitives::Cone(0.024f, 0.09f), kDark);
  }
  parts.face = Part("face", head, {0.0f, 0.02f, 0.22f})->transform();

  // Abdomen: a teal shell with violet rings and a glowing tip.
  GameObject* abdomen = RestPart("abdomen", body, "body/abdomen");
  parts.abdomen = abdomen;
  const float shellZ = -0.34f, shellLength = 0.40f;
  GameObject* shell = Part("shell", abdomen, {0, 0, shellZ});
  parts.skin.push_back(
      Draw(shell, Primitives::Ellipsoid({0.20f, 0.18f, shellLength}), AbdomenColor()));
  int stripe = 0;
  for (float z : {-0.16f, -0.33f, -0.50f}) {
    // The shell's cross-section shrinks by this factor away from its middle. At z = -0.16 the
    // offset is 0.18 / 0.40 = 0.45 and k is about 0.89, so the ring's radius is 0.184 against the
    // shell's 0.179 and it shows above the surface. The max avoids the root of a negative number
    // for a ring beyond the shell.
    float k = std::sqrt(std::max(0.0f, 1.0f - std::pow((z - shellZ) / shellLength, 2.0f)));
    GameObject* ring = Part("stripe" + std::to_string(++stripe), abdomen, {0, 0, z});
    Draw(ring, Primitives::Ellipsoid({0.206f * k, 0.186f * k, 0.05f}), kStripe);
  }
  GameObject* tail = Part("tailTip", abdomen, {0, 0.0f, shellZ - shellLength - 0.01f});
  Draw(tail, Primitives::Sphere(0.06f), kEye, true);

  // Wings: see-through blades.
  for (const std::string& path : WingPaths()) {
    const bool front = path.find("wingF") != std::string::npos;
    const float length = front ? 1.05f : 0.85f, width = front ? 0.42f : 0.36f;
    GameObject* wing = RestPart(path.substr(5), body, path);
    auto* blade = Draw(wing, Primitives::WingBlade(length, width), kWing);
    blade->transparent = true;
    blade->castShadows = false;
  }

  // Legs: a thigh up to the knee and a shin down to the ground, from each hip.
  for (int i = 0; i < 3; ++i) {
    for (int side = -1; side <= 1; side += 2) {
      const float mirror = side < 0 ? 1.0f : -1.0f;
      const std::string name = std::string("leg") + (side < 0 ? "L" : "R") + std::to_string(i + 1);
      GameObject* leg = RestPart(name, body, "body/" + name);
      Vector3 knee = kLegs[i].knee * Vector3(mirror, 1, 1);
      Vector3 foot = kLegs[i].foot * Vector3(mirror, 1, 1);
      // Thigh and shin both hang from the leg object, so posing the leg turns them as one stiff
      // piece.
      Segment("thigh", leg, Vector3(0.0f), knee, 0.032f, kDark);
      Segment("shin", leg, knee, foot, 0.024f, kDark);
    }
  }
  return parts;
}

void MoonpixyModel::Recolor(platform::GameObject* model, const Parts& parts, const Colors& c) {
  // The order of the tests matters: eyeShine also starts with eye and has to be skipped first. A
  // name that matches nothing gets the dark colour, which for the moment includes the three skin
  // parts.
  for (platform::MeshRenderer* r : model->GetComponentsInChildren<platform::MeshRenderer>()) {
    const std::string& name = r->gameObject()->name();
    if (name.rfind("eyeShine", 0) == 0) continue;
    if (name == "tailTip")
      r->color = c.tailTip;
    else if (name.rfind("eye", 0) == 0)
      r->color = c.eye;
    else if (name.rfind("antennaTip", 0) == 0)
      r->color = c.antennaTip;
    else if (name.rfind("wing", 0) == 0)
      r->color = c.wing;
    else if (name.rfind("stripe", 0) == 0)
      r->color = c.stripe;
    else
      r->color = c.dark;
  }
  // Must follow the loop, which has just painted these three dark. The indices rely on the order
  // in which Build pushed body, head and abdomen shell, so parts has to come from Build on this
  // model.
  parts.skin[0]->color = c.body;
  parts.skin[1]->color = c.head;
  parts.skin[2]->color = c.abdomen;
}
