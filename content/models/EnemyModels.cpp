/*
 * Builds the body of each enemy kind from primitive shapes hung under the caller's model object
 * and hands back the parts that matter for animation, aiming and colour. EnemyModels::Build picks
 * one builder by kind; the builder creates named nested objects through the small helpers at the
 * top, fills in a Parts value as it goes, and Build then scales the model as a whole. The rogue
 * Moonpixy is the exception: its body comes from MoonpixyModel and is only looked up and
 * recoloured here. Positions and angles are relative to the parent object, so moving a part
 * carries all that hangs from it. Parts that a kind lacks stay at their defaults in Parts, and the
 * lookups for name, length and main colour need no model to be built.
 */
#include "content/models/EnemyModels.h"

#include <cassert>
#include <cmath>

#include "content/models/MoonpixyModel.h"
#include "platform/render/Primitives.h"

using platform::GameObject;
using platform::MeshRenderer;
using platform::Primitives;
using platform::Vector3;
using platform::Vector4;
namespace math = platform::math;

using Kind = EnemyModels::Kind;
using Parts = EnemyModels::Parts;

namespace {

// Palettes. The first colour of each kind is the one a player reads from afar.
const Vector4 kSpiderBody{0.13f, 0.11f, 0.12f, 1.0f};
const Vector4 kSpiderLeg{0.20f, 0.17f, 0.17f, 1.0f};
const Vector4 kSpiderMark{0.85f, 0.08f, 0.06f, 1.0f};
// Shared by the spider's eyes and the rogue Moonpixy's, so a change here shows on both.
const Vector4 kRedEye{1.0f, 0.16f, 0.10f, 1.0f};

const Vector4 kPlantHead{0.46f, 0.78f, 0.16f, 1.0f};
const Vector4 kPlantStem{0.20f, 0.50f, 0.14f, 1.0f};
const Vector4 kPlantRoot{0.36f, 0.26f, 0.14f, 1.0f};
const Vector4 kPlantMouth{0.78f, 0.10f, 0.22f, 1.0f};
const Vector4 kTooth{0.96f, 0.94f, 0.84f, 1.0f};

const Vector4 kBeeYellow{0.98f, 0.78f, 0.08f, 1.0f};
const Vector4 kBeeBlack{0.10f, 0.08f, 0.05f, 1.0f};
const Vector4 kBeeStripe{0.14f, 0.10f, 0.04f, 1.0f};
// The alpha of 0.45 goes together with the transparent flag that Wing sets on the blade.
const Vector4 kBeeWing{0.92f, 0.96f, 1.0f, 0.45f};

const Vector4 kDragonBlue{0.08f, 0.50f, 0.98f, 1.0f};
const Vector4 kDragonDark{0.05f, 0.20f, 0.45f, 1.0f};
const Vector4 kDragonEye{0.25f, 0.95f, 0.35f, 1.0f};
const Vector4 kDragonWing{0.70f, 0.92f, 1.0f, 0.40f};

const Vector4 kBeetleBrown{0.38f, 0.21f, 0.09f, 1.0f};
const Vector4 kBeetleDark{0.16f, 0.09f, 0.05f, 1.0f};
const Vector4 kBeetleShine{0.52f, 0.32f, 0.16f, 1.0f};

const Vector4 kScorpionTan{0.82f, 0.64f, 0.36f, 1.0f};
const Vector4 kScorpionDark{0.58f, 0.42f, 0.22f, 1.0f};
const Vector4 kSting{0.30f, 0.12f, 0.08f, 1.0f};

const Vector4 kAntRed{0.64f, 0.25f, 0.07f, 1.0f};
const Vector4 kAntDark{0.30f, 0.09f, 0.04f, 1.0f};

// Armour of a clan member whose options carry no colour, and the answer MainColor gives for the
// clan.
const Vector4 kClanDefault{0.60f, 0.65f, 0.72f, 1.0f};
const Vector4 kClanLimb{0.14f, 0.14f, 0.16f, 1.0f};
const Vector4 kClanEye{1.0f, 0.85f, 0.20f, 1.0f};
const Vector4 kSpearShaft{0.45f, 0.32f, 0.18f, 1.0f};
const Vector4 kSpearHead{0.75f, 0.78f, 0.82f, 1.0f};

const Vector4 kRogueBody{0.58f, 0.02f, 0.22f, 1.0f};
const Vector4 kRogueHead{0.46f, 0.02f, 0.17f, 1.0f};
const Vector4 kRogueAbdomen{0.58f, 0.02f, 0.22f, 1.0f};
const Vector4 kRogueStripe{0.08f, 0.05f, 0.06f, 1.0f};
// The fallback of the rogue's recolouring: it goes on every renderer whose name matches none of
// the prefixes tested there.
const Vector4 kRogueDark{0.07f, 0.05f, 0.06f, 1.0f};
const Vector4 kRogueWing{0.30f, 0.18f, 0.20f, 0.55f};
const Vector4 kRogueGlow{1.0f, 0.40f, 0.10f, 1.0f};

// Every object built in this namespace goes through here, apart from the rogue's. The position and
// the angles, in degrees, are in the parent's space, and the new object's origin is the pivot
// about which a clip turns it.
GameObject* Part(const std::string& name, GameObject* parent, const Vector3& at,
                 const Vector3& euler = Vector3(0.0f)) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalRotation(math::Euler(euler));
  return go;
}

// Puts a mesh on an existing part, centred on that part's own pivot. Where a shape has to swing
// about one end instead, the callers give the pivot its own part and draw on a child set off from
// it.
MeshRenderer* Draw(GameObject* go, std::shared_ptr<const platform::Mesh> mesh, const Vector4& color,
                   bool glows = false) {
  auto* r = go->AddComponent<MeshRenderer>(std::move(mesh), color);
  // Glowing parts keep their colour in the shade.
  if (glows) r->receiveShadows = false;
  return r;
}

// A shape of its own, placed in its part.
MeshRenderer* Shape(const std::string& name, GameObject* parent, const Vector3& at,
                    std::shared_ptr<const platform::Mesh> mesh, const Vector4& color,
                    const Vector3& euler = Vector3(0.0f), bool glows = false) {
  return Draw(Part(name, parent, at, euler), std::move(mesh), color, glows);
}

