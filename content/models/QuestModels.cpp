/*
 * Builds the quest objects' meshes in code from columns, blobs and slabs, and keeps what it has
 * built. A mesh method turns its argument into a key and hands Cached its own static map and a
 * lambda. Only for a new key does the lambda run, adding parts positioned by Place to a
 * MeshBuilder and returning the finished mesh. Callers share the result as a pointer to const, so
 * a different look needs a key of its own.
 */
#include "content/models/QuestModels.h"

#include <cmath>
#include <map>
#include <mutex>

#include "content/models/MeshBuilder.h"

using platform::Matrix4;
using platform::Mesh;
using platform::Vector3;
using platform::Vector4;
using BookType = Constants::BookType;
using MeshPtr = std::shared_ptr<const Mesh>;
namespace math = platform::math;

namespace {

// Scale acts first, in the part's own axes, then the turn in degrees, then the move, so a
// flattened part stays flat along its own axis however it is turned.
Matrix4 Place(const Vector3& at, const Vector3& scale = Vector3(1.0f),
              const Vector3& euler = Vector3(0.0f)) {
  return math::TRS(at, math::Euler(euler), scale);
}

// Built once per key and kept: every copy of an object draws the same mesh in one batch.
template <class Key, class Make>
MeshPtr Cached(std::map<Key, MeshPtr>& cache, const Key& key, Make make) {
  // Each lambda has a type of its own, so each calling method gets its own instantiation and its
  // own mutex, matching its own map. Two methods sharing one map would lock different mutexes.
  static std::mutex guard;
  std::lock_guard<std::mutex> lock(guard);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // The lock is held while the mesh is built, so a second thread asking for the same key waits and
  // then finds it. The maker must not call its own method again, which would lock this mutex
  // twice.
  MeshPtr mesh = make();
  cache.emplace(key, mesh);
  return mesh;
}

const Vector4 kStone{0.55f, 0.55f, 0.58f, 1.0f};
const Vector4 kBark{0.38f, 0.25f, 0.15f, 1.0f};

}  // namespace

Vector4 QuestModels::BookColor(BookType type) {
  switch (type) {
    case BookType::kBookLightning:
      return {0.95f, 0.8f, 0.1f, 1.0f};
    case BookType::kBookLight:
      return {0.95f, 0.95f, 1.0f, 1.0f};
    case BookType::kBookNature:
      return {0.2f, 0.75f, 0.25f, 1.0f};
    case BookType::kBookEarth:
      return {0.6f, 0.35f, 0.15f, 1.0f};
  }
  return Vector4(1.0f);
}

MeshPtr QuestModels::FoodMushroom(int variant) {
  static std::map<int, MeshPtr> cache;
  // The C++ remainder keeps the sign, so 2 is added before the second one: -1 gives -1, then 1,
  // then 1. The key is therefore 0 or 1 for any int.
  const int v = ((variant % 2) + 2) % 2;
  return Cached(cache, v, [v] {
    MeshBuilder b(401 + v);
    // A thick pale stalk under a broad golden cap with cream spots: no wild mushroom looks so.
    b.Column(Place({0, 0, 0}), 0.16f, 0.12f, 0.5f, 7, Vector4(0.95f, 0.92f, 0.82f, 1), 0.05f,
             0.05f);
    const Vector4 cap = v == 0 ? Vector4(1.0f, 0.72f, 0.1f, 1) : Vector4(1.0f, 0.55f, 0.08f, 1);
    b.Blob(Place({0, 0.55f, 0}, Vector3(0.45f, 0.28f, 0.45f)), cap, 0.05f, 0.08f, 1);
    for (int i = 0; i < 5; ++i) {
      const float a = (72.0f * i + 20.0f * v) * math::kDeg2Rad;
      b.Blob(Place({std::sin(a) * 0.27f, 0.72f, std::cos(a) * 0.27f}, Vector3(0.07f)),
             Vector4(1.0f, 0.97f, 0.85f, 1), 0.0f, 0.0f, 0);
    }
    return b.Build();
  });
}

