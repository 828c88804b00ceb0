#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/WaterRenderer.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// A kind of renderer the engine does not know: a bar floating over its object, drawn as a
// ribbon. It needs nothing from the backend but the items it hands over.
class BarRenderer : public Renderer {
 public:
  float fill = 0.5f;
  Bounds bounds() const override { return Bounds(transform()->position(), Vector3(1.0f)); }
  void CollectDrawItems(DrawList& out) override {
    std::vector<Vector3>& pts = out.ribbonPoints();
    const size_t first = pts.size();
    const Vector3 at = transform()->position() + Vector3(0, 2, 0);
    pts.push_back(at);
    pts.push_back(at + Vector3(fill, 0, 0));
    out.Add(RibbonItem{first, 2, 0.2f, Vector4(1, 0, 0, 1), bounds(), layerBit()});
  }
};

// One renderer of each kind, each on its own object.
class DrawListTest : public ::testing::Test {
 protected:
  DrawListTest() {
    auto* rock = GameObject::Create("rock");
    rock->transform()->SetPosition({5, 0, 0});
    rock->SetLayer(9);
    part = rock->AddComponent<MeshRenderer>(Primitives::Box(), Vector4(0.5f, 0.4f, 0.3f, 1.0f));

    glass = GameObject::Create("glass")->AddComponent<MeshRenderer>(Primitives::Sphere());
    glass->transparent = true;

    auto* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({-50, 0, -50});
    terrain = ground->AddComponent<TerrainRenderer>();
    terrain->SetHeights(33, std::vector<float>(33 * 33, 1.0f), 100.0f);

    water = GameObject::Create("lake")->AddComponent<WaterRenderer>(
        Vector2(20.0f), Vector4(0.1f, 0.3f, 0.6f, 0.7f));

    sparks = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
    sparks->playOnAwake = false;

    auto* boltObject = GameObject::Create("bolt");
    boltObject->transform()->SetPosition({0, 10, 0});
    bolt = boltObject->AddComponent<LineRenderer>();
    bolt->useWorldSpace = false;
    bolt->SetPositions({{0, 0, 0}, {0, -5, 0}, {1, -10, 0}});
    tw.StepFrames(1);
  }
  const DrawList& Collect() {
    list.Collect(tw.world());
    return list;
  }

  testing_support::TestWorld tw;
  DrawList list;
  MeshRenderer* part;
  MeshRenderer* glass;
  TerrainRenderer* terrain;
  WaterRenderer* water;
  ParticleSystem* sparks;
  LineRenderer* bolt;
};