// A capsule from a to b (in the parent's space), a limb segment.
GameObject* Segment(const std::string& name, GameObject* parent, const Vector3& a, const Vector3& b,
                    float radius, const Vector4& color) {
  // The part sits halfway between the ends because the capsule is centred on its origin, with its
  // axis along +Y until the rotation below. The ends must be distinct, since b - a gives the
  // direction.
  GameObject* go = Part(name, parent, (a + b) * 0.5f);
  go->transform()->SetLocalRotation(math::FromToRotation(math::kUp, b - a));
  // The length counts the round caps, so their centres fall on a and b and two segments that share
  // a point overlap into a smooth joint. The plant's lower stalk runs from 0 to 0.8 with radius
  // 0.12, so its capsule is 0.8 + 0.24 = 1.04 long.
  Draw(go, Primitives::Capsule(radius, glm::length(b - a) + 2.0f * radius), color);
  return go;
}

// A cone whose base is at a and whose point is at b: horns, teeth, stings and fangs.
GameObject* Spike(const std::string& name, GameObject* parent, const Vector3& a, const Vector3& b,
                  float radius, const Vector4& color) {
  GameObject* go = Part(name, parent, (a + b) * 0.5f);
  go->transform()->SetLocalRotation(math::FromToRotation(math::kUp, b - a));
  // No radius is added here, unlike Segment, so the point ends exactly at b.
  Draw(go, Primitives::Cone(radius, glm::length(b - a)), color);
  return go;
}

// A wing: a flat blade whose tip lies along the part's +X, see-through.
GameObject* Wing(const std::string& name, GameObject* parent, const Vector3& at,
                 const Vector3& euler, float length, float width, const Vector4& color) {
  // The blade grows from the part's origin along +X, so turning the part flaps the wing from its
  // root. A left wing therefore needs a yaw near 180 degrees to point to -X.
  GameObject* go = Part(name, parent, at, euler);
  auto* blade = Draw(go, Primitives::WingBlade(length, width), color);
  blade->transparent = true;
  blade->castShadows = false;
  return go;
}

// Legs in pairs, front to back: a thigh from the hip up to the knee and a shin down to the
// foot, given for the left side (-X) in the parent's space; the right side mirrors them.
// Pointed shins taper to the foot, cheaper than a rounded one and sharper in outline.
struct LegShape {
  Vector3 hip, knee, foot;
};

void Legs(Parts& parts, GameObject* parent, const std::vector<LegShape>& shapes, float thigh,
          float shin, const Vector4& color, bool pointed = false) {
  for (int side = -1; side <= 1; side += 2) {
    // The shapes are written for -X, so the left side multiplies by 1 and only the right side
    // flips x.
    const Vector3 mirror(side < 0 ? 1.0f : -1.0f, 1.0f, 1.0f);
    for (size_t i = 0; i < shapes.size(); ++i) {
      const std::string name = std::string("leg") + (side < 0 ? "L" : "R") + std::to_string(i + 1);
      GameObject* leg = Part(name, parent, shapes[i].hip * mirror);
      // Knee and foot are made relative to the hip, because the leg's origin is the hip and a clip
      // swings the whole leg about it. The spider's front leg has its hip at x -0.16 and its knee
      // at x -0.52, which gives -0.36 on the left and 0.36 on the right.
      const Vector3 knee = (shapes[i].knee - shapes[i].hip) * mirror;
      const Vector3 foot = (shapes[i].foot - shapes[i].hip) * mirror;
      Segment("thigh", leg, Vector3(0.0f), knee, thigh, color);
      if (pointed)
        Spike("shin", leg, knee, foot, shin, color);
      else
        Segment("shin", leg, knee, foot, shin, color);
      parts.legs.push_back(leg);
    }
  }
}

// Creates the mouth part, records it in parts.mouth and adds two cones under it, left before right
// in parts.jaws. Pitch tilts a cone from straight up towards the front: 90 points it ahead, the
// default 100 a little below that, and the spider's 160 mostly down, like fangs.
void Jaws(Parts& parts, GameObject* head, const Vector3& at, float spread, float length,
          float radius, const Vector4& color, float pitch = 100.0f) {
  GameObject* mouth = Part("mouth", head, at);
  parts.mouth = mouth->transform();
  for (int side = -1; side <= 1; side += 2) {
    // The cone is drawn on the jaw itself and is centred there, so a jaw turns about its middle
    // rather than its base.
    GameObject* jaw = Part(side < 0 ? "jawL" : "jawR", mouth, {spread * side, 0.0f, 0.0f},
                           {pitch, 0.0f, -18.0f * side});
    Draw(jaw, Primitives::Cone(radius, length), color);
    parts.jaws.push_back(jaw);
  }
}

// The root is given for the right side and its x is negated for the left. Antennae are not
// recorded in Parts; they can be reached only by name under the head.
void Antennae(GameObject* head, const Vector3& root, float length, float radius,
              const Vector4& color, float pitch = 30.0f) {
  for (int side = -1; side <= 1; side += 2) {
    GameObject* a = Part(side < 0 ? "antennaL" : "antennaR", head, {root.x * side, root.y, root.z},
                         {pitch, 0.0f, -28.0f * side});
    // Raised by half its length so that the stalk starts at the antenna's origin and swings from
    // its root.
    Shape("stalk", a, {0.0f, length * 0.5f, 0.0f}, Primitives::Capsule(radius, length), color);
  }
}

// Takes the position of the right eye and mirrors x for the left. Both are drawn as glowing, so
// shadows don't dim them.
void Eyes(GameObject* head, const Vector3& at, float radius, const Vector4& color) {
  for (int side = -1; side <= 1; side += 2)
    Shape(side < 0 ? "eyeL" : "eyeR", head, {at.x * side, at.y, at.z}, Primitives::Sphere(radius),
          color, Vector3(0.0f), true);
}

// A chain of links, each turned by `bend` from the last, so a clip can curl it link by link.
GameObject* Chain(const std::string& name, GameObject* parent, const Vector3& at,
                  const Vector3& firstEuler, int links, float length, float radius, float taper,
                  const Vector3& bend, const Vector4& color, GameObject** last) {
  // Returns the first link and gives the last one through `last`, which must point to a variable.
  // Each link is the child of the one before, so turning one carries the rest. With no links the
  // result is null and `last` receives the parent.
  GameObject* first = nullptr;
  GameObject* link = parent;
  Vector3 pos = at, euler = firstEuler;
  for (int i = 0; i < links; ++i) {
    link = Part(i == 0 ? name : name + std::to_string(i + 1), link, pos, euler);
    if (!first) first = link;
    // The radius shrinks by the same factor at every link: with radius 0.085 and taper 0.92, the
    // fifth link gets 0.085 * 0.92^4, about 0.061. The shell below has a half length of 0.6 of the
    // link, so it reaches 0.1 of a length past either end and leaves no gap when the chain bends.
    const float r = radius * std::pow(taper, static_cast<float>(i));
    // Links lie along their -Z, away from the body.
    Shape("shell", link, {0.0f, 0.0f, -length * 0.5f}, Primitives::Ellipsoid({r, r, length * 0.6f}),
          color);
    // From the second link on, the place is the far end of the previous link and the angle is only
    // the bend, because the parent already carries the turns before it.
    pos = {0.0f, 0.0f, -length};
    euler = bend;
  }
  *last = link;
  return first;
}