MeshPtr QuestModels::Book(BookType type) {
  static std::map<BookType, MeshPtr> cache;
  return Cached(cache, type, [type] {
    MeshBuilder b(430 + static_cast<int>(type));
    const Vector4 cover = BookColor(type);
    const Vector4 dark = Vector4(Vector3(cover) * 0.55f, 1.0f);
    // Cover and spine, the pages peeking out on three sides.
    b.Slab(Place({0, 0, 0}, Vector3(0.48f, 0.15f, 0.58f), {90, 0, 0}), 4, cover, 0.0f, 0.06f,
           cover);
    b.Slab(Place({0, 0, 0}, Vector3(0.44f, 0.17f, 0.54f), {90, 0, 0}), 4,
           Vector4(0.97f, 0.94f, 0.84f, 1), 0.0f, 0.02f, Vector4(0.97f, 0.94f, 0.84f, 1));
    // The spine grows up from its base: -0.55 plus a height of 1.1 ends at 0.55, which keeps the
    // book centred on its origin.
    b.Column(Place({-0.45f, -0.55f, 0}), 0.09f, 0.09f, 1.1f, 6, dark);
    // The sign of its power on the front.
    const Vector4 sign = type == BookType::kBookLight ? Vector4(1.0f, 0.8f, 0.2f, 1)
                                                      : Vector4(1.0f, 1.0f, 0.9f, 1);
    switch (type) {
      case BookType::kBookLightning:
        b.Column(Place({0.05f, 0.05f, 0.17f}, Vector3(1), {0, 0, 25}), 0.06f, 0.0f, 0.35f, 4,
                 sign);
        b.Column(Place({-0.05f, -0.3f, 0.17f}, Vector3(1), {0, 0, 25}), 0.06f, 0.0f, 0.35f, 4,
                 sign);
        break;
      case BookType::kBookLight:
        b.Blob(Place({0, 0, 0.17f}, Vector3(0.16f, 0.16f, 0.04f)), sign, 0.0f, 0.0f, 1);
        break;
      case BookType::kBookNature:
        b.Blob(Place({0, 0, 0.17f}, Vector3(0.12f, 0.22f, 0.04f), {0, 0, 20}),
               Vector4(0.7f, 1.0f, 0.5f, 1), 0.0f, 0.0f, 1);
        break;
      case BookType::kBookEarth:
        b.Blob(Place({0, 0, 0.17f}, Vector3(0.18f, 0.14f, 0.05f)), Vector4(0.4f, 0.4f, 0.42f, 1),
               0.2f, 0.1f, 1);
        break;
    }
    return b.Build();
  });
}

MeshPtr QuestModels::BookPedestal() {
  static std::map<int, MeshPtr> cache;
  return Cached(cache, 0, [] {
    MeshBuilder b(450);
    b.Column(Place({0, 0, 0}), 0.45f, 0.3f, 0.8f, 6, kStone, 0.05f, 0.1f);
    b.Slab(Place({0, 0.85f, 0}, Vector3(0.45f, 0.1f, 0.45f)), 6, kStone, 0.05f, 0.08f,
           Vector4(0.62f, 0.6f, 0.66f, 1));
    return b.Build();
  });
}

MeshPtr QuestModels::Sage() {
  static std::map<int, MeshPtr> cache;
  return Cached(cache, 0, [] {
    MeshBuilder b(460);
    const Vector4 robe{0.45f, 0.2f, 0.65f, 1.0f};
    const Vector4 hat{0.15f, 0.2f, 0.6f, 1.0f};
    const Vector4 skin{0.95f, 0.85f, 0.72f, 1.0f};
    b.Column(Place({0, 0, 0}), 0.5f, 0.22f, 1.2f, 8, robe, 0.03f, 0.06f);
    b.Blob(Place({0, 1.35f, 0}, Vector3(0.24f)), skin, 0.02f, 0.03f, 1);
    // A long white beard and the tall star-tipped hat.
    b.Column(Place({0, 0.85f, 0.14f}, Vector3(1), {15, 0, 0}), 0.02f, 0.16f, 0.45f, 6,
             Vector4(0.97f, 0.97f, 0.97f, 1));
    b.Slab(Place({0, 1.52f, 0}, Vector3(0.42f, 0.05f, 0.42f)), 8, hat, 0.0f, 0.05f, hat);
    b.Column(Place({0, 1.52f, 0}, Vector3(1), {-8, 0, 0}), 0.26f, 0.0f, 0.75f, 8, hat, 0.0f,
             0.05f);
    // The star sits on the hat's leaning tip: 0.75 of height tilted by -8 degrees from y = 1.52
    // ends near y = 2.26, z = -0.10. Move it whenever the hat changes.
    b.Blob(Place({0, 2.25f, -0.1f}, Vector3(0.07f)), Vector4(1.0f, 0.9f, 0.3f, 1), 0.0f, 0.0f, 0);
    // The staff with its glowing tip.
    b.Column(Place({0.5f, 0, 0.1f}), 0.04f, 0.035f, 1.7f, 5, kBark);
    b.Blob(Place({0.5f, 1.8f, 0.1f}, Vector3(0.13f)), Vector4(0.4f, 0.95f, 1.0f, 1), 0.0f, 0.0f, 1);
    return b.Build();
  });
}

