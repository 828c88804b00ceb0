/*
 * Builds the standard shapes as shared meshes. Round shapes are outlines that Lathe spins about
 * the Y axis, while the box, blade and grid lay out their own vertices and triangles. Each shape
 * goes through Cached, which runs the build function on the first request for a kind and set of
 * sizes, and later returns the same mesh. Callers therefore share one const mesh and must put
 * differences such as tint or placement elsewhere.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace platform {
namespace {

// Levels of detail, finest first: round parts close to the camera keep smooth silhouettes,
// far ones (and shadows) cost a tenth of the triangles. Slices stay a multiple of four so that
// every level reaches as far as the finest.
struct Detail {
  int slices, stacks, bladeSteps;
};
constexpr Detail kDetails[] = {{16, 10, 12}, {12, 6, 8}, {8, 4, 5}};

// One point of an outline: distance from the axis and height, with the normal split the same way.
// Listing a spot twice with different normals makes a hard edge.
struct ProfilePoint {
  float radius, y;
  float normalRadial, normalY;
};

// Spins a profile, listed from the top down, around the Y axis.
std::shared_ptr<Mesh> Lathe(const std::vector<ProfilePoint>& profile, int slices) {
  auto mesh = std::make_shared<Mesh>();
  for (const ProfilePoint& p : profile) {
    // Ring k fills vertices k * slices up to (k + 1) * slices - 1, and the index sums below rely
    // on this layout.
    for (int j = 0; j < slices; ++j) {
      float a = 2.0f * math::kPi * static_cast<float>(j) / slices;
      float c = std::cos(a), s = std::sin(a);
      mesh->positions.emplace_back(p.radius * c, p.y, p.radius * s);
      mesh->normals.push_back(
          math::Normalized(Vector3(p.normalRadial * c, p.normalY, p.normalRadial * s)));
    }
  }
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    // Exact comparison is enough, because a crease repeats the very same values.
    bool sameSpot = profile[k].radius == profile[k + 1].radius && profile[k].y == profile[k + 1].y;
    if (sameSpot) continue;  // a crease: the two rings only differ in their normals
    for (int j = 0; j < slices; ++j) {
      uint32_t a = static_cast<uint32_t>(k * slices + j);
      // The remainder joins the last slice to the first: with 16 slices, j = 15 wraps to 0.
      uint32_t c = static_cast<uint32_t>(k * slices + (j + 1) % slices);
      uint32_t b = static_cast<uint32_t>((k + 1) * slices + j);
      uint32_t d = static_cast<uint32_t>((k + 1) * slices + (j + 1) % slices);
      // On a ring of radius 0 all vertices coincide, so the triangle with its edge on that ring
      // has no area and is left out. A 16-slice cylinder thus gets 16 + 32 + 16 = 64 triangles.
      if (profile[k].radius > 0) mesh->indices.insert(mesh->indices.end(), {a, c, b});
      if (profile[k + 1].radius > 0) mesh->indices.insert(mesh->indices.end(), {c, d, b});
    }
  }
  mesh->colors.assign(mesh->positions.size(), Vector4(1.0f));
  mesh->RecalculateBounds();
  return mesh;
}

// Appends a quarter circle, with phi running from 0 to 90 degrees for the top half and from 90 to
// 180 for the bottom. The top must be added first to keep the profile running downwards.
void AddHemisphere(std::vector<ProfilePoint>& out, float radius, float yOffset, bool top,
                   int stacks) {
  // Half the stacks for each cap, so 10 gives 5 steps; at least one, since the loop divides by it.
  int steps = std::max(1, stacks / 2);
  for (int i = 0; i <= steps; ++i) {
    float phi = math::kPi * 0.5f * (static_cast<float>(i) / steps + (top ? 0.0f : 1.0f));
    float s = std::sin(phi), c = std::cos(phi);
    out.push_back({radius * s, yOffset + radius * c, s, c});
  }
}

std::shared_ptr<Mesh> BuildSphere(float radius, const Detail& d) {
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= d.stacks; ++i) {
    float phi = math::kPi * static_cast<float>(i) / d.stacks;
    float s = std::sin(phi), c = std::cos(phi);
    profile.push_back({radius * s, radius * c, s, c});
  }
  // The poles have no radius; keep them exactly on the axis.
  profile.front().radius = profile.back().radius = 0.0f;
  return Lathe(profile, d.slices);
}

using Key = std::pair<std::string, std::tuple<float, float, float, int>>;

// One shared mesh per shape and size, with its coarser levels chained behind it.
std::shared_ptr<const Mesh> Cached(const std::string& kind,
                                   std::tuple<float, float, float, int> params,
                                   const std::function<std::shared_ptr<Mesh>(const Detail&)>& build,
                                   bool hasLevels = true) {
  static std::map<Key, std::shared_ptr<const Mesh>> cache;
  // The key holds the exact sizes, so radii 0.5 and 0.51 get separate meshes. Entries stay for the
  // program's run.
  auto& slot = cache[{kind, params}];
  if (slot) return slot;
  std::shared_ptr<const Mesh> coarser;
  // Without levels, build runs once with the finest detail and lowerDetail stays null.
  const int levels = hasLevels ? static_cast<int>(std::size(kDetails)) : 1;
  // Coarsest first, so that each level can point at the finished one below it: 8 slices, then 12,
  // then 16. The last one built is the finest, and it goes into the cache.
  for (int i = levels - 1; i >= 0; --i) {
    std::shared_ptr<Mesh> m = build(kDetails[i]);
    m->lowerDetail = coarser;
    coarser = m;
  }
  slot = coarser;
  return slot;
}

}  // namespace

std::shared_ptr<const Mesh> Primitives::Sphere(float radius) {
  return Cached("sphere", {radius, 0, 0, 0},
                [&](const Detail& d) { return BuildSphere(radius, d); });
}

std::shared_ptr<const Mesh> Primitives::Ellipsoid(const Vector3& radii) {
  return Cached("ellipsoid", {radii.x, radii.y, radii.z, 0}, [&](const Detail& d) {
    auto mesh = BuildSphere(1.0f, d);
    // The absolute value keeps a negative radius from turning the triangles inside out, and the
    // floor keeps the division of the normals finite.
    Vector3 r = glm::max(glm::abs(radii), Vector3(1e-6f));
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
      mesh->positions[i] *= r;
      // Normals of a stretched surface shrink along the stretch.
      mesh->normals[i] = math::Normalized(mesh->normals[i] / r);
    }
    // Lathe measured the unit sphere, so the box has to be taken again after scaling.
    mesh->RecalculateBounds();
    return mesh;
  });
}

std::shared_ptr<const Mesh> Primitives::Capsule(float radius, float height) {
  return Cached("capsule", {radius, height, 0, 0}, [&](const Detail& d) {
    // The height includes both caps: height 2 and radius 0.5 give 0.5, which puts the poles at y =
    // 1 and -1. When the height is at most twice the radius this is 0, the two rims coincide, and
    // Lathe skips the band between them, leaving a sphere.
    float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<ProfilePoint> profile;
    AddHemisphere(profile, radius, half, true, d.stacks);
    AddHemisphere(profile, radius, -half, false, d.stacks);
    // The sine of kPi is not exactly 0 in floating point, and Lathe recognises a pole by its
    // radius being 0.
    profile.front().radius = profile.back().radius = 0.0f;
    return Lathe(profile, d.slices);
  });
}

std::shared_ptr<const Mesh> Primitives::Cone(float radius, float height) {
  return Cached("cone", {radius, height, 0, 0}, [&](const Detail& d) {
    float h = height * 0.5f;
    // The side runs along (radius, -height), and (height, radius) is perpendicular to it: radius 3
    // and height 4 give the normal (0.8, 0.6). Radius and height must not both be 0, as that
    // vector has no direction.
    Vector2 slant = glm::normalize(Vector2(height, radius));
    return Lathe({{0.0f, h, slant.x, slant.y},
                  {radius, -h, slant.x, slant.y},
                  {radius, -h, 0.0f, -1.0f},
                  {0.0f, -h, 0.0f, -1.0f}},
                 d.slices);
  });
}

std::shared_ptr<const Mesh> Primitives::Cylinder(float radius, float height) {
  return Cached("cylinder", {radius, height, 0, 0}, [&](const Detail& d) {
    float h = height * 0.5f;
    // Each rim is listed twice, once with the cap's normal and once with the side's, so the edge
    // between them is shaded sharp.
    return Lathe({{0.0f, h, 0.0f, 1.0f},
                  {radius, h, 0.0f, 1.0f},
                  {radius, h, 1.0f, 0.0f},
                  {radius, -h, 1.0f, 0.0f},
                  {radius, -h, 0.0f, -1.0f},
                  {0.0f, -h, 0.0f, -1.0f}},
                 d.slices);
  });
}

std::shared_ptr<const Mesh> Primitives::Box(const Vector3& size) {
  return Cached(
      "box", {size.x, size.y, size.z, 0},
      [&](const Detail&) {
        auto mesh = std::make_shared<Mesh>();
        Vector3 h = size * 0.5f;
        // Each face: its normal and two axes u, v with cross(u, v) = normal.
        const Vector3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
        const Vector3 faces[6][3] = {{X, Y, Z},  {-X, Z, Y}, {Y, Z, X},
                                     {-Y, X, Z}, {Z, X, Y},  {-Z, Y, X}};
        for (const auto& f : faces) {
          // Multiplying by h scales each axis by its own half size: for size (2, 4, 6) the +X face
          // has c = (1, 0, 0), u = (0, 2, 0) and v = (0, 0, 3).
          Vector3 n = f[0], u = f[1] * h, v = f[2] * h, c = n * h;
          uint32_t base = static_cast<uint32_t>(mesh->positions.size());
          // Corners run around the face in the order that makes both triangles face along n. Faces
          // share no vertices, since each corner needs three different normals.
          for (Vector3 p : {c - u - v, c + u - v, c + u + v, c - u + v}) {
            mesh->positions.push_back(p);
            mesh->normals.push_back(n);
          }
          mesh->indices.insert(mesh->indices.end(),
                               {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        mesh->colors.assign(mesh->positions.size(), Vector4(1.0f));
        mesh->RecalculateBounds();
        return mesh;
      },
      false);
}

std::shared_ptr<const Mesh> Primitives::WingBlade(float length, float width) {
  // A flat blade from the origin along +X in the plane y = 0. The two sides have their own
  // vertices because their normals are opposite.
  return Cached("wing", {length, width, 0, 0}, [&](const Detail& d) {
    auto mesh = std::make_shared<Mesh>();
    const int steps = d.bladeSteps;
    // Two rows of the outline (one each side of the spine), once facing up and once facing down.
    for (int side = 0; side < 2; ++side) {
      float ny = side == 0 ? 1.0f : -1.0f;
      uint32_t base = static_cast<uint32_t>(mesh->positions.size());
      for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        // Rounded at both ends, fullest a little before the middle like a leaf.
        float w = 0.5f * width * std::pow(std::sin(math::kPi * std::pow(t, 0.8f)), 0.7f);
        // Makes the ends exact points. At the tip the sine may come out slightly below 0, and its
        // fractional power would then be NaN.
        if (i == 0 || i == steps) w = 0.0f;
        mesh->positions.emplace_back(t * length, 0.0f, w);
        mesh->positions.emplace_back(t * length, 0.0f, -w);
        mesh->normals.emplace_back(0.0f, ny, 0.0f);
        mesh->normals.emplace_back(0.0f, ny, 0.0f);
      }
      for (int i = 0; i < steps; ++i) {
        uint32_t a = base + 2 * i, b = a + 1, c = a + 2, e = a + 3;  // a, c: +Z row; b, e: -Z row
        // The root and the tip are single points: skip the triangles that would have no area.
        bool atRoot = i == 0, atTip = i == steps - 1;
        if (side == 0) {
          // Side 0 winds its triangles to face +Y; the other side swaps the last two corners to
          // face -Y. With 12 steps each side has 22 triangles.
          if (!atRoot) mesh->indices.insert(mesh->indices.end(), {b, a, e});
          if (!atTip) mesh->indices.insert(mesh->indices.end(), {a, c, e});
        } else {
          if (!atRoot) mesh->indices.insert(mesh->indices.end(), {b, e, a});
          if (!atTip) mesh->indices.insert(mesh->indices.end(), {a, e, c});
        }
      }
    }
    mesh->colors.assign(mesh->positions.size(), Vector4(1.0f));
    mesh->RecalculateBounds();
    return mesh;
  });
}

std::shared_ptr<const Mesh> Primitives::PlaneGrid(const Vector2& size, int cells) {
  // Clamped before the key is made, so requests for 0 cells and 1 cell share a mesh. It also keeps
  // the divisions by cells valid and limits the grid to 1025 x 1025 vertices.
  cells = std::clamp(cells, 1, 1024);
  return Cached(
      "plane", {size.x, size.y, 0, cells},
      [&](const Detail&) {
        auto mesh = std::make_shared<Mesh>();
        int n = cells + 1;
        for (int j = 0; j < n; ++j) {
          for (int i = 0; i < n; ++i) {
            // Centred on the origin: size 10 with 4 cells puts vertices at -5, -2.5, 0, 2.5 and 5.
            mesh->positions.emplace_back(-0.5f * size.x + size.x * i / cells, 0.0f,
                                         -0.5f * size.y + size.y * j / cells);
            mesh->normals.emplace_back(0.0f, 1.0f, 0.0f);
          }
        }
        for (int j = 0; j < cells; ++j) {
          for (int i = 0; i < cells; ++i) {
            // a and b lie on row j, c and d on the next row towards +Z, and this order faces +Y.
            // With 4 cells, n is 5, so i = 1, j = 2 gives 11, 12, 16 and 17.
            uint32_t a = j * n + i, b = a + 1, c = a + n, d = c + 1;
            mesh->indices.insert(mesh->indices.end(), {a, c, b, c, d, b});
          }
        }
        mesh->colors.assign(mesh->positions.size(), Vector4(1.0f));
        mesh->RecalculateBounds();
        return mesh;
      },
      false);
}

}  // namespace platform
