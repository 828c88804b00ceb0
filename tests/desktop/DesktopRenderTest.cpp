#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <imgui/imgui.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/DiscPainter.h"
#include "platform/desktop/gl/GlRenderer.h"
#include "platform/input/Input.h"
#include "platform/kits/HealthBar.h"
#include "platform/kits/LightningStrike.h"
#include "platform/kits/TravellingEffect.h"
#include "platform/kits/VisualEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/DrawList.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MinimapView.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/WaterRenderer.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  // The colour at a pixel, top left origin.
  Vector3 At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return Vector3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
  }
  static Picture Load(const std::string& path) {
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &n, 3);
    if (data) {
      p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
      stbi_image_free(data);
    }
    return p;
  }
  // Spread of the brightness over the picture: a blank or one-colour frame has none.
  double Variance() const {
    double sum = 0, sq = 0;
    const size_t n = rgb.size() / 3;
    for (size_t i = 0; i < n; ++i) {
      double v = (rgb[3 * i] + rgb[3 * i + 1] + rgb[3 * i + 2]) / 3.0;
      sum += v;
      sq += v * v;
    }
    double mean = sum / n;
    return sq / n - mean * mean;
  }
  // Fine detail: how far each pixel is from the mean of its left and right neighbours. A
  // picture stretched from fewer pixels is straight between them and has little.
  double Detail() const {
    double total = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 1; x + 1 < width; ++x)
        for (int c = 0; c < 3; ++c) {
          size_t i = (static_cast<size_t>(y) * width + x) * 3 + c;
          total += std::abs(2 * rgb[i] - rgb[i - 3] - rgb[i + 3]);
        }
    return total / (static_cast<double>(width - 2) * height * 3);
  }
  // Mean absolute difference per channel (0..255) inside a region given in fractions of the
  // picture, top left origin.
  double DifferenceTo(const Picture& o, float x0 = 0, float y0 = 0, float x1 = 1,
                      float y1 = 1) const {
    if (o.width != width || o.height != height) return 255.0;
    double total = 0;
    size_t count = 0;
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
      for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
        for (int c = 0; c < 3; ++c) {
          size_t i = (static_cast<size_t>(y) * width + x) * 3 + c;
          total += std::abs(static_cast<int>(rgb[i]) - static_cast<int>(o.rgb[i]));
          ++count;
        }
      }
    }
    return count ? total / count : 0.0;
  }
};

std::string TempPng(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("moonpixy-" + std::to_string(getpid()) + "-" + name + ".png"))
      .string();
}

