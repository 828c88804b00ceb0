/*
 * Moves a camera object along waypoints and checks where it is, which way it faces and when it
 * reports the end. Nearly every test follows the same order: set the path and speed, call Play,
 * step the world, then compare the position with speed times elapsed time. A spy on the same
 * object counts the completions and notes their time, which shows that the end is reported once
 * and not early. The curve behind the smooth path is also measured directly, and its length sets
 * the speed for the follower's own run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/kits/PathCurve.h"
#include "platform/kits/PathFollower.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

class CompletionSpy : public Component {
 public:
  // Records world time along with the count, so a test can check the moment of completion and not
  // just that it happened.
  void RevertToNormalCamera() {
    ++completions;
    at = Time::time();
  }
  bool WantsUpdate() const override { return false; }
  int completions = 0;
  double at = -1.0;
};

void ExpectNear(const Vector3& a, const Vector3& b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

class PathFollowerTest : public ::testing::Test {
 protected:
  PathFollowerTest() {
    camera = GameObject::Create("Main Camera");
    follower = camera->AddComponent<PathFollower>();
    spy = camera->AddComponent<CompletionSpy>();
    // The subscription is made once, before any path is set, so the count covers the whole of a
    // test, including a second Play.
    follower->onPathComplete.Add(spy, &CompletionSpy::RevertToNormalCamera);
  }
  testing_support::TestWorld tw;
  GameObject* camera;
  PathFollower* follower;
  CompletionSpy* spy;
  // Two legs of 10: 20 units.
  const std::vector<Vector3> corner{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
};

TEST_F(PathFollowerTest, ReachesTheEndAtLengthOverSpeedAndCompletesOnce) {
  follower->SetPath(corner);
  follower->SetSpeed(4.0f);  // level-1 creature: scale 1 x 4
  follower->Play();
  EXPECT_EQ(camera->transform()->position(), Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(follower->pathLength(), 20.0f);
  tw.Step(2.5);
  ExpectNear(camera->transform()->position(), {10, 0, 0}, 1e-3f, "the corner at 2.5 s");
  // At 4.95 s the follower has gone 19.8 of the 20 units, so completion must still be outstanding.
  // The next 0.05 s brings it to exactly 5 s.
  tw.Step(2.45);
  EXPECT_EQ(spy->completions, 0);
  EXPECT_TRUE(follower->isPlaying());
  tw.Step(0.05);
  EXPECT_EQ(spy->completions, 1);
  EXPECT_NEAR(spy->at, 5.0, 1e-6);
  EXPECT_EQ(camera->transform()->position(), Vector3(10, 0, 10));
  EXPECT_FALSE(follower->isPlaying());
  // Time goes on well past the end to show that a finished follower neither reports again nor
  // drifts from the last point.
  tw.Step(3.0);
  EXPECT_EQ(spy->completions, 1);
  EXPECT_EQ(camera->transform()->position(), Vector3(10, 0, 10));
}

TEST_F(PathFollowerTest, FlyOverStartedFromAScheduledCallTakesItsFullTime) {
  // The fly-over: 1.5 s after the camera starts, hand over the speed and set off.
  struct LookAt : Component {
    // Invoke finds its method by name, so the name has to be registered before Start schedules it.
    LookAt() { RegisterMethod("Begin", &LookAt::Begin); }
    void Start() override { Invoke("Begin", 1.5f); }
    void Begin() {
      auto* f = GetComponent<PathFollower>();
      f->SetSpeed(4.0f);
      f->Play();
    }
  };
  follower->SetPath(corner);
  camera->AddComponent<LookAt>();
  // The camera starts in the first frame, whose time already counts: 1/60 s + 1.5 s + 20 / 4 s,
  // so 1 + 90 + 300 frames of a sixtieth.
  tw.StepFrames(390);
  EXPECT_EQ(spy->completions, 0);
  tw.StepFrames(1);
  EXPECT_EQ(spy->completions, 1);
  EXPECT_NEAR(spy->at, 391.0 / 60.0, 1e-6);
}

TEST_F(PathFollowerTest, SmoothPathPassesThroughEveryPointAndEndsOnTheLast) {
  const std::vector<Vector3> points{{0, 10, 0}, {20, 12, 5}, {25, 8, 30}, {0, 15, 40}};
  // The same points joined by straight legs give the shortest possible length, the lower bound for
  // the smooth curve. The 1.3 factor above it catches a curve that swings far out.
  PathCurve straight(points, false);
  PathCurve curve(points, true);
  EXPECT_GT(curve.length(), straight.length());  // a curve through the points is longer
  EXPECT_LT(curve.length(), straight.length() * 1.3f);
  for (int i = 0; i < 4; ++i) {
    // Points are reached by distance along the curve, so each waypoint's distance is looked up
    // first and then turned back into a position.
    ExpectNear(curve.PointAt(curve.DistanceOfPoint(i)), points[i], 1e-3f,
               "waypoint " + std::to_string(i));
  }
  // Even speed: equal distances give equal steps along the curve.
  float a = glm::length(curve.PointAt(10.0f) - curve.PointAt(9.0f));
  float b = glm::length(curve.PointAt(30.0f) - curve.PointAt(29.0f));
  EXPECT_NEAR(a, b, 0.02f);

  follower->smooth = true;
  follower->SetPath(points);
  // Length over 4 makes the trip take 4 s whatever the curve's length turns out to be, so 3.9 s is
  // just short and 0.1 s more completes it.
  follower->SetSpeed(curve.length() / 4.0f);
  follower->Play();
  tw.Step(3.9);
  EXPECT_EQ(spy->completions, 0);
  tw.Step(0.1);
  EXPECT_EQ(spy->completions, 1);
  ExpectNear(camera->transform()->position(), points.back(), 1e-4f, "end");
}

TEST_F(PathFollowerTest, PauseAndTimeScaleZeroHoldTheFollower) {
  follower->SetPath(corner);
  follower->SetSpeed(10.0f);
  follower->Play();
  tw.Step(0.5);
  follower->Pause();
  tw.Step(1.0);
  ExpectNear(camera->transform()->position(), {5, 0, 0}, 1e-3f, "paused");
  follower->Resume();
  tw.world().SetTimeScale(0.0f);
  tw.Step(1.0);
  ExpectNear(camera->transform()->position(), {5, 0, 0}, 1e-3f, "time stands still");
  tw.world().SetTimeScale(1.0f);
  // The follower stood at 5 units through the pause and the frozen clock. 1.45 s at 10 a second
  // takes it to 19.5, and the last 0.05 s covers the remaining half unit.
  tw.Step(1.45);
  EXPECT_EQ(spy->completions, 0);
  tw.Step(0.05);
  EXPECT_EQ(spy->completions, 1);
}

TEST_F(PathFollowerTest, PathObjectGivesTheWaypointsAndStopsTheFollowerWhenSwitchedOff) {
  auto* path = GameObject::Create("FlyOverPath");
  path->transform()->SetPosition({0, 20, 0});
  for (Vector3 p : {Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(10, 0, 10)}) {
    // The waypoints are children placed in the path's local space. The path stands at height 20,
    // so the world positions checked below have y = 20.
    GameObject::Create("wp", path)->transform()->SetLocalPosition(p);
  }
  follower->SetPathObject(path);
  follower->orientToPath = true;
  follower->SetSpeed(5.0f);
  follower->Play();
  tw.Step(1.0);
  ExpectNear(camera->transform()->position(), {0, 20, 5}, 1e-3f, "first leg, in world space");
  ExpectNear(camera->transform()->forward(), {0, 0, 1}, 1e-3f, "faces along the path");
  // After 2.4 s at 5 a second the follower is 12 units along, 2 units into the second leg, and
  // must already face fully along +X.
  tw.Step(1.4);
  ExpectNear(camera->transform()->forward(), {1, 0, 0}, 1e-3f, "looks ahead round the corner");

  // The orbit camera switches the path off when it takes over.
  path->SetActive(false);
  // The position is read after the switch-off and before any time passes, so any movement in the
  // next 3 s would show up as a difference.
  Vector3 held = camera->transform()->position();
  tw.Step(3.0);
  EXPECT_EQ(camera->transform()->position(), held);
  EXPECT_EQ(spy->completions, 0);
  // Destroying the path after it was switched off must not set the follower going again or count
  // as reaching the end.
  GameObject::Destroy(path);
  tw.Step(1.0);
  EXPECT_FALSE(follower->isPlaying());
  EXPECT_EQ(spy->completions, 0);
}

TEST_F(PathFollowerTest, MoveToPathTravelsFromWhereTheObjectStands) {
  camera->transform()->SetPosition({-10, 0, 0});
  follower->moveToPath = true;
  follower->SetPath(corner);
  follower->SetSpeed(10.0f);
  follower->Play();
  // The way from (-10, 0, 0) to the first waypoint adds 10 units to the path's own 20. At speed 10
  // the first second is spent on that stretch.
  EXPECT_FLOAT_EQ(follower->pathLength(), 30.0f);
  tw.Step(1.0);
  ExpectNear(camera->transform()->position(), {0, 0, 0}, 1e-3f, "at the first waypoint");
}

TEST_F(PathFollowerTest, EmptyPathIsReportedAndOnePointCompletesAtOnce) {
  std::vector<std::string> lines;
  Log::SetSink([&](const std::string& l) { lines.push_back(l); });
  // Play without a path logs one message and does not start, so the half second that follows
  // brings no completion either.
  follower->Play();
  Log::SetSink(nullptr);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_FALSE(follower->isPlaying());
  tw.Step(0.5);
  EXPECT_EQ(spy->completions, 0);

  follower->SetPath({{3, 4, 5}, {3, 4, 5}});  // duplicates collapse to one point
  follower->Play();
  tw.StepFrames(1);
  EXPECT_EQ(spy->completions, 1);
  EXPECT_EQ(camera->transform()->position(), Vector3(3, 4, 5));
}

}  // namespace
