/*
 * Shapes the world's plants and stones in code and places them as game objects. A request goes
 * from Create to MeshOf, which wraps the variant and looks in a cache; on a miss, Make runs the
 * kind's builder three times, coarsest first, and each mesh is passed on as the lower detail of
 * the next. The variant feeds the noise seed and, for most kinds, choices such as colours or the
 * number of parts. Objects share the cached mesh, so tint, scale and shadow flags belong to the
 * object, not to the mesh.
 */
#include "content/models/Props.h"

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "content/models/MeshBuilder.h"
#include "platform/core/Layers.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"

using platform::GameObject;
using platform::Matrix4;
using platform::Mesh;
using platform::Quaternion;
using platform::Vector3;
using platform::Vector4;
namespace math = platform::math;

namespace {

Matrix4 Place(const Vector3& at, const Vector3& scale = Vector3(1.0f),
              const Vector3& euler = Vector3(0.0f)) {
  return math::TRS(at, math::Euler(euler), scale);
}

const Vector4 kBark{0.36f, 0.24f, 0.16f, 1.0f};

std::shared_ptr<const Mesh> Pine(int v, int coarse, std::shared_ptr<const Mesh> lower) {
  MeshBuilder b(101 + v, coarse);
  // Starting at -0.3 keeps the foot of the trunk below the surface where the ground dips.
  b.Column(Place({0, -0.3f, 0}), 0.32f, 0.16f, 3.4f, 6, kBark, 0.1f, 0.15f);
  // Odd variants have five tiers, the others four. The cones start 1.2 or 1.5 apart, less than the
  // smallest cone height of 2.1, so each one overlaps the next. With four tiers the top one starts
  // at 1.5 + 3 * 1.5 = 6 and ends at 8.1.
  const int tiers = 4 + v % 2;
  const Vector4 low{0.11f, 0.33f, 0.19f, 1.0f}, high{0.20f, 0.47f, 0.24f, 1.0f};
  const float spacing = 6.0f / tiers;
  for (int i = 0; i < tiers; ++i) {
    float t = static_cast<float>(i) / (tiers - 1);
    float radius = math::Lerp(2.3f + 0.15f * v, 0.9f, t);
    float height = math::Lerp(2.6f, 2.1f, t);
    b.Column(Place({0, 1.5f + i * spacing, 0}), radius, 0.0f, height, 7, math::Lerp(low, high, t),
             0.16f, 0.12f);
  }
  return b.Build(std::move(lower));
}

std::shared_ptr<const Mesh> Broadleaf(int v, int coarse, std::shared_ptr<const Mesh> lower) {
  MeshBuilder b(201 + v, coarse);
  b.Column(Place({0, -0.3f, 0}), 0.45f, 0.26f, 4.6f, 7, Vector4(0.40f, 0.29f, 0.20f, 1), 0.12f,
           0.15f);
  // The branches lean outward to end within the leaves: in variant 0 this one's tip lands near
  // (1.54, 4.09, 0), inside the puff at (1.7, 4.8, 0.4).
  b.Column(Place({0.2f, 2.6f, 0}, Vector3(1), {0, 20.0f * v, -42}), 0.17f, 0.08f, 2.0f, 5, kBark);
  b.Column(Place({-0.2f, 3.0f, 0.1f}, Vector3(1), {0, -30.0f + 15.0f * v, 38}), 0.15f, 0.07f, 1.8f,
           5, kBark);
  const std::array<Vector4, 3> greens = {Vector4(0.30f, 0.55f, 0.20f, 1),
                                         Vector4(0.37f, 0.61f, 0.22f, 1),
                                         Vector4(0.25f, 0.49f, 0.17f, 1)};
  struct Puff {
    Vector3 at;
    float r;
  };
  const std::array<Puff, 6> puffs = {
      Puff{{0, 5.6f, 0}, 2.3f},         Puff{{1.7f, 4.8f, 0.4f}, 1.6f},
      Puff{{-1.5f, 4.9f, -0.6f}, 1.7f}, Puff{{0.3f, 4.6f, 1.6f}, 1.5f},
      Puff{{-0.4f, 4.7f, -1.7f}, 1.5f}, Puff{{0.6f, 6.9f, -0.2f}, 1.4f}};
  // Only odd variants use the sixth puff, the high one at 6.9; the count must stay within the
  // array.
  const int count = 5 + v % 2;
  for (int i = 0; i < count; ++i) {
    const Puff& p = puffs[i];
    // Variants stretch the crown along x and squeeze it along z by moving the centres only, so the
    // puffs keep their size. Variant 2 scales x by 1.2 and z by 0.84.
    Vector3 at = p.at * Vector3(1.0f + 0.1f * v, 1.0f, 1.0f - 0.08f * v);
    b.Blob(Place(at, Vector3(p.r, p.r * 0.85f, p.r)), greens[(i + v) % 3], 0.2f, 0.1f);
  }
  return b.Build(std::move(lower));
}

std::shared_ptr<const Mesh> Birch(int v, int coarse, std::shared_ptr<const Mesh> lower) {
  MeshBuilder b(301 + v, coarse);
  const Vector4 white{0.88f, 0.86f, 0.80f, 1}, dark{0.18f, 0.17f, 0.16f, 1};
  b.Column(Place({0, -0.3f, 0}), 0.22f, 0.12f, 6.3f, 6, white, 0.05f, 0.06f);
  for (int i = 0; i < 5; ++i) {
    float y = 0.6f + i * 1.05f + 0.2f * (i % 2);
    // Follows the trunk's taper but stays slightly wider, so the bands do not sink into the bark.
    // At y = 2.7 the share is 3 / 6.3 = 0.476, which gives 0.182 against the trunk's 0.172.
    float r = math::Lerp(0.225f, 0.135f, (y + 0.3f) / 6.3f);
    b.Column(Place({0, y, 0}), r, r * 0.97f, 0.12f, 6, dark, 0.0f, 0.0f, false);
  }
  const Vector4 leaves{0.55f, 0.70f, 0.26f, 1}, leaves2{0.47f, 0.64f, 0.22f, 1};
  b.Blob(Place({0, 6.0f, 0}, Vector3(1.5f, 1.9f, 1.5f)), leaves, 0.2f, 0.1f);
  b.Blob(Place({0.8f, 4.9f, 0.3f - 0.4f * v}, Vector3(1.1f)), leaves2, 0.2f, 0.1f);
  b.Blob(Place({-0.7f, 5.2f, -0.5f + 0.6f * v}, Vector3(1.0f)), leaves, 0.2f, 0.1f);
  return b.Build(std::move(lower));
}

std::shared_ptr<const Mesh> Rock(int v, int coarse, std::shared_ptr<const Mesh> lower) {
  MeshBuilder b(401 + v, coarse);
  const std::array<Vector4, 4> greys = {
      Vector4(0.53f, 0.51f, 0.48f, 1), Vector4(0.58f, 0.53f, 0.46f, 1),
      Vector4(0.46f, 0.48f, 0.50f, 1), Vector4(0.50f, 0.50f, 0.47f, 1)};
  const Vector3 shapes[4] = {
      {1.0f, 0.72f, 0.9f}, {1.0f, 0.85f, 0.8f}, {1.0f, 0.6f, 1.0f}, {0.9f, 0.8f, 0.95f}};
  // The rock is centred on its origin instead of standing on it, so whoever places it decides how
  // deep it sits; Create adds its own lift.
  b.Blob(Place(Vector3(0.0f), shapes[v % 4]), greys[v % 4], 0.24f, 0.13f);
  return b.Build(std::move(lower));
}

std::shared_ptr<const Mesh> Bush(int v, int coarse, std::shared_ptr<const Mesh> lower) {
  MeshBuilder b(501 + v, coarse);
  const Vector4 green{0.20f, 0.43f, 0.16f, 1}, green2{0.25f, 0.50f, 0.18f, 1};
  b.Blob(Place({0, 0.45f, 0}, Vector3(0.9f, 0.7f, 0.85f)), green, 0.22f, 0.12f);
  b.Blob(Place({0.6f, 0.35f, 0.2f}, Vector3(0.6f, 0.5f, 0.6f)), green2, 0.22f, 0.12f);
  b.Blob(Place({-0.5f, 0.35f, -0.3f}, Vector3(0.65f, 0.5f, 0.6f)), green2, 0.22f, 0.12f);
  if (v % 2 == 1 && coarse < 2) {
    // Berries: small bright dots on the outside of the crown.
    const Vector4 berry{0.85f, 0.16f, 0.22f, 1};
    const Vector3 at[] = {{0.5f, 0.8f, 0.5f},  {-0.3f, 0.95f, 0.5f}, {0.8f, 0.6f, -0.3f},
                          {-0.7f, 0.6f, 0.4f}, {0.1f, 1.05f, -0.4f}, {-0.4f, 0.7f, -0.75f}};
    for (const Vector3& p : at) b.Blob(Place(p, Vector3(0.09f)), berry, 0.0f, 0.0f, 0);
  }
  return b.Build(std::move(lower));
}

std::shared_ptr<const Mesh> Grass(int v, int coarse, std::shared_ptr<const Mesh> lower) {
  MeshBuilder b(601 + v, coarse);
  const Vector4 base{0.40f, 0.60f, 0.22f, 1}, tip{0.62f, 0.78f, 0.30f, 1};
  // Far copies leave out the fill at each blade's root; the farthest has half the blades.
  const int fullTuft = 7 + v * 2;
  // Integer halving: 7 blades become 3 and 9 become 4. In variant 0 the three levels hold 56, 28
  // and 12 triangles, as a blade takes eight close up and four from afar, both sides counted.
  const int blades = coarse >= 2 ? fullTuft / 2 : fullTuft;
  for (int i = 0; i < blades; ++i) {
    float a = 2.0f * math::kPi * (i + 0.37f * v) / blades;
    Vector3 out(std::cos(a), 0.0f, std::sin(a));
    Vector3 side(-out.z, 0.0f, out.x);
    // In variant 0 the remainder steps through 0, 2, 4, 1, 3, so neighbours differ in height
    // within 0.45 to 0.70. Blade 1 gets 0.45 + 0.25 * 2 / 4 = 0.575.
    float h = 0.45f + 0.25f * ((i * 7 + v * 3) % 5) / 4.0f;
    Vector3 root = out * 0.08f;
    Vector3 mid = out * 0.22f + Vector3(0, h * 0.5f, 0);
    Vector3 top = out * 0.45f + Vector3(0, h * 0.9f, 0);
    b.DoubleTriangle(root - side * 0.05f, mid, root + side * 0.05f, base);
    b.DoubleTriangle(mid - side * 0.035f, top, mid + side * 0.035f, tip);
    if (coarse > 0) continue;
    // These two fill the strip between the root and mid edges, which the first triangle leaves
    // narrowing to a point.
    b.DoubleTriangle(root - side * 0.05f, mid - side * 0.035f, mid + side * 0.035f, base);
    b.DoubleTriangle(root - side * 0.05f, mid + side * 0.035f, root + side * 0.05f, base);
  }
  return b.Build(std::move(lower));
}

std::shared_ptr<const Mesh> Flower(int v, int coarse, std::shared_ptr<const Mesh> lower) {
  MeshBuilder b(701 + v, coarse);
  const std::array<Vector4, 4> petals = {
      Vector4(0.96f, 0.46f, 0.66f, 1), Vector4(1.0f, 0.84f, 0.26f, 1),
      Vector4(0.96f, 0.95f, 0.92f, 1), Vector4(0.66f, 0.46f, 0.96f, 1)};
  b.Column(Place(Vector3(0.0f)), 0.025f, 0.02f, 0.45f, 4, Vector4(0.28f, 0.52f, 0.18f, 1));
  b.DoubleTriangle({0, 0.12f, 0}, {0.14f, 0.22f, 0.03f}, {0.04f, 0.2f, 0.0f},
                   Vector4(0.30f, 0.56f, 0.20f, 1));
  // Stem and leaf are already in the mesh here; this branch swaps the remaining six blobs for one.
  if (coarse >= 2) {
    // From far off the flower is a dab of its colour.
    b.Blob(Place({0, 0.47f, 0}, Vector3(0.2f, 0.06f, 0.2f)), petals[v % 4], 0.0f, 0.0f, 0);
    return b.Build(std::move(lower));
  }
  for (int i = 0; i < 5; ++i) {
    float a = 2.0f * math::kPi * i / 5.0f;
    Vector3 at(0.09f * std::cos(a), 0.46f, 0.09f * std::sin(a));
    b.Blob(Place(at * 1.3f, Vector3(0.1f, 0.035f, 0.1f)), petals[v % 4], 0.1f, 0.08f, 0);
  }
  b.Blob(Place({0, 0.48f, 0}, Vector3(0.06f)), Vector4(0.98f, 0.68f, 0.18f, 1), 0.0f, 0.0f, 0);
  return b.Build(std::move(lower));
}

std::shared_ptr<const Mesh> Crystal(int v, int coarse, std::shared_ptr<const Mesh> lower) {
  MeshBuilder b(801 + v, coarse);
  const Vector4 glow{0.50f, 0.95f, 1.0f, 1}, glow2{0.72f, 0.60f, 1.0f, 1};
  struct Shard {
    Vector3 at, tilt;
    float r, h;
  };
  const Shard shards[] = {{{0, 0, 0}, {0, 0, 4}, 0.22f, 1.0f},
                          {{0.28f, 0, 0.1f}, {10, 0, -28}, 0.15f, 0.7f},
                          {{-0.25f, 0, 0.15f}, {-12, 0, 30}, 0.16f, 0.75f},
                          {{0.05f, 0, -0.27f}, {-30, 0, 6}, 0.13f, 0.55f}};
  for (const Shard& s : shards) {
    Matrix4 m = Place(s.at, Vector3(1.0f), s.tilt);
    // The address difference is the shard's index, which works because s is a reference into the
    // array. Even and odd shards alternate the two glows, and odd variants swap them.
    const Vector4& c = (&s - shards) % 2 == 0 ? (v % 2 ? glow2 : glow) : (v % 2 ? glow : glow2);
    b.Column(m, s.r, s.r, s.h, 6, c, 0.0f, 0.1f, false);
    // Placed in the shard's own tilted space, so the point stays on the prism's end; the first
    // shard reaches 1.0 + 0.22 * 1.6 = 1.35 along its axis. With zero roughness both rims are the
    // same polygon and meet without a gap, so no cap is needed between them.
    b.Column(m * Place({0, s.h, 0}), s.r, 0.0f, s.r * 1.6f, 6, c, 0.0f, 0.1f, false);
  }
  return b.Build(std::move(lower));
}

std::shared_ptr<const Mesh> Mushroom(int v, int coarse, std::shared_ptr<const Mesh> lower) {
  MeshBuilder b(901 + v, coarse);
  b.Column(Place(Vector3(0.0f)), 0.11f, 0.08f, 0.36f, 7, Vector4(0.93f, 0.90f, 0.82f, 1), 0.05f,
           0.05f);
  b.Blob(Place({0, 0.38f, 0}, Vector3(0.34f, 0.2f, 0.34f)), Vector4(0.86f, 0.17f, 0.14f, 1), 0.05f,
         0.06f);
  if (coarse >= 2) return b.Build(std::move(lower));  // the spots do not show from far off
  for (int i = 0; i < 6; ++i) {
    float a = 2.0f * math::kPi * (i + 0.3f) / 6.0f;
    Vector3 at(0.22f * std::cos(a), 0.5f, 0.22f * std::sin(a));
    b.Blob(Place(at, Vector3(0.05f, 0.025f, 0.05f)), Vector4(0.97f, 0.96f, 0.92f, 1), 0.0f, 0.0f,
           0);
  }
  // The cap's top is at 0.38 + 0.2 = 0.58, so this spot sits right on it.
  b.Blob(Place({0, 0.585f, 0}, Vector3(0.06f, 0.02f, 0.06f)), Vector4(0.97f, 0.96f, 0.92f, 1), 0.0f,
         0.0f, 0);
  return b.Build(std::move(lower));
}

std::shared_ptr<const Mesh> Make(Props::Kind kind, int v, int coarse,
                                 std::shared_ptr<const Mesh> lower) {
  switch (kind) {
    case Props::Kind::kPine:
      return Pine(v, coarse, std::move(lower));
    case Props::Kind::kBroadleaf:
      return Broadleaf(v, coarse, std::move(lower));
    case Props::Kind::kBirch:
      return Birch(v, coarse, std::move(lower));
    case Props::Kind::kRock:
      return Rock(v, coarse, std::move(lower));
    case Props::Kind::kBush:
      return Bush(v, coarse, std::move(lower));
    case Props::Kind::kGrass:
      return Grass(v, coarse, std::move(lower));
    case Props::Kind::kFlower:
      return Flower(v, coarse, std::move(lower));
    case Props::Kind::kCrystal:
      return Crystal(v, coarse, std::move(lower));
    case Props::Kind::kMushroom:
      return Mushroom(v, coarse, std::move(lower));
  }
  // Reached only by a value outside the enum, since each listed kind returns above.
  return Rock(0, coarse, std::move(lower));
}

}  // namespace