// A tiny scene: a valley with a lake between green slopes, a few parts standing on the ground,
// a sun that throws soft shadows, sparks and a bolt of lightning.
void BuildScene() {
  auto* terrainObject = GameObject::Create("terrain");
  terrainObject->transform()->SetPosition({-60, -4, -10});
  auto* terrain = terrainObject->AddComponent<TerrainRenderer>();
  const int res = 65;
  std::vector<float> heights(res * res);
  for (int z = 0; z < res; ++z) {
    for (int x = 0; x < res; ++x) {
      float valley = std::fabs(x - 32.0f) * 0.35f;
      heights[z * res + x] = valley + 2.5f * std::sin(x * 0.3f) * std::cos(z * 0.25f) +
                             (z > 40 ? (z - 40) * 0.8f : 0.0f);
    }
  }
  terrain->SetHeights(res, heights, 120.0f);
  terrain->waterLevel = -3.0f;

  auto* water = GameObject::Create("water");
  water->transform()->SetPosition({0, -3, 50});
  water->AddComponent<WaterRenderer>(Vector2(40.0f, 80.0f));

  auto* sun = GameObject::Create("sun");
  sun->transform()->SetEulerAngles({45, -40, 0});
  sun->AddComponent<Light>()->shadows = LightShadows::kSoft;

  const struct {
    std::shared_ptr<const Mesh> mesh;
    Vector3 pos;
    Vector4 color;
    float lift;
    const char* name;
  } parts[] = {
      {Primitives::Sphere(1.0f), {-6, 0, 14}, {0.9f, 0.2f, 0.2f, 1}, 1.0f, "ball"},
      {Primitives::Capsule(0.6f, 3.0f), {-2, 0, 16}, {0.2f, 0.6f, 0.9f, 1}, 1.5f, "capsule"},
      {Primitives::Box({2, 2, 2}), {2, 0, 14}, {0.9f, 0.8f, 0.2f, 1}, 1.0f, "box"},
      {Primitives::Cone(0.8f, 2.0f), {6, 0, 16}, {0.6f, 0.3f, 0.8f, 1}, 1.0f, "cone"},
      {Primitives::Ellipsoid({2.0f, 0.6f, 1.0f}),
       {-10, 0, 18},
       {0.95f, 0.95f, 1.0f, 1},
       2.5f,
       "ellipsoid"},
  };
  for (const auto& p : parts) {
    auto* go = GameObject::Create(p.name);
    go->transform()->SetPosition(p.pos + Vector3(0, terrain->SampleHeight(p.pos) + p.lift, 0));
    go->AddComponent<MeshRenderer>(p.mesh, p.color);
  }
  auto* sparks = GameObject::Create("sparks");
  sparks->transform()->SetPosition({0, terrain->SampleHeight({0, 0, 12}) + 4.0f, 12});
  sparks->transform()->SetEulerAngles({-90, 0, 0});
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->burstCount = 80;
  ps->startSpeed = 3.0f;
  ps->startSize = 0.5f;
  ps->startColor = {1.0f, 0.55f, 0.1f, 1.0f};

  auto* bolt = GameObject::Create("bolt");
  auto* line = bolt->AddComponent<LineRenderer>();
  line->points = {{9, 16, 24}, {10, 11, 24}, {8.5f, 7, 24}, {10, 2, 24}};
  line->width = 0.3f;
  line->color = {0.85f, 0.9f, 1.0f, 1.0f};

  auto* cam = GameObject::Create("camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 6, -2});
  cam->transform()->SetEulerAngles({14, 0, 0});
  cam->AddComponent<Camera>();
}

// A camera 10 units up, looking straight down over a black background.
void LookStraightDownOverBlack() {
  auto* cam = GameObject::Create("camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 10, 0});
  cam->transform()->SetEulerAngles({90, 0, 0});
  auto* camera = cam->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::kSolidColor;
  camera->backgroundColor = Vector4(0, 0, 0, 1);
}

class DesktopTest : public ::testing::Test {
 protected:
  void Open(int width, int height) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    if (!window.Open(options)) GTEST_SKIP() << "no display: " << window.error();
    ASSERT_TRUE(renderer.Init(window)) << renderer.error();
  }
  void SetUp() override { Open(640, 360); }
  void TearDown() override {
    renderer.Shutdown();
    window.Close();
  }
  Picture Shot(const std::string& name) {
    window.PollEvents();
    renderer.RenderFrame();
    std::string path = TempPng(name);
    EXPECT_TRUE(renderer.WriteScreenshot(path));
    Picture p = Picture::Load(path);
    std::filesystem::remove(path);
    return p;
  }

  testing_support::TestWorld tw;
  DesktopWindow window;
  GlRenderer renderer;
};

TEST_F(DesktopTest, DrawsTheSceneAndAMovedCameraChangesThePicture) {
  BuildScene();
  tw.StepFrames(2);
  EXPECT_EQ(Screen::width(), window.width());
  Picture first = Shot("first");
  ASSERT_EQ(first.width, window.drawableWidth());
  ASSERT_EQ(first.height, window.drawableHeight());
  EXPECT_GT(first.Variance(), 100.0) << "the frame is blank or one colour";
  EXPECT_GT(renderer.stats().instances, 5);

  // Nothing moved: the same picture, within a tolerance.
  EXPECT_LT(first.DifferenceTo(Shot("again")), 0.5);

  GameObject::Find("camera")->transform()->SetPositionAndRotation({-10, 8, 4},
                                                                  math::Euler(20, 35, 0));
  tw.StepFrames(1);
  Picture moved = Shot("moved");
  EXPECT_GT(moved.Variance(), 100.0);
  EXPECT_GT(first.DifferenceTo(moved), 8.0);
}

// A kind of renderer the engine does not know, drawn through the items it hands over: a bar
// across the middle of its object.
class BarRenderer : public Renderer {
 public:
  Bounds bounds() const override { return Bounds(transform()->position(), Vector3(4.0f)); }
  void CollectDrawItems(DrawList& out) override {
    std::vector<Vector3>& pts = out.ribbonPoints();
    const size_t first = pts.size();
    pts.push_back(transform()->position() - Vector3(2, 0, 0));
    pts.push_back(transform()->position() + Vector3(2, 0, 0));
    out.Add(RibbonItem{first, 2, 1.0f, Vector4(1, 0.2f, 0.2f, 1), bounds(), layerBit()});
  }
};

// Each kind of draw item reaches the window: one thing at a time under a camera that looks
// straight down at it over a black background.
TEST_F(DesktopTest, EachKindOfDrawItemShowsInTheWindow) {
  LookStraightDownOverBlack();
  tw.StepFrames(1);
  const Picture empty = Shot("empty");

  struct Case {
    const char* name;
    void (*build)(GameObject* at);
  };
  const Case cases[] = {
      {"part", [](GameObject* at) { at->AddComponent<MeshRenderer>(Primitives::Box(Vector3(3))); }},
      {"see-through part",
       [](GameObject* at) {
         auto* r = at->AddComponent<MeshRenderer>(Primitives::Box(Vector3(3)));
         r->color = Vector4(1, 1, 1, 0.6f);
         r->transparent = true;
       }},
      {"water", [](GameObject* at) { at->AddComponent<WaterRenderer>(Vector2(4.0f)); }},
      {"ground",
       [](GameObject* at) {
         at->transform()->SetPosition({-4, 0, -4});
         at->AddComponent<TerrainRenderer>()->SetHeights(9, std::vector<float>(81, 0.5f), 8.0f);
       }},
      {"particles",
       [](GameObject* at) {
         auto* ps = at->AddComponent<ParticleSystem>();
         ps->shape = ParticleShape::kSphere;
         ps->shapeRadius = 1.0f;
         ps->burstCount = 200;
         ps->startSpeed = 0.0f;
         ps->startSize = 0.6f;
       }},
      {"ribbon",
       [](GameObject* at) {
         auto* line = at->AddComponent<LineRenderer>();
         line->points = {{-2, 0, 0}, {0, 0, 0.5f}, {2, 0, 0}};
         line->width = 1.0f;
       }},
      {"health bar", [](GameObject* at) { at->AddComponent<HealthBar>()->size = Vector2(4, 1); }},
      {"a new kind", [](GameObject* at) { at->AddComponent<BarRenderer>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* at = GameObject::Create(c.name);
    c.build(at);
    tw.StepFrames(1);
    EXPECT_GT(Shot(c.name).DifferenceTo(empty, 0.4f, 0.4f, 0.6f, 0.6f), 5.0);
    GameObject::Destroy(at);
    tw.StepFrames(1);
  }
  // Gone again once every thing is destroyed.
  EXPECT_LT(Shot("cleared").DifferenceTo(empty), 0.5);
}

// Three creatures in a row with their health bars full, at three fifths and at a fifth, seen
// from a little above over a plain sky.
TEST_F(DesktopTest, HealthBarsFloatOverTheirCreaturesFilledByTheirValue) {
  auto* cam = GameObject::Create("camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 2, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::kSolidColor;
  const Vector3 sky(0.2f, 0.3f, 0.6f);
  camera->backgroundColor = Vector4(sky, 1);
  GameObject::Create("sun")->AddComponent<Light>()->shadows = LightShadows::kNone;
  const struct {
    float x, value;
    Vector4 fill;
  } creatures[] = {
      {-4.5f, 1.0f, {0.2f, 0.9f, 0.25f, 1}},
      {0.0f, 0.6f, {0.95f, 0.85f, 0.1f, 1}},
      {4.5f, 0.2f, {0.95f, 0.15f, 0.1f, 1}},
  };
  std::vector<HealthBar*> bars;
  for (const auto& c : creatures) {
    auto* body = GameObject::Create("creature");
    body->transform()->SetPosition({c.x, 0, 0});
    body->AddComponent<MeshRenderer>(Primitives::Box(Vector3(2)), Vector4(0.6f, 0.6f, 0.6f, 1));
    auto* bar = GameObject::Create("health", body)->AddComponent<HealthBar>();
    bar->size = Vector2(3.0f, 0.5f);
    bar->maxPixelWidth = 400.0f;
    bar->SetMaxValue(50);
    bar->SetValue(50 * c.value);
    bar->SetColor(c.fill);
    bars.push_back(bar);
  }
  tw.StepFrames(1);
  const Picture shot = Shot("health bars");
  auto close = [](const Vector3& a, const Vector3& b) { return glm::length(a - b) < 0.06f; };
  auto pixelOf = [&](const HealthBar* bar) {
    const Vector3 p = camera->WorldToScreenPoint(bar->anchor());
    return std::pair(static_cast<int>(p.x), shot.height - 1 - static_cast<int>(p.y));
  };

  for (size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE(i);
    // Along the row through the bar's middle: where the sky stops, and how much is fill.
    const auto [x, y] = pixelOf(bars[i]);
    int left = x, right = x;
    while (left > 0 && !close(shot.At(left - 1, y), sky)) --left;
    while (right + 1 < shot.width && !close(shot.At(right + 1, y), sky)) ++right;
    const int across = right - left + 1;
    ASSERT_GT(across, 60) << "no bar over the creature";
    ASSERT_LT(across, 160) << "the bar runs into something else";
    const Vector3 fill(creatures[i].fill);
    int filled = 0;
    for (int px = left; px <= right; ++px) filled += close(shot.At(px, y), fill);
    EXPECT_NEAR(static_cast<double>(filled) / across, creatures[i].value, 0.05);
    EXPECT_TRUE(close(shot.At(left + 3, y), fill)) << "the fill starts at the left";
    // Above the creature, clear of its box.
    EXPECT_TRUE(close(shot.At(x, y + 12), sky) || close(shot.At(x, y - 12), sky));
  }

  // A hidden bar, a switched-off creature and a bar behind a wall are not seen.
  const auto [fullX, fullY] = pixelOf(bars[0]);
  const auto [halfX, halfY] = pixelOf(bars[1]);
  const auto [lowX, lowY] = pixelOf(bars[2]);
  bars[0]->Hide();
  bars[2]->gameObject()->transform()->parent()->gameObject()->SetActive(false);
  auto* wall = GameObject::Create("wall");
  wall->transform()->SetPosition({0, 2, -5});
  wall->AddComponent<MeshRenderer>(Primitives::Box(Vector3(1.0f, 1.0f, 0.2f)),
                                   Vector4(0.1f, 0.1f, 0.9f, 1));
  tw.StepFrames(1);
  const Picture after = Shot("health bars hidden");
  EXPECT_TRUE(close(after.At(fullX, fullY), sky)) << "the hidden bar is drawn";
  EXPECT_TRUE(close(after.At(lowX, lowY), sky)) << "the bar of a switched-off creature is drawn";
  EXPECT_FALSE(close(after.At(halfX, halfY), Vector3(creatures[1].fill)))
      << "the bar shows through the wall";

  // Held to its largest width, a bar keeps its size in the window when the world is drawn at
  // half the resolution and stretched.
  bars[1]->maxPixelWidth = 60.0f;
  GameObject::Destroy(wall);
  tw.StepFrames(1);
  auto widthAcross = [&](const Picture& p) {
    int left = halfX, right = halfX;
    while (left > 0 && !close(p.At(left - 1, halfY), sky)) --left;
    while (right + 1 < p.width && !close(p.At(right + 1, halfY), sky)) ++right;
    return right - left + 1;
  };
  EXPECT_NEAR(widthAcross(Shot("narrow bar")), 60, 2);
  Screen::SetResolution(Screen::width() / 2, Screen::height() / 2, false);
  EXPECT_NEAR(widthAcross(Shot("narrow bar, half resolution")), 60, 4);
  Screen::Reset();

  // Farther from the eye than its reach, a bar is not drawn.
  bars[1]->maxDistance = 1.0f;
  tw.StepFrames(1);
  EXPECT_TRUE(close(Shot("bar out of reach").At(halfX, halfY), sky)) << "a far bar is drawn";
}

// The shadows a frame draws with are made at the end of the frame before; a view that jumps
// must still have its own shadows at once, and a part that moves drags its shadow along.
TEST_F(DesktopTest, ShadowsKeepUpWithAJumpingViewAndAMovingPart) {
  BuildScene();
  Transform* cam = GameObject::Find("camera")->transform();
  const Vector3 home = cam->position();
  const Quaternion homeTurn = cam->rotation();
  tw.StepFrames(1);
  Shot("warm");
  Picture lit = Shot("steady");

  cam->SetPositionAndRotation({-40, 30, -90}, math::Euler(10, 180, 0));
  tw.StepFrames(1);
  Shot("away");
  Shot("away again");
  cam->SetPositionAndRotation(home, homeTurn);
  tw.StepFrames(1);
  EXPECT_LT(Shot("back").DifferenceTo(lit), 0.05) << "the first frame back lacks its shadows";

  // Two frames after a move, the picture is the one drawn with shadows made afresh.
  Transform* box = GameObject::Find("box")->transform();
  box->SetPosition(box->position() + Vector3(0, 0, 3));
  tw.StepFrames(1);
  Shot("moved");
  Picture settled = Shot("moved, settled");
  renderer.SetShadowsEnabled(false);
  Picture unshadowed = Shot("no shadows");
  renderer.SetShadowsEnabled(true);
  // The parts' shadows darken the ground, looked up for each pixel.
  EXPECT_GT(unshadowed.DifferenceTo(settled), 0.15) << "no shadow falls";
  EXPECT_LT(unshadowed.DifferenceTo(settled), 12.0) << "the lit picture changed beyond its shadows";
  EXPECT_LT(settled.DifferenceTo(Shot("fresh shadows")), 0.05) << "the part's shadow stayed behind";

  // A part that stood long enough to be kept with the still ground, then moves.
  for (int i = 0; i < 40; ++i) renderer.RenderFrame();
  box->SetPosition(box->position() + Vector3(0, 0, -3));
  tw.StepFrames(1);
  Picture after = Shot("moved after standing");
  renderer.SetShadowsEnabled(false);
  Shot("no shadows again");
  renderer.SetShadowsEnabled(true);
  EXPECT_LT(after.DifferenceTo(Shot("fresh shadows again")), 0.05)
      << "the kept shadow of a part that stood still stayed where it stood";
  EXPECT_GT(after.DifferenceTo(settled), 0.05) << "the part did not move";
}

// Looking into the sun: a white disc, a glow that falls away from it, and the wide glare only
// while it is called for.
TEST_F(DesktopTest, TheSunIsADiscInAGlowThatFadesAndTheGlareWidensIt) {
  auto* sun = GameObject::Create("sun");
  sun->transform()->SetEulerAngles({20, 30, 0});
  sun->AddComponent<Light>();
  auto* cam = GameObject::Create("camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetRotation(math::LookRotation(-sun->transform()->forward()));
  cam->AddComponent<Camera>();
  tw.StepFrames(1);
  Shot("warm");
  const Picture plain = Shot("sun");
  // Brightness along the row through the sun, so many pixels right of it.
  auto along = [](const Picture& p, int dx) {
    const Vector3 c = p.At(p.width / 2 + dx, p.height / 2);
    return c.x + c.y + c.z;
  };
  EXPECT_GT(along(plain, 0), 2.9f) << "the disc is not white";
  EXPECT_GT(along(plain, 0), along(plain, 20) + 0.05f);
  EXPECT_GT(along(plain, 20), along(plain, 60) + 0.1f) << "the glow does not fall away";
  EXPECT_GT(along(plain, 60), along(plain, 150) + 0.1f);

  RenderSettings::sunGlare = 1.0f;
  const Picture glaring = Shot("glare");
  EXPECT_GT(along(glaring, 110), along(plain, 110) + 0.15f) << "the glare does not widen it";
  EXPECT_LT(std::fabs(along(glaring, 250) - along(plain, 250)), 0.02f) << "glare past its reach";
  // The glare fades out where the sun's halo ends, 25 degrees out, rather than stopping at a ring.
  for (int dx = 130; dx < 180; dx += 2)
    EXPECT_LT(std::fabs(along(glaring, dx) - along(glaring, dx + 2)), 0.05f) << "a ring at " << dx;
}

// Each quality has its own shadow program: every one must darken the ground, and only High's
// edges are soft.
TEST_F(DesktopTest, ShadowsFallAtEveryQualityAndOnlyHighSoftensTheirEdges) {
  BuildScene();
  tw.StepFrames(1);
  struct Restore {
    ~Restore() { RenderQuality::Set(RenderQuality::Level::kHigh); }
  } restore;
  std::vector<Picture> shadowed;
  for (RenderQuality::Level level :
       {RenderQuality::Level::kHigh, RenderQuality::Level::kMedium, RenderQuality::Level::kLow}) {
    RenderQuality::Set(level);
    Shot("warm");
    shadowed.push_back(Shot("shadowed"));
    renderer.SetShadowsEnabled(false);
    const Picture unshadowed = Shot("unshadowed");
    renderer.SetShadowsEnabled(true);
    EXPECT_GT(unshadowed.DifferenceTo(shadowed.back()), 0.15)
        << "no shadow falls at level " << static_cast<int>(level);
  }
  EXPECT_GT(shadowed[0].DifferenceTo(shadowed[2]), 0.01) << "High's shadow edges are not soft";
  EXPECT_LT(shadowed[1].DifferenceTo(shadowed[2]), 0.001) << "Medium and Low shadow differently";
}

// The window keeps no depth of its own: the world's picture must, at every render size. The parts
// go near to far, so without depth the far one would be drawn over the near one.
TEST_F(DesktopTest, ANearPartHidesAFarOneAtEveryRenderSize) {
  LookStraightDownOverBlack();
  auto* farPart = GameObject::Create("far");
  farPart->transform()->SetPosition({0, -6, 0});
  farPart->AddComponent<MeshRenderer>(Primitives::Box(Vector3(8)), Vector4(0.1f, 0.2f, 1, 1));
  auto* nearPart = GameObject::Create("near");
  nearPart->transform()->SetPosition({0, 4, 0});
  nearPart->AddComponent<MeshRenderer>(Primitives::Box(Vector3(1.5f)), Vector4(1, 0.1f, 0.1f, 1));
  tw.StepFrames(1);
  for (int divisor : {1, 2, 3}) {
    SCOPED_TRACE(divisor);
    Screen::SetResolution(Screen::width() / divisor, Screen::height() / divisor, divisor > 1);
    const Picture p = Shot("near and far");
    const Vector3 middle = p.At(p.width / 2, p.height / 2);
    const Vector3 edge = p.At(p.width / 2, p.height * 3 / 10);
    EXPECT_GT(middle.r, middle.b + 0.2f) << "the far part shows through the near one";
    EXPECT_GT(edge.b, edge.r + 0.2f) << "the far part is not seen around the near one";
  }
  Screen::Reset();
}

TEST_F(DesktopTest, ALowerRenderResolutionStillFillsTheWindow) {
  BuildScene();
  tw.StepFrames(1);
  Picture full = Shot("full");
  Screen::SetResolution(Screen::width() / 4, Screen::height() / 4, false);
  Picture quarter = Shot("quarter");
  EXPECT_EQ(quarter.width, full.width);
  EXPECT_GT(quarter.Variance(), 100.0);
  // The same view, only softer.
  EXPECT_LT(full.DifferenceTo(quarter), 12.0);
  EXPECT_LT(quarter.Detail(), full.Detail() * 0.7);
  Screen::Reset();
}

TEST_F(DesktopTest, OverlayMinimapAndUiHookDrawOverTheWorld) {
  BuildScene();
  tw.StepFrames(1);
  Picture plain = Shot("plain");

  DebugOverlay::SetLines({"frame 16.6 ms", "state: started", "points 1,234"});
  DebugOverlay::SetVisible(true);
  MinimapView map;
  map.centre = Vector3(0, 0, 10);
  map.radius = 50.0f;
  map.markers.push_back({Vector3(5, 0, 12), Vector4(1, 0, 0, 1), "star", 14.0f});
  MinimapView::Show(map);
  int hookWidth = 0, hookHeight = 0;
  renderer.SetUiHook([&](int w, int h) {
    hookWidth = w;
    hookHeight = h;
  });
  Picture dressed = Shot("dressed");
  EXPECT_EQ(hookWidth, window.width());
  EXPECT_EQ(hookHeight, window.height());
  EXPECT_GT(plain.DifferenceTo(dressed, 0.0f, 0.0f, 0.2f, 0.15f), 5.0)
      << "no overlay in the top left";
  EXPECT_GT(plain.DifferenceTo(dressed, 0.75f, 0.0f, 1.0f, 0.25f), 5.0)
      << "no minimap in the top right";
  EXPECT_LT(plain.DifferenceTo(dressed, 0.3f, 0.5f, 0.7f, 1.0f), 1.0)
      << "the middle of the world changed";
  renderer.SetUiHook(nullptr);
}

// The widgets come in runs of flat shapes and of letters, drawn by two programs: what is drawn
// later still covers what came before, whichever kind each is.
TEST_F(DesktopTest, WidgetsKeepTheirOrderAcrossShapesAndLetters) {
  BuildScene();
  tw.StepFrames(1);
  renderer.SetUiHook([](int, int) {
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    dl->AddRectFilled({40, 40}, {360, 120}, IM_COL32(200, 30, 30, 255));
    dl->AddText(ImGui::GetFont(), 60.0f, {50, 50}, IM_COL32(255, 255, 255, 255), "MMMMMMMMMM");
    dl->AddRectFilled({200, 40}, {360, 120}, IM_COL32(30, 30, 200, 255));  // over the right half
  });
  Picture p = Shot("widgets");
  renderer.SetUiHook(nullptr);
  int whiteOnRed = 0, redOnRed = 0, notBlue = 0;
  for (int y = 45; y < 115; ++y) {
    for (int x = 45; x < 195; ++x) {
      const Vector3 c = p.At(x, y);
      if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++whiteOnRed;
      if (c.r > 0.7f && c.g < 0.2f) ++redOnRed;
    }
    for (int x = 205; x < 355; ++x) {
      const Vector3 c = p.At(x, y);
      if (std::abs(c.r - 30 / 255.0f) > 0.05f || std::abs(c.b - 200 / 255.0f) > 0.05f) ++notBlue;
    }
  }
  EXPECT_GT(whiteOnRed, 200) << "the letters do not show over the red box";
  EXPECT_GT(redOnRed, 2000) << "the red box does not show";
  EXPECT_EQ(notBlue, 0) << "the letters show through the blue box drawn over them";
}

// A disc is one quad rounded off by the widgets' pass: it must cover what ImGui's own fan of
// slivers covers, with a soft rim, and keep its place among the shapes drawn before and after.
TEST_F(DesktopTest, ADiscCoversWhatImGuisOwnDoesAndKeepsItsPlaceInTheOrder) {
  LookStraightDownOverBlack();
  tw.StepFrames(1);
  const ImVec2 ours(120, 120), theirs(320, 120);
  const float r = 40.0f;
  renderer.SetUiHook([&](int, int) {
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    dl->AddRectFilled({60, 200}, {220, 260}, IM_COL32(200, 30, 30, 255));
    DiscPainter::Fill(dl, ours, r, IM_COL32(255, 255, 255, 255));
    dl->AddCircleFilled(theirs, r, IM_COL32(255, 255, 255, 255), 64);
    // Over the red box: one alone, one under letters.
    DiscPainter::Fill(dl, {195, 230}, 20.0f, IM_COL32(255, 255, 255, 255));
    DiscPainter::Fill(dl, {120, 230}, 25.0f, IM_COL32(255, 255, 255, 255));
    dl->AddText(ImGui::GetFont(), 40.0f, {90, 210}, IM_COL32(30, 200, 30, 255), "MM");
    DiscPainter::Fill(dl, {0, 0}, 0.0f, IM_COL32(255, 255, 255, 255));  // nothing at all
  });
  const Picture p = Shot("discs");
  renderer.SetUiHook(nullptr);

  // How much of each disc is lit, and how many of its pixels are part lit: its rim.
  auto measure = [&](ImVec2 c, double* rim) {
    double cover = 0;
    *rim = 0;
    for (int y = static_cast<int>(c.y - r - 4); y < c.y + r + 4; ++y) {
      for (int x = static_cast<int>(c.x - r - 4); x < c.x + r + 4; ++x) {
        const float v = p.At(x, y).g;
        cover += v;
        if (v > 0.1f && v < 0.9f) *rim += 1;
      }
    }
    return cover;
  };
  double ourRim = 0, theirRim = 0;
  const double ourCover = measure(ours, &ourRim), theirCover = measure(theirs, &theirRim);
  EXPECT_NEAR(ourCover, 3.14159 * r * r, 0.01 * 3.14159 * r * r) << "not the disc's area";
  EXPECT_NEAR(ourCover, theirCover, 0.01 * theirCover);
  EXPECT_GT(ourRim, 2.0 * 3.14159 * r * 0.5) << "the rim is hard";
  EXPECT_LT(ourRim, 2.0 * 3.14159 * r * 2.0) << "the rim is blurred";

  const Vector3 onBox = p.At(195, 230);
  EXPECT_GT(onBox.r + onBox.g + onBox.b, 2.8f) << "the disc does not cover the box drawn before";
  int green = 0;
  for (int y = 210; y < 250; ++y)
    for (int x = 100; x < 140; ++x)
      if (const Vector3 c = p.At(x, y); c.g > 0.7f && c.r < 0.3f) ++green;
  EXPECT_GT(green, 150) << "the letters drawn after the disc do not cover it";
}

// The effects kit in the window: a bolt of lightning on the left, a burst in the middle and a
// thrown effect with its trail on the right, seen from the side over a black background.
TEST_F(DesktopTest, ABoltABurstAndAThrownEffectShowWhereTheyAre) {
  auto* cam = GameObject::Create("camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 5, 5});
  auto* camera = cam->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::kSolidColor;
  camera->backgroundColor = Vector4(0, 0, 0, 1);
  tw.StepFrames(1);
  const Picture empty = Shot("no effects");

  auto* strike = GameObject::Create("lightning")->AddComponent<LightningStrike>();
  strike->seed = 7;
  strike->fadeTime = 2.0f;
  strike->Strike({-6, 13, 20}, {-6, -1, 20});

  auto* burst = GameObject::Create("burst");
  burst->transform()->SetPosition({1, 5, 20});
  auto* fx = burst->AddComponent<VisualEffect>();
  fx->duration = 2.0f;
  EffectBurst sparks;
  sparks.count = 80;
  sparks.speed = 3.0f;
  sparks.size = 0.4f;
  sparks.lifetime = 1.5f;
  sparks.startColor = {1.0f, 0.55f, 0.1f, 1.0f};
  fx->AddBurst(sparks);

  auto* thrown = GameObject::Create("thrown");
  auto* travel = thrown->AddComponent<TravellingEffect>();
  travel->speed = 8.0f;
  auto* trail = thrown->AddComponent<ParticleSystem>();
  trail->playOnAwake = false;
  trail->emissionRate = 120.0f;
  trail->startLifetime = 0.5f;
  trail->startSpeed = 0.3f;
  trail->startSize = 0.5f;
  trail->startColor = {0.4f, 1.0f, 0.5f, 1.0f};
  travel->LaunchFrom({3, 5, 20}, nullptr, Vector3(1, 0, 0));

  tw.StepFrames(20);
  const Picture shot = Shot("effects");
  if (const char* dir = std::getenv("MOONPIXY_KEEP_SHOTS")) {
    renderer.WriteScreenshot((std::filesystem::path(dir) / "effects.png").string());
  }
  EXPECT_GT(shot.DifferenceTo(empty, 0.25f, 0.2f, 0.36f, 0.7f), 3.0) << "no bolt on the left";
  EXPECT_GT(shot.DifferenceTo(empty, 0.46f, 0.4f, 0.6f, 0.6f), 3.0) << "no burst in the middle";
  EXPECT_GT(shot.DifferenceTo(empty, 0.64f, 0.42f, 0.8f, 0.58f), 3.0) << "no thrown effect";
  EXPECT_LT(shot.DifferenceTo(empty, 0.0f, 0.85f, 0.2f, 1.0f), 0.5) << "drawn where nothing is";
}

// Hears focus changes the way game components do.
class FocusSpy : public Component {
 public:
  void OnApplicationFocus(bool focused) override { changes.push_back(focused); }
  std::vector<bool> changes;
};

TEST_F(DesktopTest, WindowEventsReachInputScreenAndApplication) {
  auto* spy = GameObject::Create("spy")->AddComponent<FocusSpy>();
  tw.StepFrames(1);
  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = SDL_GetWindowID(window.sdlWindow());
  key.key.keysym.scancode = SDL_SCANCODE_W;
  push(key);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = key.key.windowID;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(focus);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);

  // A finger and the mouse near the top left: the game counts from the bottom left.
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 987654321;
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.1f;
  push(finger);
  // Other windows on the same display move the real pointer over ours: only our mouse counts.
  constexpr Uint32 kOurMouse = 4242;
  window.SetEventHook(
      [](const SDL_Event& e) { return e.type == SDL_MOUSEMOTION && e.motion.which != kOurMouse; });
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = key.key.windowID;
  motion.motion.which = kOurMouse;
  motion.motion.x = 100;
  motion.motion.y = 50;
  motion.motion.xrel = 4;
  motion.motion.yrel = -3;
  push(motion);

  window.PollEvents();
  tw.StepFrames(1);
  EXPECT_TRUE(Input::GetKey(KeyCode::kW));
  ASSERT_EQ(Input::touchCount(), 1);
  Touch touch = Input::GetTouch(0);
  EXPECT_EQ(touch.fingerId, 0);
  EXPECT_EQ(touch.phase, TouchPhase::kBegan);
  EXPECT_NEAR(touch.position.x, 0.25f * window.width(), 0.5f);
  EXPECT_NEAR(touch.position.y, 0.9f * window.height(), 0.5f);
  EXPECT_NEAR(Input::mousePosition().x, 100.0f, 0.5f);
  EXPECT_NEAR(Input::mousePosition().y, window.height() - 50.0f, 0.5f);
  EXPECT_GT(Input::GetAxis("Mouse Y"), 0.0f);  // moved up the screen

  finger.type = SDL_FINGERUP;
  push(finger);
  window.PollEvents();
  tw.StepFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kEnded);
  EXPECT_TRUE(Application::quitRequested());
  // The display may report its own focus changes around ours; ours must be among them.
  ASSERT_FALSE(spy->changes.empty());
  EXPECT_NE(std::find(spy->changes.begin(), spy->changes.end(), false), spy->changes.end());
  Application::ClearQuit();
  Application::SetFocus(true);
}

TEST_F(DesktopTest, ResizingAndFullScreenGiveTheScreenItsNewSize) {
  // The display answers in its own time: wait for it, up to a second.
  auto waitFor = [&](auto done) {
    for (int i = 0; i < 100 && !done(); ++i) {
      SDL_Delay(10);
      window.PollEvents();
    }
    return done();
  };
  SDL_SetWindowSize(window.sdlWindow(), 800, 450);
  EXPECT_TRUE(waitFor([] { return Screen::width() == 800 && Screen::height() == 450; }))
      << Screen::width() << " x " << Screen::height();
  // The world is then drawn at the new size.
  EXPECT_EQ(Screen::renderWidth(), 800);

  window.ToggleFullScreen();
  EXPECT_TRUE(window.fullScreen());
  int desktopW = 0, desktopH = 0;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    desktopW = mode.w;
    desktopH = mode.h;
  }
  EXPECT_TRUE(waitFor([&] { return Screen::width() == desktopW && Screen::height() == desktopH; }))
      << Screen::width() << " x " << Screen::height() << " against " << desktopW << " x "
      << desktopH;
  window.ToggleFullScreen();
  EXPECT_FALSE(window.fullScreen());
}

TEST_F(DesktopTest, APadPluggedInWhilePlayingDrivesTheStickAndButtons) {
  // Tests run side by side on one display, and SDL holds back pad events from a window without
  // focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  tw.StepFrames(1);
  int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(device);  // our handle, to move its stick and buttons
  ASSERT_NE(pad, nullptr) << SDL_GetError();
  auto frame = [&] {
    SDL_Delay(5);
    window.PollEvents();
    tw.StepFrames(1);
  };
  frame();
  EXPECT_EQ(window.gamepadCount(), 1);

  // Pushed right and up on the stick: SDL's y grows downwards, the game's forward.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  frame();
  EXPECT_GT(Input::gamepadStick().x, 0.6f);
  EXPECT_GT(Input::gamepadStick().y, 0.6f);
  EXPECT_TRUE(Input::GetGamepadButtonDown(SDL_CONTROLLER_BUTTON_A));

  // A stick resting a little off centre reads as centred.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 3000);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -2000);
  frame();
  EXPECT_EQ(Input::gamepadStick(), Vector2(0.0f));

  // Unplugged with the stick pushed: the game must not keep running in that direction.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  frame();
  ASSERT_GT(Input::gamepadStick().x, 0.6f);
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(device);
  frame();
  EXPECT_EQ(window.gamepadCount(), 0);
  EXPECT_EQ(Input::gamepadStick(), Vector2(0.0f));
}

TEST_F(DesktopTest, AScreenshotThatCannotBeWrittenSaysSo) {
  tw.StepFrames(1);
  renderer.RenderFrame();
  std::vector<std::string> lines;
  Log::SetSink([&](const std::string& l) { lines.push_back(l); });
  EXPECT_FALSE(renderer.WriteScreenshot("/nonexistent-folder/shot.png"));
  Log::SetSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("/nonexistent-folder/shot.png"), std::string::npos);
}

// About 2000 parts: a hundred creatures of twenty primitive parts each, at 1280 x 720.
TEST(DesktopManyParts, TwoThousandPartsDrawInAFewBatches) {
  testing_support::TestWorld tw;
  DesktopWindow window;
  WindowOptions options;
  options.vsync = false;
  if (!window.Open(options)) GTEST_SKIP() << "no display: " << window.error();
  GlRenderer renderer;
  ASSERT_TRUE(renderer.Init(window)) << renderer.error();
  BuildScene();
  const std::shared_ptr<const Mesh> shapes[] = {
      Primitives::Ellipsoid({0.8f, 0.5f, 1.2f}), Primitives::Sphere(0.4f),
      Primitives::Capsule(0.12f, 1.0f), Primitives::WingBlade(1.6f, 0.5f),
      Primitives::Cone(0.1f, 0.5f)};
  int parts = 0;
  for (int i = 0; i < 100; ++i) {
    auto* body = GameObject::Create("creature");
    body->transform()->SetPosition({(i % 10 - 4.5f) * 4.0f, 2.0f, 10.0f + (i / 10) * 4.0f});
    body->transform()->SetEulerAngles({0, i * 37.0f, 0});
    for (int k = 0; k < 20; ++k) {
      auto* part = GameObject::Create("part", body);
      part->transform()->SetLocalPosition(
          {std::sin(k * 1.3f) * 0.8f, std::cos(k * 0.7f) * 0.5f, (k % 5) * 0.3f - 0.6f});
      part->transform()->SetLocalEulerAngles({k * 20.0f, k * 45.0f, 0});
      part->AddComponent<MeshRenderer>(shapes[k % 5],
                                       Vector4(0.3f + 0.007f * i, 0.5f, 0.2f + 0.03f * k, 1));
      ++parts;
    }
  }
  ASSERT_EQ(parts, 2000);
  tw.StepFrames(1);

  // Reported, not asserted: speed is a matter for measurement, not for a test's verdict.
  for (bool shadows : {true, false}) {
    renderer.SetShadowsEnabled(shadows);
    std::vector<double> frames;
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < 90; ++f) {
      tw.StepFrames(1);
      window.PollEvents();
      renderer.RenderFrame();
      window.SwapBuffers();
      renderer.Finish();  // the frame is on the screen, not only handed to the driver
      auto now = std::chrono::steady_clock::now();
      frames.push_back(std::chrono::duration<double, std::milli>(now - start).count());
      start = now;
    }
    std::sort(frames.begin(), frames.end());
    std::printf(
        "2000 parts at %dx%d, soft shadows %s: median %.1f ms, fastest %.1f ms, slowest %.1f ms a "
        "frame; "
        "%d triangles in %d draw calls\n",
        window.drawableWidth(), window.drawableHeight(), shadows ? "on" : "off",
        frames[frames.size() / 2], frames.front(), frames.back(), renderer.stats().triangles,
        renderer.stats().drawCalls);
    RecordProperty(shadows ? "median_frame_ms_shadows" : "median_frame_ms",
                   std::to_string(frames[frames.size() / 2]));
  }
  EXPECT_GE(renderer.stats().instances, 1000);
  // Batched by shared mesh: a handful of calls for the parts, not one each.
  EXPECT_LT(renderer.stats().drawCalls, 60);
  renderer.Shutdown();
  window.Close();
}

TEST(DesktopKeys, ScanCodesMapToTheGamesKeysWhateverTheLayout) {
  const struct {
    int scancode;
    KeyCode key;
  } cases[] = {
      {SDL_SCANCODE_A, KeyCode::kA},           {SDL_SCANCODE_W, KeyCode::kW},
      {SDL_SCANCODE_Z, KeyCode::kZ},           {SDL_SCANCODE_1, KeyCode::k1},
      {SDL_SCANCODE_9, KeyCode::k9},           {SDL_SCANCODE_0, KeyCode::k0},
      {SDL_SCANCODE_F1, KeyCode::kF1},         {SDL_SCANCODE_F12, KeyCode::kF12},
      {SDL_SCANCODE_RETURN, KeyCode::kReturn}, {SDL_SCANCODE_KP_ENTER, KeyCode::kReturn},
      {SDL_SCANCODE_ESCAPE, KeyCode::kEscape}, {SDL_SCANCODE_LSHIFT, KeyCode::kLeftShift},
      {SDL_SCANCODE_LEFT, KeyCode::kLeft},     {SDL_SCANCODE_SPACE, KeyCode::kSpace},
      {SDL_SCANCODE_CAPSLOCK, KeyCode::kNone}, {SDL_SCANCODE_UNKNOWN, KeyCode::kNone},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DesktopWindow::KeyFromScancode(c.scancode), c.key)
        << SDL_GetScancodeName(static_cast<SDL_Scancode>(c.scancode));
}

}  // namespace
