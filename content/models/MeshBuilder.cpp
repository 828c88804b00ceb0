/*
 * Builds low-poly, flat-shaded meshes out of loose triangles. Each shape method makes corners in
 * its own local space, displaces them by Jitter, moves them through `place` and hands faces to
 * Triangle, which fills positions_ and colors_ in step; Build then copies those lists into a Mesh.
 * Each shape takes the next salt_, so adding or reordering shapes changes the look of those after
 * it. coarseness_ lowers the facet counts while the calls stay the same.
 */
#include "content/models/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "content/world/WorldNoise.h"

using platform::Mesh;
namespace math = platform::math;

namespace {


// The w of 1 lets the matrix's translation act. The resulting w is dropped without a divide, so
// `m` has to be affine.
platform::Vector3 Apply(const platform::Matrix4& m, const platform::Vector3& p) {
  return platform::Vector3(m * platform::Vector4(p, 1.0f));
}

// A unit icosahedron, split `subdivisions` times and pushed out onto the sphere.
void Icosphere(int subdivisions, std::vector<platform::Vector3>& vertices,
               std::vector<std::array<int, 3>>& faces) {
  // The golden ratio, about 1.618, makes all twenty faces equilateral. The corners start about
  // 1.902 from the centre, hence the normalize below.
  const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  vertices = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  for (auto& v : vertices) v = glm::normalize(v);
  faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
           {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
           {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  // Each pass makes four faces of one: 20, 80, 320. The corners go 12, 42, 162.
  for (int s = 0; s < subdivisions; ++s) {
    std::map<std::pair<int, int>, int> middles;
    auto middle = [&](int a, int b) {
      // Two faces share an edge but run along it in opposite directions. The sorted pair lets both
      // find the same middle; separate ones would be jittered apart in Blob and open a crack.
      auto key = std::minmax(a, b);
      auto it = middles.find(key);
      if (it != middles.end()) return it->second;
      vertices.push_back(glm::normalize(vertices[a] + vertices[b]));
      int index = static_cast<int>(vertices.size()) - 1;
      middles.emplace(key, index);
      return index;
    };
    std::vector<std::array<int, 3>> finer;
    for (const auto& f : faces) {
      int ab = middle(f[0], f[1]), bc = middle(f[1], f[2]), ca = middle(f[2], f[0]);
      // Three corner triangles and the middle one, all wound like the parent, so they go on facing
      // outward.
      finer.push_back({f[0], ab, ca});
      finer.push_back({f[1], bc, ab});
      finer.push_back({f[2], ca, bc});
      finer.push_back({ab, bc, ca});
    }
    faces = std::move(finer);
  }
}

// A ball of `level` subdivisions of an icosahedron; below 0 (the far copy of a ball that is
// already at its coarsest) an octahedron, eight faces.
void Ball(int level, std::vector<platform::Vector3>& vertices,
          std::vector<std::array<int, 3>>& faces) {
  if (level >= 0) {
    Icosphere(level, vertices, faces);
    return;
  }
  vertices = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  faces.clear();
  for (int x : {0, 1})
    for (int y : {2, 3})
      for (int z : {4, 5}) {
        const auto& a = vertices[x];
        const auto& b = vertices[y];
        const auto& c = vertices[z];
        // The corners' sum points away from the centre, so the sign tells which way the face
        // looks. Corners 0, 2, 4 give +3 and stay; 1, 2, 4 give -3, so y and z change places.
        bool outward = glm::dot(glm::cross(b - a, c - a), a + b + c) > 0.0f;
        faces.push_back(outward ? std::array<int, 3>{x, y, z} : std::array<int, 3>{x, z, y});
      }
}

}  // namespace

// A value from -1 to 1 that depends on seed_, `a` and `b` alone, not on earlier calls. The low 16
// bits are spread over the range: 0 gives -1 and 65535 gives 1.
float MeshBuilder::Jitter(uint32_t a, uint32_t b) const {
  uint32_t h = WorldNoise::Mix(seed_ * 0x9e3779b9U ^ WorldNoise::Mix(a * 0x85ebca6bU ^ WorldNoise::Mix(b + 0x165667b1U)));
  return static_cast<float>(h & 0xffffU) / 32767.5f - 1.0f;
}

// Corners are not shared between triangles, so each can have its own colour and normal. Their
// order decides the facing: the normal is cross(b - a, c - a).
MeshBuilder& MeshBuilder::Triangle(const Vector3& a, const Vector3& b, const Vector3& c,
                                   const Vector4& color) {
  positions_.insert(positions_.end(), {a, b, c});
  colors_.insert(colors_.end(), {color, color, color});
  return *this;
}

MeshBuilder& MeshBuilder::DoubleTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                                         const Vector4& color) {
  Triangle(a, b, c, color);
  return Triangle(a, c, b, color);
}

MeshBuilder& MeshBuilder::Blob(const Matrix4& place, const Vector4& color, float roughness,
                               float shade, int subdivisions) {
  const uint32_t salt = ++salt_;
  std::vector<Vector3> unit;
  std::vector<std::array<int, 3>> faces;
  Ball(subdivisions - coarseness_, unit, faces);
  std::vector<Vector3> corners(unit.size());
  for (size_t i = 0; i < unit.size(); ++i) {
    // Jitter goes by corner, before the faces are split up, so neighbours still meet. A roughness
    // of 0.25 puts corners 0.75 to 1.25 from the centre, before `place` stretches them.
    float r = 1.0f + roughness * Jitter(salt, static_cast<uint32_t>(i));
    corners[i] = Apply(place, unit[i] * r);
  }
  for (size_t f = 0; f < faces.size(); ++f) {
    // The shifted salt keeps a face's shade from following the radius of the corner with the same
    // index.
    float k = 1.0f + shade * Jitter(salt + 7777U, static_cast<uint32_t>(f));
    Vector4 c(glm::clamp(Vector3(color) * k, Vector3(0.0f), Vector3(1.0f)), color.a);
    Triangle(corners[faces[f][0]], corners[faces[f][1]], corners[faces[f][2]], c);
  }
  return *this;
}

// Stands on the local origin and rises along +Y to `height`. A capped column costs four triangles
// a side, a capped cone two.
MeshBuilder& MeshBuilder::Column(const Matrix4& place, float bottomRadius, float topRadius,
                                 float height, int sides, const Vector4& color, float roughness,
                                 float shade, bool capped) {
  const uint32_t salt = ++salt_;
  sides = Coarser(sides, 3);
  std::vector<Vector3> bottom(sides), top(sides);
  // Turns the whole ring by up to half a turn either way, so columns with equal sides don't line
  // up their edges.
  const float turn = Jitter(salt, 999U) * math::kPi;
  for (int j = 0; j < sides; ++j) {
    float a = turn + 2.0f * math::kPi * static_cast<float>(j) / sides;
    // One factor serves both ends, so a bulge runs the full height of the column.
    float r = 1.0f + roughness * Jitter(salt, static_cast<uint32_t>(j));
    Vector3 dir(std::cos(a), 0.0f, std::sin(a));
    bottom[j] = Apply(place, dir * (bottomRadius * r));
    top[j] = Apply(place, dir * (topRadius * r) + Vector3(0.0f, height, 0.0f));
  }
  const Vector3 apex = Apply(place, Vector3(0.0f, height, 0.0f));
  const Vector3 base = Apply(place, Vector3(0.0f));
  auto shaded = [&](uint32_t face) {
    float k = 1.0f + shade * Jitter(salt + 5555U, face);
    return Vector4(glm::clamp(Vector3(color) * k, Vector3(0.0f), Vector3(1.0f)), color.a);
  };
  for (int j = 0; j < sides; ++j) {
    int n = (j + 1) % sides;
    Vector4 c = shaded(static_cast<uint32_t>(j));
    // With no top radius the top corners fall together on the apex. One triangle a side is enough
    // then, and a second one or a top cap would have no area.
    if (topRadius > 0.0f) {
      Triangle(bottom[j], top[j], bottom[n], c);
      Triangle(top[j], top[n], bottom[n], c);
      if (capped) Triangle(apex, top[n], top[j], shaded(1000U + j));
    } else {
      Triangle(bottom[j], apex, bottom[n], c);
    }
    if (capped) Triangle(base, bottom[j], bottom[n], shaded(2000U + j));
  }
  return *this;
}

// Fills local y from -0.5 to 0.5 at a radius near 1, so the scale in `place` reads as radius
// across and full thickness upward.
MeshBuilder& MeshBuilder::Slab(const Matrix4& place, int sides, const Vector4& color,
                               float roughness, float shade, const Vector4& topColor) {
  const uint32_t salt = ++salt_;
  sides = Coarser(sides, 3);
  // Rings from the bottom up: the inset underside, the lower rim, the upper rim, the inset top.
  const float ringY[4] = {-0.5f, -0.25f, 0.25f, 0.5f};
  const float ringR[4] = {0.82f, 1.0f, 1.0f, 0.86f};
  std::vector<Vector3> rings[4];
  for (int j = 0; j < sides; ++j) {
    // Each corner strays at most 0.35 of a step, so neighbours stay at least 0.3 of a step apart
    // and never swap order.
    float a = 2.0f * math::kPi * (static_cast<float>(j) + 0.35f * Jitter(salt, 500U + j)) / sides;
    float r = 1.0f + roughness * Jitter(salt, static_cast<uint32_t>(j));
    Vector3 dir(std::cos(a), 0.0f, std::sin(a));
    for (int k = 0; k < 4; ++k)
      rings[k].push_back(Apply(place, dir * (r * ringR[k]) + Vector3(0.0f, ringY[k], 0.0f)));
  }
  auto shaded = [&](uint32_t face, const Vector4& base) {
    float k = 1.0f + shade * Jitter(salt + 3333U, face);
    return Vector4(glm::clamp(Vector3(base) * k, Vector3(0.0f), Vector3(1.0f)), base.a);
  };
  const Vector3 bottomCentre = Apply(place, Vector3(0.0f, -0.5f, 0.0f));
  const Vector3 topCentre = Apply(place, Vector3(0.0f, 0.5f, 0.0f));
  for (int j = 0; j < sides; ++j) {
    int n = (j + 1) % sides;
    for (int k = 0; k < 3; ++k) {
      // The upper bevel, k == 2, takes the top's colour together with the cap; the lower bevel and
      // the wall keep `color`.
      Vector4 c = shaded(static_cast<uint32_t>(k * 100 + j), k == 2 ? topColor : color);
      Triangle(rings[k][j], rings[k + 1][j], rings[k][n], c);
      Triangle(rings[k + 1][j], rings[k + 1][n], rings[k][n], c);
    }
    Triangle(bottomCentre, rings[0][j], rings[0][n], shaded(900U + j, color));
    Triangle(topCentre, rings[3][n], rings[3][j], shaded(950U + j, topColor));
  }
  return *this;
}

MeshBuilder& MeshBuilder::Shell(const Matrix4& place, int rings, int segments, float roughness,
                                float shade, const Vector4& color, const Vector4& mossColor,
                                float mouthAngle, float mouthHeight) {
  const uint32_t salt = ++salt_;
  rings = Coarser(rings, 2);
  segments = Coarser(segments, 3);
  // Corners on a grid of elevation (ring 0 a little under the ground) and azimuth; the top is
  // one shared point.
  std::vector<std::vector<Vector3>> unit(rings + 1, std::vector<Vector3>(segments));
  for (int r = 0; r <= rings; ++r) {
    float e = math::Lerp(-0.12f, 0.5f * math::kPi, static_cast<float>(r) / rings);
    for (int s = 0; s < segments; ++s) {
      float a = 2.0f * math::kPi * static_cast<float>(s) / segments;
      // The top ring's corners share one id and so one jitter. With an id each they would end at
      // different heights and leave the top torn.
      uint32_t id = r == rings ? 0xffffU : static_cast<uint32_t>(r * segments + s);
      float k = 1.0f + roughness * Jitter(salt, id);
      unit[r][s] = Vector3(std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)) * k;
    }
  }
  const float mouth = mouthAngle * math::kDeg2Rad;
  // Judges a face by its centre in unit space, before `place`. The angle counts to either side of
  // +Z, so 30 opens 60 degrees, and 0 leaves the shell closed.
  auto inMouth = [&](const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 m = (a + b + c) / 3.0f;
    return m.z > 0.0f && std::fabs(std::atan2(m.x, m.z)) < mouth && m.y < mouthHeight;
  };
  uint32_t face = 0;
  auto add = [&](const Vector3& ua, const Vector3& ub, const Vector3& uc) {
    // Counted before the mouth test, so a wider or narrower mouth leaves the shades of the
    // remaining faces alone.
    ++face;
    if (inMouth(ua, ub, uc)) return;
    Vector3 a = Apply(place, ua), b = Apply(place, ub), c = Apply(place, uc);
    Vector3 n = math::Normalized(glm::cross(b - a, c - a));
    float k = 1.0f + shade * Jitter(salt + 4444U, face);
    // The slope is taken after `place`, so a flattened shell gets more moss. It starts at n.y 0.55
    // and is full at 0.8; 0.7 gives 0.6 of it.
    Vector4 outside =
        n.y > 0.55f ? math::Lerp(color, mossColor, math::Clamp01((n.y - 0.55f) * 4.0f)) : color;
    Vector4 o(glm::clamp(Vector3(outside) * k, Vector3(0.0f), Vector3(1.0f)), 1.0f);
    // The inner side is 0.7 as bright and has no moss. It is a separate triangle wound the other
    // way, so it has its own normal.
    Vector4 i(glm::clamp(Vector3(color) * (0.7f * k), Vector3(0.0f), Vector3(1.0f)), 1.0f);
    Triangle(a, b, c, o);
    Triangle(a, c, b, i);
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      int n = (s + 1) % segments;
      // Outward: from a lower corner, up, then along the ring.
      add(unit[r][s], unit[r][n], unit[r + 1][s]);
      // Skipped in the last ring, where both upper corners are the one top point and the triangle
      // would have no area.
      if (r + 1 < rings) add(unit[r][n], unit[r + 1][n], unit[r + 1][s]);
    }
  }
  return *this;
}