MeshPtr QuestModels::StandingStone(int variant) {
  static std::map<int, MeshPtr> cache;
  const int v = ((variant % 3) + 3) % 3;
  return Cached(cache, v, [v] {
    MeshBuilder b(470 + v);
    // The foot starts 0.3 below the ground, so the 3.5 of height leaves the top at 3.2.
    b.Column(Place({0, -0.3f, 0}, Vector3(1.0f, 1.0f, 0.6f)), 0.6f, 0.38f, 3.5f, 5, kStone, 0.12f,
             0.12f);
    // The rune: a glowing blue mark on the face.
    const Vector4 rune{0.3f, 0.8f, 1.0f, 1.0f};
    // At this height the taper has brought the radius to about 0.51, and the 0.6 depth scale makes
    // that about 0.30, so z = 0.3 lays the rune on the face.
    b.Column(Place({0, 1.2f, 0.3f}, Vector3(1.0f, 1.0f, 0.3f)), 0.06f, 0.06f, 0.9f, 4, rune);
    b.Column(Place({-0.02f, 1.25f, 0.3f}, Vector3(1.0f, 1.0f, 0.3f), {0, 0, -35}), 0.05f, 0.05f,
             0.5f, 4, rune);
    b.Column(Place({0.0f, 1.7f, 0.3f}, Vector3(1.0f, 1.0f, 0.3f), {0, 0, 40}), 0.05f, 0.05f,
             0.35f, 4, rune);
    return b.Build();
  });
}

MeshPtr QuestModels::Campfire() {
  static std::map<int, MeshPtr> cache;
  return Cached(cache, 0, [] {
    MeshBuilder b(480);
    for (int i = 0; i < 8; ++i) {
      const float a = 45.0f * i * math::kDeg2Rad;
      b.Blob(Place({std::sin(a) * 0.85f, 0.1f, std::cos(a) * 0.85f}, Vector3(0.22f, 0.16f, 0.2f)),
             Vector4(0.42f, 0.42f, 0.44f, 1), 0.25f, 0.1f, 0);
    }
    for (int i = 0; i < 3; ++i) {
      // All six logs start in the middle. At 70 degrees from upright a log of 1.1 rises only about
      // 0.38, and the shorter one leans the opposite way.
      b.Column(Place({0, 0.05f, 0}, Vector3(1), {70, 60.0f * i, 0}), 0.09f, 0.07f, 1.1f, 5, kBark);
      b.Column(Place({0, 0.05f, 0}, Vector3(1), {-70, 60.0f * i, 0}), 0.09f, 0.07f, 0.6f, 5,
               kBark);
    }
    // The glowing embers in the middle.
    b.Blob(Place({0, 0.1f, 0}, Vector3(0.4f, 0.12f, 0.4f)), Vector4(1.0f, 0.35f, 0.05f, 1), 0.2f,
           0.2f, 1);
    return b.Build();
  });
}

MeshPtr QuestModels::Trunk(float length) {
  static std::map<int, MeshPtr> cache;
  // Lengths are keyed in tenths, since floats make poor keys: 3.98 and 4.02 both give 40. The mesh
  // keeps the exact length of whichever was asked for first, and later callers with the same key
  // share it.
  const int key = static_cast<int>(std::lround(length * 10.0f));
  return Cached(cache, key, [length] {
    MeshBuilder b(490);
    // A column grows along its own Y; the turn of -90 degrees about Z points that along +X, so a
    // length of 4 runs from -2 to 2.
    b.Column(Place({-length * 0.5f, 0, 0}, Vector3(1), {0, 0, -90}), 0.45f, 0.4f, length, 8, kBark,
             0.06f, 0.12f);
    // Pale cut ends and a broken branch stub.
    b.Slab(Place({length * 0.5f, 0, 0}, Vector3(0.39f, 0.03f, 0.39f), {0, 0, 90}), 8,
           Vector4(0.8f, 0.68f, 0.48f, 1), 0.02f, 0.05f, Vector4(0.8f, 0.68f, 0.48f, 1));
    b.Column(Place({length * 0.15f, 0.3f, 0}, Vector3(1), {0, 0, -30}), 0.12f, 0.06f, 0.8f, 5,
             kBark);
    return b.Build();
  });
}