TEST_F(DrawListTest, EachKindOfRendererHandsOverItsOwnItems) {
  sparks->Emit(7);
  const DrawList& l = Collect();

  // The part, the see-through part, every piece of ground, and the water sheet, in creation
  // order.
  const size_t pieces = terrain->chunks().size();
  ASSERT_GT(pieces, 0u);
  ASSERT_EQ(l.meshes().size(), 3 + pieces);
  const MeshItem& rock = l.meshes()[0];
  EXPECT_EQ(rock.mesh, part->mesh.get());
  EXPECT_EQ(rock.tint, part->color);
  EXPECT_EQ(rock.layerBit, 1 << 9);
  EXPECT_EQ(rock.bounds.center, Vector3(5, 0, 0));
  EXPECT_EQ(rock.model[3], Vector4(5, 0, 0, 1));
  EXPECT_TRUE(rock.castShadows);
  EXPECT_FALSE(rock.transparent);
  EXPECT_EQ(rock.groundCell, 0.0f);

  // See-through parts and water are blended and throw no shadow.
  const MeshItem& see = l.meshes()[1];
  EXPECT_TRUE(see.transparent);
  EXPECT_FALSE(see.castShadows);
  const MeshItem& lake = l.meshes().back();
  EXPECT_TRUE(lake.transparent);
  EXPECT_FALSE(lake.castShadows);
  EXPECT_EQ(lake.tint, water->color);

  // The ground is judged by its cells, and its pieces together cover it.
  Bounds ground = l.meshes()[2].bounds;
  for (size_t i = 2; i < 2 + pieces; ++i) {
    EXPECT_EQ(l.meshes()[i].mesh, terrain->chunks()[i - 2].get());
    EXPECT_GT(l.meshes()[i].groundCell, 0.0f);
    ground.Encapsulate(l.meshes()[i].bounds.min());
    ground.Encapsulate(l.meshes()[i].bounds.max());
  }
  EXPECT_NEAR(ground.min().x, -50.0f, 1e-3f);
  EXPECT_NEAR(ground.max().z, 50.0f, 1e-3f);

  // The minimap's sources: the ground, then the water's colour.
  ASSERT_EQ(l.maps().size(), 2u);
  EXPECT_EQ(l.maps()[0].terrain, terrain);
  EXPECT_EQ(l.maps()[1].terrain, nullptr);
  EXPECT_EQ(l.maps()[1].waterColor, water->color);

  // Particles are handed over where they are, not copied.
  ASSERT_EQ(l.points().size(), 1u);
  EXPECT_EQ(l.points()[0].particles, sparks->particles().data());
  EXPECT_EQ(l.points()[0].count, 7u);

  // A ribbon in its object's space reaches the backend in world space, inside its box.
  ASSERT_EQ(l.ribbons().size(), 1u);
  const RibbonItem& r = l.ribbons()[0];
  ASSERT_EQ(r.pointCount, 3u);
  const Vector3* pts = &l.ribbonPoints()[r.firstPoint];
  EXPECT_EQ(pts[0], Vector3(0, 10, 0));
  EXPECT_EQ(pts[2], Vector3(1, 0, 0));
  for (size_t i = 0; i < r.pointCount; ++i) EXPECT_TRUE(r.bounds.Contains(pts[i]));
  EXPECT_EQ(r.width, bolt->width);

  for (DrawKind k : {DrawKind::kMesh, DrawKind::kPoints, DrawKind::kRibbon, DrawKind::kMap})
    EXPECT_GT(l.Count(k), 0u);
}

TEST_F(DrawListTest, HiddenDisabledAndEmptyRenderersHandOverNothing) {
  part->gameObject()->SetActive(false);
  glass->SetEnabled(false);
  terrain->SetEnabled(false);
  water->gameObject()->SetActive(false);
  bolt->SetPositions({{0, 0, 0}});  // one point is no line
  // The sparks have no particle yet.
  const DrawList& l = Collect();
  EXPECT_TRUE(l.meshes().empty());
  EXPECT_TRUE(l.points().empty());
  EXPECT_TRUE(l.ribbons().empty());
  EXPECT_TRUE(l.maps().empty());

  // Destroyed renderers are gone by the next frame's collection.
  part->gameObject()->SetActive(true);
  GameObject::Destroy(part->gameObject());
  tw.StepFrames(1);
  EXPECT_TRUE(Collect().meshes().empty());
}

TEST_F(DrawListTest, ANewKindOfRendererNeedsOnlyItsItems) {
  auto* enemy = GameObject::Create("enemy");
  enemy->transform()->SetPosition({3, 0, 3});
  enemy->AddComponent<BarRenderer>()->fill = 0.25f;
  const DrawList& l = Collect();
  ASSERT_EQ(l.ribbons().size(), 2u);  // the bolt's, then the bar's
  const RibbonItem& bar = l.ribbons()[1];
  EXPECT_EQ(l.ribbonPoints()[bar.firstPoint + 1], Vector3(3.25f, 2, 3));
  // The bar's points follow the bolt's in the shared list.
  EXPECT_EQ(bar.firstPoint, l.ribbons()[0].firstPoint + l.ribbons()[0].pointCount);
}

TEST_F(DrawListTest, ASteadySceneReusesTheListsMemory) {
  sparks->Emit(3);
  Collect();
  const MeshItem* meshes = list.meshes().data();
  const Vector3* points = list.ribbonPoints().data();
  for (int frame = 0; frame < 5; ++frame) {
    tw.StepFrames(1);
    Collect();
  }
  EXPECT_EQ(list.meshes().data(), meshes);
  EXPECT_EQ(list.ribbonPoints().data(), points);
}

}  // namespace