// Each count has to be at least 1, because MeshOf divides by it. Rocks and flowers have as many
// variants as their builders have colours; a fifth would repeat one.
int Props::VariantCount(Kind kind) {
  switch (kind) {
    case Kind::kPine:
      return 3;
    case Kind::kBroadleaf:
      return 3;
    case Kind::kBirch:
      return 2;
    case Kind::kRock:
      return 4;
    case Kind::kBush:
      return 2;
    case Kind::kGrass:
      return 2;
    case Kind::kFlower:
      return 4;
    case Kind::kCrystal:
      return 2;
    case Kind::kMushroom:
      return 1;
  }
  return 1;
}

const char* Props::Name(Kind kind) {
  switch (kind) {
    case Kind::kPine:
      return "Pine";
    case Kind::kBroadleaf:
      return "Broadleaf";
    case Kind::kBirch:
      return "Birch";
    case Kind::kRock:
      return "Rock";
    case Kind::kBush:
      return "Bush";
    case Kind::kGrass:
      return "Grass";
    case Kind::kFlower:
      return "Flower";
    case Kind::kCrystal:
      return "Crystal";
    case Kind::kMushroom:
      return "Mushroom";
  }
  return "Prop";
}

// Create does not ask this; it picks colliders in its own switch, so a change here needs the same
// change there. Bushes are not solid either.
bool Props::IsSolid(Kind kind) {
  return kind == Kind::kPine || kind == Kind::kBroadleaf || kind == Kind::kBirch ||
         kind == Kind::kRock || kind == Kind::kCrystal;
}

