/*
 * Checks that the look of a scene, its layer names and its minimap last no longer than the scene
 * or world that set them. BuildDuskScene changes this class-wide state and ExpectDefaultLook
 * compares it with an untouched SceneLook. Between the two, one test loads another scene and one
 * replaces the whole world; a last test fills the layer table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/render/Light.h"
#include "platform/render/MinimapView.h"
#include "platform/render/RenderSettings.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

const SceneLook kDefaults;

// What a scene like the game's sets while it is built: its look, a sun, its layers, a minimap.
void BuildDuskScene() {
  auto* sun = GameObject::Create("sun")->AddComponent<Light>();
  sun->shadows = LightShadows::kSoft;
  RenderSettings::sun = sun;
  RenderSettings::fogColor = Vector4(0.9f, 0.5f, 0.3f, 1.0f);
  RenderSettings::fogMode = FogMode::kExponential;
  RenderSettings::ambientLight = Vector4(0.2f, 0.1f, 0.1f, 1.0f);
  RenderSettings::sunDirection = Vector3(0, -1, 0);
  RenderSettings::shadowDistance = 30.0f;
  Layers::Define("Enemy");
  MinimapView map;
  map.radius = 12.0f;
  MinimapView::Show(map);
}

void ExpectDefaultLook() {
  const SceneLook& look = RenderSettings::Current();
  EXPECT_EQ(look.fogColor, kDefaults.fogColor);
  EXPECT_EQ(look.fogMode, kDefaults.fogMode);
  EXPECT_EQ(look.ambientLight, kDefaults.ambientLight);
  EXPECT_EQ(look.sunDirection, kDefaults.sunDirection);
  EXPECT_EQ(look.shadowDistance, kDefaults.shadowDistance);
  // The sun is a handle to a light of the old scene, so it must read as null once that scene is
  // gone.
  EXPECT_EQ(RenderSettings::sun.get(), nullptr);
  EXPECT_EQ(Layers::NameToLayer("Enemy"), -1);
  EXPECT_FALSE(MinimapView::Current().visible);
}

TEST(SceneLook, TheNextSceneStartsFromTheDefaults) {
  testing_support::TestWorld tw;
  World& w = tw.world();
  w.RegisterScene("Dusk", BuildDuskScene);
  w.RegisterScene("Menu", [] { GameObject::Create("title"); });
  w.LoadScene("Dusk");
  tw.StepFrames(1);

  // Read back class-wide, as game code reads them.
  EXPECT_EQ(Vector4(RenderSettings::fogColor), Vector4(0.9f, 0.5f, 0.3f, 1.0f));
  EXPECT_EQ(RenderSettings::CurrentSun().shadows, LightShadows::kSoft);
  const int enemy = Layers::NameToLayer("Enemy");
  EXPECT_GE(enemy, Layers::kFirstFree);
  // A mask has one bit per layer, set at the layer's index.
  EXPECT_EQ(Layers::GetMask({"Enemy"}), 1 << enemy);
  EXPECT_TRUE(MinimapView::Current().visible);

  w.LoadScene("Menu");
  tw.StepFrames(1);
  ExpectDefaultLook();
  // With no sun light left, the fallback sun casts no shadows.
  EXPECT_EQ(RenderSettings::CurrentSun().shadows, LightShadows::kNone);
  // The built-in names stay.
  EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), Layers::kIgnoreRaycast);
  EXPECT_EQ(Layers::LayerToName(4), "Water");

  // Loading the same scene again sets it all up again, on the same layer.
  w.LoadScene("Dusk");
  tw.StepFrames(1);
  // The index is the same because the name was released with the first Dusk and the table filled
  // again from the same place.
  EXPECT_EQ(Layers::NameToLayer("Enemy"), enemy);
  EXPECT_EQ(RenderSettings::shadowDistance.get(), 30.0f);
}

TEST(SceneLook, TwoTestWorldsInARowShareNothing) {
  {
    auto first = std::make_unique<testing_support::TestWorld>();
    // Called directly, with no scene load, so only the change of world can clear what it sets.
    BuildDuskScene();
    RenderSettings::fog = false;
    ASSERT_GE(Layers::NameToLayer("Enemy"), 0);
  }
  testing_support::TestWorld second;
  ExpectDefaultLook();
  // ExpectDefaultLook does not compare the fog switch, so it is checked here.
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(0.0f), 1.0f);
  EXPECT_LT(RenderSettings::FogFactor(1000.0f), 0.01f);
}

TEST(SceneLook, LayerNamesAreGivenOnceAndRunOut) {
  testing_support::TestWorld tw;
  const int a = Layers::Define("A");
  EXPECT_EQ(Layers::Define("A"), a);
  EXPECT_EQ(Layers::Define(""), -1);
  int last = a;
  // Define returns -1 once no layer is left, which ends the loop.
  for (int i = 0; last >= 0; ++i) last = Layers::Define("extra" + std::to_string(i));
  // "A" took kFirstFree and "extra0" the one after, so "extraN" sits at kFirstFree + 1 + N.
  // Setting that to kCount - 1 gives N = kCount - kFirstFree - 2.
  EXPECT_EQ(Layers::NameToLayer("extra" + std::to_string(Layers::kCount - Layers::kFirstFree - 2)),
            Layers::kCount - 1);
  EXPECT_EQ(Layers::LayerToName(Layers::kCount), "");
}

}  // namespace