// Copies the lists and leaves the builder as it was, so more shapes can be added and Build called
// again.
std::shared_ptr<const Mesh> MeshBuilder::Build(std::shared_ptr<const Mesh> lowerDetail) const {
  auto mesh = std::make_shared<Mesh>();
  mesh->positions = positions_;
  mesh->colors = colors_;
  mesh->normals.resize(positions_.size());
  mesh->indices.resize(positions_.size());
  for (size_t i = 0; i + 2 < positions_.size(); i += 3) {
    // One normal for all three corners is what gives the hard-edged facets.
    Vector3 n = math::Normalized(
        glm::cross(positions_[i + 1] - positions_[i], positions_[i + 2] - positions_[i]));
    mesh->normals[i] = mesh->normals[i + 1] = mesh->normals[i + 2] = n;
  }
  for (size_t i = 0; i < positions_.size(); ++i) mesh->indices[i] = static_cast<uint32_t>(i);
  mesh->RecalculateBounds();
  mesh->lowerDetail = std::move(lowerDetail);
  return mesh;
}

// Halves the count, rounding up, once per level of coarseness: 8 becomes 4, then 2, which `least`
// lifts to 3 so that a ring still encloses an area.
int MeshBuilder::Coarser(int facets, int least) const {
  for (int i = 0; i < coarseness_; ++i) facets = (facets + 1) / 2;
  return std::max(least, facets);
}
