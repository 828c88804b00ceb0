#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/kits/HealthBar.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

TEST(HealthBarState, ValuesStayWithinTheRangeAndTheFractionFollows) {
  testing_support::TestWorld tw;
  auto* bar = GameObject::Create("bar")->AddComponent<HealthBar>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* what;
    float max, value;
    float wantMax, wantValue, wantFraction;
  } cases[] = {
      {"inside the range", 40, 10, 40, 10, 0.25f},
      {"above the maximum", 40, 55, 40, 40, 1.0f},
      {"below zero", 40, -3, 40, 0, 0.0f},
      {"not a number", 40, nan, 40, 0, 0.0f},
      {"a maximum of zero", 0, 5, 0, 0, 0.0f},
      {"a maximum below zero", -10, 5, 0, 0, 0.0f},
      {"a maximum that is not a number", nan, 5, 0, 0, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bar->SetMaxValue(c.max);
    bar->SetValue(c.value);
    EXPECT_EQ(bar->maxValue(), c.wantMax);
    EXPECT_EQ(bar->value(), c.wantValue);
    EXPECT_FLOAT_EQ(bar->fraction(), c.wantFraction);
  }

  // A lower maximum takes the value down with it; a higher one leaves it where it is.
  bar->SetMaxValue(100);
  bar->SetValue(80);
  bar->SetMaxValue(50);
  EXPECT_EQ(bar->value(), 50);
  bar->SetMaxValue(200);
  EXPECT_EQ(bar->value(), 50);
  EXPECT_FLOAT_EQ(bar->fraction(), 0.25f);

  bar->SetColor({1, 0, 0, 1});
  EXPECT_EQ(bar->color(), Vector4(1, 0, 0, 1));
  EXPECT_TRUE(bar->isShown());
  bar->Hide();
  EXPECT_FALSE(bar->isShown());
  bar->Show();
  EXPECT_TRUE(bar->isShown());
}

// A camera at the origin looking along +Z, an enemy ten units ahead with its bar on a child.
class HealthBarTest : public ::testing::Test {
 public:  // the cases below reach the scene through the fixture
  HealthBarTest() {
    camera = GameObject::Create("camera")->AddComponent<Camera>();
    enemy = GameObject::Create("enemy");
    enemy->transform()->SetPosition({1, 0, 10});
    auto* holder = GameObject::Create("health", enemy);
    holder->SetLayer(9);
    bar = holder->AddComponent<HealthBar>();
    bar->offset = Vector3(0, 1.5f, 0);
    bar->SetMaxValue(30);
    bar->SetValue(12);
    bar->SetColor({0.1f, 0.9f, 0.2f, 1});
    tw.StepFrames(1);
  }
  const std::vector<BarItem>& Bars() {
    list.Collect(tw.world());
    return list.bars();
  }

  testing_support::TestWorld tw;
  DrawList list;
  Camera* camera;
  GameObject* enemy;
  HealthBar* bar;
};

TEST_F(HealthBarTest, ASeenBarHandsOverItsValueColourAndPlaceOverTheObject) {
  ASSERT_EQ(Bars().size(), 1u);
  const BarItem& item = list.bars()[0];
  EXPECT_EQ(item.anchor, Vector3(1, 1.5f, 10));
  EXPECT_FLOAT_EQ(item.fraction, 0.4f);
  EXPECT_EQ(item.fill, Vector4(0.1f, 0.9f, 0.2f, 1));
  EXPECT_EQ(item.background, bar->backgroundColor);
  EXPECT_EQ(item.border, bar->borderColor);
  EXPECT_EQ(item.size, bar->size);
  EXPECT_EQ(item.layerBit, 1 << 9);
  EXPECT_EQ(list.Count(DrawKind::kBar), 1u);

  // The bar follows its object and its value from frame to frame.
  enemy->transform()->SetPosition({-2, 0, 20});
  bar->SetValue(0);
  tw.StepFrames(1);
  ASSERT_EQ(Bars().size(), 1u);
  EXPECT_EQ(list.bars()[0].anchor, Vector3(-2, 1.5f, 20));
  EXPECT_EQ(list.bars()[0].fraction, 0.0f);  // an empty bar still shows its background
}

