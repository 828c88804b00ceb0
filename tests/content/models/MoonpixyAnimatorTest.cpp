/*
 * Drives a freshly built Moonpixy model through its animation graph and checks which state the
 * graph settles in. Each test sets floats or triggers on the animator, steps the test world so
 * that transitions can run, then reads back the state name, the recorded events or the angles of
 * single parts. The fixture's constructor prepares the model, the animator and the event spy, and
 * the other helpers work on those same objects. Nothing moves between steps, so the world must be
 * stepped after an input before its effect can be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/animators/MoonpixyAnimator.h"
#include "content/models/MoonpixyModel.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// Takes the model's animation events by name, with the game time they arrived.
class EventSpy : public Component {
 public:
  EventSpy() {
    // The lambda copies the pointer n, not the text. That is enough because both names are string
    // literals, which outlive the spy.
    for (const char* n : {"Throw", "AttackComplete"})
      RegisterMethod(n, [this, n] { events.push_back({n, static_cast<float>(Time::time())}); });
  }
  struct Entry {
    std::string name;
    float time;
  };
  std::vector<Entry> events;
};

// The sink is set before the model is built, so messages logged while the model and its graph are
// put together land in log too.
class MoonpixyAnimatorTest : public ::testing::Test {
 protected:
  MoonpixyAnimatorTest() {
    Log::SetSink([this](const std::string& l) { log.push_back(l); });
    model = GameObject::Create("model", GameObject::Create("Moonpixy"));
    MoonpixyModel::Build(model);
    animator = MoonpixyAnimator::Attach(model);
    spy = model->AddComponent<EventSpy>();
    tw.StepFrames(1);
  }
  // The sink's lambda holds this fixture's address, so it has to be removed before the fixture
  // goes away.
  ~MoonpixyAnimatorTest() override { Log::SetSink(nullptr); }

  void Speeds(float y, float x) {
    animator->SetFloat("SpeedY", y);
    animator->SetFloat("SpeedX", x);
  }
  std::string State() const { return animator->GetCurrentStateName(); }
  Vector3 Euler(const char* part) const {
    return model->transform()->Find(part)->localEulerAngles();
  }

  std::vector<std::string> log;
  testing_support::TestWorld tw;
  GameObject* model = nullptr;
  Animator* animator = nullptr;
  EventSpy* spy = nullptr;
};

TEST_F(MoonpixyAnimatorTest, TheGraphHasEveryParameterTheCreatureDrives) {
  for (const char* f : {"SpeedX", "SpeedY"})
    EXPECT_TRUE(animator->HasParameter(f, AnimatorParameterType::kFloat)) << f;
  for (const char* t : {"InAir", "Idle", "Attack", "GotHit", "Dead"})
    EXPECT_TRUE(animator->HasParameter(t, AnimatorParameterType::kTrigger)) << t;
  for (const char* s : {"Idle", "Walk", "Run", "Attack", "GotHit", "Dead"})
    EXPECT_TRUE(animator->HasState(s)) << s;
  EXPECT_EQ(State(), "Idle");
  EXPECT_TRUE(log.empty()) << log.front();
}

// The creature's own thresholds: idle while |y| < 1 and |x| < 1, walk while 0 < y < 4,
// run otherwise.
struct Zone {
  const char* from;
  float y, x;
  const char* expected;
};

class MoonpixyZones : public MoonpixyAnimatorTest, public ::testing::WithParamInterface<Zone> {};

TEST_P(MoonpixyZones, TheFloatsPickTheStateOnTheGround) {
  const Zone& z = GetParam();
  // Puts the animator at the start of the row's state, so each row also tests the way out of that
  // state and not just the zone the floats fall in.
  animator->Play(z.from, 0, 0.0f);
  Speeds(z.y, z.x);
  tw.Step(0.6);
  EXPECT_EQ(State(), z.expected) << "from " << z.from << " with y " << z.y << ", x " << z.x;
}

// The rows sit on and around the borders. With y at 1.0 idle no longer holds, so Walk is expected;
// 4.0 is already outside walk and gives Run. A y of 0.5 with x at 2.0 is Walk, because x breaks
// idle while y is still between 0 and 4. With y at 0 and x at -3 neither idle nor walk fits, which
// leaves Run.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, MoonpixyZones,
    ::testing::Values(Zone{"Idle", 0.0f, 0.0f, "Idle"}, Zone{"Idle", 0.5f, 0.5f, "Idle"},
                      Zone{"Idle", -0.5f, 0.0f, "Idle"}, Zone{"Idle", 1.0f, 0.0f, "Walk"},
                      Zone{"Idle", 3.9f, 0.0f, "Walk"}, Zone{"Idle", 0.5f, 2.0f, "Walk"},
                      Zone{"Idle", 4.0f, 0.0f, "Run"}, Zone{"Idle", 8.0f, 0.0f, "Run"},
                      Zone{"Idle", -2.0f, 0.0f, "Run"}, Zone{"Idle", 0.0f, -3.0f, "Run"},
                      Zone{"Walk", 0.2f, 0.0f, "Idle"}, Zone{"Walk", 6.0f, 0.0f, "Run"},
                      Zone{"Walk", 2.0f, 1.0f, "Walk"}, Zone{"Run", 2.0f, 0.0f, "Walk"},
                      Zone{"Run", 0.0f, 0.0f, "Idle"}, Zone{"Run", 4.0f, 5.0f, "Run"}));

TEST_F(MoonpixyAnimatorTest, TheAttackThrowsHalfWayCompletesNearItsEndAndReturnsToIdle) {
  Speeds(2.0f, 0.0f);
  tw.Step(0.5);
  ASSERT_EQ(State(), "Walk");
  const float start = static_cast<float>(Time::time());
  animator->SetTrigger("Attack");
  tw.StepFrames(2);
  // Two frames after the trigger the blend may still be under way, so Attack counts as the current
  // state or as the next one.
  EXPECT_TRUE(State() == "Attack" || animator->GetNextAnimatorStateInfo(0).IsName("Attack"));
  // With the floats at zero, the state to return to is Idle and not the Walk the attack began
  // from.
  Speeds(0.0f, 0.0f);
  tw.Step(1.2);
  // Exactly two events: a clip that fired one of them twice would fail here, before the entries
  // are indexed.
  ASSERT_EQ(spy->events.size(), 2u);
  EXPECT_EQ(spy->events[0].name, "Throw");
  EXPECT_EQ(spy->events[1].name, "AttackComplete");
  const float length = MoonpixyAnimator::kAttackLength;
  EXPECT_NEAR(spy->events[0].time - start, length * 0.5f, 0.1f);
  EXPECT_GT(spy->events[1].time - start, length * 0.8f);
  EXPECT_LT(spy->events[1].time - start, length + 0.05f);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(MoonpixyAnimatorTest, AHitRecoilsAndEndsInIdleAndDeathIsFinal) {
  Speeds(6.0f, 0.0f);
  tw.Step(0.5);
  ASSERT_EQ(State(), "Run");
  animator->SetTrigger("GotHit");
  tw.Step(0.2);
  EXPECT_EQ(State(), "GotHit");
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).length, 0.2f);
  Speeds(0.0f, 0.0f);
  tw.Step(0.8);
  EXPECT_EQ(State(), "Idle");

  animator->SetTrigger("Dead");
  tw.Step(1.5);
  EXPECT_EQ(State(), "Dead");
  // Lying on its side with its wings folded back along the abdomen.
  EXPECT_NEAR(math::DeltaAngle(0.0f, Euler("body").z), 84.0f, 5.0f);
  for (const std::string& wing : MoonpixyModel::WingPaths()) {
    // Turns the wing's own right axis into world space. A dot product above 0.5 with the model's
    // backward direction means the wing points within 60 degrees of straight back.
    Vector3 tip = model->transform()->Find(wing)->rotation() * math::kRight;
    Vector3 back = model->transform()->rotation() * -math::kForward;
    EXPECT_GT(glm::dot(tip, back), 0.5f) << wing;
  }
  // Once dead, the three triggers and a running speed together must not bring the creature out of
  // the state.
  for (const char* t : {"GotHit", "Attack", "InAir"}) animator->SetTrigger(t);
  Speeds(6.0f, 0.0f);
  tw.Step(1.0);
  EXPECT_EQ(State(), "Dead");
}

TEST_F(MoonpixyAnimatorTest, InTheAirItFliesWhateverTheFloatsSayUntilItLands) {
  // Slow input in the air fires "InAir" with every joystick event.
  Speeds(2.0f, 0.0f);
  std::vector<std::string> seen;
  for (int frame = 0; frame < 90; ++frame) {
    animator->SetTrigger("InAir");
    tw.StepFrames(1);
    // The first 21 frames are left out to give the blend into flight time to finish; the remaining
    // 69 must all read Fly.
    if (frame > 20) seen.push_back(State());
  }
  for (const std::string& s : seen)
    ASSERT_EQ(s, "Fly") << "the flight must not flicker into a walk";
  // Released stick while gliding: still flying.
  Speeds(0.0f, 0.0f);
  tw.Step(1.0);
  EXPECT_EQ(State(), "Fly");
  // Landing settles it, and the pending "InAir" does not lift it again.
  animator->SetTrigger("Idle");
  tw.Step(1.0);
  EXPECT_EQ(State(), "Idle");
  EXPECT_FALSE(animator->GetBool("InAir"));
  EXPECT_FALSE(animator->GetBool("Idle"));
}

TEST_F(MoonpixyAnimatorTest, TheClipsMoveTheParts) {
  // Steps the world itself and returns the peak-to-peak swing of one Euler axis in degrees; 2.0
  // seconds means 120 frames. DeltaAngle makes the angles signed first: a part rocking between 350
  // and 10 degrees swings by 20, where the raw values would give 340.
  auto range = [&](const char* part, int axis, double seconds) {
    float lo = 1e9f, hi = -1e9f;
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      tw.StepFrames(1);
      float a = math::DeltaAngle(0.0f, Euler(part)[axis]);
      lo = std::min(lo, a);
      hi = std::max(hi, a);
    }
    return hi - lo;
  };
  EXPECT_GT(range("wingFR", 2, 2.0), 10.0f) << "idle: a slow flutter";
  Speeds(2.0f, 0.0f);
  tw.Step(0.5);
  EXPECT_GT(range("legL1", 1, 0.6), 25.0f) << "walk: the legs step";
  Speeds(6.0f, 0.0f);
  tw.Step(0.5);
  EXPECT_GT(range("wingFR", 2, 0.4), 60.0f) << "run: fast wing beats";
  EXPECT_GT(math::DeltaAngle(0.0f, Euler("body").x), 8.0f) << "run: the body leans into the flight";
}

}  // namespace