// --- the kinds ---

void BuildSpider(Parts& p, GameObject* model) {
  // The height of 0.34 is matched by the feet at y -0.34 below, which puts them on the ground at
  // the model's origin. Change the two together.
  GameObject* body = Part("body", model, {0.0f, 0.34f, 0.0f});
  p.body = body;
  p.skin.push_back(Draw(body, Primitives::Ellipsoid({0.22f, 0.15f, 0.24f}), kSpiderBody));
  p.hitTarget = Part("hitTarget", body, Vector3(0.0f))->transform();

  GameObject* head = Part("head", body, {0.0f, 0.02f, 0.25f});
  p.head = head;
  p.skin.push_back(Draw(head, Primitives::Ellipsoid({0.14f, 0.11f, 0.12f}), kSpiderBody));
  Eyes(head, {0.05f, 0.07f, 0.09f}, 0.035f, kRedEye);
  Eyes(head, {0.10f, 0.05f, 0.06f}, 0.025f, kRedEye);
  Jaws(p, head, {0.0f, -0.06f, 0.10f}, 0.045f, 0.12f, 0.03f, kSpiderLeg, 160.0f);

  // The abdomen's origin is the waist, where it joins the thorax, and its shell hangs behind as a
  // child. Drawn on the abdomen itself, the shell would turn about its own middle and come away
  // from the body.
  GameObject* abdomen = Part("abdomen", body, {0.0f, 0.08f, -0.20f}, {-12.0f, 0.0f, 0.0f});
  p.abdomen = abdomen;
  p.skin.push_back(Draw(Part("shell", abdomen, {0.0f, 0.0f, -0.34f}),
                        Primitives::Ellipsoid({0.34f, 0.29f, 0.40f}), kSpiderBody));
  Shape("mark", abdomen, {0.0f, 0.25f, -0.36f}, Primitives::Ellipsoid({0.11f, 0.07f, 0.17f}),
        kSpiderMark);

  // Eight long legs, knees high over the body, feet far out.
  Legs(p, body,
       {{{-0.16f, -0.03f, 0.14f}, {-0.52f, 0.36f, 0.42f}, {-0.86f, -0.34f, 0.80f}},
        {{-0.19f, -0.03f, 0.05f}, {-0.58f, 0.38f, 0.16f}, {-1.00f, -0.34f, 0.28f}},
        {{-0.19f, -0.03f, -0.05f}, {-0.58f, 0.38f, -0.16f}, {-1.00f, -0.34f, -0.30f}},
        {{-0.16f, -0.03f, -0.14f}, {-0.52f, 0.36f, -0.42f}, {-0.84f, -0.34f, -0.80f}}},
       0.04f, 0.04f, kSpiderBody, true);
}

void BuildPlant(Parts& p, GameObject* model) {
  // Rooted: the body is the knot of roots on the ground, the stem rises from it.
  GameObject* body = Part("body", model, Vector3(0.0f));
  p.body = body;
  Shape("knot", body, {0.0f, 0.12f, 0.0f}, Primitives::Ellipsoid({0.36f, 0.16f, 0.36f}),
        kPlantRoot);
  for (int i = 0; i < 5; ++i) {
    // Five roots 72 degrees apart, turned by 0.3 radians so that none points straight ahead. Angle
    // 0 is +Z, since x takes the sine and z the cosine.
    const float a = math::kPi * 2.0f * i / 5.0f + 0.3f;
    const Vector3 out(std::sin(a), 0.0f, std::cos(a));
    Spike("root" + std::to_string(i + 1), body, out * 0.2f + Vector3(0, 0.12f, 0),
          out * 0.75f + Vector3(0, 0.04f, 0), 0.07f, kPlantRoot);
  }

  GameObject* stem = Part("stem", body, {0.0f, 0.1f, 0.0f});
  GameObject* lower = Part("lower", stem, Vector3(0.0f), {8.0f, 0.0f, 0.0f});
  Segment("stalk", lower, Vector3(0.0f), {0.0f, 0.8f, 0.0f}, 0.12f, kPlantStem);
  // The lower stem leans forward 8 degrees and this one turns back 14, a sum of -6. The head's own
  // pitch of 6 cancels that, so the head is level at rest although the stem is crooked.
  GameObject* upper = Part("upper", lower, {0.0f, 0.8f, 0.0f}, {-14.0f, 0.0f, 0.0f});
  Segment("stalk", upper, Vector3(0.0f), {0.0f, 0.75f, 0.0f}, 0.10f, kPlantStem);
  p.hitTarget = Part("hitTarget", upper, {0.0f, 0.4f, 0.0f})->transform();
  for (int side = -1; side <= 1; side += 2) {
    GameObject* leaf = Part(side < 0 ? "leafL" : "leafR", lower, {0.08f * side, 0.45f, 0.0f},
                            {0.0f, side < 0 ? 180.0f : 0.0f, 24.0f});
    // Drawn directly rather than through Wing, so leaves stay opaque and keep their shadows. The
    // blade runs along +X, hence the yaw of 180 for the left leaf.
    Draw(leaf, Primitives::WingBlade(0.75f, 0.32f), kPlantStem);
  }

  // The head: a big trap of two jaws hinged at the back, white teeth along both rims.
  GameObject* head = Part("head", upper, {0.0f, 0.82f, 0.0f}, {6.0f, 0.0f, 0.0f});
  p.head = head;
  // The plant's first skin entry is its head, since the root knot that forms its body is drawn in
  // another colour and kept out of the list.
  p.skin.push_back(Draw(head, Primitives::Ellipsoid({0.30f, 0.28f, 0.26f}), kPlantHead));
  struct JawShape {
    const char* name;
    // toothDir is the way the teeth point: -1 is down for the upper jaw, 1 is up for the lower.
    // Its negative moves the shell and the gum away from the bite.
    float pitch, y, toothDir;
  };
  for (JawShape j :
       {JawShape{"jawUpper", -22.0f, 0.06f, -1.0f}, JawShape{"jawLower", 12.0f, -0.06f, 1.0f}}) {
    // The hinge lies behind the head's centre and the shells lie well in front of it, so a small
    // pitch opens the trap wide. The resting pitches of -22 and 12 leave it 34 degrees open.
    GameObject* jaw = Part(j.name, head, {0.0f, j.y, -0.12f}, {j.pitch, 0.0f, 0.0f});
    p.jaws.push_back(jaw);
    p.skin.push_back(Draw(Part("shell", jaw, {0.0f, 0.10f * -j.toothDir, 0.42f}),
                          Primitives::Ellipsoid({0.46f, 0.17f, 0.46f}), kPlantHead));
    Shape("gum", jaw, {0.0f, 0.02f * -j.toothDir, 0.42f},
          Primitives::Ellipsoid({0.40f, 0.06f, 0.40f}), kPlantMouth);
    // Teeth around the front half of the rim, pointing at the other jaw.
    for (int t = 0; t < 7; ++t) {
      // Seven teeth from -90 to 90 degrees in steps of 30. Tooth 4, with t = 3, sits at angle 0,
      // the very front of the rim at z 0.42 + 0.40 = 0.82.
      const float a = math::kPi * (-0.5f + t / 6.0f);
      const Vector3 rim(0.40f * std::sin(a), 0.0f, 0.42f + 0.40f * std::cos(a));
      Spike("tooth" + std::to_string(t + 1), jaw, rim,
            rim + Vector3(0.0f, 0.17f * j.toothDir, 0.0f), 0.045f, kTooth);
    }
  }
  p.mouth = Part("mouth", head, {0.0f, 0.0f, 0.6f})->transform();
}

