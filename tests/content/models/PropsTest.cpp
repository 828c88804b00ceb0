/*
 * Checks the geometry made by the mesh builder and the scenery props created from it. The first
 * tests work on bare meshes: winding, normals, repeatable seeds and the opening of the cave shell.
 * The later ones ask for props by kind and variant, first as shared meshes and then as objects
 * placed in a test world, where layer, scale and collider are checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/models/MeshBuilder.h"
#include "content/models/Props.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

using namespace platform;
using Kind = Props::Kind;

namespace {

// Faces turned inside out disappear under back-face culling: every face of a closed shape must
// look away from the shape's middle.
int InwardFaces(const Mesh& m, const Vector3& centre) {
  int inward = 0;
  // Three indices make one triangle; the bound t + 2 keeps an incomplete last group from being
  // read.
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
            c = m.positions[m.indices[t + 2]];
    Vector3 n = glm::cross(b - a, c - a);
    // The cross product follows the winding, and the second vector runs from the middle to the
    // face. A triangle without area gives a zero normal and is counted as inward too.
    if (glm::dot(n, (a + b + c) / 3.0f - centre) <= 0.0f) ++inward;
  }
  return inward;
}

TEST(MeshBuilderShapes, ClosedShapesFaceOutwardWithTheirOwnNormals) {
  struct Case {
    const char* name;
    MeshBuilder builder;
    Vector3 centre;
  };
  // Each centre must lie inside its shape for the inward test to mean anything. The column is 2
  // high and its centre is at y = 1; the cone is 1 high and its centre is at 0.5.
  Case cases[] = {{"blob", MeshBuilder(1), Vector3(0)},
                  {"column", MeshBuilder(2), Vector3(0, 1, 0)},
                  {"cone", MeshBuilder(3), Vector3(0, 0.5f, 0)},
                  {"slab", MeshBuilder(4), Vector3(0)}};
  cases[0].builder.Blob(math::TRS(Vector3(0), math::Identity(), Vector3(2, 1, 1.5f)), Vector4(1),
                        0.2f, 0.1f);
  cases[1].builder.Column(Matrix4(1.0f), 0.5f, 0.3f, 2.0f, 7, Vector4(1), 0.1f);
  cases[2].builder.Column(Matrix4(1.0f), 0.5f, 0.0f, 1.0f, 5, Vector4(1));
  cases[3].builder.Slab(Matrix4(1.0f), 9, Vector4(1), 0.1f, 0.1f, Vector4(0, 1, 0, 1));
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mesh = c.builder.Build();
    ASSERT_GT(mesh->triangleCount(), 4);
    EXPECT_EQ(InwardFaces(*mesh, c.centre), 0);
    for (size_t i = 0; i < mesh->normals.size(); ++i) {
      ASSERT_NEAR(glm::length(mesh->normals[i]), 1.0f, 1e-3f);
    }
    ASSERT_EQ(mesh->colors.size(), mesh->positions.size());
  }
  // The same seed gives the same shape; another seed another.
  MeshBuilder a(7), b(7), c(8);
  for (MeshBuilder* m : {&a, &b, &c}) m->Blob(Matrix4(1.0f), Vector4(1), 0.3f, 0.0f);
  EXPECT_EQ(a.positions(), b.positions());
  EXPECT_NE(a.positions(), c.positions());
}

TEST(MeshBuilderShapes, TheCaveShellIsOpenAtItsMouthOnly) {
  auto shell = Props::CaveShellMesh();
  // Faces come in pairs: the outside, then the inside of the same face.
  int outsideOut = 0, faces = 0;
  bool mouthCovered = false;
  // Moves on by six indices, which is one outside triangle and the inside one that follows it.
  // Positions are read by t itself and not through the index list, so this relies on every corner
  // having its own vertex, stored in index order.
  for (size_t t = 0; t + 2 < shell->indices.size(); t += 6) {
    Vector3 a = shell->positions[t], b = shell->positions[t + 1], c = shell->positions[t + 2];
    Vector3 m = (a + b + c) / 3.0f;
    ++faces;
    // The comparison adds 1 for a face looking away from the origin, so the sum equals the face
    // count only if all outside faces do.
    outsideOut += glm::dot(glm::cross(b - a, c - a), m) > 0.0f;
    // A face whose middle is well forward, near the centre line and low would close the entrance.
    if (m.z > 0.5f && std::fabs(m.x) < 0.2f && m.y < 0.4f) mouthCovered = true;
  }
  EXPECT_EQ(outsideOut, faces);
  EXPECT_FALSE(mouthCovered);
  EXPECT_GT(faces, 100);
}

TEST(PropModels, EveryVariantIsAMeshStandingOnTheGround) {
  for (Kind k : {Kind::kPine, Kind::kBroadleaf, Kind::kBirch, Kind::kRock, Kind::kBush,
                 Kind::kGrass, Kind::kFlower, Kind::kCrystal, Kind::kMushroom}) {
    for (int v = 0; v < Props::VariantCount(k); ++v) {
      SCOPED_TRACE(testing::Message() << Props::Name(k) << " " << v);
      auto mesh = Props::MeshOf(k, v);
      ASSERT_TRUE(mesh);
      ASSERT_GT(mesh->triangleCount(), 0);
      // Compares the mesh pointers and not their contents: a second call must hand back the very
      // same mesh.
      EXPECT_EQ(mesh, Props::MeshOf(k, v)) << "copies must share one mesh to draw in one batch";
      // One infinite or NaN coordinate makes the whole sum non-finite, so a single check covers
      // all three.
      for (const Vector3& p : mesh->positions) ASSERT_TRUE(std::isfinite(p.x + p.y + p.z));
      const Bounds b = mesh->bounds();
      // Rocks are left out of the ground check; their lowest point may lie further from zero.
      if (k != Kind::kRock) EXPECT_NEAR(b.min().y, 0.0f, 0.35f);
      if (k == Kind::kPine || k == Kind::kBroadleaf || k == Kind::kBirch)
        EXPECT_GT(b.max().y, 6.0f);
    }
  }
  // A variant number below the range wraps round: -1 picks the last variant.
  EXPECT_EQ(Props::MeshOf(Kind::kRock, -1),
            Props::MeshOf(Kind::kRock, Props::VariantCount(Kind::kRock) - 1));
}

TEST(PropModels, SolidPropsGetAColliderAndSmallOnesNone) {
  testing_support::TestWorld tw;
  GameObject* parent = GameObject::Create("Props");
  for (Kind k :
       {Kind::kPine, Kind::kRock, Kind::kCrystal, Kind::kGrass, Kind::kFlower, Kind::kBush}) {
    SCOPED_TRACE(Props::Name(k));
    GameObject* prop = Props::Create(k, 0, parent, Vector3(3, 1, 4), 45.0f, 1.5f);
    EXPECT_EQ(prop->transform()->parent(), parent->transform());
    EXPECT_EQ(prop->layer(), Layers::NameToLayer("Props"));
    EXPECT_TRUE(prop->GetComponent<MeshRenderer>());
    // The collider is expected exactly when IsSolid says so, so the two cannot drift apart for
    // these kinds.
    EXPECT_EQ(prop->GetComponent<Collider>() != nullptr, Props::IsSolid(k));
    EXPECT_FLOAT_EQ(prop->transform()->lossyScale().x, 1.5f);
  }
}

}  // namespace
