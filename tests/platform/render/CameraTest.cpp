/*
 * Checks a camera's conversions between world and screen, its frustum test, and the choice of the
 * main camera. Each test builds its cameras through one fixture helper inside a world that lives
 * as long as the fixture. The projection tests go from world to screen and then back, using pixel
 * coordinates with the centre at (640, 360) and z as the depth along the view.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so cameras are made in a new world; the main
  // camera test relies on starting with none.
  testing_support::TestWorld tw;  // screen 1280 x 720
  Camera* MakeCamera(const std::string& name, const Vector3& pos,
                     const Vector3& euler = Vector3(0.0f)) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
};

// The tolerance applies to each axis separately, not to the distance between the points.
void ExpectNear(const Vector3& a, const Vector3& b, float tol, const char* what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST_F(CameraTest, WorldToScreenPointPlacesPointsAheadAndBehind) {
  Camera* cam = MakeCamera("cam", Vector3(0, 2, 0));
  struct Case {
    const char* what;
    Vector3 world;
    int side;     // -1 left of centre, 0 centre, 1 right
    int height;   // -1 below, 0 centre, 1 above
    float depth;  // expected z
  };
  const Case cases[] = {
      {"straight ahead", {0, 2, 10}, 0, 0, 10.0f},
      {"ahead right", {3, 2, 10}, 1, 0, 10.0f},
      {"ahead left and up", {-3, 4, 10}, -1, 1, 10.0f},
      {"ahead below", {0, 0, 10}, 0, -1, 10.0f},
      {"behind", {0, 2, -10}, 0, 0, -10.0f},
  };
  for (const Case& c : cases) {
    Vector3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.z, c.depth, 1e-3f) << c.what;
    // Less than half a pixel from the centre counts as centred, which absorbs rounding.
    auto sign = [](float v) { return std::fabs(v) < 0.5f ? 0 : (v > 0 ? 1 : -1); };
    // For the point behind the camera only the negative depth is checked, not x and y.
    if (c.depth > 0) {
      EXPECT_EQ(sign(s.x - 640.0f), c.side) << c.what;
      EXPECT_EQ(sign(s.y - 360.0f), c.height) << c.what;
    }
  }
  // At the vertical edge of a 60 degree view.
  float edge = 10.0f * std::tan(30.0f * math::kDeg2Rad);
  // Half the view is 30 degrees, so at depth 10 the top edge lies 10 * tan(30) = 5.77 above the
  // axis, at y = 720.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 2 + edge, 10}).y, 720.0f, 0.5f);
}

TEST_F(CameraTest, ScreenPointsAndRaysRoundTripForATurnedCamera) {
  Camera* cam =
      MakeCamera("cam", Vector3(5, 1, -3), Vector3(20, 90, 0));  // looks along +X, pitched down
  EXPECT_NEAR(glm::dot(cam->transform()->forward(), Vector3(1, 0, 0)),
              std::cos(20 * math::kDeg2Rad), 1e-4f);
  const Vector3 points[] = {{20, -3, 1}, {12, 2, -8}, {9, 1, 0}};
  for (const Vector3& p : points) {
    Vector3 s = cam->WorldToScreenPoint(p);
    ASSERT_GT(s.z, 0.0f);
    // s.z carries the depth, without which a pixel would not fix a single point.
    ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f, "screen to world");
    Ray ray = cam->ScreenPointToRay(s);
    Vector3 toPoint = math::Normalized(p - ray.origin);
    // For unit vectors this allows about a quarter of a degree.
    EXPECT_GT(glm::dot(ray.direction, toPoint), 0.99999f);
  }
  Ray centre = cam->ScreenPointToRay(Vector3(640, 360, 0));
  EXPECT_GT(glm::dot(centre.direction, cam->transform()->forward()), 0.99999f);
}

TEST_F(CameraTest, FrustumLeavesOutWhatIsBehindBeyondOrBeside) {
  Camera* cam = MakeCamera("cam", Vector3(0.0f));
  cam->farClipPlane = 100.0f;
  Frustum f = cam->frustum();
  EXPECT_TRUE(f.Intersects(Bounds({0, 0, 50}, Vector3(1.0f))));
  // The box spans z from 99.9 to 100.9.
  EXPECT_TRUE(f.Intersects(Bounds({0, 0, 100.4f}, Vector3(1.0f))));  // straddles the far plane
  EXPECT_FALSE(f.Intersects(Bounds({0, 0, -5}, Vector3(1.0f))));
  EXPECT_FALSE(f.Intersects(Bounds({0, 0, 150}, Vector3(1.0f))));
  EXPECT_FALSE(f.Intersects(Bounds({60, 0, 10}, Vector3(1.0f))));
  // Its near side is at x = 5, while the view at z = 10 reaches about 10 sideways.
  EXPECT_TRUE(f.Intersects(Bounds({60, 0, 10}, Vector3(110.0f))));  // large enough to reach in
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstEnabled) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* a = MakeCamera("a", Vector3(0.0f));
  Camera* b = MakeCamera("b", Vector3(0.0f));
  Camera* c = MakeCamera("c", Vector3(0.0f));
  EXPECT_EQ(Camera::main(), a);
  b->gameObject()->SetTag("MainCamera");
  c->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), b);
  b->SetEnabled(false);
  EXPECT_EQ(Camera::main(), c);
  c->gameObject()->SetActive(false);
  // With b disabled and c inactive, no tagged camera qualifies, so the untagged one is chosen
  // again.
  EXPECT_EQ(Camera::main(), a);
  GameObject::Destroy(a->gameObject());
  tw.StepFrames(1);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