void BuildBee(Parts& p, GameObject* model) {
  GameObject* body = Part("body", model, {0.0f, 0.30f, 0.05f});
  p.body = body;
  p.skin.push_back(Draw(body, Primitives::Ellipsoid({0.16f, 0.16f, 0.17f}), kBeeYellow));
  p.hitTarget = Part("hitTarget", body, Vector3(0.0f))->transform();
  Shape("collar", body, {0.0f, 0.02f, 0.10f}, Primitives::Ellipsoid({0.15f, 0.14f, 0.07f}),
        kBeeBlack);

  GameObject* head = Part("head", body, {0.0f, 0.02f, 0.20f});
  p.head = head;
  Draw(head, Primitives::Ellipsoid({0.13f, 0.13f, 0.11f}), kBeeBlack);
  Eyes(head, {0.09f, 0.03f, 0.05f}, 0.05f, {0.30f, 0.22f, 0.12f, 1.0f});
  Antennae(head, {0.04f, 0.09f, 0.06f}, 0.22f, 0.014f, kBeeBlack);
  Jaws(p, head, {0.0f, -0.08f, 0.08f}, 0.03f, 0.07f, 0.022f, kBeeBlack);

  GameObject* abdomen = Part("abdomen", body, {0.0f, -0.02f, -0.14f}, {-14.0f, 0.0f, 0.0f});
  p.abdomen = abdomen;
  // Centre and half length of the abdomen shell, kept as names because the stripes and the sting
  // are placed from them.
  const float shellZ = -0.26f, shellLength = 0.30f;
  p.skin.push_back(Draw(Part("shell", abdomen, {0.0f, 0.0f, shellZ}),
                        Primitives::Ellipsoid({0.21f, 0.20f, shellLength}), kBeeYellow));
  int stripe = 0;
  for (float z : {-0.19f, -0.36f}) {
    // How wide the shell is at this z, as a share of its full width, from the equation of an
    // ellipse. At z -0.19 it is sqrt(1 - (0.07 / 0.30)^2), about 0.97, and at -0.36 about 0.94.
    // The stripe radii are slightly larger than the shell's, so the bands stand just proud of it.
    // The max keeps the root real if a stripe is placed beyond the shell's end.
    const float k = std::sqrt(std::max(0.0f, 1.0f - std::pow((z - shellZ) / shellLength, 2.0f)));
    Shape("stripe" + std::to_string(++stripe), abdomen, {0.0f, 0.0f, z},
          Primitives::Ellipsoid({0.215f * k, 0.205f * k, 0.06f}), kBeeStripe);
  }
  // At z -0.26 - 0.30 + 0.02 = -0.54, just inside the rear of the shell, so the root of the sting
  // is buried and no gap shows.
  GameObject* tail = Part("tail", abdomen, {0.0f, 0.0f, shellZ - shellLength + 0.02f});
  p.tail = tail;
  Spike("sting", tail, Vector3(0.0f), {0.0f, -0.02f, -0.16f}, 0.035f, kBeeBlack);

  // Left wing first. Its yaw of 150 is 180 - 30, the mirror image of the right wing's 30.
  for (int side = -1; side <= 1; side += 2)
    p.wings.push_back(Wing(side < 0 ? "wingL" : "wingR", body, {0.07f * side, 0.13f, 0.02f},
                           {side * -20.0f, side < 0 ? 150.0f : 30.0f, 28.0f}, 0.62f, 0.30f,
                           kBeeWing));

  Legs(p, body,
       {{{-0.09f, -0.10f, 0.08f}, {-0.18f, -0.04f, 0.14f}, {-0.24f, -0.30f, 0.22f}},
        {{-0.10f, -0.11f, 0.0f}, {-0.21f, -0.05f, 0.0f}, {-0.28f, -0.30f, -0.02f}},
        {{-0.09f, -0.10f, -0.08f}, {-0.19f, -0.04f, -0.14f}, {-0.26f, -0.30f, -0.24f}}},
       0.025f, 0.02f, kBeeBlack);
}

