/*
 * Checks the geometry of the built-in meshes without drawing anything. One parameterised test
 * walks each solid or plane down its chain of coarser levels and applies the same rules of size,
 * normals and winding to every level. Separate tests cover what those rules leave out: the
 * two-sided wing, the exact normals of a stretched sphere, and the sharing of meshes between equal
 * requests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "platform/render/Primitives.h"

using namespace platform;

namespace {

struct Shape {
  std::string name;
  std::function<std::shared_ptr<const Mesh>()> make;
  Vector3 size;  // expected size of the local bounds
  bool closed;   // every normal points away from the centre
  int levels;    // levels of detail at least
};

// GoogleTest finds this by argument-dependent lookup and prints the name; without it a failing
// case would show the raw bytes of the struct.
void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.name; }

class PrimitiveShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(PrimitiveShapes, EveryLevelOfDetailHasTheSizeUnitNormalsAndOutwardWinding) {
  const Shape& shape = GetParam();
  // Larger than any triangle count expected here, so the finest level passes the comparison and
  // each later one must have fewer triangles than the level before.
  int previousTriangles = 1 << 30;
  int level = 0;
  for (const Mesh* mesh = shape.make().get(); mesh; mesh = mesh->lowerDetail.get(), ++level) {
    SCOPED_TRACE(shape.name + " level " + std::to_string(level));
    ASSERT_GT(mesh->triangleCount(), 0);
    EXPECT_LT(mesh->triangleCount(), previousTriangles);
    previousTriangles = mesh->triangleCount();
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
    ASSERT_EQ(mesh->colors.size(), mesh->positions.size());

    Vector3 size = mesh->bounds().size();
    // A coarser level must still reach the full extent on each axis, or the shape would shrink
    // visibly when the levels switch.
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(size[a], shape.size[a], 1e-3f) << "axis " << a;
    EXPECT_NEAR(glm::length(mesh->bounds().center), 0.0f, 1e-3f);

    for (size_t i = 0; i < mesh->positions.size(); ++i) {
      EXPECT_NEAR(glm::length(mesh->normals[i]), 1.0f, 1e-4f) << "vertex " << i;
      // The solids are convex around the origin, so an outward normal never points against its
      // vertex's position. A vertex at the centre has no direction to compare and is skipped.
      if (shape.closed && glm::length(mesh->positions[i]) > 1e-4f) {
        EXPECT_GT(glm::dot(mesh->normals[i], mesh->positions[i]), -1e-4f) << "vertex " << i;
      }
    }
    // The front of each triangle faces where its corners' normals point: the renderer culls by it.
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
      uint32_t a = mesh->indices[t], b = mesh->indices[t + 1], c = mesh->indices[t + 2];
      ASSERT_LT(std::max({a, b, c}), mesh->positions.size());
      // The cross product points to the side from which a, b, c run anticlockwise, and its length
      // is twice the area, so a sliver with two equal corners gives zero.
      Vector3 face = glm::cross(mesh->positions[b] - mesh->positions[a],
                                mesh->positions[c] - mesh->positions[a]);
      ASSERT_GT(glm::length(face), 1e-9f) << "triangle " << t / 3 << " has no area";
      // Only the sign of the dot product matters, so the sum needs no normalising.
      Vector3 n = mesh->normals[a] + mesh->normals[b] + mesh->normals[c];
      EXPECT_GT(glm::dot(face, n), 0.0f) << "triangle " << t / 3 << " faces inwards";
    }
  }
  EXPECT_GE(level, shape.levels);
}

// Sizes follow from the arguments: ellipsoid radii 1, 0.25, 0.5 double to 2, 0.5, 1. A capsule's
// second argument is its whole height, caps included; the short one asks for 0.5, less than its
// diameter of 1, and comes out as 1 high.
INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveShapes,
    ::testing::Values(Shape{"sphere", [] { return Primitives::Sphere(0.5f); }, Vector3(1.0f), true,
                            3},
                      Shape{"ellipsoid",
                            [] {
                              return Primitives::Ellipsoid({1.0f, 0.25f, 0.5f});
                            },
                            Vector3(2.0f, 0.5f, 1.0f), true, 3},
                      Shape{"capsule", [] { return Primitives::Capsule(0.5f, 3.0f); },
                            Vector3(1.0f, 3.0f, 1.0f), true, 3},
                      Shape{"short capsule", [] { return Primitives::Capsule(0.5f, 0.5f); },
                            Vector3(1.0f), true, 3},
                      Shape{"cone", [] { return Primitives::Cone(0.5f, 2.0f); },
                            Vector3(1.0f, 2.0f, 1.0f), true, 3},
                      Shape{"cylinder", [] { return Primitives::Cylinder(0.25f, 1.0f); },
                            Vector3(0.5f, 1.0f, 0.5f), true, 3},
                      Shape{"box",
                            [] {
                              return Primitives::Box({1.0f, 2.0f, 3.0f});
                            },
                            Vector3(1.0f, 2.0f, 3.0f), true, 1},
                      Shape{"plane",
                            [] {
                              return Primitives::PlaneGrid({4.0f, 2.0f}, 3);
                            },
                            Vector3(4.0f, 0.0f, 2.0f), false, 1}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "short capsule"
      // becomes "short_capsule".
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(Primitives, WingBladeIsAFlatLeafWithBothFaces) {
  auto wing = Primitives::WingBlade(2.0f, 0.6f);
  Bounds b = wing->bounds();
  EXPECT_NEAR(b.min().x, 0.0f, 1e-4f);
  EXPECT_NEAR(b.max().x, 2.0f, 1e-4f);
  EXPECT_NEAR(b.size().y, 0.0f, 1e-4f);
  EXPECT_NEAR(b.size().z, 0.6f, 0.02f);
  // Counts triangles by the side they face. Equal counts mean the leaf can be seen from above and
  // below although back faces are culled.
  int up = 0, down = 0;
  for (size_t t = 0; t < wing->indices.size(); t += 3) {
    const auto& p = wing->positions;
    Vector3 face = glm::cross(p[wing->indices[t + 1]] - p[wing->indices[t]],
                              p[wing->indices[t + 2]] - p[wing->indices[t]]);
    ASSERT_GT(glm::length(face), 1e-9f);
    (face.y > 0 ? up : down)++;
    // The product is positive only when the winding and the normal point to the same side, up or
    // down.
    EXPECT_GT(face.y * wing->normals[wing->indices[t]].y, 0.0f);
  }
  EXPECT_GT(up, 0);
  EXPECT_EQ(up, down);
}

TEST(Primitives, EllipsoidNormalsArePerpendicularToTheStretchedSurface) {
  // Unequal radii tell a true normal from a merely scaled position: at (1.41, 0.35, 0) the
  // gradient is (0.35, 1.41, 0), leaning to y while the position leans to x.
  Vector3 r(2.0f, 0.5f, 1.0f);
  auto mesh = Primitives::Ellipsoid(r);
  for (size_t i = 0; i < mesh->positions.size(); ++i) {
    Vector3 p = mesh->positions[i];
    Vector3 expected = math::Normalized(p / (r * r));  // gradient of the ellipsoid's equation
    EXPECT_GT(glm::dot(expected, mesh->normals[i]), 0.999f) << "vertex " << i;
  }
}

TEST(Primitives, SameSizesShareOneMeshSoPartsBatch) {
  // These compare pointers, not contents: equal sizes must yield the very same mesh object.
  EXPECT_EQ(Primitives::Sphere(0.3f), Primitives::Sphere(0.3f));
  EXPECT_NE(Primitives::Sphere(0.3f), Primitives::Sphere(0.4f));
  EXPECT_NE(Primitives::Sphere(0.3f)->id(), Primitives::Sphere(0.4f)->id());
  EXPECT_EQ(Primitives::Box({1, 2, 3}), Primitives::Box({1, 2, 3}));
  // The same three numbers in another order are a different box, so the order must count in the
  // lookup.
  EXPECT_NE(Primitives::Box({1, 2, 3}), Primitives::Box({3, 2, 1}));
}

}  // namespace
