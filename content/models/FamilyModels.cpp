#include "content/models/FamilyModels.h"

#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "content/models/MeshBuilder.h"
#include "content/models/MoonpixyModel.h"
#include "platform/render/Primitives.h"

using platform::GameObject;
using platform::Matrix4;
using platform::MeshRenderer;
using platform::Primitives;
using platform::Vector3;
using platform::Vector4;
using MeshPtr = std::shared_ptr<const platform::Mesh>;
namespace math = platform::math;

namespace {

// One member's colours, applied over the creature's own by the part's name.
struct Palette {
  Vector4 body, head, abdomen;
  Vector4 stripe;  // the rings of the abdomen
  Vector4 dark;    // legs, antenna stalks, mandibles
  Vector4 petal;   // the crown's flowers
};

// Golden eyes (the creature's are teal), white wings and warm white glows for the whole family.
const Vector4 kEye{1.0f, 0.88f, 0.45f, 1.0f};
const Vector4 kGlow{1.0f, 0.93f, 0.97f, 1.0f};
const Vector4 kWing{1.0f, 0.97f, 0.99f, 0.55f};
const Vector4 kFlowerHeart{1.0f, 0.80f, 0.20f, 1.0f};
const Vector4 kLeaf{0.36f, 0.70f, 0.30f, 1.0f};

const Palette kPalettes[6] = {
    // 1: rose, with a pale pink abdomen.
    {{0.93f, 0.42f, 0.62f, 1},
     {0.96f, 0.50f, 0.68f, 1},
     {1.0f, 0.80f, 0.88f, 1},
     {0.80f, 0.28f, 0.50f, 1},
     {0.42f, 0.18f, 0.30f, 1},
     {1.0f, 1.0f, 1.0f, 1}},
    // 2: fuchsia, with a lilac abdomen.
    {{0.82f, 0.22f, 0.62f, 1},
     {0.88f, 0.30f, 0.68f, 1},
     {0.90f, 0.72f, 0.96f, 1},
     {0.58f, 0.12f, 0.44f, 1},
     {0.36f, 0.10f, 0.28f, 1},
     {1.0f, 0.95f, 0.55f, 1}},
    // 3: salmon, with a cream abdomen.
    {{0.97f, 0.55f, 0.50f, 1},
     {0.98f, 0.62f, 0.56f, 1},
     {1.0f, 0.91f, 0.80f, 1},
     {0.84f, 0.38f, 0.36f, 1},
     {0.44f, 0.22f, 0.20f, 1},
     {1.0f, 1.0f, 1.0f, 1}},
    // 4: pale orchid, with a blush abdomen.
    {{0.88f, 0.58f, 0.88f, 1},
     {0.92f, 0.64f, 0.92f, 1},
     {1.0f, 0.84f, 0.92f, 1},
     {0.68f, 0.36f, 0.70f, 1},
     {0.38f, 0.22f, 0.40f, 1},
     {1.0f, 0.72f, 0.86f, 1}},
    // 5: peach pink, with a white abdomen.
    {{1.0f, 0.70f, 0.70f, 1},
     {1.0f, 0.76f, 0.74f, 1},
     {1.0f, 0.96f, 0.95f, 1},
     {0.92f, 0.52f, 0.56f, 1},
     {0.48f, 0.28f, 0.28f, 1},
     {1.0f, 0.95f, 0.55f, 1}},
    // 6: cherry, with a blush abdomen.
    {{0.92f, 0.30f, 0.42f, 1},
     {0.95f, 0.38f, 0.50f, 1},
     {1.0f, 0.86f, 0.89f, 1},
     {0.70f, 0.16f, 0.28f, 1},
     {0.40f, 0.12f, 0.18f, 1},
     {1.0f, 1.0f, 1.0f, 1}},
};

const Palette& PaletteOf(int number) {
  return kPalettes[number >= 1 && number <= 6 ? number - 1 : 0];
}

GameObject* Part(const std::string& name, GameObject* parent, const Vector3& at,
                 const Vector3& euler = Vector3(0.0f)) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalRotation(math::Euler(euler));
  return go;
}

MeshRenderer* Draw(GameObject* go, MeshPtr mesh, const Vector4& color, bool glows = false) {
  auto* r = go->AddComponent<MeshRenderer>(std::move(mesh), color);
  if (glows) r->receiveShadows = false;
  return r;
}