void BuildDragonfly(Parts& p, GameObject* model) {
  // The thorax sits 0.45 ahead of the model's origin because the tail of five links, 1.25 long,
  // stretches out behind it.
  GameObject* body = Part("body", model, {0.0f, 0.30f, 0.45f});
  p.body = body;
  p.skin.push_back(Draw(body, Primitives::Ellipsoid({0.10f, 0.11f, 0.17f}), kDragonBlue));
  p.hitTarget = Part("hitTarget", body, Vector3(0.0f))->transform();

  GameObject* head = Part("head", body, {0.0f, 0.03f, 0.19f});
  p.head = head;
  Draw(head, Primitives::Ellipsoid({0.08f, 0.08f, 0.07f}), kDragonDark);
  // Big eyes that wrap the head.
  Eyes(head, {0.07f, 0.03f, 0.02f}, 0.085f, kDragonEye);
  Jaws(p, head, {0.0f, -0.06f, 0.06f}, 0.025f, 0.06f, 0.018f, kDragonDark);

  // The long slender abdomen is the tail: a chain that can bend.
  GameObject* end = nullptr;
  GameObject* tail = Chain("tail", body, {0.0f, 0.0f, -0.14f}, {-3.0f, 0.0f, 0.0f}, 5, 0.25f,
                           0.055f, 0.88f, {-2.0f, 0.0f, 0.0f}, kDragonBlue, &end);
  // Tail and abdomen are the same object here, so a pose set through one is also the pose of the
  // other. Code that drives both would write to one transform twice.
  p.tail = tail;
  p.abdomen = tail;
  Shape("tip", end, {0.0f, 0.0f, -0.27f}, Primitives::Ellipsoid({0.05f, 0.04f, 0.06f}),
        kDragonDark);

  // Four long narrow wings held flat and out to the sides.
  struct WingShape {
    // The list fixes the order of p.wings: front left, front right, back left, back right. Each
    // left yaw mirrors its right one about 180: 174 is 180 - 6 and 196 is 180 + 16.
    const char* name;
    float side, z, yaw, length;
  };
  for (WingShape w :
       {WingShape{"wingFL", -1, 0.06f, 174.0f, 0.95f}, WingShape{"wingFR", 1, 0.06f, 6.0f, 0.95f},
        WingShape{"wingBL", -1, -0.06f, 196.0f, 0.88f},
        WingShape{"wingBR", 1, -0.06f, -16.0f, 0.88f}})
    p.wings.push_back(Wing(w.name, body, {0.05f * w.side, 0.09f, w.z}, {0.0f, w.yaw, 6.0f},
                           w.length, 0.20f, kDragonWing));

  Legs(p, body,
       {{{-0.05f, -0.09f, 0.07f}, {-0.12f, -0.06f, 0.12f}, {-0.16f, -0.30f, 0.16f}},
        {{-0.06f, -0.10f, 0.0f}, {-0.14f, -0.07f, 0.0f}, {-0.19f, -0.30f, -0.02f}},
        {{-0.05f, -0.09f, -0.07f}, {-0.12f, -0.06f, -0.12f}, {-0.17f, -0.30f, -0.18f}}},
       0.016f, 0.013f, kDragonDark);
}

void BuildRhinoBeetle(Parts& p, GameObject* model) {
  GameObject* body = Part("body", model, {0.0f, 0.58f, 0.25f});
  p.body = body;
  // The front shield, with the second, shorter horn rising from it.
  p.skin.push_back(Draw(body, Primitives::Ellipsoid({0.46f, 0.34f, 0.38f}), kBeetleBrown));
  // Set back from the body, which is only the front shield, to z 0.25 - 0.4 = -0.15 in the model,
  // nearer the middle of the whole beetle.
  p.hitTarget = Part("hitTarget", body, {0.0f, 0.0f, -0.4f})->transform();
  Spike("hornBack", body, {0.0f, 0.26f, 0.10f}, {0.0f, 0.52f, 0.48f}, 0.09f, kBeetleDark);

  GameObject* head = Part("head", body, {0.0f, -0.08f, 0.40f});
  p.head = head;
  Draw(head, Primitives::Ellipsoid({0.24f, 0.19f, 0.20f}), kBeetleDark);
  Eyes(head, {0.17f, 0.04f, 0.08f}, 0.04f, {0.05f, 0.03f, 0.02f, 1.0f});
  // The great horn: two links curving forward and up, so a clip can toss it.
  GameObject* horn = Part("horn", head, {0.0f, 0.06f, 0.16f}, {55.0f, 0.0f, 0.0f});
  Segment("base", horn, Vector3(0.0f), {0.0f, 0.55f, 0.0f}, 0.09f, kBeetleDark);
  // Starts where the base ends and leans back by about 44 degrees in the horn's space. With the
  // horn pitched forward by 55, the tip ends up only some 11 degrees off vertical, which makes the
  // upward curve.
  Spike("tip", horn, {0.0f, 0.55f, 0.0f}, {0.0f, 0.86f, -0.30f}, 0.085f, kBeetleDark);
  Jaws(p, head, {0.0f, -0.12f, 0.14f}, 0.08f, 0.12f, 0.035f, kBeetleDark);

  // The wing cases: one shiny dome split by a dark seam; the wings under them open for flight.
  GameObject* abdomen = Part("abdomen", body, {0.0f, 0.02f, -0.30f});
  p.abdomen = abdomen;
  for (int side = -1; side <= 1; side += 2) {
    // Both pivots lie on the centre line at the front of the abdomen, and each case hangs out to
    // its side as a child. Turning a wing therefore opens its case from the front edge. These
    // pivots are what p.wings holds for the beetle.
    GameObject* wing = Part(side < 0 ? "wingL" : "wingR", abdomen, {0.0f, 0.0f, 0.0f});
    p.wings.push_back(wing);
    p.skin.push_back(Draw(Part("case", wing, {0.27f * side, 0.0f, -0.50f}),
                          Primitives::Ellipsoid({0.29f, 0.40f, 0.64f}), kBeetleBrown));
  }
  // Belongs to the abdomen and not to a wing, so it stays in place when the cases open. It is a
  // little taller than they are, 0.415 against 0.40, and so shows as a line between them.
  Shape("seam", abdomen, {0.0f, 0.0f, -0.50f}, Primitives::Ellipsoid({0.03f, 0.415f, 0.62f}),
        kBeetleDark);
  Shape("shine", abdomen, {-0.2f, 0.30f, -0.35f}, Primitives::Ellipsoid({0.07f, 0.04f, 0.22f}),
        kBeetleShine);

  Legs(p, body,
       {{{-0.30f, -0.20f, 0.20f}, {-0.60f, -0.05f, 0.40f}, {-0.80f, -0.52f, 0.62f}},
        {{-0.34f, -0.22f, -0.10f}, {-0.72f, -0.10f, -0.12f}, {-0.92f, -0.52f, -0.16f}},
        {{-0.32f, -0.22f, -0.40f}, {-0.66f, -0.08f, -0.68f}, {-0.84f, -0.52f, -1.02f}}},
       0.075f, 0.075f, kBeetleDark, true);
}

