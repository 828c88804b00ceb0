/*
 * Pins down the order and timing of the core's lifecycle: creation, frame phases, scheduled calls,
 * routines, events, scene loads, activation and destruction. Components append to a journal or a
 * log as their entries run, the tests step the world by known amounts, and the exact sequence is
 * compared. Times are chosen so that the expected counts can be worked out by hand. The last test
 * compares each object's stored active state with one recomputed from its parents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// Records every entry it gets, with its own name, into a shared journal.
class Spy : public Component {
 public:
  // The journal is held by pointer and written to as late as OnDestroy, so it must outlive the
  // component. "Ping" is registered so that Invoke can find it by name.
  Spy(std::vector<std::string>* journal, std::string id) : journal_(journal), id_(std::move(id)) {
    RegisterMethod("Ping", [this] { Log("Ping"); });
  }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  // The three per-frame entries stay out of the journal unless logFrames is set, so tests of
  // creation and destruction can step frames and still compare short sequences.
  void Update() override {
    if (logFrames) Log("Update");
  }
  void FixedUpdate() override {
    ++fixedSteps;
    // Inside FixedUpdate the time step is expected to be the fixed step and not the length of the
    // frame; the accumulator test checks the values kept here.
    stepLengths.push_back(Time::deltaTime());
    if (logFrames) Log("FixedUpdate");
  }
  void LateUpdate() override {
    if (logFrames) Log("LateUpdate");
  }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

  void Log(const std::string& what) { journal_->push_back(id_ + "." + what); }

  bool logFrames = false;
  int fixedSteps = 0;
  std::vector<float> stepLengths;

 private:
  std::vector<std::string>* journal_;
  std::string id_;
};

class CoreTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the world, whose teardown still logs
  testing_support::TestWorld tw;
  World& world = tw.world();
};

// No frame is stepped before the first comparison, so the Start entries must have run as part of
// LoadSceneNow itself, after both objects had woken.
TEST_F(CoreTest, SceneLoadRunsEveryCreationEntryBeforeAnyStart) {
  world.RegisterScene("Fixture", [this] {
    auto* a = GameObject::Create("a");
    a->AddComponent<Spy>(&journal, "a");
    auto* b = GameObject::Create("b", a);
    b->AddComponent<Spy>(&journal, "b");
    auto* hidden = GameObject::Create("hidden");
    // Switched off before the component is added; added first, the spy would wake at once.
    hidden->SetActive(false);
    hidden->AddComponent<Spy>(&journal, "hidden");
  });
  world.LoadSceneNow("Fixture");
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",
                                               "a.Start", "b.Start"}));

  // An inactive object wakes and starts the first time it becomes active.
  journal.clear();
  GameObject* hidden = nullptr;
  for (auto& o : world.objects())
    if (o->name() == "hidden") hidden = o.get();
  ASSERT_NE(hidden, nullptr);
  hidden->SetActive(true);
  tw.StepFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable", "hidden.Start"}));
}

// Each kind of work is made due in the same frame, so the journal shows the order of the phases
// and nothing else.
TEST_F(CoreTest, FrameRunsFixedStepsUpdateCallsRoutinesAndLateUpdateInOrder) {
  auto* o = GameObject::Create("o");
  auto* spy = o->AddComponent<Spy>(&journal, "s");
  tw.StepFrames(1);  // start
  journal.clear();
  spy->logFrames = true;
  spy->Invoke("Ping", 0.0f);
  // The spy is passed as a parameter because parameters are copied into the coroutine frame. A
  // captured pointer would live in the lambda, a temporary that is gone by the time the routine
  // resumes.
  spy->StartCoroutine([](Spy* s) -> Routine {
    co_await NextFrame();
    s->Log("Routine");
  }(spy));
  // As long as one fixed step, so a single FixedUpdate is expected.
  world.Frame(0.02);
  EXPECT_EQ(journal, (std::vector<std::string>{"s.FixedUpdate", "s.Update", "s.Ping", "s.Routine",
                                               "s.LateUpdate"}));
}

TEST_F(CoreTest, FixedStepUsesAccumulatorAndPauseStopsPhysicsAndTime) {
  auto* spy = GameObject::Create("o")->AddComponent<Spy>(&journal, "s");
  tw.StepFrames(1, 0.0);
  // 0.05 s frames against a 0.02 s step: 2, 3, 2, 3 ... steps.
  tw.StepFrames(4, 0.05);
  // Four frames of 0.05 s make 0.2 s, which is ten steps of 0.02 s; the remainder of one frame is
  // carried into the next.
  EXPECT_EQ(spy->fixedSteps, 10);
  for (float len : spy->stepLengths) EXPECT_FLOAT_EQ(len, 0.02f);

  world.SetTimeScale(0);
  double before = world.time();
  // 30 frames of 0.05 s are 1.5 s of real time. Game time must not move at all, while the
  // real-time clock checked below goes on.
  tw.StepFrames(30, 0.05);
  EXPECT_EQ(spy->fixedSteps, 10);
  EXPECT_EQ(world.time(), before);
  EXPECT_EQ(world.deltaTime(), 0.0f);
  EXPECT_GT(world.realtimeSinceStartup(), 1.4);
}

TEST_F(CoreTest, DestructionTakesEffectAtEndOfFrameAndHandlesReadNone) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent);
  auto* spy = child->AddComponent<Spy>(&journal, "c");
  Handle<Spy> handle(spy);
  Handle<GameObject> childHandle(child);
  tw.StepFrames(1);
  journal.clear();

  // The parent alone is destroyed; the child and its spy must go with it, OnDisable before
  // OnDestroy.
  GameObject::Destroy(parent);
  EXPECT_TRUE(handle);  // still there until the frame ends
  tw.StepFrames(1);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
}

// Scheduled calls: after t, every t, cancel one, cancel all, is pending.
class Caller : public Component {
 public:
  // Invoke takes a name, so each callable method has to be registered under the name the tests
  // use.
  Caller() {
    RegisterMethod("A", [this] { log.push_back("A@" + Now()); });
    RegisterMethod("B", [this] { log.push_back("B@" + Now()); });
  }
  // Two decimals hide the small error that builds up when 0.05 is added repeatedly, so times can
  // be compared as text.
  static std::string Now() {
    char buf[16];
    snprintf(buf, sizeof buf, "%.2f", Time::time());
    return buf;
  }
  std::vector<std::string> log;
};

TEST_F(CoreTest, CallsByNameRunInGameTimeAndCancelByName) {
  auto* c = GameObject::Create("c")->AddComponent<Caller>();
  world.Frame(0);
  c->Invoke("A", 0.5f);
  c->InvokeRepeating("B", 0.25f, 0.25f);
  EXPECT_TRUE(c->IsInvoking("A"));
  // Ends at 0.60: B is due at 0.25 and 0.50, A at 0.50. For the shared moment the test expects A
  // first, the call that was scheduled first.
  tw.Step(0.6, 0.05);
  EXPECT_EQ(c->log, (std::vector<std::string>{"B@0.25", "A@0.50", "B@0.50"}));
  EXPECT_FALSE(c->IsInvoking("A"));

  // Paused time freezes the repeating call where it stands.
  world.SetTimeScale(0);
  tw.Step(2.0, 0.05);
  EXPECT_EQ(c->log.size(), 3u);
  world.SetTimeScale(1);
  // Time stood at 0.60 with B next due at 0.75; 0.2 s more reaches 0.80, which allows one more
  // call. Had the pause counted, B would have run during the two seconds before.
  tw.Step(0.2, 0.05);
  EXPECT_EQ(c->log.back(), "B@0.75");

  c->CancelInvoke("B");
  EXPECT_FALSE(c->IsInvoking("B"));
  c->Invoke("A", 0.1f);
  c->Invoke("B", 0.1f);
  c->CancelInvoke();
  tw.Step(1.0, 0.05);
  // Three entries from before the pause and one after it. Both calls due after 0.1 s were
  // cancelled, so a full second adds nothing.
  EXPECT_EQ(c->log.size(), 4u);
}

// The registered callback captures the component's this pointer, so a call that outlived the
// component would write to a log that no longer exists.
TEST_F(CoreTest, CallsOfADestroyedComponentAreDropped) {
  auto* o = GameObject::Create("c");
  auto* c = o->AddComponent<Caller>();
  c->Invoke("A", 0.1f);
  GameObject::Destroy(o);
  tw.Step(0.5);  // must not run the call on freed memory (the sanitizers watch)
  EXPECT_TRUE(world.objects().empty());
}

class Blinker : public Component {
 public:
  // Counts before each wait, so n blinks are reached after n - 1 waits, while finished is set
  // after the last wait as well: Blink(3) needs 0.75 s to finish.
  Routine Blink(int times) {
    for (int i = 0; i < times; ++i) {
      ++blinks;
      co_await WaitForSeconds(0.25f);
    }
    finished = true;
  }
  int blinks = 0;
  bool finished = false;
};

TEST_F(CoreTest, RoutinesWaitGameSecondsStopByNameAndEndOnDeactivation) {
  auto* o = GameObject::Create("o");
  auto* b = o->AddComponent<Blinker>();
  world.Frame(0);
  b->StartCoroutine("Blink", b->Blink(10));
  EXPECT_EQ(b->blinks, 1);  // runs at once up to its first wait
  tw.Step(0.5);
  // One blink at the start, then one at 0.25 s and one at 0.50 s.
  EXPECT_EQ(b->blinks, 3);
  EXPECT_TRUE(b->IsRunningCoroutine("Blink"));

  b->StopCoroutine("Blink");
  tw.Step(1.0);
  EXPECT_EQ(b->blinks, 3);
  EXPECT_FALSE(b->IsRunningCoroutine("Blink"));

  b->StartCoroutine("Blink", b->Blink(10));
  o->SetActive(false);
  o->SetActive(true);
  tw.Step(2.0);
  // The restart adds one blink at once, giving 4. Switching the object off ends the routine, and
  // switching it on again does not bring it back, so two more seconds leave the count alone.
  EXPECT_EQ(b->blinks, 4);
  EXPECT_EQ(world.routineCount(), 0u);

  // A routine started by one component on another's body belongs to the starter.
  auto* other = GameObject::Create("other");
  auto* starter = other->AddComponent<Blinker>();
  // The body belongs to b, which stays alive; the starter is destroyed. One second would be enough
  // for the three blinks, so finished staying false shows that the routine ended with its starter.
  starter->StartCoroutine(b->Blink(3));
  GameObject::Destroy(other);
  tw.Step(1.0);
  EXPECT_FALSE(b->finished);
  EXPECT_EQ(world.routineCount(), 0u);
}

// The body runs at once inside StartCoroutine, so it asks for its own end while it is still
// executing. Its frame cannot be freed at that moment; the routine has to end at its next wait,
// and the line after that wait must not run.
TEST_F(CoreTest, RoutineThatStopsItselfIsSafe) {
  struct SelfStopper : Component {
    Routine Body() {
      StopCoroutine("Self");
      co_await WaitForSeconds(0.1f);
      ran = true;
    }
    bool ran = false;
  };
  auto* s = GameObject::Create("o")->AddComponent<SelfStopper>();
  s->StartCoroutine("Self", s->Body());
  tw.Step(0.5);
  EXPECT_FALSE(s->ran);
}

struct Listener : Component {
  void OnA(int v) { got.push_back("A" + std::to_string(v)); }
  void OnB(int v) { got.push_back("B" + std::to_string(v)); }
  std::vector<std::string> got;
};

// A subscription is the pair of target and method. Unlike one-shots, plain subscriptions may
// repeat, and each copy is called.
TEST_F(CoreTest, EventsAreIdentifiedByTargetAndMethod) {
  Event<int> ev;
  auto* l1 = GameObject::Create("l1")->AddComponent<Listener>();
  auto* o2 = GameObject::Create("l2");
  auto* l2 = o2->AddComponent<Listener>();
  ev.Raise(0);  // empty: nothing happens
  ev.Add(l1, &Listener::OnA);
  ev.Add(l2, &Listener::OnB);
  ev.Add(l1, &Listener::OnA);  // twice is twice
  ev.Raise(1);
  EXPECT_EQ(l1->got, (std::vector<std::string>{"A1", "A1"}));
  EXPECT_EQ(l2->got, (std::vector<std::string>{"B1"}));

  // Takes away one of the two copies: the next raise calls OnA once, which brings l1 from 2
  // entries to 3.
  ev.Remove(l1, &Listener::OnA);
  ev.Remove(l1, &Listener::OnB);  // not subscribed: no effect
  ev.Remove(l2, &Listener::OnA);  // other method of the same target: no effect
  ev.Raise(2);
  EXPECT_EQ(l1->got.size(), 3u);
  EXPECT_EQ(l2->got.back(), "B2");

  // l2 is still subscribed when its object goes, so the raise below must notice that the target is
  // dead. l2 is not read again after this.
  GameObject::Destroy(o2);
  tw.StepFrames(1);
  ev.Raise(3);  // a destroyed target is skipped
  EXPECT_EQ(l1->got.back(), "A3");
}

// Reloads the scene that is already active, so the old scenery must be replaced while the kept
// object stays as it is.
TEST_F(CoreTest, SceneLoadAtEndOfFrameKeepsSurvivors) {
  int builds = 0;
  world.RegisterScene("One", [&] {
    ++builds;
    GameObject::Create("scenery");
  });
  world.LoadSceneNow("One");
  auto* keeper = GameObject::Create("keeper");
  auto* spy = keeper->AddComponent<Spy>(&journal, "k");
  GameObject::DontDestroyOnLoad(keeper);
  tw.StepFrames(1);
  // Cleared after the keeper has started, so any entry from here on would mean that the reload had
  // touched it.
  journal.clear();

  world.LoadScene("One");
  EXPECT_EQ(builds, 1);  // not yet
  tw.StepFrames(1);
  EXPECT_EQ(builds, 2);
  // The newly built scenery and the keeper; a count of 3 would mean that the old scenery had
  // survived.
  EXPECT_EQ(world.objects().size(), 2u);
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
  EXPECT_TRUE(journal.empty()) << "a survivor is neither restarted nor destroyed";
  EXPECT_TRUE(Handle<Spy>(spy));
  EXPECT_EQ(world.activeSceneName(), "One");
}

TEST_F(CoreTest, DeactivationIsImmediateAndSafeInsideEntries) {
  struct Hider : Component {
    GameObject* target = nullptr;
    void Update() override {
      // Switches off another object, destroys its own and creates a third, all while the world is
      // calling Update on its components.
      target->SetActive(false);
      GameObject::Destroy(gameObject());
      GameObject::Create("spawned");
    }
  };
  auto* victim = GameObject::Create("victim");
  victim->AddComponent<Spy>(&journal, "v");
  auto* h = GameObject::Create("hider")->AddComponent<Hider>();
  h->target = victim;
  // The hider is removed at the end of the first frame; the second shows that the world goes on
  // without it. The victim is switched off but not destroyed, so OnDisable is its last entry.
  tw.StepFrames(2);
  EXPECT_EQ(journal.back(), "v.OnDisable");
  EXPECT_EQ(GameObject::Find("hider"), nullptr);
  EXPECT_NE(GameObject::Find("spawned"), nullptr);
}

}  // namespace

namespace {
// Whether every object up the parent chain is switched on, asked the long way.
bool ActiveUpTheChain(const platform::GameObject* o) {
  // Works the answer out from activeSelf on the object and each of its parents, without using the
  // stored state that the test is checking.
  for (const platform::Transform* t = o->transform(); t; t = t->parent())
    if (!t->gameObject()->activeSelf()) return false;
  return true;
}

// Reads a child's state from inside its parent's entries.
struct ChildWatcher : platform::Component {
  platform::GameObject* child = nullptr;
  std::vector<bool> seen;
  void OnEnable() override {
    // AddComponent on an active object runs OnEnable before the test has set child, so the first
    // call finds null and records nothing.
    if (child) seen.push_back(child->activeInHierarchy());
  }
  void OnDisable() override { seen.push_back(child->activeInHierarchy()); }
};
}  // namespace

// The kept answer to "active in the hierarchy" matches the parent chain after every switch and
// every move between parents, and an entry already reads the new state of the whole subtree.
TEST(ActiveInHierarchyTest, TheKeptAnswerFollowsEverySwitchAndMove) {
  testing_support::TestWorld tw;
  using platform::GameObject;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a);
  GameObject* c = GameObject::Create("c", b);
  GameObject* d = GameObject::Create("d");
  GameObject* e = GameObject::Create("e", d);
  auto* watcher = b->AddComponent<ChildWatcher>();
  watcher->child = c;
  std::vector<GameObject*> all{a, b, c, d, e};
  // Holds all by reference, so objects added to it later are checked as well.
  auto check = [&](const char* step) {
    for (GameObject* o : all)
      EXPECT_EQ(o->activeInHierarchy(), ActiveUpTheChain(o)) << step << ": " << o->name();
  };
  check("built");
  a->SetActive(false);
  check("a off");
  EXPECT_EQ(watcher->seen.back(), false) << "the child is off when its parent's OnDisable runs";
  // Switched off while its parents are already off, so nothing visible changes until a comes back:
  // then b is on and c stays off.
  c->SetActive(false);
  a->SetActive(true);
  check("c off, a on");
  c->SetActive(true);
  // Switching c does not run b's entries, so the last value seen is still the one from when a came
  // on.
  EXPECT_EQ(watcher->seen.back(), false) << "b's OnEnable ran when a came on, with c still off";
  check("c on");
  d->SetActive(false);
  // b and c were on under a. The move alone must turn both off, with no SetActive call on either.
  b->transform()->SetParent(e->transform(), false);
  check("b moved under an object that is off");
  d->SetActive(true);
  check("d on");
  EXPECT_EQ(watcher->seen.back(), true) << "the child is on when its parent's OnEnable runs";
  // From here b depends on no parent; its own switch and those below it decide.
  b->transform()->SetParent(nullptr, true);
  check("b at the top");
  GameObject* f = GameObject::Create("f", c);
  all.push_back(f);
  c->SetActive(false);
  // g's own switch is on, yet it must be inactive from the start because c, two levels up, is off.
  GameObject* g = GameObject::Create("g", f);
  all.push_back(g);
  check("made under an object that is off");
}