void Recolor(GameObject* model, const MoonpixyModel::Parts& m, const Palette& p) {
  MoonpixyModel::Recolor(model, m,
                         {p.body, p.head, p.abdomen, p.stripe, p.dark, kEye, kGlow, kGlow, kWing});
}

Matrix4 Place(const Vector3& at, const Vector3& scale = Vector3(1.0f),
              const Vector3& euler = Vector3(0.0f)) {
  return math::TRS(at, math::Euler(euler), scale);
}

const Vector4 kBark{0.42f, 0.28f, 0.16f, 1.0f};
const Vector4 kDarkBark{0.30f, 0.20f, 0.12f, 1.0f};
const Vector4 kCut{0.82f, 0.70f, 0.50f, 1.0f};
const Vector4 kPost{0.55f, 0.38f, 0.22f, 1.0f};
const Vector4 kRail{0.62f, 0.45f, 0.27f, 1.0f};
const Vector4 kStone{0.50f, 0.50f, 0.52f, 1.0f};
const Vector4 kEmber{1.0f, 0.40f, 0.06f, 1.0f};

// Built once and kept: every copy draws the same mesh in one batch.
MeshPtr Once(int key, MeshPtr (*make)()) {
  static std::mutex guard;
  static std::map<int, MeshPtr> cache;
  std::lock_guard<std::mutex> lock(guard);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  MeshPtr mesh = make();
  cache.emplace(key, mesh);
  return mesh;
}

// A ring of five flowers round the top of the head, each five petals round a golden heart,
// with a leaf between every two: one mesh, one part.
MeshPtr MakeCrown(const Vector4& petalColor) {
  MeshBuilder b(640);
  const float radius = 0.12f;
  for (int i = 0; i < 5; ++i) {
    const float a = (static_cast<float>(i) / 5.0f) * 2.0f * math::kPi;
    const Vector3 at(radius * std::sin(a), 0.02f, radius * std::cos(a));
    // Each flower faces outward and a little up.
    const Matrix4 flower = Place(at, Vector3(1), {-60.0f, a * math::kRad2Deg, 0.0f});
    b.Blob(flower * Place(Vector3(0.0f), Vector3(0.032f)), kFlowerHeart, 0.0f, 0.0f, 1);
    for (int k = 0; k < 5; ++k) {
      const float c = (static_cast<float>(k) / 5.0f) * 2.0f * math::kPi;
      b.Blob(flower * Place({0.045f * std::cos(c), 0.0f, 0.045f * std::sin(c)},
                            {0.04f, 0.012f, 0.025f}, {0.0f, -c * math::kRad2Deg, 0.0f}),
             petalColor, 0.0f, 0.05f, 0);
    }
    const float d = a + math::kPi / 5.0f;
    b.Blob(Place({radius * std::sin(d), 0.0f, radius * std::cos(d)}, {0.02f, 0.012f, 0.05f},
                 {0.0f, d * math::kRad2Deg, 0.0f}),
           kLeaf, 0.0f, 0.05f, 0);
  }
  return b.Build();
}

MeshPtr CrownMesh(int number) {
  static std::mutex guard;
  static std::map<int, MeshPtr> cache;
  std::lock_guard<std::mutex> lock(guard);
  const int key = number >= 1 && number <= 6 ? number : 1;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  MeshPtr mesh = MakeCrown(PaletteOf(key).petal);
  cache.emplace(key, mesh);
  return mesh;
}

MeshPtr MakeLog() {
  MeshBuilder b(610);
  const float length = FamilyModels::kLogLength, r = FamilyModels::kLogRadius;
  b.Column(Place({-length * 0.5f, r, 0}, Vector3(1), {0, 0, -90}), r, r * 0.9f, length, 8, kBark,
           0.06f, 0.12f);
  // Pale cut ends, and two stubs of branches.
  for (float end : {-0.5f, 0.5f})
    b.Slab(Place({length * end, r, 0}, Vector3(r * 0.86f, 0.03f, r * 0.86f), {0, 0, 90}), 8, kCut,
           0.02f, 0.05f, kCut);
  b.Column(Place({0.5f, r * 1.6f, 0.05f}, Vector3(1), {0, 0, -35}), 0.08f, 0.05f, 0.4f, 5,
           kDarkBark);
  b.Column(Place({-0.9f, r * 1.4f, -0.1f}, Vector3(1), {40, 0, 25}), 0.07f, 0.04f, 0.35f, 5,
           kDarkBark);
  return b.Build();
}