void BuildScorpion(Parts& p, GameObject* model) {
  GameObject* body = Part("body", model, {0.0f, 0.22f, 0.0f});
  p.body = body;
  p.skin.push_back(Draw(body, Primitives::Ellipsoid({0.30f, 0.13f, 0.46f}), kScorpionTan));
  p.hitTarget = Part("hitTarget", body, Vector3(0.0f))->transform();
  Shape("plates", body, {0.0f, 0.08f, -0.12f}, Primitives::Ellipsoid({0.22f, 0.07f, 0.30f}),
        kScorpionDark);

  GameObject* head = Part("head", body, {0.0f, 0.01f, 0.44f});
  p.head = head;
  p.skin.push_back(Draw(head, Primitives::Ellipsoid({0.20f, 0.10f, 0.14f}), kScorpionTan));
  Jaws(p, head, {0.0f, -0.02f, 0.13f}, 0.04f, 0.08f, 0.025f, kScorpionDark, 90.0f);

  // Pincers: an arm forward from each side of the head, ending in a claw with a moving finger.
  for (int side = -1; side <= 1; side += 2) {
    const std::string s = side < 0 ? "L" : "R";
    // The arm's origin is its root at the head, so one turn moves the whole pincer. Pincers are
    // not in p.jaws, which holds only the small mouth parts; a clip reaches them by name, as clawL
    // and clawR.
    GameObject* arm = Part("claw" + s, head, {0.14f * side, 0.0f, 0.06f});
    Segment("upper", arm, Vector3(0.0f), {0.30f * side, 0.04f, 0.12f}, 0.045f, kScorpionTan);
    Segment("fore", arm, {0.30f * side, 0.04f, 0.12f}, {0.26f * side, 0.06f, 0.42f}, 0.045f,
            kScorpionTan);
    // The centre lies 0.08 beyond the end of the forearm, but the hand is 0.16 long to each side
    // of it, so the two overlap.
    GameObject* hand = Part("hand", arm, {0.26f * side, 0.06f, 0.50f}, {0.0f, -12.0f * side, 0.0f});
    p.skin.push_back(Draw(hand, Primitives::Ellipsoid({0.11f, 0.08f, 0.16f}), kScorpionTan));
    Spike("fixed", hand, {0.04f * side, 0.0f, 0.12f}, {0.03f * side, 0.0f, 0.36f}, 0.045f,
          kScorpionDark);
    // The finger has its own pivot at its base, on the inner side of the claw, so it can open
    // against the fixed point. At rest its 14 degrees lean it towards that point, and the two tips
    // nearly meet.
    GameObject* finger =
        Part("finger", hand, {-0.04f * side, 0.0f, 0.12f}, {0.0f, 14.0f * side, 0.0f});
    Spike("point", finger, Vector3(0.0f), {0.0f, 0.0f, 0.24f}, 0.04f, kScorpionDark);
  }

  // The tail: five links rising from the back and curling forward over it, the sting last.
  GameObject* end = nullptr;
  // The bends add up along the chain: the links stand at 38, 72, 106, 140 and 174 degrees. A link
  // points backwards at 0 and straight up at 90, so the third already leans forward and the last
  // runs almost level towards the head. A small change of the bend counts four times at the end.
  p.tail = Chain("tail", body, {0.0f, 0.05f, -0.42f}, {38.0f, 0.0f, 0.0f}, 5, 0.22f, 0.085f, 0.92f,
                 {34.0f, 0.0f, 0.0f}, kScorpionTan, &end);
  // Hung at the far end of the last link, one link length of 0.22 from its origin, so it follows
  // every bend of the tail.
  GameObject* sting = Part("sting", end, {0.0f, 0.0f, -0.22f});
  Draw(sting, Primitives::Ellipsoid({0.08f, 0.08f, 0.10f}), kScorpionDark);
  Spike("barb", sting, {0.0f, 0.0f, -0.06f}, {0.0f, -0.16f, -0.14f}, 0.04f, kSting);

  Legs(p, body,
       {{{-0.22f, -0.04f, 0.24f}, {-0.46f, 0.10f, 0.32f}, {-0.62f, -0.22f, 0.42f}},
        {{-0.25f, -0.04f, 0.08f}, {-0.52f, 0.10f, 0.10f}, {-0.70f, -0.22f, 0.10f}},
        {{-0.25f, -0.04f, -0.08f}, {-0.52f, 0.10f, -0.12f}, {-0.70f, -0.22f, -0.20f}},
        {{-0.22f, -0.04f, -0.24f}, {-0.46f, 0.10f, -0.34f}, {-0.62f, -0.22f, -0.50f}}},
       0.035f, 0.035f, kScorpionDark, true);
}

void BuildAnt(Parts& p, GameObject* model) {
  GameObject* body = Part("body", model, {0.0f, 0.16f, 0.0f});
  p.body = body;
  p.skin.push_back(Draw(body, Primitives::Ellipsoid({0.07f, 0.07f, 0.12f}), kAntRed));
  p.hitTarget = Part("hitTarget", body, Vector3(0.0f))->transform();

  GameObject* head = Part("head", body, {0.0f, 0.04f, 0.19f}, {10.0f, 0.0f, 0.0f});
  p.head = head;
  p.skin.push_back(Draw(head, Primitives::Ellipsoid({0.10f, 0.09f, 0.09f}), kAntRed));
  Eyes(head, {0.08f, 0.03f, 0.03f}, 0.022f, {0.05f, 0.03f, 0.02f, 1.0f});
  Antennae(head, {0.03f, 0.07f, 0.06f}, 0.20f, 0.011f, kAntDark, 10.0f);
  Jaws(p, head, {0.0f, -0.03f, 0.08f}, 0.035f, 0.09f, 0.022f, kAntDark, 80.0f);

  // A waist of one knot, then the big abdomen.
  GameObject* abdomen = Part("abdomen", body, {0.0f, 0.0f, -0.12f}, {-16.0f, 0.0f, 0.0f});
  p.abdomen = abdomen;
  Shape("waist", abdomen, {0.0f, 0.01f, -0.03f}, Primitives::Sphere(0.04f), kAntDark);
  p.skin.push_back(Draw(Part("shell", abdomen, {0.0f, 0.0f, -0.20f}),
                        Primitives::Ellipsoid({0.12f, 0.11f, 0.16f}), kAntRed));

  Legs(p, body,
       {{{-0.05f, -0.04f, 0.06f}, {-0.16f, 0.04f, 0.14f}, {-0.24f, -0.16f, 0.22f}},
        {{-0.06f, -0.04f, 0.0f}, {-0.18f, 0.04f, 0.0f}, {-0.28f, -0.16f, -0.02f}},
        {{-0.05f, -0.04f, -0.06f}, {-0.16f, 0.04f, -0.14f}, {-0.26f, -0.16f, -0.26f}}},
       0.014f, 0.011f, kAntDark);
}