TEST_F(HealthBarTest, NothingIsDrawnWhileHiddenSwitchedOffOrUnseen) {
  const struct {
    const char* what;
    std::function<void(HealthBarTest&)> make, undo;
  } cases[] = {
      {"hidden", [](HealthBarTest& t) { t.bar->Hide(); }, [](HealthBarTest& t) { t.bar->Show(); }},
      {"disabled", [](HealthBarTest& t) { t.bar->SetEnabled(false); },
       [](HealthBarTest& t) { t.bar->SetEnabled(true); }},
      {"enemy switched off", [](HealthBarTest& t) { t.enemy->SetActive(false); },
       [](HealthBarTest& t) { t.enemy->SetActive(true); }},
      {"behind the camera",
       [](HealthBarTest& t) {
         t.enemy->transform()->SetPosition({1, 0, -10});
       },
       [](HealthBarTest& t) {
         t.enemy->transform()->SetPosition({1, 0, 10});
       }},
      {"beside the view",
       [](HealthBarTest& t) {
         t.enemy->transform()->SetPosition({40, 0, 10});
       },
       [](HealthBarTest& t) {
         t.enemy->transform()->SetPosition({1, 0, 10});
       }},
      {"camera turned away",
       [](HealthBarTest& t) {
         t.camera->transform()->SetEulerAngles({0, 180, 0});
       },
       [](HealthBarTest& t) {
         t.camera->transform()->SetEulerAngles({0, 0, 0});
       }},
      {"layer not drawn by the camera", [](HealthBarTest& t) { t.camera->cullingMask = ~(1 << 9); },
       [](HealthBarTest& t) { t.camera->cullingMask = ~0; }},
      {"camera switched off", [](HealthBarTest& t) { t.camera->SetEnabled(false); },
       [](HealthBarTest& t) { t.camera->SetEnabled(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(*this);
    tw.StepFrames(1);
    EXPECT_TRUE(Bars().empty());
    c.undo(*this);
    tw.StepFrames(1);
    EXPECT_EQ(Bars().size(), 1u) << "the bar does not come back";
  }
  // Its state is kept while it is not drawn.
  EXPECT_EQ(bar->value(), 12.0f);
}

TEST_F(HealthBarTest, HundredsOfBarsReuseTheListsMemory) {
  for (int i = 0; i < 300; ++i) {
    auto* e = GameObject::Create("crowd");
    e->transform()->SetPosition({(i % 20 - 10) * 0.5f, 0, 15.0f + i / 20});
    e->AddComponent<HealthBar>()->SetValue(0.5f);
  }
  tw.StepFrames(1);
  ASSERT_EQ(Bars().size(), 301u);
  const BarItem* memory = list.bars().data();
  for (int frame = 0; frame < 5; ++frame) {
    tw.StepFrames(1);
    Bars();
  }
  EXPECT_EQ(list.bars().data(), memory);
}

TEST(HealthBarSize, FollowsTheDistanceWithinItsPixelLimits) {
  BarItem item;
  item.size = Vector2(1.0f, 0.2f);
  item.minPixelWidth = 30.0f;
  item.maxPixelWidth = 100.0f;
  item.borderPixels = 1.0f;
  const float perUnit = 600.0f;  // pixels across for a unit at distance one
  const struct {
    float depth;
    Vector2 want;
  } cases[] = {
      {10.0f, {60.0f, 12.0f}},  // the world size as it is seen
      {15.0f, {40.0f, 8.0f}},   // farther: smaller
      {2.0f, {100.0f, 20.0f}},  // close up: no wider than the largest width
      {100.0f, {30.0f, 6.0f}},  // far away: still readable
      {0.0f, {0.0f, 0.0f}},     // at the eye: nothing
      {-5.0f, {0.0f, 0.0f}},    // behind the eye: nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    const Vector2 got = HealthBar::PixelSize(item, c.depth, perUnit);
    EXPECT_NEAR(got.x, c.want.x, 1e-3f);
    EXPECT_NEAR(got.y, c.want.y, 1e-3f);
  }
  // A very flat bar keeps a row of fill between its borders.
  item.size = Vector2(1.0f, 0.01f);
  EXPECT_EQ(HealthBar::PixelSize(item, 10.0f, perUnit).y, 3.0f);
}

}  // namespace
