/*
 * Drives an Animator through simulated frames and checks which state it is in, how the parts are
 * posed, which events it raises and what it logs. The tests share one small creature graph and a
 * fixture that builds a model with a body and a wing, an animator playing that graph, and a
 * journal that records events by name. A typical test sets parameters or triggers, steps the test
 * world, then reads the animator, the transforms or the journal. Setting a parameter only stores
 * it; transitions are taken while the world steps, so the order of set, step and check matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationModule.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"
#include "support/TestWorld.h"
#include "tests/platform/anim/EventJournal.h"

using namespace platform;
using anim_testing::EventJournal;

namespace {

using Clip = std::shared_ptr<const AnimationClip>;
using P = AnimationClip::Property;

Clip MakeClip(AnimationClip c) { return std::make_shared<const AnimationClip>(std::move(c)); }

// A creature's graph in miniature: locomotion by SpeedY/SpeedX, an attack that throws half-way
// and completes near its end, a hit reaction, death, and flight entered and left by triggers.
std::shared_ptr<const AnimatorGraph> CreatureGraph() {
  AnimationClip idle("Idle", 1.0f, true);
  // In Idle the body's height equals the seconds into the pass and the wing turns 90 degrees per
  // second, so a pose can be computed from the time: at 0.25 s, y is 0.25 and the wing stands at
  // 22.5 degrees.
  idle.AddCurve("body", P::kLocalPosition, {{0.0f, {0, 0, 0}}, {1.0f, {0, 1, 0}}})
      .AddCurve("body/wingL", P::kLocalEulerAngles, {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 90}}})
      .AddEvent("Blink", 0.25f);
  AnimationClip walk("Walk", 0.8f, true);
  // Walk and Run hold the body at constant heights of 2 and 3, outside Idle's range of 0 to 1, so
  // the height alone tells which clip posed it.
  walk.AddCurve("body", P::kLocalPosition, {{0.0f, {0, 2, 0}}, {0.8f, {0, 2, 0}}});
  AnimationClip run("Run", 0.5f, true);
  run.AddCurve("body", P::kLocalPosition, {{0.0f, {0, 3, 0}}});
  AnimationClip attack("Attack", 1.0f, false);
  // The later event is added first on purpose of no order: the tests expect Throw at 0.5 s before
  // AttackComplete at 0.9 s, so events must fire by time and not by order of adding.
  attack.AddEvent("AttackComplete", 0.9f).AddEvent("Throw", 0.5f);
  AnimationClip gotHit("GotHit", 0.6f, false);
  AnimationClip dead("Dead", 1.2f, false);

  AnimatorGraph g("Creature");
  g.AddFloat("SpeedY").AddFloat("SpeedX");
  for (const char* t : {"Attack", "GotHit", "Dead", "InAir", "Idle"}) g.AddTrigger(t);
  g.AddState("Idle", MakeClip(idle));
  // The speed of 2 shortens the reported length of this state: 0.8 s of clip plays in 0.4 s.
  g.AddState("Walk", MakeClip(walk), 2.0f);
  g.AddState("Run", MakeClip(run));
  g.AddState("Attack", MakeClip(attack));
  g.AddState("GotHit", MakeClip(gotHit));
  g.AddState("Dead", MakeClip(dead));

  // Any-state transitions would match again while their own target plays. Forbidding a transition
  // to self keeps a second trigger from restarting the state.
  g.AddAnyStateTransition("Dead").If("Dead").CanTransitionToSelf(false).Duration(0.1f);
  g.AddAnyStateTransition("Attack").If("Attack").CanTransitionToSelf(false).Duration(0.05f);
  g.AddAnyStateTransition("GotHit").If("GotHit").CanTransitionToSelf(false).Duration(0.05f);
  // Exit time is a fraction of the state's length, not seconds: 1.0 means after 1 s for Attack and
  // after 0.6 s for GotHit.
  g.AddTransition("Attack", "Idle").ExitTime(1.0f).Duration(0.1f);
  g.AddTransition("GotHit", "Idle").ExitTime(1.0f).Duration(0.1f);
  // Two separate transitions act as an "or": either speed above 1 starts Walk. Conditions chained
  // on one transition act as an "and", so Walk returns to Idle only when both speeds are below 1.
  g.AddTransition("Idle", "Walk").Greater("SpeedY", 1.0f).Duration(0.1f);
  g.AddTransition("Idle", "Walk").Greater("SpeedX", 1.0f).Duration(0.1f);
  g.AddTransition("Walk", "Run").Greater("SpeedY", 4.0f).Duration(0.1f);
  g.AddTransition("Walk", "Idle").Less("SpeedY", 1.0f).Less("SpeedX", 1.0f).Duration(0.1f);
  // This needs SpeedY between 1 and 4. Below 1 no speed leads out of Run, which lets the InAir
  // trigger hold Run at zero speed until the Idle trigger comes.
  g.AddTransition("Run", "Walk").Less("SpeedY", 4.0f).Greater("SpeedY", 1.0f).Duration(0.1f);
  g.AddTransition("Idle", "Run").If("InAir").Duration(0.1f);
  g.AddTransition("Run", "Idle").If("Idle").Duration(0.1f);
  return std::make_shared<const AnimatorGraph>(std::move(g));
}

// A quaternion and its negative describe the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so the margin of 1e-5
// accepts about half a degree.
bool Near(const Quaternion& a, const Quaternion& b) {
  return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

// The base of all animator tests. The graph is built by a member initializer, so it is ready when
// the constructor body hands it to the animator. The raw pointers refer to objects and components
// made through GameObject and are not deleted here.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    // The largest frame used by these tests is 0.9 s; the limit must stay above it, or long frames
    // would be cut short and the expected times would no longer hold.
    tw.world().SetMaximumDeltaTime(1.0f);
    Log::SetSink([this](const std::string& l) { logLines.push_back(l); });
    auto* creature = GameObject::Create("creature");
    // The animator sits on the model, and curve paths such as "body/wingL" are looked up from
    // there, so the creature above it does not appear in them.
    model = GameObject::Create("model", creature);
    body = GameObject::Create("body", model)->transform();
    // A resting height that differs from Idle's first key, so a test can tell an untouched body
    // from one that was posed.
    body->SetLocalPosition({0, 0.3f, 0});
    wingL = GameObject::Create("wingL", body->gameObject())->transform();
    animator = model->AddComponent<Animator>(graph);
    journal = model->AddComponent<EventJournal>(
        std::vector<std::string>{"Blink", "Throw", "AttackComplete"});
  }
  // The pose switch and the log sink are static and outlive the fixture. Poses are switched back
  // on for the next test, and the sink is cleared because it holds a pointer to this object.
  ~AnimatorTest() override {
    AnimationModule::SetPosesEnabled(true);
    Log::SetSink(nullptr);
  }

  // Counts lines, not occurrences: a line that contains the text twice adds one.
  int LinesWith(const std::string& text) const {
    return static_cast<int>(std::count_if(logLines.begin(), logLines.end(), [&](auto& l) {
      return l.find(text) != std::string::npos;
    }));
  }

  std::vector<std::string> logLines;
  testing_support::TestWorld tw;
  std::shared_ptr<const AnimatorGraph> graph = CreatureGraph();
  GameObject* model = nullptr;
  Transform* body = nullptr;
  Transform* wingL = nullptr;
  Animator* animator = nullptr;
  EventJournal* journal = nullptr;
};

// ---- Transitions -------------------------------------------------------------------------

struct ThresholdCase {
  const char* label;
  float speedY;
  float speedX;
  const char* expected;
};

class AnimatorThresholdTest : public AnimatorTest,
                              public ::testing::WithParamInterface<ThresholdCase> {};

// One second leaves room for two fades of 0.1 s. The "fast" case needs both, since speed leads
// from Idle to Run only by way of Walk.
TEST_P(AnimatorThresholdTest, FloatsPickTheLocomotionState) {
  const ThresholdCase& c = GetParam();
  animator->SetFloat("SpeedY", c.speedY);
  animator->SetFloat("SpeedX", c.speedX);
  tw.Step(1.0);
  EXPECT_EQ(animator->GetCurrentStateName(), c.expected);
  EXPECT_FALSE(animator->IsInTransition(0));
}

// The cases at exactly 1 and 4 pin the comparison as strict, and the negative ones show that the
// sign counts. The labels become test names, so they must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Locomotion, AnimatorThresholdTest,
                         ::testing::Values(ThresholdCase{"standing", 0, 0, "Idle"},
                                           ThresholdCase{"onTheWalkLine", 1, 0, "Idle"},
                                           ThresholdCase{"slow", 1.5f, 0, "Walk"},
                                           ThresholdCase{"onTheRunLine", 4, 0, "Walk"},
                                           ThresholdCase{"fast", 4.5f, 0, "Run"},
                                           ThresholdCase{"turningInPlace", 0, 1.5f, "Walk"},
                                           ThresholdCase{"backwards", -3, 0, "Idle"},
                                           ThresholdCase{"turningLeft", 0, -3, "Idle"}),
                         [](const auto& info) { return std::string(info.param.label); });

// Each speed is chosen to open one transition: 2 lies between 1 and 4 and leads from Run to Walk,
// then 0.5 with SpeedX at 0 leads from Walk to Idle.
TEST_F(AnimatorTest, SlowingDownStepsBackThroughWalkToIdle) {
  animator->SetFloat("SpeedY", 6);
  tw.Step(0.5);
  ASSERT_EQ(animator->GetCurrentStateName(), "Run");
  animator->SetFloat("SpeedY", 2);
  tw.Step(0.5);
  EXPECT_EQ(animator->GetCurrentStateName(), "Walk");
  animator->SetFloat("SpeedY", 0.5f);
  tw.Step(0.5);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
  animator->SetTrigger("Attack");
  EXPECT_TRUE(animator->GetBool("Attack"));
  // The state playing before the trigger takes effect is what a hit reaction measures.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f);
  // One frame is enough to consume the trigger: it is cleared when the fade begins, not when it
  // ends. During the fade the current state is still the one being left, and the target is read as
  // the next state.
  tw.StepFrames(1);
  EXPECT_FALSE(animator->GetBool("Attack"));
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Attack"));
  tw.Step(0.1);
  ASSERT_EQ(animator->GetCurrentStateName(), "Attack");

  // The any-state transition may not restart Attack: the trigger waits, set, for the way back.
  animator->SetTrigger("Attack");
  tw.Step(0.3);
  EXPECT_TRUE(animator->GetBool("Attack"));
  EXPECT_EQ(animator->GetCurrentStateName(), "Attack");
  // Attack has run for about 0.4 s by now. Had the second trigger restarted it, its time would be
  // near 0.3 and fall below this bound.
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.35f);
  tw.Step(0.8);  // Attack ends, fades to Idle, and the waiting trigger leads straight back
  EXPECT_FALSE(animator->GetBool("Attack"));
  // The way back into Attack may still be fading or already be done, and either is accepted.
  // AttackComplete stands at one, as the second pass is far from 0.9 s.
  EXPECT_TRUE(animator->GetCurrentStateName() == "Attack" ||
              animator->GetNextAnimatorStateInfo(0).IsName("Attack"));
  EXPECT_EQ(journal->Count("AttackComplete"), 1);

  // A reset trigger is never taken.
  tw.Step(2.0);
  ASSERT_EQ(animator->GetCurrentStateName(), "Idle");
  animator->SetTrigger("GotHit");
  // Set and reset happen between two frames, so no transition gets to see the trigger.
  animator->ResetTrigger("GotHit");
  tw.Step(0.5);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, ExitTimeLeadsBackToIdle) {
  animator->SetTrigger("GotHit");
  // Still short of the 0.6 s exit, while the 0.05 s fade into GotHit is long over. The steps after
  // it land inside the fade out, at 0.65 s, and past its end, at 0.75 s.
  tw.Step(0.55);
  EXPECT_EQ(animator->GetCurrentStateName(), "GotHit");
  EXPECT_FALSE(animator->IsInTransition(0));
  tw.Step(0.1);  // GotHit is 0.6 s long: it is fading out now
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Idle"));
  tw.Step(0.1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, CrossFadeBlendsAndFinishesAfterItsDuration) {
  animator->SetTrigger("InAir");
  // Two frames of 0.025 s: half-way through the 0.1 s fade, with Idle 0.05 s in.
  tw.StepFrames(2, 0.025);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  // Both clips weigh one half: Idle at 0.05 s gives a height of 0.05 and Run gives 3, so the body
  // stands at 0.025 + 1.5 = 1.525. This holds only if the frame that takes the trigger already
  // counts towards the fade.
  EXPECT_NEAR(body->localPosition().y, 0.5f * 0.05f + 0.5f * 3.0f, 1e-4f);
  tw.StepFrames(1, 0.025);
  EXPECT_TRUE(animator->IsInTransition(0));
  // The fourth frame brings the fade to exactly 0.1 s, and it must end there rather than one frame
  // later.
  tw.StepFrames(1, 0.025);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_EQ(animator->GetCurrentStateName(), "Run");
  EXPECT_NEAR(body->localPosition().y, 3.0f, 1e-5f);
  // Run does not animate the wing, so it returns to where it stood before any clip moved it.
  EXPECT_TRUE(Near(wingL->localRotation(), math::Identity()));
}

TEST_F(AnimatorTest, StateNameLengthAndPlayAreReadable) {
  AnimatorStateInfo idle = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(idle.IsName("Idle"));
  EXPECT_FALSE(idle.IsName("Walk"));
  EXPECT_FLOAT_EQ(idle.length, 1.0f);
  EXPECT_TRUE(idle.loop);
  tw.Step(2.5);
  // The normalized time of a looping state is not wrapped. Its whole part counts the finished
  // passes and its fraction is the place in the current one.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f, 1e-4f);

  animator->SetFloat("SpeedY", 2);
  tw.Step(0.5);
  AnimatorStateInfo walk = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(walk.IsName("Walk"));
  EXPECT_FLOAT_EQ(walk.length, 0.4f);  // a 0.8 s clip at speed 2

  // Play takes effect at once, without a frame in between and without a fade.
  animator->Play("Dead");
  EXPECT_EQ(animator->GetCurrentStateName(), "Dead");
  tw.Step(2.0);
  AnimatorStateInfo dead = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_FLOAT_EQ(dead.length, 1.2f);
  EXPECT_FALSE(dead.loop);
  // A clip that does not loop keeps counting past its end too: 2 s is more than the 1.2 s length.
  EXPECT_GT(dead.normalizedTime, 1.0f);
  animator->Play("Dead");  // already playing: carries on
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
  // An explicit start time of 0 restarts the state even though it is already playing, unlike the
  // call without one.
  animator->Play("Dead", 0, 0.0f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(3).name.empty());
}

TEST_F(AnimatorTest, HasParameterByNameAndType) {
  // The name-only query ignores the type, while the other needs both to match. The "speedy" row
  // shows that names are case sensitive.
  struct Case {
    const char* name;
    AnimatorParameterType type;
    bool byName;
    bool byType;
  } cases[] = {
      {"SpeedY", AnimatorParameterType::kFloat, true, true},
      {"SpeedY", AnimatorParameterType::kTrigger, true, false},
      {"Dead", AnimatorParameterType::kTrigger, true, true},
      {"Swim", AnimatorParameterType::kTrigger, false, false},
      {"speedy", AnimatorParameterType::kFloat, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(animator->HasParameter(c.name), c.byName);
    EXPECT_EQ(animator->HasParameter(c.name, c.type), c.byType);
  }
  EXPECT_TRUE(logLines.empty());  // asking is not a fault
}

TEST_F(AnimatorTest, PauseFreezesTimeTransitionsAndEvents) {
  tw.Step(0.1);
  const float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  const Vector3 pose = body->localPosition();
  tw.world().SetTimeScale(0.0f);
  // Set while time stands still, the trigger is kept and takes effect only once time runs again.
  animator->SetTrigger("Attack");
  tw.Step(3.0);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetBool("Attack"));
  EXPECT_TRUE(journal->entries.empty());  // Idle would have blinked at 0.25 s
  EXPECT_EQ(body->localPosition(), pose);

  tw.world().SetTimeScale(1.0f);
  // Attack reaches about 0.6 s, past Throw at 0.5 s but short of AttackComplete at 0.9 s. Idle had
  // run 0.1 s and fades out within 0.05 s more, so it never gets to its blink at 0.25 s.
  tw.Step(0.6);
  EXPECT_EQ(animator->GetCurrentStateName(), "Attack");
  EXPECT_EQ(journal->entries, (std::vector<std::string>{"Throw"}));
}

TEST_F(AnimatorTest, SpeedScalesAndDisabledAnimatorStandsStill) {
  animator->speed = 0.5f;
  tw.Step(1.0);
  // One second at half speed is 0.5 s of Idle, which passes the blink at 0.25 s once. Disabling
  // then keeps the place instead of starting over.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  animator->SetEnabled(false);
  tw.Step(1.0);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  EXPECT_EQ(journal->Count("Blink"), 1);
}

// ---- Events ------------------------------------------------------------------------------

class AnimatorFrameSizeTest : public AnimatorTest, public ::testing::WithParamInterface<double> {};

TEST_P(AnimatorFrameSizeTest, AttackEventsFireOncePerPassWhateverTheFrame) {
  animator->SetTrigger("Attack");
  // With frames of 0.9 s the second one spans 0.9 s to 1.8 s, so it covers the end of Attack at 1
  // s and Idle's blink at 1.25 s. The time left after the exit has to be carried into Idle for the
  // blinks to come out the same at every frame size.
  tw.Step(3.0, GetParam());
  // Attack runs 0..1 s; Idle, from 1 s on, blinks at 1.25 s and 2.25 s.
  EXPECT_EQ(journal->entries,
            (std::vector<std::string>{"Throw", "AttackComplete", "Blink", "Blink"}));
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");

  // Starts from an Idle that is already running, so the second pass shows that an event fires
  // again when its state is entered again. The counts are totals over both passes.
  animator->SetTrigger("Attack");
  tw.Step(1.5, GetParam());
  EXPECT_EQ(journal->Count("Throw"), 2);
  EXPECT_EQ(journal->Count("AttackComplete"), 2);
}

TEST_P(AnimatorFrameSizeTest, LoopingStateRaisesItsEventOnEveryPass) {
  tw.Step(3.5, GetParam());
  EXPECT_EQ(journal->Count("Blink"), 4);  // 0.25, 1.25, 2.25, 3.25
}

// The sizes go from a small fraction of the gap between events to frames longer than that gap. All
// stay below the maximum delta time set by the fixture.
INSTANTIATE_TEST_SUITE_P(FrameSizes, AnimatorFrameSizeTest,
                         ::testing::Values(1.0 / 240, 1.0 / 60, 1.0 / 7, 0.35, 0.9));

TEST_F(AnimatorTest, EventReceiverMayMoveTheAnimatorElsewhere) {
  // This replaces the journal's plain receiver for Throw but still writes the entry before it runs
  // the action. The state changes in the middle of event delivery, so the rest of Attack,
  // AttackComplete included, must be dropped.
  journal->OnEventDo("Throw", [this] { animator->Play("Dead"); });
  animator->SetTrigger("Attack");
  tw.Step(2.0, 0.9);
  EXPECT_EQ(animator->GetCurrentStateName(), "Dead");
  EXPECT_EQ(journal->entries, (std::vector<std::string>{"Throw"}));
}

TEST_F(AnimatorTest, EventReceiverMayDeactivateTheModel) {
  // The animator's own object goes inactive while its event is being delivered. Nothing after
  // Throw may fire, even if the same frame had time left to play.
  journal->OnEventDo("Throw", [this] { model->SetActive(false); });
  animator->SetTrigger("Attack");
  tw.Step(2.0, 0.9);
  EXPECT_EQ(journal->entries, (std::vector<std::string>{"Throw"}));
}

TEST_F(AnimatorTest, AnimatorsRunInCreationOrder) {
  std::vector<std::string> order;
  // The second object is created first; its animator is created last.
  auto* second = GameObject::Create("second");
  auto* first = GameObject::Create("first");
  first->AddComponent<Animator>(graph);
  second->AddComponent<Animator>(graph);
  for (auto* o : {first, second}) {
    // Journals are added in the same order as the animators, and the lambda takes the object by
    // value because the loop variable changes with each turn.
    auto* j = o->AddComponent<EventJournal>(std::vector<std::string>{});
    j->OnEventDo("Blink", [&order, o] { order.push_back(o->name()); });
  }
  // Long enough for one blink at 0.25 s from each animator and too short for a second.
  tw.Step(0.3);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AnimatorTest, AnAnimatorMadeByAnEventStartsCountingWithTheNextFrame) {
  // A blink that hatches a second creature: the newcomer is not advanced in the frame it was
  // made, and from then on runs every frame beside the first.
  Animator* hatched = nullptr;
  journal->OnEventDo("Blink", [&] {
    if (!hatched) hatched = GameObject::Create("hatchling")->AddComponent<Animator>(graph);
  });
  // The frame limit ends the loop if the blink never comes, so the assertion below fails instead
  // of the test hanging.
  for (int i = 0; i < 60 && !hatched; ++i) tw.StepFrames(1);
  ASSERT_NE(hatched, nullptr);
  EXPECT_EQ(hatched->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  tw.StepFrames(1);
  // Idle lasts 1 s, so its normalized time equals the seconds played: one frame.
  EXPECT_NEAR(hatched->GetCurrentAnimatorStateInfo(0).normalizedTime,
              testing_support::TestWorld::kFrame, 1e-4);
  EXPECT_EQ(journal->entries, (std::vector<std::string>{"Blink"}));
}

TEST_F(AnimatorTest, DeactivationStartsOverUnlessTheStateIsKept) {
  animator->SetFloat("SpeedY", 6);
  tw.Step(1.0);
  ASSERT_EQ(animator->GetCurrentStateName(), "Run");
  model->SetActive(false);
  tw.Step(1.0);
  model->SetActive(true);
  // No frame has run since reactivation, so the reset to the default state and to zeroed
  // parameters has already happened by the time SetActive returns.
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  EXPECT_FLOAT_EQ(animator->GetFloat("SpeedY"), 0.0f);

  animator->keepAnimatorStateOnDisable = true;
  // The restart above set SpeedY back to 0, so Run is entered directly. With the flag set,
  // switching the model off and on leaves it there.
  animator->Play("Run");
  model->SetActive(false);
  model->SetActive(true);
  EXPECT_EQ(animator->GetCurrentStateName(), "Run");
}

// ---- Poses -------------------------------------------------------------------------------

TEST_F(AnimatorTest, PoseFollowsTheClipAtAKnownTime) {
  tw.Step(0.25);
  EXPECT_NEAR(body->localPosition().y, 0.25f, 1e-4f);
  EXPECT_TRUE(Near(wingL->localRotation(), math::Euler(0, 0, 22.5f)));
  tw.Step(0.25);
  EXPECT_NEAR(body->localPosition().y, 0.5f, 1e-4f);
  EXPECT_TRUE(Near(wingL->localRotation(), math::Euler(0, 0, 45.0f)));
  tw.Step(0.75);  // looped: 0.25 s into the second pass
  EXPECT_NEAR(body->localPosition().y, 0.25f, 1e-4f);
}

TEST_F(AnimatorTest, PosesSwitchedOffLeaveThePartsButEventsStillRun) {
  AnimationModule::SetPosesEnabled(false);
  animator->SetTrigger("Attack");
  tw.Step(3.0);
  // Idle's curves would have moved the body off its resting height of 0.3. The events and the
  // current state still follow the same timeline as with poses on.
  EXPECT_EQ(body->localPosition(), Vector3(0, 0.3f, 0));
  EXPECT_TRUE(Near(wingL->localRotation(), math::Identity()));
  EXPECT_EQ(journal->entries,
            (std::vector<std::string>{"Throw", "AttackComplete", "Blink", "Blink"}));
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");

  AnimationModule::SetPosesEnabled(true);
  tw.Step(0.25);  // Idle is 2.25 s into its play: 0.25 s into the pass
  EXPECT_NEAR(body->localPosition().y, 0.25f, 1e-3f);
}

TEST_F(AnimatorTest, MissingPartIsSkippedAfterOneLinePerClip) {
  AnimationClip clip("Hover", 1.0f, true);
  // Two curves name the missing part and two animators share the clip, yet one line is expected
  // for all of them. The body curve between the two shows that a missing part does not stop the
  // others.
  clip.AddCurve("body/tail", P::kLocalPosition, {{0.0f, {0, 9, 0}}})
      .AddCurve("body", P::kLocalPosition, {{0.0f, {0, 7, 0}}})
      .AddCurve("body/tail", P::kLocalScale, {{0.0f, {2, 2, 2}}});
  AnimatorGraph g("Hoverer");
  g.AddState("Hover", MakeClip(clip));
  auto shared = std::make_shared<const AnimatorGraph>(std::move(g));
  animator->SetGraph(shared);
  auto* other = GameObject::Create("other");
  GameObject::Create("body", other);
  other->AddComponent<Animator>(shared);
  tw.Step(0.5);
  EXPECT_EQ(LinesWith("body/tail"), 1);
  EXPECT_NEAR(body->localPosition().y, 7.0f, 1e-5f);
}

// ---- Faults in data and calls ------------------------------------------------------------

TEST_F(AnimatorTest, UnknownParameterLogsOnceAndChangesNothing) {
  // "Speed" is close to SpeedY but is no parameter. Two writes and a read make one log line
  // between them, and the read gives 0.
  animator->SetFloat("Speed", 5);
  animator->SetFloat("Speed", 6);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
  animator->SetTrigger("Jump");
  animator->SetFloat("Dead", 1);  // a trigger, not a float
  tw.Step(0.5);
  // The quotes belong to the searched text and keep "SpeedY" from matching.
  EXPECT_EQ(LinesWith("\"Speed\""), 1);
  EXPECT_EQ(LinesWith("\"Jump\""), 1);
  EXPECT_EQ(LinesWith("\"Dead\""), 1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  EXPECT_FALSE(animator->GetBool("Dead"));
}

TEST_F(AnimatorTest, FaultyGraphEntriesAreReportedAndLeftOut) {
  AnimatorGraph g("Broken");
  g.AddFloat("SpeedY").AddTrigger("Go");
  g.AddState("A", nullptr);
  g.AddState("B", nullptr);
  // The default state does not exist, so the animator falls back to the first state added, which
  // is A.
  g.defaultState = "Nowhere";
  g.AddTransition("A", "Missing").If("Go");
  g.AddTransition("A", "B").If("NoSuchParameter");
  g.AddTransition("A", "B").If("SpeedY");  // a float cannot be tested for true
  g.AddTransition("A", "B");               // would be taken every frame
  // The one usable transition. Its zero duration completes the change within a single frame, with
  // no fade to wait for.
  g.AddTransition("A", "B").If("Go").Duration(0.0f);
  animator->SetGraph(g);
  // The five faults are the unknown default state, the unknown target, the unknown parameter, the
  // float used as a condition and the transition with no condition. States without a clip are not
  // counted as faults.
  EXPECT_EQ(LinesWith("\"Broken\""), 5);
  EXPECT_EQ(animator->GetCurrentStateName(), "A");
  tw.Step(0.5);
  EXPECT_EQ(animator->GetCurrentStateName(), "A");
  animator->SetTrigger("Go");
  tw.StepFrames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "B");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f);  // an empty state
  animator->Play("Nowhere");
  // One line came from the default state when the graph was set, the other from the Play call,
  // which leaves the current state alone.
  EXPECT_EQ(LinesWith("\"Nowhere\""), 2);
  EXPECT_EQ(animator->GetCurrentStateName(), "B");
}

TEST_F(AnimatorTest, EventWithoutReceiverIsReportedOnce) {
  model->GetComponent<EventJournal>()->SetEnabled(false);  // disabled receivers still take it
  animator->SetTrigger("Attack");
  // Stops between Throw at 0.5 s and AttackComplete at 0.9 s.
  tw.Step(0.7);
  EXPECT_EQ(journal->Count("Throw"), 1);
  EXPECT_TRUE(logLines.empty());

  AnimationClip clip("Shout", 0.5f, true);
  clip.AddEvent("Nobody", 0.1f);
  AnimatorGraph g("Shouter");
  g.AddState("Shout", MakeClip(clip));
  animator->SetGraph(g);
  // Four passes of the 0.5 s clip raise the event each time, but only the first is logged.
  tw.Step(2.0);
  EXPECT_EQ(LinesWith("\"Nobody\""), 1);
}

}  // namespace