std::shared_ptr<const Mesh> Props::MeshOf(Kind kind, int variant) {
  const int count = VariantCount(kind);
  // The % operator keeps the sign of its left side, so -1 % 4 is -1; adding the count and wrapping
  // again gives 3.
  variant = ((variant % count) + count) % count;
  static std::map<std::pair<int, int>, std::shared_ptr<const Mesh>> cache;
  // A first lookup inserts an empty slot, which is filled below. Only the finest mesh gets a slot
  // of its own.
  auto& slot = cache[{static_cast<int>(kind), variant}];
  // Two coarser copies for the distance, each the next one's lower detail.
  if (!slot) slot = Make(kind, variant, 0, Make(kind, variant, 1, Make(kind, variant, 2, nullptr)));
  return slot;
}

std::shared_ptr<const Mesh> Props::SlabMesh() {
  static std::shared_ptr<const Mesh> slab = [] {
    MeshBuilder b(1001);
    b.Slab(Matrix4(1.0f), 13, Vector4(0.55f, 0.51f, 0.46f, 1), 0.13f, 0.12f,
           Vector4(0.38f, 0.48f, 0.27f, 1));
    return b.Build();
  }();
  return slab;
}

std::shared_ptr<const Mesh> Props::PillarMesh() {
  static std::shared_ptr<const Mesh> pillar = [] {
    MeshBuilder b(1002);
    // Three drums, each a little narrower and turned, like weathered layers of stone.
    const Vector4 stone{0.53f, 0.49f, 0.45f, 1};
    // The drums overlap by 0.02, at 0.34 to 0.36 and 0.66 to 0.68, so no slit opens between them,
    // and the last ends at 0.66 + 0.34 = 1. Small sideways shifts break the outline, and the top
    // drum widens upward from 0.78 to 0.92.
    b.Column(Place({0, 0, 0}), 1.0f, 0.82f, 0.36f, 9, stone, 0.2f, 0.12f);
    b.Column(Place({0.05f, 0.34f, 0}), 0.86f, 0.74f, 0.34f, 9,
             stone * Vector4(0.93f, 0.93f, 0.93f, 1), 0.22f, 0.12f);
    b.Column(Place({-0.03f, 0.66f, 0.04f}), 0.78f, 0.92f, 0.34f, 9, stone, 0.2f, 0.12f);
    return b.Build();
  }();
  return pillar;
}

