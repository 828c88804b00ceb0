/*
 * Checks a terrain built from a grid of heights: its colours, its sampled heights, the meshes it
 * is drawn with and the input it refuses. The fixture builds one small landscape whose zones sit
 * at known columns, and the tests read it in world space or replace its heights. Another test lays
 * a collider over the same heights to show that both agree on the ground. The last one leaves
 * terrain aside and checks how the sun and fog are worked out from lights and settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TerrainRenderer.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

class TerrainRendererTest : public ::testing::Test {
 protected:
  // A 100 x 100 field: a beach in the south-west, a flat meadow, a cliff up to a snowy plateau.
  TerrainRendererTest() {
    auto* go = GameObject::Create("terrain");
    // The field is 100 wide, so this puts its middle at the world origin: column x lies at world x
    // - 50, and a stored height h at world h - 2.
    go->transform()->SetPosition({-50, -2, -50});
    terrain = go->AddComponent<TerrainRenderer>();
    terrain->waterLevel = 0.0f;
    terrain->snowHeight = 50.0f;
    // 101 samples a side bound 100 cells, each one unit wide.
    const int res = 101;
    std::vector<float> h(res * res);
    for (int z = 0; z < res; ++z) {
      for (int x = 0; x < res; ++x) {
        float v = 6.0f;                                         // meadow, 4 above the water
        if (x < 10 && z < 10) v = 2.5f;                         // beach, half a metre above it
        // Climbs 3 per column from 70 to 90, then stays flat: 6 + 20 * 3 = 66, or 64 in the world,
        // above the snow height of 50.
        if (x >= 70) v = 6.0f + (std::min(x, 90) - 70) * 3.0f;  // a steep cliff up to 66
        h[z * res + x] = v;
      }
    }
    EXPECT_TRUE(terrain->SetHeights(res, std::move(h), 100.0f));
  }
  static float Distance(const Vector4& a, const Vector4& b) { return glm::length(Vector3(a - b)); }
  // Asks only that the colour be nearer to its own band than to the other three, so blending and
  // shading may shift it without failing the test.
  void ExpectBand(const Vector3& where, const Vector4& band, const char* what) {
    Vector4 c = terrain->ColorAt(where);
    float mine = Distance(c, band);
    for (const Vector4& other :
         {terrain->sandColor, terrain->grassColor, terrain->rockColor, terrain->snowColor}) {
      if (other != band) {
        EXPECT_LT(mine, Distance(c, other)) << what;
      }
    }
  }

  // Members are built before the constructor's body runs, so the world exists by the time the
  // fixture creates its object.
  testing_support::TestWorld tw;
  TerrainRenderer* terrain;
};

TEST_F(TerrainRendererTest, ColoursFollowHeightAboveWaterAndSlope) {
  // World x of -45, 0, 30 and 47 are columns 5, 50, 80 and 97: beach, meadow, half way up the
  // cliff, and plateau.
  ExpectBand({-45, 0, -45}, terrain->sandColor, "beach");
  ExpectBand({0, 0, 0}, terrain->grassColor, "meadow");
  ExpectBand({30, 0, 0}, terrain->rockColor, "cliff face");
  ExpectBand({47, 0, 0}, terrain->snowColor, "plateau");
}

TEST_F(TerrainRendererTest, SamplesHeightInWorldSpaceAndBuildsItsPiecesOnce) {
  EXPECT_NEAR(terrain->SampleHeight({0, 100, 0}), 4.0f,
              1e-4f);  // meadow at 6 above an origin at -2
  EXPECT_NEAR(terrain->SampleHeight({20.5f, 0, 0}), 4.0f + 1.5f,
              1e-3f);  // half way up the first cliff step
  // The nearest edge is the plateau: 66 - 2 = 64.
  EXPECT_NEAR(terrain->SampleHeight({500, 0, 0}), 64.0f, 1e-4f);  // off the terrain: its edge
  EXPECT_GT(terrain->NormalAt({0, 0, 0}).y, 0.999f);

  // 100 cells a side in pieces of 32: 4 x 4 pieces, each with two coarser versions of itself
  // over the same ground, and an upright curtain round its edge.
  const auto& chunks = terrain->chunks();
  ASSERT_EQ(chunks.size(), 16u);
  // Asking again must return the same mesh, not a rebuilt one.
  EXPECT_EQ(terrain->chunks().front().get(), chunks.front().get());
  auto groundTriangles = [](const Mesh& m) {
    int up = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      const Vector3 &a = m.positions[m.indices[t]], &b = m.positions[m.indices[t + 1]],
                    &c = m.positions[m.indices[t + 2]];
      Vector3 face = glm::cross(b - a, c - a);
      EXPECT_GE(face.y, -1e-4f) << "a triangle faces down";
      // The y of the cross product is twice the triangle's area seen from above, so it is 1 for
      // half of a unit cell however steep the ground, and about 0 for a curtain.
      up += face.y > 1e-4f ? 1 : 0;
      // Curtain triangles face away from their piece, or the renderer would cull them.
      Vector3 out = (a + b + c) / 3.0f - m.bounds().center;
      if (face.y <= 1e-4f) {
        EXPECT_GT(face.x * out.x + face.z * out.z, 0.0f);
      }
    }
    return up;
  };
  int triangles = 0;
  Bounds all = chunks.front()->bounds();
  for (const auto& c : chunks) {
    triangles += groundTriangles(*c);
    all.Encapsulate(c->bounds());
    int levels = 0;
    for (const Mesh* m = c->lowerDetail.get(); m; m = m->lowerDetail.get(), ++levels) {
      EXPECT_LT(groundTriangles(*m), groundTriangles(*c));
      // A coarser version must cover the same width and depth, or gaps would open beside its
      // neighbours.
      EXPECT_NEAR(m->bounds().size().x, c->bounds().size().x, 1e-3f);
      EXPECT_NEAR(m->bounds().size().z, c->bounds().size().z, 1e-3f);
    }
    EXPECT_EQ(levels, 2);
  }
  // Two triangles for each cell at the finest level; curtains and coarser versions are not in this
  // sum.
  EXPECT_EQ(triangles, 100 * 100 * 2);
  EXPECT_NEAR(all.size().x, 100.0f, 1e-3f);
  // Mesh bounds are in the terrain's own space, so the plateau is at 66 here, while
  // terrain->bounds() below is in world space and gives 64.
  EXPECT_NEAR(all.max().y, 66.0f, 1e-3f);
  EXPECT_LT(all.min().y, 6.0f - 1.0f);  // the curtains hang below the lowest ground
  Bounds b = terrain->bounds();
  EXPECT_NEAR(b.min().x, -50.0f, 1e-4f);
  EXPECT_NEAR(b.max().z, 50.0f, 1e-4f);
  EXPECT_NEAR(b.max().y, 64.0f, 1e-3f);
}

TEST_F(TerrainRendererTest, TheDrawnGroundIsTheGroundThatCollides) {
  // Things placed with SampleHeight must stand on the physical ground, not float or sink.
  const int res = 33;
  std::vector<float> h(res * res);
  // Uneven heights leave the four corners of a cell out of one plane, so drawing and collision
  // agree only if both interpolate inside the cell in the same way.
  for (int i = 0; i < res * res; ++i) h[i] = std::sin(i * 0.37f) * 3.0f + (i % 7) * 0.5f;
  auto* go = GameObject::Create("ground");
  go->transform()->SetPosition({10, 1, -5});
  auto* drawn = go->AddComponent<TerrainRenderer>();
  // The heights are passed without a move because the collider needs them too.
  ASSERT_TRUE(drawn->SetHeights(res, h, 64.0f));
  auto* solid = go->AddComponent<HeightFieldCollider>(res, h, Vector2(64.0f));
  for (int k = 0; k < 200; ++k) {
    // The two uneven strides scatter the points over the 64 x 64 field, offset by the object's
    // position, and fmod keeps them inside it.
    Vector3 p(10 + std::fmod(k * 7.31f, 64.0f), 0, -5 + std::fmod(k * 3.77f, 64.0f));
    EXPECT_NEAR(drawn->SampleHeight(p), solid->SampleHeight(p), 1e-3f)
        << "at " << p.x << ", " << p.z;
  }
}

TEST_F(TerrainRendererTest, LargeTerrainsDrawFewerCellsOverTheSameGround) {
  std::vector<float> flat(1025 * 1025, 1.0f);
  ASSERT_TRUE(terrain->SetHeights(1025, std::move(flat), 2000.0f));
  // A set of exact floats: pieces that share an edge must compute the same x for it, or the line
  // would be counted twice. 1024 cells drawn as 256 take every fourth sample, which gives 257
  // lines.
  std::set<float> columns;  // the x of every drawn grid line
  Bounds all = terrain->chunks().front()->bounds();
  for (const auto& c : terrain->chunks()) {
    for (const Vector3& p : c->positions) columns.insert(p.x);
    all.Encapsulate(c->bounds());
  }
  EXPECT_EQ(columns.size(), 257u);  // 256 cells a side
  EXPECT_NEAR(all.size().x, 2000.0f, 1e-2f);
}

TEST_F(TerrainRendererTest, AWrongHeightCountIsRefusedAndChangesNothing) {
  std::vector<std::string> lines;
  Log::SetSink([&](const std::string& l) { lines.push_back(l); });
  // Three refusals, each for one reason: 10 heights where 50 x 50 need 2500, then a right count
  // with a negative size, then a right count and size with one height that is not a number.
  EXPECT_FALSE(terrain->SetHeights(50, std::vector<float>(10, 0.0f), 100.0f));
  EXPECT_FALSE(terrain->SetHeights(10, std::vector<float>(100, 0.0f), -1.0f));
  std::vector<float> holey(100, 0.0f);
  holey[42] = std::nanf("");
  EXPECT_FALSE(terrain->SetHeights(10, holey, 10.0f));
  // The sink holds a reference to lines, so it is removed before the ASSERT below can leave the
  // function.
  Log::SetSink(nullptr);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("\"terrain\""), std::string::npos);
  // The fixture's terrain must still be there in full, both its resolution and its heights.
  EXPECT_EQ(terrain->resolution(), 101);
  EXPECT_NEAR(terrain->SampleHeight({0, 0, 0}), 4.0f, 1e-4f);
}

TEST(RenderSettings, TheSunLightWinsOverTheSettingsAndFogFades) {
  testing_support::TestWorld tw;
  // Without a light the direction comes from the settings, normalised.
  RenderSettings::Sun none = RenderSettings::CurrentSun();
  EXPECT_EQ(none.shadows, LightShadows::kNone);
  EXPECT_NEAR(glm::dot(none.direction, math::Normalized(RenderSettings::sunDirection)), 1.0f,
              1e-5f);

  auto* go = GameObject::Create("sun");
  go->transform()->SetEulerAngles({90, 0, 0});  // straight down
  auto* light = go->AddComponent<Light>();
  light->shadows = LightShadows::kSoft;
  light->intensity = 2.0f;
  // The light is picked up though RenderSettings::sun was not assigned; its colour arrives
  // multiplied by its intensity.
  RenderSettings::Sun s = RenderSettings::CurrentSun();
  EXPECT_NEAR(s.direction.y, -1.0f, 1e-5f);
  EXPECT_EQ(s.shadows, LightShadows::kSoft);
  EXPECT_NEAR(s.color.x, 2.0f * light->color.x, 1e-5f);
  light->SetEnabled(false);
  EXPECT_EQ(RenderSettings::CurrentSun().shadows, LightShadows::kNone);

  RenderSettings::fogStartDistance = 10.0f;
  RenderSettings::fogEndDistance = 30.0f;
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(5.0f), 1.0f);
  // Between start and end the factor falls in a straight line: (30 - 20) / (30 - 10) = 0.5. Nearer
  // than the start it stays 1, beyond the end 0.
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(20.0f), 0.5f);
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(40.0f), 0.0f);
  RenderSettings::fog = false;
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(40.0f), 1.0f);
}

}  // namespace