MeshPtr MakeFence() {
  MeshBuilder b(620);
  const float half = FamilyModels::kPieceLength * 0.5f;
  // Two posts, pointed at the top, a little in from the ends so that pieces meet post to post.
  for (float x : {-half + 0.15f, half - 0.15f}) {
    b.Column(Place({x, 0, 0}), 0.11f, 0.1f, 1.15f, 6, kPost, 0.03f, 0.1f);
    b.Column(Place({x, 1.15f, 0}), 0.1f, 0.0f, 0.18f, 6, kPost, 0.0f, 0.05f);
  }
  // Two rails between them, lashed on.
  for (float y : {0.45f, 0.9f})
    b.Column(Place({-half, y, 0}, Vector3(1), {0, 0, -90}), 0.07f, 0.065f, 2.0f * half, 6, kRail,
             0.03f, 0.08f);
  return b.Build();
}

MeshPtr MakeBonfire() {
  MeshBuilder b(630);
  for (int i = 0; i < 10; ++i) {
    const float a = 36.0f * i * math::kDeg2Rad;
    b.Blob(Place({std::sin(a) * 0.95f, 0.12f, std::cos(a) * 0.95f}, Vector3(0.24f, 0.18f, 0.22f)),
           kStone, 0.25f, 0.1f, 0);
  }
  // Logs leaning in to a point over the embers.
  for (int i = 0; i < 5; ++i)
    b.Column(Place({0, 0.02f, 0}, Vector3(1), {0, 72.0f * i, 0}) *
                 Place({0.55f, 0, 0}, Vector3(1), {0, 0, 28}),
             0.09f, 0.06f, 1.25f, 5, i % 2 ? kBark : kDarkBark, 0.04f, 0.1f);
  b.Blob(Place({0, 0.1f, 0}, Vector3(0.5f, 0.14f, 0.5f)), kEmber, 0.2f, 0.2f, 1);
  return b.Build();
}

}  // namespace

float FamilyModels::Size(int number) { return number == 5 || number == 6 ? 0.7f : 1.0f; }

platform::Vector4 FamilyModels::MainColor(int number) { return PaletteOf(number).body; }
platform::Vector4 FamilyModels::HeadColor(int number) { return PaletteOf(number).head; }
platform::Vector4 FamilyModels::AbdomenColor(int number) { return PaletteOf(number).abdomen; }
platform::Vector4 FamilyModels::PetalColor(int number) { return PaletteOf(number).petal; }
platform::Vector4 FamilyModels::EyeColor() { return kEye; }
platform::Vector4 FamilyModels::WingColor() { return kWing; }

FamilyModels::Parts FamilyModels::Build(int number, GameObject* model) {
  MoonpixyModel::Parts m = MoonpixyModel::Build(model);
  const Palette& palette = PaletteOf(number);
  Recolor(model, m, palette);
  Parts parts;
  parts.body = m.body;
  parts.head = m.head;
  parts.abdomen = m.abdomen;
  for (auto& r : m.skin) parts.skin.push_back(r);
  GameObject* crown = Part("crown", m.head.Get(), {0.0f, 0.17f, -0.01f}, {-8, 0, 0});
  // Big enough to read from a few strides off: the family's mark.
  crown->transform()->SetLocalScale(Vector3(1.6f));
  // The glowing flowers keep their colours in the shade.
  Draw(crown, CrownMesh(number), Vector4(1.0f), true);
  parts.crown = crown;
  model->transform()->SetLocalScale(Vector3(Size(number)));
  return parts;
}

MeshPtr FamilyModels::Log() { return Once(0, MakeLog); }
MeshPtr FamilyModels::Fence() { return Once(1, MakeFence); }
MeshPtr FamilyModels::Bonfire() { return Once(2, MakeBonfire); }
MeshPtr FamilyModels::Glow() { return Primitives::Cylinder(0.5f, 0.02f); }
