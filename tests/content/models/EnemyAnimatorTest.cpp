/*
 * Checks the enemies' hand-written animations by playing them in a small simulated world and
 * measuring what the parts do. Each test builds an enemy with the fixture's Make, which hands over
 * its animator through a shared field, then plays a state or sets triggers, steps frames and reads
 * states or part positions back. One test leaves playback aside and reads the clips' keys straight
 * from the animator's graph. A step has to come between a request and the reading, since the world
 * moves on only when stepped. Several tests also demand that nothing was logged on the way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/animators/EnemyAnimator.h"
#include "content/models/EnemyModels.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"

using namespace platform;
using Kind = EnemyAnimator::Kind;

namespace {

class EnemyAnimatorTest : public ::testing::Test {
 protected:
  // The sink holds a pointer to this fixture, so the destructor has to take it out again before
  // the log vector goes. It is set in the constructor's body, after the members exist, so anything
  // logged while the world is being set up is not recorded.
  EnemyAnimatorTest() {
    Log::SetSink([this](const std::string& l) { log.push_back(l); });
  }
  ~EnemyAnimatorTest() override { Log::SetSink(nullptr); }

  // Builds an object named after the kind with "model" below it, builds the parts under the model
  // and only then attaches the animator. Earlier enemies stay in the world, but the animator field
  // points at the newest one alone, so a test that needs two must save the first pointer. One
  // frame is stepped so the caller finds the enemy already running.
  GameObject* Make(Kind kind, const EnemyModelOptions& options = {}) {
    GameObject* model = GameObject::Create("model", GameObject::Create(EnemyModels::Name(kind)));
    EnemyModels::Build(kind, model, options);
    animator = EnemyAnimator::Attach(kind, model);
    tw.StepFrames(1);
    return model;
  }
  std::string State() const { return animator->GetCurrentStateName(); }

  // Lines logged since the fixture was constructed. A test that loops over the kinds checks it
  // once at the end, so a complaint about one kind shows up only after the last.
  std::vector<std::string> log;
  testing_support::TestWorld tw;
  Animator* animator = nullptr;
};

// What the enemy and its builder rely on: "Swim" only for swimmers, "Dead" exactly for the
// kinds that have no die effect.
struct Habits {
  Kind kind;
  // Whether the kind has a Swim state and a Dead state, each with its trigger of the same name.
  bool swims, dies;
};
const Habits kHabits[] = {
    {Kind::kEnemySpider, true, true},       {Kind::kEnemyPlantMonster, false, false},
    {Kind::kEnemyBee, false, false},        {Kind::kEnemyDragonFly, false, false},
    {Kind::kEnemyRhinoBeetle, false, true}, {Kind::kEnemyScorpion, false, true},
    {Kind::kEnemyAnt, false, false},        {Kind::kEnemyClan, true, true},
    {Kind::kEnemyMoonpixy, false, true},
};

TEST_F(EnemyAnimatorTest, EveryKindHasTheTriggersAndStatesTheEnemyUsesEachLivingOneABeatLong) {
  // A kind added to the models without a row in the table stops the test here instead of going
  // unchecked.
  ASSERT_EQ(std::size(kHabits), EnemyModels::Kinds().size());
  for (const Habits& h : kHabits) {
    SCOPED_TRACE(EnemyModels::Name(h.kind));
    Make(h.kind);
    EXPECT_EQ(EnemyAnimator::Swims(h.kind), h.swims);
    EXPECT_EQ(EnemyAnimator::HasDead(h.kind), h.dies);
    for (const char* t : {"Idle", "Run", "Attack"})
      EXPECT_TRUE(animator->HasParameter(t, AnimatorParameterType::kTrigger)) << t;
    EXPECT_EQ(animator->HasParameter("Swim", AnimatorParameterType::kTrigger), h.swims);
    EXPECT_EQ(animator->HasParameter("Dead", AnimatorParameterType::kTrigger), h.dies);
    EXPECT_EQ(animator->HasState("Swim"), h.swims);
    EXPECT_EQ(animator->HasState("Dead"), h.dies);
    EXPECT_EQ(State(), "Idle");

    // The living states share one length, which the loop below compares with this value.
    const float beat = EnemyAnimator::Beat(h.kind);
    EXPECT_GE(beat, 0.6f);
    EXPECT_LE(beat, 2.0f);
    std::vector<std::string> living = {"Idle", "Run", "Attack"};
    if (h.swims) living.push_back("Swim");
    for (const std::string& s : living) {
      // Play jumps straight to the start of the state without a trigger, so this part checks the
      // clips apart from the transitions. The frame after it lets the animator take up the state
      // before its info is read.
      animator->Play(s, 0, 0.0f);
      tw.StepFrames(1);
      const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
      EXPECT_TRUE(info.IsName(s));
      EXPECT_NEAR(info.length, beat, 1e-4f) << s;
      EXPECT_TRUE(info.loop) << s;
    }
    if (h.dies) {
      animator->Play("Dead", 0, 0.0f);
      tw.StepFrames(1);
      const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
      EXPECT_FALSE(info.loop);
      EXPECT_NEAR(info.length, EnemyAnimator::DeadLength(h.kind), 1e-4f);
      EXPECT_GT(info.length, 0.5f);
    } else {
      // Exactly zero, which lets EnemyClipMotion take the larger of beat and dead length for any
      // kind.
      EXPECT_EQ(EnemyAnimator::DeadLength(h.kind), 0.0f);
    }
  }
  // The message is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(EnemyAnimatorTest, TriggersLeadToTheirStatesAndTheDeadStayDeadUntilIdle) {
  for (const Habits& h : kHabits) {
    SCOPED_TRACE(EnemyModels::Name(h.kind));
    Make(h.kind);
    std::vector<const char*> order = {"Run", "Attack", "Run", "Idle", "Attack", "Idle"};
    // Inserted after the first two entries, which gives Run, Attack, Swim, Attack, Swim, Run, Run,
    // Idle, Attack, Idle. Swimmers thus go into Swim from Attack and leave it for both Attack and
    // Run, and also get Run while already running.
    if (h.swims) order.insert(order.begin() + 2, {"Swim", "Attack", "Swim", "Run"});
    for (const char* t : order) {
      animator->SetTrigger(t);
      // Long enough for the change of state to be over, as the current state's name is compared
      // right after.
      tw.Step(0.4);
      EXPECT_EQ(State(), t) << "after " << t;
    }
    // A trigger for the state that is playing is spent, so it cannot fire later.
    animator->SetTrigger("Idle");
    tw.Step(0.4);
    // GetBool on a trigger tells whether it is still waiting to be used.
    EXPECT_FALSE(animator->GetBool("Idle"));
    // Put to rest and sent running in the same frame, it runs.
    animator->SetTrigger("Idle");
    animator->SetTrigger("Run");
    tw.Step(0.5);
    EXPECT_EQ(State(), "Run");
    if (!h.dies) continue;
    animator->SetTrigger("Run");
    // Both are set before a step, so the animator sees them together, and Dead has to win over
    // Run.
    animator->SetTrigger("Dead");
    tw.Step(0.3);
    EXPECT_EQ(State(), "Dead");
    // Kinds that do not swim have no Swim trigger, so the parameter is looked up before it is set.
    for (const char* t : {"Run", "Attack", "Swim"})
      if (animator->HasParameter(t)) animator->SetTrigger(t);
    // With the 0.3 seconds before, this leaves 2.3 seconds for the death clip, which must have
    // reached its end by the check on normalizedTime.
    tw.Step(2.0);
    EXPECT_EQ(State(), "Dead") << "a dead enemy does not get up to run";
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    // The pool switches a dead enemy off before it comes back, which forgets what was asked of
    // it while dead: it comes back at rest and stays so.
    GameObject* enemy = animator->gameObject()->transform()->parent()->gameObject();
    // The object switched off is the model's parent, the one Make named after the kind, so the
    // animator goes off along with everything below it.
    enemy->SetActive(false);
    enemy->SetActive(true);
    animator->SetTrigger("Idle");
    // A full second gives a Run or Attack left over from the time it was dead the chance to show
    // itself.
    tw.Step(1.0);
    EXPECT_EQ(State(), "Idle") << "a pooled enemy comes back at rest";
    // Put to rest while dead without being switched off, it also gets up.
    animator->Play("Dead", 0, 0.0f);
    tw.Step(1.0);
    animator->SetTrigger("Idle");
    tw.Step(0.5);
    EXPECT_EQ(State(), "Idle");
  }
  EXPECT_TRUE(log.empty()) << log.front();
}

// Faults of writing clips by hand: a loop that jumps where it comes round, and a curve whose
// Euler angles between two keys swing the long way round.
TEST_F(EnemyAnimatorTest, LoopsMeetThemselvesAndNoCurveSwingsTheLongWay) {
  for (Kind kind : EnemyModels::Kinds()) {
    SCOPED_TRACE(EnemyModels::Name(kind));
    Make(kind);
    const AnimatorGraph* graph = animator->graph();
    ASSERT_NE(graph, nullptr);
    // Walks the graph's own data, so no frames need to be played and faults between two rendered
    // frames are found too.
    for (const AnimatorGraph::State& state : graph->states) {
      SCOPED_TRACE(state.name);
      ASSERT_TRUE(state.clip);
      const AnimationClip& clip = *state.clip;
      for (const AnimationClip::Curve& curve : clip.curves) {
        SCOPED_TRACE(curve.path);
        // With fewer than two keys there would be no seam to compare and no step between keys to
        // measure.
        ASSERT_GE(curve.keys.size(), 2u);
        EXPECT_NEAR(curve.keys.front().time, 0.0f, 1e-5f);
        EXPECT_NEAR(curve.keys.back().time, clip.length, 1e-4f) << "a curve ends early";
        if (clip.loop) {
          // Angles are compared as rotations, because a turn that starts at 0 and ends at 360
          // degrees meets itself although the numbers differ. The absolute value is needed as a
          // quaternion and its negative are the same rotation. A dot product of 0.99999 allows a
          // gap of about half a degree.
          const Quaternion a = math::Euler(curve.keys.front().value);
          const Quaternion b = math::Euler(curve.keys.back().value);
          if (curve.property == AnimationClip::Property::kLocalEulerAngles)
            EXPECT_GT(std::abs(glm::dot(a, b)), 0.99999f) << "the loop jumps at its seam";
          else
            EXPECT_LT(glm::distance(curve.keys.front().value, curve.keys.back().value), 1e-4f);
        }
        if (curve.property != AnimationClip::Property::kLocalEulerAngles) continue;
        // Here the raw numbers count, not the rotations. Keys at 170 and -170 degrees are only 20
        // degrees apart as directions, but their values differ by 340, so the pair fails.
        for (size_t i = 1; i < curve.keys.size(); ++i) {
          const Vector3 d = glm::abs(curve.keys[i].value - curve.keys[i - 1].value);
          EXPECT_LT(std::max({d.x, d.y, d.z}), 120.0f) << "between keys " << i - 1 << " and " << i;
        }
      }
    }
  }
}

// How far a part goes while a state plays: its turn (degrees) or its reach along the model's
// forward axis (units, at size 1).
enum class Measure { kTurn, kForward, kDrop };
// One row of the table below: play the state on a fresh enemy, watch the part and demand more than
// atLeast. For kDrop the height counts, from before the state is played to its end.
struct Motion {
  Kind kind;
  const char* state;
  const char* part;
  Measure measure;
  // Degrees for kTurn, units for the other two. The measured value has to be strictly greater.
  float atLeast;
  const char* what;
};

class EnemyClipMotion : public EnemyAnimatorTest, public ::testing::WithParamInterface<Motion> {};

TEST_P(EnemyClipMotion, TheClipMovesThePart) {
  const Motion& m = GetParam();
  GameObject* model = Make(m.kind);
  Transform* part = model->transform()->Find(m.part);
  ASSERT_NE(part, nullptr) << m.part;
  // A copy taken after the frame Make steps, before the tested state starts, so it stays put while
  // the part moves.
  const Vector3 restAt = part->position();
  animator->Play(m.state, 0, 0.0f);
  std::vector<Quaternion> turns;
  float lo = 1e9f, hi = -1e9f;
  // The larger of the two covers a whole round of a looping state as well as the whole death clip.
  // At one second the loop below runs 61 frames, one more than sixty so that the end is reached.
  const float length = std::max(EnemyAnimator::Beat(m.kind), EnemyAnimator::DeadLength(m.kind));
  for (int f = 0; f < static_cast<int>(length * 60.0f) + 1; ++f) {
    tw.StepFrames(1);
    turns.push_back(part->rotation());
    const float v = m.measure == Measure::kDrop ? part->position().y : part->position().z;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // The widest swing between any two moments of the state.
  float most = 0.0f;
  // Each moment is compared with each other one, since the widest swing may lie between two poses
  // that are both far from the first. The angle is twice the arc cosine of the dot product: 0.5
  // gives 60 degrees, so a turn of 120. Rounding can push the dot product just above 1, where acos
  // has no result, hence the min.
  for (const Quaternion& a : turns)
    for (const Quaternion& b : turns)
      most =
          std::max(most, glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b))))));
  switch (m.measure) {
    case Measure::kTurn:
      EXPECT_GT(most, m.atLeast) << m.what;
      break;
    case Measure::kForward:
      EXPECT_GT(hi - lo, m.atLeast) << m.what;
      break;
    case Measure::kDrop:
      // Reads the part where the loop left it, at the end of the state, so a dip that comes back
      // up does not count.
      EXPECT_GT(restAt.y - part->position().y, m.atLeast) << m.what << ": it ends lower";
      break;
  }
  EXPECT_TRUE(log.empty()) << log.front();
}

// Each row runs as a test of its own. The numbers are lower bounds, so a clip may be made livelier
// without touching them, while one that loses its characteristic movement fails. Parts are looked
// up by name, so renaming one in a model breaks its row.
INSTANTIATE_TEST_SUITE_P(
    Signature, EnemyClipMotion,
    ::testing::Values(
        Motion{Kind::kEnemySpider, "Run", "legL2", Measure::kTurn, 20, "the legs walk"},
        Motion{Kind::kEnemySpider, "Attack", "jawL", Measure::kTurn, 20, "the fangs snap"},
        Motion{Kind::kEnemySpider, "Swim", "legR4", Measure::kTurn, 25, "the legs row"},
        Motion{Kind::kEnemySpider, "Dead", "body", Measure::kDrop, 0.1f, "it drops"},
        Motion{Kind::kEnemyPlantMonster, "Idle", "lower", Measure::kTurn, 3, "the stem sways"},
        Motion{Kind::kEnemyPlantMonster, "Attack", "head", Measure::kForward, 0.4f,
               "the head lunges"},
        Motion{Kind::kEnemyPlantMonster, "Attack", "jawUpper", Measure::kTurn, 35,
               "the trap snaps"},
        Motion{Kind::kEnemyBee, "Run", "wingL", Measure::kTurn, 50, "the wings beat"},
        Motion{Kind::kEnemyBee, "Attack", "sting", Measure::kTurn, 45, "the sting swings"},
        Motion{Kind::kEnemyDragonFly, "Run", "wingBR", Measure::kTurn, 45, "the wings beat"},
        Motion{Kind::kEnemyDragonFly, "Idle", "tail5", Measure::kTurn, 5, "the tail bobs"},
        Motion{Kind::kEnemyRhinoBeetle, "Run", "legR3", Measure::kTurn, 15, "the legs walk"},
        Motion{Kind::kEnemyRhinoBeetle, "Attack", "horn", Measure::kTurn, 35, "the horn tosses"},
        Motion{Kind::kEnemyRhinoBeetle, "Dead", "body", Measure::kTurn, 70,
               "it rolls onto its side"},
        Motion{Kind::kEnemyScorpion, "Attack", "barb", Measure::kForward, 0.2f, "the tail strikes"},
        Motion{Kind::kEnemyScorpion, "Attack", "finger", Measure::kTurn, 25, "the pincers snap"},
        Motion{Kind::kEnemyScorpion, "Run", "legL4", Measure::kTurn, 15, "the legs walk"},
        Motion{Kind::kEnemyAnt, "Run", "legR1", Measure::kTurn, 25, "the legs scurry"},
        Motion{Kind::kEnemyAnt, "Attack", "jawR", Measure::kTurn, 25, "the jaws snap"},
        Motion{Kind::kEnemyClan, "Run", "legL", Measure::kTurn, 45, "it strides"},
        Motion{Kind::kEnemyClan, "Attack", "point", Measure::kForward, 0.3f,
               "it thrusts its spear"},
        Motion{Kind::kEnemyClan, "Swim", "armL", Measure::kTurn, 60, "it strokes"},
        Motion{Kind::kEnemyClan, "Dead", "head", Measure::kDrop, 0.8f, "it falls"},
        Motion{Kind::kEnemyMoonpixy, "Run", "wingFR", Measure::kTurn, 60, "it flies low"},
        Motion{Kind::kEnemyMoonpixy, "Attack", "mandibleL", Measure::kTurn, 15,
               "the mandibles snap"},
        Motion{Kind::kEnemyMoonpixy, "Attack", "head", Measure::kForward, 0.2f, "it lunges"}));

// The bite lands at every half beat from the start of the attack: each half's strike is at its
// farthest just before the half is over.
TEST_F(EnemyAnimatorTest, EachHalfOfTheAttackStrikesJustBeforeItsBite) {
  struct Striker {
    Kind kind;
    const char* part;
  };
  const Striker strikers[] = {
      {Kind::kEnemySpider, "head"},      {Kind::kEnemyPlantMonster, "head"},
      {Kind::kEnemyBee, "sting"},        {Kind::kEnemyDragonFly, "head"},
      {Kind::kEnemyRhinoBeetle, "head"}, {Kind::kEnemyScorpion, "barb"},
      {Kind::kEnemyAnt, "head"},         {Kind::kEnemyClan, "point"},
      {Kind::kEnemyMoonpixy, "head"},
  };
  for (const Striker& s : strikers) {
    SCOPED_TRACE(EnemyModels::Name(s.kind));
    GameObject* model = Make(s.kind);
    Transform* part = model->transform()->Find(s.part);
    ASSERT_NE(part, nullptr);
    const float beat = EnemyAnimator::Beat(s.kind);
    animator->Play("Attack", 0, 0.0f);
    // Steps of 1/120 second over exactly one beat, so the samples cover both halves once. A beat
    // of one second gives 120 samples, 60 to each half.
    const int frames = static_cast<int>(std::lround(beat * 120.0f));
    std::vector<float> reach;
    for (int f = 0; f < frames; ++f) {
      tw.StepFrames(1, 1.0 / 120.0);
      // Forward, and for a sting that swings under the body, forward and down.
      reach.push_back(part->position().z - (s.kind == Kind::kEnemyBee ? part->position().y : 0));
    }
    for (int half = 0; half < 2; ++half) {
      auto from = reach.begin() + half * frames / 2, to = from + frames / 2;
      // How far through its half the strike peaks. With 60 samples a peak at index 50 gives 51/60,
      // or 0.85. One is added because a sample is taken after its step, so index 0 already stands
      // for the end of the first step.
      const float at = static_cast<float>(std::max_element(from, to) - from + 1) / (frames / 2);
      EXPECT_GT(at, 0.7f) << "half " << half;
      EXPECT_LE(at, 1.0f) << "half " << half;
    }
  }
}

TEST_F(EnemyAnimatorTest, BigAndSmallOnesOfAKindArePosedAlike) {
  EnemyModelOptions big;
  big.size = 2.0f;
  big.color = {0.9f, 0.1f, 0.1f, 1.0f};
  GameObject* small = Make(Kind::kEnemyClan);
  // Kept because the second Make points the fixture's animator at the large one.
  Animator* smallAnimator = animator;
  GameObject* large = Make(Kind::kEnemyClan, big);
  // Both start from the same point of the clip and then share the same three frames, so they can
  // be compared pose for pose.
  smallAnimator->Play("Attack", 0, 0.3f);
  animator->Play("Attack", 0, 0.3f);
  tw.StepFrames(3);
  for (const char* p : {"body", "armR", "spear", "legL"}) {
    Transform* a = small->transform()->Find(p);
    Transform* b = large->transform()->Find(p);
    // Local values are compared, so a size applied higher up in the hierarchy does not show here,
    // while one written into a part's own position would.
    EXPECT_LT(glm::distance(a->localPosition(), b->localPosition()), 1e-5f) << p;
    EXPECT_GT(std::abs(glm::dot(a->localRotation(), b->localRotation())), 0.99999f) << p;
  }
}

}  // namespace