// `armour` colours everything that goes into p.skin: chest, head, shoulders and shield. The limbs,
// belt and abdomen keep the same dark colour for every clan.
void BuildClanMember(Parts& p, GameObject* model, const Vector4& armour) {
  // Upright on its two back legs; the thorax is the chest.
  GameObject* body = Part("body", model, {0.0f, 0.98f, 0.0f});
  p.body = body;
  p.skin.push_back(Draw(body, Primitives::Ellipsoid({0.22f, 0.28f, 0.17f}), armour));
  p.hitTarget = Part("hitTarget", body, Vector3(0.0f))->transform();
  Shape("belt", body, {0.0f, -0.22f, 0.0f}, Primitives::Ellipsoid({0.19f, 0.06f, 0.15f}),
        kClanLimb);

  // The abdomen hangs behind the hips, like a short tail.
  GameObject* abdomen = Part("abdomen", body, {0.0f, -0.30f, -0.10f}, {-40.0f, 0.0f, 0.0f});
  Shape("shell", abdomen, {0.0f, 0.0f, -0.20f}, Primitives::Ellipsoid({0.14f, 0.12f, 0.22f}),
        kClanLimb);

  GameObject* head = Part("head", body, {0.0f, 0.40f, 0.03f});
  p.head = head;
  p.skin.push_back(Draw(head, Primitives::Ellipsoid({0.14f, 0.15f, 0.14f}), armour));
  Eyes(head, {0.08f, 0.03f, 0.08f}, 0.045f, kClanEye);
  Antennae(head, {0.04f, 0.12f, 0.06f}, 0.30f, 0.014f, kClanLimb, 10.0f);
  Jaws(p, head, {0.0f, -0.10f, 0.11f}, 0.035f, 0.08f, 0.022f, kClanLimb);
  // Shoulder plates in the clan's colour, so the clan reads from behind too.
  for (int side = -1; side <= 1; side += 2)
    p.skin.push_back(Draw(Part(side < 0 ? "shoulderL" : "shoulderR", body,
                               {0.20f * side, 0.20f, 0.0f}, {0.0f, 0.0f, -20.0f * side}),
                          Primitives::Ellipsoid({0.13f, 0.08f, 0.14f}), armour));

  // Arms: shoulder to elbow to hand; the right hand holds a spear upright.
  for (int side = -1; side <= 1; side += 2) {
    GameObject* arm = Part(side < 0 ? "armL" : "armR", body, {0.21f * side, 0.18f, 0.0f});
    Segment("upper", arm, Vector3(0.0f), {0.12f * side, -0.26f, 0.08f}, 0.04f, kClanLimb);
    Segment("fore", arm, {0.12f * side, -0.26f, 0.08f}, {0.14f * side, -0.30f, 0.34f}, 0.035f,
            kClanLimb);
    GameObject* hand = Part("hand", arm, {0.14f * side, -0.30f, 0.36f});
    Draw(hand, Primitives::Sphere(0.05f), kClanLimb);
    // Only the right hand gets the spear and only the left the shield. Both are children of the
    // hand, so they follow the arm through a clip.
    if (side > 0) {
      GameObject* spear = Part("spear", hand, Vector3(0.0f), {10.0f, 0.0f, 0.0f});
      // The shaft is 1.7 long and centred at 0.2, so it spans -0.65 to 1.05 along the spear, and
      // the point starts exactly at its upper end.
      Shape("shaft", spear, {0.0f, 0.2f, 0.0f}, Primitives::Cylinder(0.02f, 1.7f), kSpearShaft);
      Spike("point", spear, {0.0f, 1.05f, 0.0f}, {0.0f, 1.30f, 0.0f}, 0.05f, kSpearHead);
    } else {
      // A round shield in the clan's colour on the other arm.
      p.skin.push_back(Draw(Part("shield", hand, {0.02f * side, 0.0f, 0.04f}, {0.0f, 0.0f, 90.0f}),
                            Primitives::Cylinder(0.24f, 0.05f), armour));
    }
  }

  // Legs: hip to knee forward, knee to foot down.
  for (int side = -1; side <= 1; side += 2) {
    // The two legs are built here rather than by Legs, as they need a foot and have one pair only.
    // They are named legL and legR without a number.
    GameObject* leg = Part(side < 0 ? "legL" : "legR", body, {0.11f * side, -0.24f, 0.0f});
    Segment("thigh", leg, Vector3(0.0f), {0.05f * side, -0.36f, 0.10f}, 0.05f, kClanLimb);
    Segment("shin", leg, {0.05f * side, -0.36f, 0.10f}, {0.07f * side, -0.70f, -0.02f}, 0.04f,
            kClanLimb);
    // The foot's centre is at 0.98 - 0.24 - 0.72 = 0.02 above the ground, and its half height of
    // 0.03 brings the sole down to it. A change of the body's height or the leg's length has to
    // keep this sum.
    Shape("foot", leg, {0.07f * side, -0.72f, 0.04f}, Primitives::Ellipsoid({0.06f, 0.03f, 0.10f}),
          kClanLimb);
    p.legs.push_back(leg);
  }
}