std::shared_ptr<const Mesh> Props::CaveShellMesh() {
  static std::shared_ptr<const Mesh> shell = [] {
    MeshBuilder b(1003);
    // With 22 segments a facet spans about 16 degrees, and whole faces are left out, so the mouth,
    // 40 degrees to either side, is roughly five facets wide.
    b.Shell(Matrix4(1.0f), 7, 22, 0.1f, 0.12f, Vector4(0.56f, 0.53f, 0.49f, 1),
            Vector4(0.36f, 0.45f, 0.26f, 1), 40.0f, 0.6f);
    return b.Build();
  }();
  return shell;
}

void Props::AddMeshCollider(GameObject* object, const Mesh& mesh) {
  // The collider takes int indices, so they are converted into a new list for each object.
  std::vector<int> triangles(mesh.indices.begin(), mesh.indices.end());
  object->AddComponent<platform::MeshCollider>(mesh.positions, std::move(triangles));
}

GameObject* Props::Create(Kind kind, int variant, GameObject* parent, const Vector3& position,
                          float yawDegrees, float scale, const Vector4& tint) {
  GameObject* prop = GameObject::Create(Name(kind), parent);
  prop->SetLayer(platform::Layers::Define("Props"));
  Vector3 at = position;
  // Rocks sit a quarter sunk, so they look heavy and leave no gap on a slope.
  if (kind == Kind::kRock) at.y += 0.3f * scale;
  prop->transform()->SetPositionAndRotation(at, math::Euler(0.0f, yawDegrees, 0.0f));
  prop->transform()->SetLocalScale(Vector3(scale));
  auto mesh = MeshOf(kind, variant);
  auto* renderer = prop->AddComponent<platform::MeshRenderer>(mesh, tint);
  switch (kind) {
    case Kind::kPine:
    case Kind::kBroadleaf:
    case Kind::kBirch:
      // Height 4.5 around a centre at 2.25 covers y from 0 to 4.5 before scaling. Birches get a
      // slimmer capsule to match their thin trunk.
      prop->AddComponent<platform::CapsuleCollider>(kind == Kind::kBirch ? 0.3f : 0.45f, 4.5f, 1,
                                                    Vector3(0.0f, 2.25f, 0.0f));
      break;
    case Kind::kRock:
    case Kind::kCrystal:
      AddMeshCollider(prop, *mesh);
      break;
    default:
      break;
  }
  // Grass and flowers are too small to throw a useful shadow; crystals glow.
  if (kind == Kind::kGrass || kind == Kind::kFlower) renderer->castShadows = false;
  if (kind == Kind::kCrystal) renderer->receiveShadows = false;
  return prop;
}

GameObject* Props::CreateRock(int variant, GameObject* parent, const std::string& name,
                              const Vector3& position, const Quaternion& rotation,
                              const Vector3& scale, const Vector4& tint) {
  GameObject* rock = GameObject::Create(name, parent);
  rock->SetLayer(platform::Layers::Define("Props"));
  // Unlike in Create, nothing lifts the rock: the given position is its middle.
  rock->transform()->SetPositionAndRotation(position, rotation);
  rock->transform()->SetLocalScale(scale);
  auto mesh = MeshOf(Kind::kRock, variant);
  rock->AddComponent<platform::MeshRenderer>(mesh, tint);
  AddMeshCollider(rock, *mesh);
  return rock;
}
