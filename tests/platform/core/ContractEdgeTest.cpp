/*
 * Checks the core where its rules are easiest to break: routines whose body belongs to a dying
 * component, scene loads asked for inside a callback, unusable or tiny physics steps, and event
 * handlers that change during a raise. Small components count what reaches them, and the tests
 * step the fixture's world and compare the counts. Where an object may have been destroyed, a
 * handle or the world's own counters are read instead of the raw pointer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// world is bound to tw's world, so tw has to stay declared first.
class EdgeTest : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  World& world = tw.world();
};

// ---- A routine whose body is another component's operation -------------------------------

struct Controller : Component {
  // The coroutine frame keeps the controller's this pointer across the wait, so resuming it after
  // the controller has gone would write to freed memory.
  Routine Notice(float delay) {
    co_await WaitForSeconds(delay);
    ++noticed;  // touches the controller: must never run once it is gone
  }
  int noticed = 0;
};
struct Runner : Component {};

// Two components matter here: the one that started the routine and the one whose member function
// is its body. The death of the second must end the routine although the first lives on.
TEST_F(EdgeTest, ARoutineEndsWhenTheOwnerOfItsBodyDies) {
  auto* controllerObject = GameObject::Create("controller");
  auto* controller = controllerObject->AddComponent<Controller>();
  auto* enemy = GameObject::Create("enemy")->AddComponent<Runner>();
  tw.StepFrames(1);

  // Alive: the routine runs on the enemy's account.
  enemy->StartCoroutine(controller->Notice(0.1f));
  tw.Step(0.2);
  EXPECT_EQ(controller->noticed, 1);

  // The body's owner dies first: the routine ends with it (the sanitizers watch the resume).
  enemy->StartCoroutine("Notice", controller->Notice(0.5f));
  EXPECT_TRUE(enemy->IsRunningCoroutine("Notice"));
  GameObject::Destroy(controllerObject);
  // Runs well past the 0.5 s wait, so a routine that had outlived its controller would have
  // resumed by now.
  tw.Step(1.0);
  EXPECT_FALSE(enemy->IsRunningCoroutine("Notice"));
  EXPECT_EQ(world.routineCount(), 0u);
  // The starter is still alive, so the routine ended on account of the controller.
  EXPECT_TRUE(Handle<Runner>(enemy));

  // Started with a body whose owner is already gone: nothing runs.
  auto* late = GameObject::Create("late")->AddComponent<Controller>();
  // The routine is created while its owner lives but is handed over after the owner has gone.
  Routine pending = late->Notice(0.0f);
  GameObject::Destroy(late->gameObject());
  tw.StepFrames(1);
  enemy->StartCoroutine(std::move(pending));
  // Checked without stepping a frame: the start itself must turn the routine away.
  EXPECT_EQ(world.routineCount(), 0u);
}

// ---- Loading a scene at once from inside an entry ----------------------------------------

enum class From { kUpdate, kFixedUpdate, kLateUpdate, kCall, kRoutine, kTrigger, kFocus };

// Calls Load from the one entry chosen by from, so that each test case exercises a different place
// from which a load can be requested.
struct Loader : Component {
  explicit Loader(From f) : from(f) {
    RegisterMethod("Load", [this] { Load(); });
  }
  void Start() override {
    if (from == From::kCall) Invoke("Load", 0.0f);
    if (from == From::kRoutine) StartCoroutine(Later());
  }
  void Update() override {
    if (from == From::kUpdate) Load();
  }
  void FixedUpdate() override {
    if (from == From::kFixedUpdate) Load();
  }
  void LateUpdate() override {
    if (from == From::kLateUpdate) Load();
  }
  void OnTriggerEnter(Collider*) override {
    if (from == From::kTrigger) Load();
  }
  void OnApplicationFocus(bool) override {
    if (from == From::kFocus) Load();
  }
  Routine Later() {
    // StartCoroutine runs the body at once up to its first wait. Without this wait the load would
    // happen inside Start and not where routines resume.
    co_await NextFrame();
    Load();
  }
  void Load() {
    // The load is put off to the end of the frame, so entries such as FixedUpdate may come round
    // again before it happens; the request is made once.
    if (asked > 0) return;
    World::Current().LoadSceneNow("Next");
    ++asked;  // the caller is still alive here
    sceneWhenAsked = World::Current().activeSceneName();
  }
  From from;
  int asked = 0;
  std::string sceneWhenAsked;
};

struct LoadCase {
  const char* name;
  From from;
};

class LoadFromEntry : public EdgeTest, public ::testing::WithParamInterface<LoadCase> {};

// The loader writes to its own fields after LoadSceneNow returns, so a load carried out on the
// spot would free it under its own call. Afterwards the new scene must have been built once and
// the loader must be gone.
TEST_P(LoadFromEntry, WaitsForTheEndOfTheFrameAndFreesNobodyWhileRunning) {
  int nextBuilds = 0;
  Loader* loader = nullptr;
  world.RegisterScene("First", [&] {
    auto* o = GameObject::Create("loader");
    loader = o->AddComponent<Loader>(GetParam().from);
    // The trigger sphere and the wall are created without being moved, so they overlap from the
    // first physics step and the enter callback comes without any motion.
    if (GetParam().from == From::kTrigger) {
      o->AddComponent<SphereCollider>(0.5f)->SetIsTrigger(true);
      o->AddComponent<Rigidbody>()->SetIsKinematic(true);
      GameObject::Create("wall")->AddComponent<BoxCollider>(Vector3(2.0f));
    }
  });
  world.RegisterScene("Next", [&] { ++nextBuilds; });
  world.LoadSceneNow("First");
  ASSERT_EQ(world.activeSceneName(), "First");
  // loader dangles once the next scene is in, so its end is checked through a handle taken while
  // it is alive.
  Handle<Loader> handle(loader);

  // Focus is raised between frames, so that load may finish before any step; the second check then
  // avoids a needless frame. The limit of 10 keeps a lost request from looping forever.
  for (int i = 0; i < 10 && nextBuilds == 0; ++i) {
    if (GetParam().from == From::kFocus) world.RaiseApplicationFocus(false);
    if (nextBuilds == 0) tw.StepFrames(1);
  }
  EXPECT_EQ(nextBuilds, 1);
  EXPECT_EQ(world.activeSceneName(), "Next");
  EXPECT_FALSE(handle);
  // One load for "First" and one for "Next"; a request served twice would make it 3.
  EXPECT_EQ(world.sceneLoadCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Entries, LoadFromEntry,
                         ::testing::Values(LoadCase{"Update", From::kUpdate},
                                           LoadCase{"FixedUpdate", From::kFixedUpdate},
                                           LoadCase{"LateUpdate", From::kLateUpdate},
                                           LoadCase{"Call", From::kCall},
                                           LoadCase{"Routine", From::kRoutine},
                                           LoadCase{"Trigger", From::kTrigger},
                                           LoadCase{"Focus", From::kFocus}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the deferred case: with no frame running there is no caller to protect, so
// the scene is built before LoadSceneNow returns.
TEST_F(EdgeTest, LoadingAtOnceOutsideAFrameIsImmediate) {
  int builds = 0;
  world.RegisterScene("Now", [&] { ++builds; });
  world.LoadSceneNow("Now");
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(world.activeSceneName(), "Now");
}

// ---- The physics step --------------------------------------------------------------------

struct StepCounter : Component {
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};

TEST_F(EdgeTest, AStepThatIsNotAPositiveNumberIsRefused) {
  auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
  // A frame of no length lets the counter start without adding any time for physics.
  tw.StepFrames(1, 0.0);
  // Each refused value must leave the earlier step of 0.02 s in force.
  for (float bad : {0.0f, -0.02f, std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::infinity()}) {
    world.SetFixedDeltaTime(bad);
    EXPECT_FLOAT_EQ(world.fixedDeltaTime(), 0.02f) << bad;
  }
  counter->steps = 0;
  tw.StepFrames(10, 0.02);
  EXPECT_EQ(counter->steps, 10);

  // Frames that are not a length of time count as none.
  world.Frame(std::nan(""));
  world.Frame(-1.0);
  EXPECT_EQ(counter->steps, 10);
  // A NaN added to the clock would stay there for good, so the time is checked as well as the
  // steps.
  EXPECT_TRUE(std::isfinite(world.time()));

  // Half the step doubles the count: 10 frames of 0.02 s give 20 more steps, 10 + 20 = 30.
  world.SetFixedDeltaTime(0.01f);
  tw.StepFrames(10, 0.02);
  EXPECT_EQ(counter->steps, 30);
}

TEST_F(EdgeTest, AnAbsurdlySmallStepIsCappedPerFrame) {
  auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
  tw.StepFrames(1, 0.0);
  // A frame of 0.25 s would ask for about 2.5 million steps of this length.
  world.SetFixedDeltaTime(1e-7f);
  world.Frame(0.25);
  EXPECT_EQ(counter->steps, World::kMaxFixedStepsPerFrame);
  world.Frame(0.25);  // the rest was dropped, not carried over
  EXPECT_EQ(counter->steps, 2 * World::kMaxFixedStepsPerFrame);
}

// ---- One-shot event handlers -------------------------------------------------------------

struct Listener : Component {
  void OnA() { ++a; }
  void OnB() { ++b; }
  // Adds the very pair that is being called. That works only if the running one-shot no longer
  // counts as pending, since a pending pair is not added twice.
  void Rearm() {
    ++a;
    ev->AddOnce(this, &Listener::Rearm);  // for the next raise, not this one
  }
  Event<>* ev = nullptr;
  int a = 0;
  int b = 0;
};

TEST_F(EdgeTest, AOneShotHandlerFiresOnceAndIsNeverArmedTwice) {
  Event<> ev;
  auto* l = GameObject::Create("l")->AddComponent<Listener>();
  auto* other = GameObject::Create("o")->AddComponent<Listener>();
  ev.AddOnce(l, &Listener::OnA);
  ev.AddOnce(l, &Listener::OnA);      // pending already: not a second
  ev.AddOnce(other, &Listener::OnA);  // another target is another pair
  ev.Add(l, &Listener::OnB);
  // Three entries: OnA on l, OnA on other and OnB on l. The repeated OnA was not added.
  EXPECT_EQ(ev.size(), 3u);
  EXPECT_TRUE(ev.Contains(l, &Listener::OnA));
  ev.Raise();
  EXPECT_EQ(l->a, 1);
  EXPECT_EQ(other->a, 1);
  EXPECT_EQ(l->b, 1);
  EXPECT_FALSE(ev.Contains(l, &Listener::OnA));
  ev.Raise();  // later clip: the one-shots are gone, the plain one stays
  EXPECT_EQ(l->a, 1);
  EXPECT_EQ(l->b, 2);

  // Re-armed from inside its own call: waits for the next raise.
  l->ev = &ev;
  ev.AddOnce(l, &Listener::Rearm);
  // a goes from 1 to 2 here and to 3 on the next raise. If the new handler joined the raise in
  // progress, it would keep arming itself without end.
  ev.Raise();
  EXPECT_EQ(l->a, 2);
  ev.Raise();
  EXPECT_EQ(l->a, 3);

  // Removed before it fires: never fires.
  ev.Clear();
  // Clear has also dropped the Rearm armed by the last raise and the plain OnB, so b can change
  // only through the one-shot added below.
  const int b = l->b;
  ev.AddOnce(l, &Listener::OnB);
  ev.Remove(l, &Listener::OnB);
  ev.Raise();
  EXPECT_EQ(l->b, b);
  EXPECT_TRUE(ev.empty());
}

// The remover is added first and so called first; it takes out a handler that the same raise has
// not reached yet.
TEST_F(EdgeTest, AHandlerRemovedDuringARaiseIsNotCalledLaterInIt) {
  struct Remover : Component {
    void First() { ev->Remove(target, &Listener::OnA); }
    Event<>* ev = nullptr;
    Listener* target = nullptr;
  };
  Event<> ev;
  auto* r = GameObject::Create("r")->AddComponent<Remover>();
  auto* l = GameObject::Create("l")->AddComponent<Listener>();
  r->ev = &ev;
  r->target = l;
  ev.Add(r, &Remover::First);
  ev.Add(l, &Listener::OnA);
  ev.Raise();
  EXPECT_EQ(l->a, 0);
  // Just the remover's own handler is left.
  EXPECT_EQ(ev.size(), 1u);
}

}  // namespace
