/*
 * Checks raycasts and sphere overlaps against heights, distances and surfaces worked out by hand
 * for each kind of collider. The tests place shapes and query them, mostly without a step in
 * between, so the answers depend on the queries taking up new and moved objects themselves. Where
 * a test loops over cases it destroys its object and steps once, since a leftover shape would be
 * counted in the next case. Two more tests cover a ball resting on a mesh and the refusal of bad
 * shape data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTest.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;
using namespace physics_test;

namespace {

class QueryTest : public PhysicsTest {
 protected:
  const Vector3 kDown{0.0f, -1.0f, 0.0f};
};

// The value stays between 1.5 and 4.5, so even with the height scaled by 1.5 the surface lies far
// below the rays, which start at y = 50.
float Bumps(float x, float z) { return 3.0f + std::sin(x * 0.7f) + 0.5f * std::cos(z * 1.3f + x); }

TEST_F(QueryTest, RayFindsTheSameSurfaceAsSampleHeightAnywhereOnTheField) {
  struct Case {
    Vector3 scale;
    float yaw;
  };
  const Case cases[] = {
      {Vector3(1.0f), 0.0f}, {Vector3(2.0f, 1.5f, 0.5f), 0.0f}, {Vector3(1.0f), 30.0f}};
  for (const Case& c : cases) {
    // The sum only serves as a label that differs between the cases: 1, 2 and 31.
    SCOPED_TRACE(c.scale.x + c.yaw);
    GameObject* terrain = Terrain({-10.0f, 0.0f, -10.0f}, 21, 20.0f, Bumps);
    terrain->transform()->SetLocalScale(c.scale);
    terrain->transform()->SetEulerAngles(Vector3(0.0f, c.yaw, 0.0f));
    auto* field = terrain->GetComponent<HeightFieldCollider>();
    // These bounds enclose the field in world space. Once it is turned they are larger than the
    // field itself, so some of the points below lie beside it.
    Bounds b = field->bounds();
    // The remainders of multiples of 0.618 and 0.377 scatter the points without a random source,
    // and the factors keep them within 5 to 95 percent of the bounds. For i = 1 the point lies at
    // about 61 percent of the width and 39 percent of the depth.
    for (int i = 0; i < 40; ++i) {
      // Points spread over the field, off the grid lines.
      Vector3 p(b.min().x + b.size().x * (0.05f + 0.9f * std::fmod(i * 0.618f, 1.0f)), 50.0f,
                b.min().z + b.size().z * (0.05f + 0.9f * std::fmod(i * 0.377f, 1.0f)));
      RaycastHit hit;
      if (!Physics::Raycast(p, kDown, &hit, 100.0f)) continue;  // outside a turned field
      EXPECT_EQ(hit.collider, field);
      EXPECT_NEAR(hit.point.y, field->SampleHeight(p), 2e-3f) << p.x << " " << p.z;
      // The ray falls straight down from y = 50, so its length and the height it hits must add up
      // to 50.
      EXPECT_NEAR(hit.distance, 50.0f - hit.point.y, 2e-3f);
      EXPECT_GT(hit.normal.y, 0.0f);
    }
    GameObject::Destroy(terrain);
    Steps(1);
  }
}

TEST_F(QueryTest, RaycastHonoursLayerMasksAndSkipsIgnoreRaycastByDefault) {
  const int terrainLayer = Layers::Define("Terrain");
  GameObject* terrain =
      Terrain({-10.0f, 0.0f, -10.0f}, 11, 20.0f, [](float, float) { return 1.0f; });
  terrain->SetLayer(terrainLayer);
  GameObject* crate = Make("crate", {0.0f, 3.0f, 0.0f}, "Crate");
  crate->AddComponent<BoxCollider>(Vector3(1.0f));  // top at 3.5, Default layer
  GameObject* hidden = Make("hidden", {0.0f, 6.0f, 0.0f}, "Hidden");
  hidden->AddComponent<BoxCollider>(Vector3(1.0f));  // top at 6.5
  hidden->SetLayer(Layers::kIgnoreRaycast);

  struct Case {
    const char* name;
    // Bit n stands for layer n. The three objects are stacked under one ray, so the mask decides
    // which of them is met first.
    int mask;
    const char* expectedTag;  // nullptr: no hit
    float expectedY;
  };
  const Case cases[] = {
      {"terrain layer only", 1 << terrainLayer, "Terrain", 1.0f},
      {"default mask skips Ignore Raycast", Layers::kDefaultRaycastLayers, "Crate", 3.5f},
      {"every layer", Layers::kAllLayers, "Hidden", 6.5f},
      {"a layer nobody uses", 1 << 30, nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    bool found = Physics::Raycast(Vector3(0.0f, 20.0f, 0.0f), kDown, &hit, 50.0f, c.mask);
    // A wrong answer ends the test here, because the hit is read below only when there is one.
    ASSERT_EQ(found, c.expectedTag != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.gameObject()->tag(), c.expectedTag);
    EXPECT_NEAR(hit.point.y, c.expectedY, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  }
  // Too short to reach anything; and unlimited length reaches the terrain from far above.
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 20.0f, 0.0f), kDown, 10.0f));
  RaycastHit far;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 5000.0f, 0.0f), kDown, &far, Physics::kInfinity,
                               1 << terrainLayer));
  EXPECT_NEAR(far.point.y, 1.0f, 1e-3f);

  // The ray starts at y = 20, so the tops at 6.5, 3.5 and 1 give distances of 13.5, 16.5 and 19.
  std::vector<RaycastHit> all =
      Physics::RaycastAll(Vector3(0.0f, 20.0f, 0.0f), kDown, 50.0f, Layers::kAllLayers);
  ASSERT_EQ(all.size(), 3u);  // each collider once, nearest first
  EXPECT_EQ(all[0].gameObject(), hidden);
  EXPECT_EQ(all[1].gameObject(), crate);
  EXPECT_EQ(all[2].gameObject(), terrain);
}

TEST_F(QueryTest, RayStartingInsideAShapeDoesNotHitIt) {
  // The enemies' ground probe starts at the centre of their own box.
  Floor(0.0f, "Ground");
  GameObject* enemy = Make("enemy", {0.0f, 0.5f, 0.0f}, "Enemy");
  enemy->AddComponent<BoxCollider>(Vector3(1.0f));
  enemy->AddComponent<Rigidbody>()->SetIsKinematic(true);
  RaycastHit hit;
  // The start lies in the middle of a box that reaches from 0 to 1. The box is passed over and the
  // floor is found 0.5 below.
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 0.5f, 0.0f), kDown, &hit, 5.0f));
  EXPECT_EQ(hit.gameObject()->tag(), "Ground");
  EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
  // From outside it is hit.
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 3.0f, 0.0f), kDown, &hit, 5.0f));
  EXPECT_EQ(hit.gameObject(), enemy);
}

TEST_F(QueryTest, TriggersAreHitUnlessQueriesAreToldToSkipThem) {
  GameObject* water = Make("water", {0.0f, 1.0f, 0.0f}, "Water");
  water->AddComponent<BoxCollider>(Vector3(4.0f, 2.0f, 4.0f))->SetIsTrigger(true);
  Floor(0.0f, "Ground");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 10.0f, 0.0f), kDown, &hit));
  EXPECT_EQ(hit.gameObject()->tag(), "Water");
  // The sphere spans heights 0.5 to 1.5, inside the water and above the floor, so the water is the
  // one result.
  EXPECT_EQ(Physics::OverlapSphere(Vector3(0.0f, 1.0f, 0.0f), 0.5f).size(), 1u);

  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 10.0f, 0.0f), kDown, &hit));
  EXPECT_EQ(hit.gameObject()->tag(), "Ground");
  EXPECT_TRUE(Physics::OverlapSphere(Vector3(0.0f, 1.0f, 0.0f), 0.5f).empty());
}

TEST_F(QueryTest, OverlapSphereUsesExactShapesAndLayerMasks) {
  const int enemyLayer = Layers::Define("Enemy");
  auto enemy = [&](const std::string& name, const Vector3& p) {
    GameObject* go = Make(name, p, "Enemy");
    go->SetLayer(enemyLayer);
    go->AddComponent<BoxCollider>(Vector3(1.0f));
    go->AddComponent<Rigidbody>();
    return go;
  };
  GameObject* near = enemy("near", {2.0f, 0.0f, 0.0f});
  GameObject* twoParts = enemy("twoParts", {0.0f, 0.0f, -2.5f});
  // A second collider on the same body, reaching from z = -2 to z = -1, must be listed as an entry
  // of its own.
  auto* tail = twoParts->AddComponent<SphereCollider>(0.5f, Vector3(0.0f, 0.0f, 1.0f));
  // A box turned 45 degrees: its corner-free bounding box reaches the sphere, the box does not.
  GameObject* turned = enemy("turned", {3.6f, 0.0f, 3.6f});
  turned->transform()->SetEulerAngles(Vector3(0.0f, 45.0f, 0.0f));
  enemy("far", {10.0f, 0.0f, 0.0f});
  GameObject* friendly = Make("friend", {0.0f, 0.0f, 2.0f}, "Friend");
  friendly->AddComponent<CapsuleCollider>(0.5f, 2.0f);

  // The box called near starts at x = 1.5 and the first box of twoParts ends at z = -2, both
  // within 3. The friend is also in reach but is not on the mask.
  std::vector<Collider*> hits = Physics::OverlapSphere(Vector3(0.0f), 3.0f, 1 << enemyLayer);
  std::vector<Collider*> expected = {near->GetComponent<BoxCollider>(),
                                     twoParts->GetComponent<BoxCollider>(), tail};
  EXPECT_EQ(hits, expected);  // one entry per collider, in creation order
  // The turned box has a face towards the origin at 3.6 * 1.414 - 0.5 = 4.59, outside the radius
  // of 3. Its bounds begin at 3.6 - 0.707 = 2.89 on both axes and so meet the cube around the
  // sphere. A test by bounds alone would report it wrongly.
  Bounds turnedBounds = turned->GetComponent<BoxCollider>()->bounds();
  EXPECT_TRUE(turnedBounds.Intersects(Bounds(Vector3(0.0f), Vector3(6.0f))));

  std::vector<Collider*> everything = Physics::OverlapSphere(Vector3(0.0f), 3.0f);
  EXPECT_EQ(everything.size(), 4u);  // the friend as well
}

// The sphere query measures boxes, spheres and capsules itself: each case puts a probe a hair
// inside and a hair outside the shape's surface, on a scaled, turned, offset shape, alone and as
// the part of a body.
TEST_F(QueryTest, OverlapSphereMeetsEachSimpleShapeAtItsSurface) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> shape;
    Vector3 scale;
    float yaw;
    Vector3 outward;  // a unit direction in world space from the object's origin
    float surface;    // how far along it the surface lies
  };
  const float r = 0.75f;
  const float hair = 0.02f;
  // Surfaces are worked out from the scaled shape. The scaled box is 2 * 2 = 4 wide, which gives
  // 2; the scaled sphere has its centre at 2 and radius 1, which gives 3. A capsule's height of 3
  // includes its caps, which gives 1.5. The last argument of the capsule picks the axis: 0, 1 or 2
  // for x, y or z.
  const Case cases[] = {
      {"box side",
       [](GameObject* go) { go->AddComponent<BoxCollider>(Vector3(2.0f, 1.0f, 4.0f)); },
       Vector3(1.0f),
       0.0f,
       {1.0f, 0.0f, 0.0f},
       1.0f},
      {"box scaled and turned",
       [](GameObject* go) { go->AddComponent<BoxCollider>(Vector3(2.0f, 1.0f, 4.0f)); },
       Vector3(2.0f, 1.0f, 1.0f),
       90.0f,
       {0.0f, 0.0f, -1.0f},
       2.0f},
      {"box offset centre",
       [](GameObject* go) {
         go->AddComponent<BoxCollider>(Vector3(1.0f), Vector3(0.0f, 2.0f, 0.0f));
       },
       Vector3(1.0f),
       0.0f,
       {0.0f, 1.0f, 0.0f},
       2.5f},
      {"sphere scaled with offset",
       [](GameObject* go) { go->AddComponent<SphereCollider>(0.5f, Vector3(0.0f, 1.0f, 0.0f)); },
       Vector3(2.0f),
       0.0f,
       {0.0f, 1.0f, 0.0f},
       3.0f},
      {"capsule cap along y",
       [](GameObject* go) { go->AddComponent<CapsuleCollider>(0.5f, 3.0f, 1); },
       Vector3(1.0f),
       0.0f,
       {0.0f, 1.0f, 0.0f},
       1.5f},
      {"capsule side along y",
       [](GameObject* go) { go->AddComponent<CapsuleCollider>(0.5f, 3.0f, 1); },
       Vector3(1.0f),
       0.0f,
       {1.0f, 0.0f, 0.0f},
       0.5f},
      {"capsule cap along x, turned",
       [](GameObject* go) { go->AddComponent<CapsuleCollider>(0.5f, 3.0f, 0); },
       Vector3(1.0f),
       90.0f,
       {0.0f, 0.0f, -1.0f},
       1.5f},
      {"capsule cap along z",
       [](GameObject* go) { go->AddComponent<CapsuleCollider>(0.5f, 3.0f, 2); },
       Vector3(1.0f),
       0.0f,
       {0.0f, 0.0f, 1.0f},
       1.5f},
  };
  // All cases run twice, since a collider that belongs to a body must be measured just like one
  // that stands alone.
  for (bool body : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (body ? ", a body's part" : ", alone"));
      const Vector3 origin(5.0f, 0.0f, 5.0f);
      GameObject* go = Make(c.name, origin);
      go->transform()->SetLocalScale(c.scale);
      go->transform()->SetEulerAngles(Vector3(0.0f, c.yaw, 0.0f));
      c.shape(go);
      if (body) go->AddComponent<Rigidbody>()->SetUseGravity(false);
      // A probe touches when its centre is no farther than the surface plus r. For the first box
      // that limit is 1.75, so a probe at 1.73 must meet it and one at 1.77 must not.
      const Vector3 inside = origin + c.outward * (c.surface + r - hair);
      const Vector3 outside = origin + c.outward * (c.surface + r + hair);
      EXPECT_EQ(Physics::OverlapSphere(inside, r).size(), 1u);
      EXPECT_TRUE(Physics::OverlapSphere(outside, r).empty());
      GameObject::Destroy(go);
      Steps(1);
    }
  }
}

TEST_F(QueryTest, QueriesSeeTransformsMovedSinceTheLastStep) {
  GameObject* crate = Make("crate", {0.0f, 0.0f, 0.0f}, "Crate");
  crate->AddComponent<BoxCollider>(Vector3(1.0f));
  GameObject* carried = Make("carried", {0.0f, 0.0f, 0.0f}, "Carried", crate);
  carried->AddComponent<SphereCollider>(0.5f, Vector3(0.0f, 2.0f, 0.0f));
  // The simulation first takes in the old places, so that the move afterwards is a real change to
  // it.
  Steps(2);
  crate->transform()->SetPosition(Vector3(20.0f, 0.0f, 0.0f));
  EXPECT_TRUE(Physics::OverlapSphere(Vector3(0.0f), 0.5f).empty());
  // The child's sphere begins at y = 1.5, out of reach of this small probe, so the crate alone is
  // counted.
  EXPECT_EQ(Physics::OverlapSphere(Vector3(20.0f, 0.0f, 0.0f), 0.1f).size(), 1u);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(20.0f, 10.0f, 0.0f), kDown, &hit));
  EXPECT_EQ(hit.gameObject(), carried);  // the child moved with its parent
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
}

TEST_F(QueryTest, MeshColliderIsHitOnItsTriangles) {
  // A ramp of two triangles rising from y = 0 at z = 0 to y = 2 at z = 4.
  GameObject* ramp = Make("ramp", {0.0f, 0.0f, 0.0f}, "Ramp");
  // Both triangles list their corners so that their normals point upwards, towards the ray and the
  // ball. The ramp rises 0.5 per unit of z, which puts the surface at 0.5 where the ray comes down
  // at z = 1.
  auto* mesh = ramp->AddComponent<MeshCollider>(
      std::vector<Vector3>{{-2, 0, 0}, {2, 0, 0}, {2, 2, 4}, {-2, 2, 4}},
      std::vector<int>{0, 2, 1, 0, 3, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 10.0f, 1.0f), kDown, &hit));
  EXPECT_EQ(hit.collider, mesh);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  // A dropped ball comes to rest on it.
  GameObject* ball = Ball({0.0f, 3.0f, 2.0f});
  // The ball may move along y alone; otherwise it would roll down the ramp and never rest at a
  // known height.
  ball->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::kFreezeAll &
                                                  ~RigidbodyConstraints::kFreezePositionY);
  Steps(100);
  // The ramp is 4 long and 2 high, so the cosine is 4 / 4.47 = 0.894. The ball touches at right
  // angles to the slope, which puts its centre 0.5 / 0.894 = 0.56 above the surface, at about y =
  // 1.56.
  float cosSlope = 4.0f / std::sqrt(20.0f);
  EXPECT_NEAR(ball->transform()->position().y, 1.0f + 0.5f / cosSlope, 0.02f);
}

TEST_F(QueryTest, BadShapeDataIsRefusedAndTheOldShapeKept) {
  GameObject* go = Make("ground", {0.0f, 0.0f, 0.0f}, "Terrain");
  auto* field = go->AddComponent<HeightFieldCollider>(2, std::vector<float>{1, 1, 1, 1},
                                                      Vector2(10.0f, 10.0f));
  // Three refusals follow: 3 heights where 3 x 3 needs 9, a height that is not a number, and an
  // index 2 with just two vertices.
  EXPECT_FALSE(field->SetHeights(3, {1, 2, 3}));
  EXPECT_FALSE(field->SetHeights(2, {1, NAN, 1, 1}));
  auto* mesh = go->AddComponent<MeshCollider>();
  EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}));
  // One line is logged per refusal, and the count is asserted because the lines are then read by
  // index.
  ASSERT_EQ(logLines.size(), 3u);
  EXPECT_NE(logLines[0].find("3 heights given for a 3 x 3 grid"), std::string::npos) << logLines[0];
  EXPECT_NE(logLines[2].find("index 2 names no vertex"), std::string::npos) << logLines[2];
  EXPECT_EQ(field->resolution(), 2);
  RaycastHit hit;
  // The hit at height 1 shows that the field in the simulation, and not merely its stored
  // resolution, is still the first one.
  ASSERT_TRUE(Physics::Raycast(Vector3(5.0f, 10.0f, 5.0f), Vector3(0, -1, 0), &hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
}

}  // namespace