void BuildRogueMoonpixy(Parts& p, GameObject* model) {
  // The player's own kind of creature, so every clip of the creature fits it; only its colours
  // turn: dark crimson and black, with burning red eyes.
  MoonpixyModel::Parts m = MoonpixyModel::Build(model);
  // The handles are passed on under the names that the other kinds use, so a caller need not know
  // that this body comes from another builder.
  p.body = m.body;
  p.head = m.head;
  p.abdomen = m.abdomen;
  p.hitTarget = m.hitTarget;
  p.mouth = m.mouth;
  // The order of p.wings and p.legs is that of MoonpixyModel's path lists. Each result of Find is
  // used at once, so every path and name looked up here must exist in the built model; renaming a
  // part there breaks this.
  for (const std::string& path : MoonpixyModel::WingPaths())
    p.wings.push_back(model->transform()->Find(path)->gameObject());
  for (const std::string& path : MoonpixyModel::LegPaths())
    p.legs.push_back(model->transform()->Find(path)->gameObject());
  for (const char* jaw : {"mandibleL", "mandibleR"})
    p.jaws.push_back(model->transform()->Find(jaw)->gameObject());
  p.tail = model->transform()->Find("tailTip")->gameObject();

  // Takes in every renderer under `model`, not only those just built, so anything drawn there
  // beforehand is recoloured as well. Only the colour changes; the other settings of each renderer
  // stay as MoonpixyModel left them.
  for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>()) {
    const std::string& name = r->gameObject()->name();
    // rfind with position 0 tests whether the name starts with the text. The longer prefix has to
    // come first: a name such as eyeShineL also starts with "eye" and would otherwise turn red
    // instead of glowing.
    if (name.rfind("eyeShine", 0) == 0)
      r->color = kRogueGlow;
    else if (name.rfind("eye", 0) == 0)
      r->color = kRedEye;
    else if (name.rfind("antennaTip", 0) == 0 || name == "tailTip")
      r->color = kRogueGlow;
    else if (name.rfind("wing", 0) == 0)
      r->color = kRogueWing;
    else if (name.rfind("stripe", 0) == 0)
      r->color = kRogueStripe;
    else
      r->color = kRogueDark;
  }
  // Has to follow the loop, which has already given these renderers a colour by name and would
  // overwrite the main ones. It counts on m.skin holding at least three entries in the order body,
  // head, abdomen.
  m.skin[0]->color = kRogueBody;
  m.skin[1]->color = kRogueHead;
  m.skin[2]->color = kRogueAbdomen;
  for (auto& r : m.skin) p.skin.push_back(r);
}

}  // namespace

const std::vector<Kind>& EnemyModels::Kinds() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. A new kind needs an entry here and a case in each switch below.
  static const std::vector<Kind> kinds = {
      Kind::kEnemySpider,    Kind::kEnemyPlantMonster, Kind::kEnemyBee,
      Kind::kEnemyDragonFly, Kind::kEnemyRhinoBeetle,  Kind::kEnemyScorpion,
      Kind::kEnemyAnt,       Kind::kEnemyClan,         Kind::kEnemyMoonpixy};
  return kinds;
}

// An unknown kind gives "none" without an assert, unlike Length and MainColor, so this can be
// called with any value. The texts are literals and need no freeing.
const char* EnemyModels::Name(Kind kind) {
  switch (kind) {
    case Kind::kEnemySpider:
      return "spider";
    case Kind::kEnemyPlantMonster:
      return "plant monster";
    case Kind::kEnemyBee:
      return "bee";
    case Kind::kEnemyDragonFly:
      return "dragonfly";
    case Kind::kEnemyRhinoBeetle:
      return "rhino beetle";
    case Kind::kEnemyScorpion:
      return "scorpion";
    case Kind::kEnemyAnt:
      return "ant";
    case Kind::kEnemyClan:
      return "clan member";
    case Kind::kEnemyMoonpixy:
      return "Moonpixy";
    default:
      return "none";
  }
}

// The length at size 1. Build's options.size is not counted in, so a caller has to multiply by it.
// For the two kinds marked tall it is the height that counts. An unknown kind asserts, and where
// asserts are compiled out it gives 1.
float EnemyModels::Length(Kind kind) {
  switch (kind) {
    case Kind::kEnemySpider:
      return 1.3f;
    case Kind::kEnemyPlantMonster:
      return 2.3f;  // tall
    case Kind::kEnemyBee:
      return 0.95f;
    case Kind::kEnemyDragonFly:
      return 1.9f;
    case Kind::kEnemyRhinoBeetle:
      return 2.5f;
    case Kind::kEnemyScorpion:
      return 1.9f;
    case Kind::kEnemyAnt:
      return 0.75f;
    case Kind::kEnemyClan:
      return 1.8f;  // tall
    case Kind::kEnemyMoonpixy:
      return MoonpixyModel::kLength;
    default:
      assert(false && "no model for this kind");
      return 1.0f;
  }
}

// Knows nothing of the build options, so for a clan member it gives the default even when Build
// was passed another colour.
Vector4 EnemyModels::MainColor(Kind kind) {
  switch (kind) {
    case Kind::kEnemySpider:
      return kSpiderBody;
    case Kind::kEnemyPlantMonster:
      return kPlantHead;
    case Kind::kEnemyBee:
      return kBeeYellow;
    case Kind::kEnemyDragonFly:
      return kDragonBlue;
    case Kind::kEnemyRhinoBeetle:
      return kBeetleBrown;
    case Kind::kEnemyScorpion:
      return kScorpionTan;
    case Kind::kEnemyAnt:
      return kAntRed;
    case Kind::kEnemyClan:
      return kClanDefault;
    case Kind::kEnemyMoonpixy:
      return kRogueBody;
    default:
      assert(false && "no model for this kind");
      return Vector4(1.0f);
  }
}

// Only adds children and never clears the model, so a second call on the same object would leave
// two bodies in it. Pass an object with nothing under it.
Parts EnemyModels::Build(Kind kind, GameObject* model, const EnemyModelOptions& options) {
  assert(model);
  assert(options.size > 0.0f);
  Parts p;
  switch (kind) {
    case Kind::kEnemySpider:
      BuildSpider(p, model);
      break;
    case Kind::kEnemyPlantMonster:
      BuildPlant(p, model);
      break;
    case Kind::kEnemyBee:
      BuildBee(p, model);
      break;
    case Kind::kEnemyDragonFly:
      BuildDragonfly(p, model);
      break;
    case Kind::kEnemyRhinoBeetle:
      BuildRhinoBeetle(p, model);
      break;
    case Kind::kEnemyScorpion:
      BuildScorpion(p, model);
      break;
    case Kind::kEnemyAnt:
      BuildAnt(p, model);
      break;
    case Kind::kEnemyClan:
      // An alpha of 0 means that no colour was given. A red of (0.8, 0.1, 0.1, 0) is thus ignored
      // in favour of the default, while any alpha above 0 is passed on unchanged.
      BuildClanMember(p, model, options.color.a > 0.0f ? options.color : kClanDefault);
      break;
    case Kind::kEnemyMoonpixy:
      BuildRogueMoonpixy(p, model);
      break;
    default:
      assert(false && "no model for this kind");
      // Leaves before the scaling, so the model object is untouched and the returned parts are
      // empty.
      return p;
  }
  // One scale on the root resizes all the parts about the model's origin on the ground, so feet at
  // y 0 stay there: at size 2 the spider's body rises from 0.34 to 0.68 and its feet don't move.
  // It replaces any local scale the model had before.
  model->transform()->SetLocalScale(Vector3(options.size));
  return p;
}
