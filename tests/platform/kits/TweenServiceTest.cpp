/*
 * Runs tweens in a test world and checks the values they write, the frame in which they complete
 * and the ways they can end early. A tween is made by a static call, then shaped by chained calls
 * for easing, delay and completion, and nothing is written until the world is stepped. The
 * returned handle can pause or kill it and may outlive it. Targets matter as much as time: a tween
 * tied to an object or component ends with it, and one without a target ends with its scene.
 * Several tests also look at activeCount to show that no finished tween is left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/kits/Ease.h"
#include "platform/kits/TweenService.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

constexpr double kFrame = testing_support::TestWorld::kFrame;

// Stands in for a text line whose alpha the game fades through a setter.
class FadeSpy : public Component {
 public:
  float alpha = 1.0f;
  // Counts calls to the setter, which shows whether a waiting tween stays silent, something the
  // value alone could not tell.
  int writes = 0;
  void Set(float a) {
    alpha = a;
    ++writes;
  }
  bool WantsUpdate() const override { return false; }
};

class TweenTest : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  // Refers into tw and so has to be declared after it, since members are initialised in the order
  // of declaration.
  World& world = tw.world();
};

// ---- Easing ------------------------------------------------------------------------------

struct EaseCase {
  Ease ease;
  const char* name;
  float mid;  // eased fraction at half time
};

class EaseTableTest : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseTableTest, CurveAndRunningTweenAgreeAtMidTimeAndLandExactlyOnTheEnd) {
  const EaseCase& c = GetParam();
  // The ends are compared exactly and the middle with a tolerance, because a tween has to land on
  // its end value without any rounding left over.
  EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
  EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
  EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.mid, 1e-4f);
  // Outside the tween's time the curve holds its ends.
  EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
  EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f);

  auto* o = GameObject::Create("text");
  auto* spy = o->AddComponent<FadeSpy>();
  bool completed = false;
  // The running tween goes from 0 to 100, so the fraction of the curve shows up a hundred times
  // larger: InQuad must stand at 25 at half time.
  TweenService::Value(spy, 0.0f, 100.0f, 1.0f, [spy](float v) { spy->Set(v); })
      .SetEase(c.ease)
      .OnComplete([&] { completed = true; });
  tw.Step(0.5, 0.05);
  EXPECT_NEAR(spy->alpha, 100.0f * c.mid, 1e-2f);
  EXPECT_FALSE(completed);
  tw.Step(0.5, 0.05);
  EXPECT_TRUE(completed);
  EXPECT_EQ(spy->alpha, 100.0f);
}

// The back curve is 2.70158 t^3 - 1.70158 t^2, here at t = 0.5: 0.3377 - 0.4254 = -0.0877.
const float kBackMid = 2.70158f * 0.125f - 1.70158f * 0.25f;  // -0.0877: dips before it goes

// An out curve is its in curve turned round, so their middles add up to 1: 0.125 and 0.875 for
// cubic. The in-out curves cross at 0.5. The sine middle is 1 - cos(45 degrees), the expo one is
// 2^-5 = 0.03125, and the bounce one is 0.75 + 7.5625 x (0.5 - 1.5 / 2.75)^2 = 0.765625. The names
// given here also become the names of the test cases.
INSTANTIATE_TEST_SUITE_P(
    Eases, EaseTableTest,
    ::testing::Values(
        EaseCase{Ease::kLinear, "Linear", 0.5f}, EaseCase{Ease::kInQuad, "InQuad", 0.25f},
        EaseCase{Ease::kOutQuad, "OutQuad", 0.75f}, EaseCase{Ease::kInOutQuad, "InOutQuad", 0.5f},
        EaseCase{Ease::kInCubic, "InCubic", 0.125f}, EaseCase{Ease::kOutCubic, "OutCubic", 0.875f},
        EaseCase{Ease::kInOutCubic, "InOutCubic", 0.5f},
        EaseCase{Ease::kInSine, "InSine", 1.0f - std::sqrt(0.5f)},
        EaseCase{Ease::kOutSine, "OutSine", std::sqrt(0.5f)},
        EaseCase{Ease::kInOutSine, "InOutSine", 0.5f}, EaseCase{Ease::kInExpo, "InExpo", 0.03125f},
        EaseCase{Ease::kOutExpo, "OutExpo", 0.96875f},
        EaseCase{Ease::kInOutExpo, "InOutExpo", 0.5f}, EaseCase{Ease::kInBack, "InBack", kBackMid},
        EaseCase{Ease::kOutBack, "OutBack", 1.0f - kBackMid},
        EaseCase{Ease::kInOutBack, "InOutBack", 0.5f},
        EaseCase{Ease::kOutBounce, "OutBounce", 0.765625f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

TEST(EaseCurveTest, InOutCurvesAreSymmetricAndQuarterPointsMatchTheirHalves) {
  for (Ease e : {Ease::kInOutQuad, Ease::kInOutCubic, Ease::kInOutSine, Ease::kInOutBack}) {
    for (float t : {0.1f, 0.25f, 0.4f}) {
      // The symmetry means that the values at t and 1 - t add up to 1. The number of the ease is
      // printed, because the loop would not otherwise say which curve failed.
      EXPECT_NEAR(EaseValue(e, t) + EaseValue(e, 1.0f - t), 1.0f, 1e-5f) << static_cast<int>(e);
    }
  }
  // The first half of an in-out curve is the in curve at double speed and half height: InQuad at
  // 0.5 is 0.25, and half of that is 0.125.
  EXPECT_NEAR(EaseValue(Ease::kInOutQuad, 0.25f), 0.125f, 1e-6f);
  EXPECT_GT(EaseValue(Ease::kOutBack, 0.8f), 1.0f);  // overshoots, then settles on 1
}

// ---- Moves and rotations -----------------------------------------------------------------

TEST_F(TweenTest, MoveLocalWorksInTheParentsSpaceAndRotateLocalTakesTheShorterWay) {
  auto* parent = GameObject::Create("panels");
  parent->transform()->SetPosition({100, 0, 0});
  auto* panel = GameObject::Create("panel", parent);
  panel->transform()->SetLocalPosition({0, 0, 0});
  panel->transform()->SetLocalEulerAngles({0, 350, 0});
  int done = 0;
  // Both tweens run on one transform at the same time and share the counter, so done reaches 2
  // only if neither replaces the other.
  TweenService::MoveLocal(panel->transform(), {0, 10, 0}, 1.0f).OnComplete([&] { ++done; });
  // 350 to 30 degrees is 40 degrees forward across 0, not 320 back.
  TweenService::RotateLocal(panel->transform(), Vector3(0, 30, 0), 1.0f).OnComplete([&] {
    ++done;
  });

  tw.Step(0.5);
  EXPECT_NEAR(panel->transform()->localPosition().y, 5.0f, 1e-3f);
  // The parent stands at x = 100 and the local target has x = 0. A tween working in world space
  // would have pulled the panel away from 100.
  EXPECT_NEAR(panel->transform()->position().x, 100.0f, 1e-3f);
  // Half of the 40 degrees added to 350 makes 370, which reads as 10.
  EXPECT_NEAR(panel->transform()->localEulerAngles().y, 10.0f, 1e-2f);
  tw.Step(0.5);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(panel->transform()->localPosition(), Vector3(0, 10, 0));
  // Compared as an angle between rotations instead of by Euler numbers, since one rotation can be
  // written in more than one set of angles.
  EXPECT_LT(math::Angle(panel->transform()->localRotation(), math::Euler(0, 30, 0)), 1e-2f);
}

TEST_F(TweenTest, TweenMadeDuringAFrameCountsFromTheNextFrame) {
  // A camera move started from a component's Start must take its full second.
  struct Mover : Component {
    int done = 0;
    void Start() override {
      TweenService::MoveLocal(transform(), {0, 0, 6}, 1.0f).OnComplete([this] { ++done; });
    }
  };
  auto* mover = GameObject::Create("camera")->AddComponent<Mover>();
  tw.StepFrames(1);  // Start runs and makes the tween; no time of this frame counts for it
  EXPECT_EQ(mover->transform()->localPosition().z, 0.0f);
  // 59 of the 60 frames in a second pass without a completion, and the next one brings it. Had the
  // frame of Start counted, the move would have ended here already.
  tw.StepFrames(59);
  EXPECT_EQ(mover->done, 0);
  tw.StepFrames(1);
  EXPECT_EQ(mover->done, 1);
  EXPECT_EQ(mover->transform()->localPosition().z, 6.0f);
}

// ---- Delay, completion, chains -----------------------------------------------------------

TEST_F(TweenTest, DelayHoldsTheTweenAndItsStartIsTakenWhenTheDelayEnds) {
  auto* o = GameObject::Create("o");
  auto* spy = o->AddComponent<FadeSpy>();
  TweenService::Value(spy, 0.0f, 1.0f, 1.0f, [spy](float v) { spy->Set(v); }).SetDelay(0.5f);
  TweenService::MoveLocal(o->transform(), {10, 0, 0}, 1.0f).SetDelay(0.5f);
  tw.Step(0.4);
  // The setter is not called at all during the delay, not even with the start value.
  EXPECT_EQ(spy->writes, 0);
  o->transform()->SetLocalPosition({4, 0, 0});  // moved by something else while waiting
  // One second has passed in all, of which 0.5 s was delay. The move's start is read as 4 when the
  // delay ends, so halfway to 10 is 4 + 6 x 0.5 = 7.
  tw.Step(0.6);                                 // 0.5 s into the tween
  EXPECT_NEAR(spy->alpha, 0.5f, 1e-3f);
  EXPECT_NEAR(o->transform()->localPosition().x, 7.0f, 1e-3f);  // halfway from 4, not from 0
  tw.Step(0.5);
  EXPECT_EQ(spy->alpha, 1.0f);
  EXPECT_EQ(o->transform()->localPosition().x, 10.0f);
}

TEST_F(TweenTest, OnCompleteRunsOnceAndCanChainTheNextFade) {
  // The message line: fade out over 0.01 s, then set the text and fade in over 0.5 s.
  auto* line = GameObject::Create("msgText")->AddComponent<FadeSpy>();
  std::vector<std::string> log;
  int fadeOutDone = 0;
  TweenService::Value(line, 1.0f, 0.0f, 0.01f, [line](float a) {
    line->Set(a);
  }).OnComplete([&, line] {
    ++fadeOutDone;
    log.push_back("text set at alpha " + std::to_string(static_cast<int>(line->alpha)));
    // The second fade is created from inside the first one's completion. Its callbacks use the log
    // by reference, which is fine as the log lives in the test body until the last step.
    TweenService::Value(line, 0.0f, 1.0f, 0.5f, [line](float a) { line->Set(a); }).OnComplete([&] {
      log.push_back("shown");
    });
  });
  // A frame of 1/60 s is longer than the 0.01 s fade, so a single frame finishes it and runs its
  // completion.
  tw.StepFrames(1);
  EXPECT_EQ(fadeOutDone, 1);
  // Still 0, because the fade made in the completion takes nothing from the frame that created it.
  // It gets its full 0.5 s from the next step.
  EXPECT_EQ(line->alpha, 0.0f);
  tw.Step(0.5);
  EXPECT_EQ(line->alpha, 1.0f);
  tw.Step(2.0);
  EXPECT_EQ(fadeOutDone, 1);
  // Alpha 0 in the first entry shows the order within a frame: the end value is written before the
  // completion runs.
  EXPECT_EQ(log, (std::vector<std::string>{"text set at alpha 0", "shown"}));
  EXPECT_EQ(TweenService::activeCount(), 0);
}

TEST_F(TweenTest, ZeroLengthTweenSetsItsEndAndCompletesWithTheNextFrame) {
  float v = 0.0f;
  int done = 0;
  TweenService::Value(0.0f, 3.0f, 0.0f, [&](float x) { v = x; }).OnComplete([&] { ++done; });
  // Even with no length, nothing happens inside the call that makes the tween. The caller can
  // therefore still attach its completion before it is due.
  EXPECT_EQ(done, 0);
  tw.StepFrames(1);
  EXPECT_EQ(v, 3.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ToReadsTheStartWhenTheDelayEnds) {
  // Fading in "after a delay of 2 s" from whatever alpha the line has by then.
  auto* line = GameObject::Create("instructions")->AddComponent<FadeSpy>();
  line->alpha = 1.0f;
  // To takes a getter in place of a fixed start value. It is read when the delay is over, so the
  // 0.6 set halfway through the wait is the start, and half of the 1 s fade leaves 0.3.
  TweenService::To(
      line, [line] { return line->alpha; }, [line](float a) { line->Set(a); }, 0.0f, 1.0f)
      .SetDelay(2.0f);
  tw.Step(1.0);
  line->alpha = 0.6f;
  tw.Step(1.5);  // 0.5 s into the fade
  EXPECT_NEAR(line->alpha, 0.3f, 1e-3f);
}

// ---- Ending early ------------------------------------------------------------------------

TEST_F(TweenTest, DestroyedTargetEndsTheTweenWithoutCallbackOrFurtherWrites) {
  auto* o = GameObject::Create("enemy");
  auto* spy = o->AddComponent<FadeSpy>();
  int done = 0;
  // The setter writes into the component: running it after destruction would be a crash
  // (the sanitiser build sees it).
  TweenService::Value(spy, 0.0f, 1.0f, 1.0f, [spy](float v) { spy->Set(v); }).OnComplete([&] {
    ++done;
  });
  // The handle is kept to watch this tween die. The tween above hangs on a component and this one
  // on the transform, so both kinds of target are covered by destroying one object.
  Tween move = TweenService::MoveLocal(o->transform(), {5, 0, 0}, 1.0f);
  move.OnComplete([&] { ++done; });
  tw.Step(0.5);
  ASSERT_TRUE(move.isActive());
  GameObject::Destroy(o);
  tw.StepFrames(1);  // destruction takes effect at the end of this frame
  EXPECT_FALSE(move.isActive());
  // Runs past the time at which both tweens would have completed, so a callback that had only been
  // put off would be counted.
  tw.Step(1.0);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(TweenService::activeCount(), 0);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
  float a = 0.0f, b = 0.0f;
  int doneA = 0, doneB = 0;
  Tween ta = TweenService::Value(0.0f, 10.0f, 1.0f, [&](float v) { a = v; });
  ta.OnComplete([&] { ++doneA; });
  Tween tb = TweenService::Value(0.0f, 10.0f, 1.0f, [&](float v) { b = v; });
  tb.OnComplete([&] { ++doneB; });
  tw.Step(0.25);
  ta.Kill();
  // Passing true writes the end value and runs the completion within the call itself, while the
  // plain kill above leaves the value where it was and calls nothing.
  tb.Kill(true);
  tb.Kill(true);  // a second kill changes nothing
  EXPECT_NEAR(a, 2.5f, 1e-3f);
  EXPECT_EQ(b, 10.0f);
  tw.Step(1.0);
  EXPECT_NEAR(a, 2.5f, 1e-3f);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);
  EXPECT_FALSE(ta.isActive());
  // Calls on a dead handle are harmless.
  ta.SetEase(Ease::kOutQuad).SetDelay(1.0f).OnComplete([&] { ++doneA; }).Kill(true);
  EXPECT_EQ(doneA, 0);
}

TEST_F(TweenTest, KillingAnObjectsTweensTakesItsTransformAndComponentsButNoOthers) {
  auto* o = GameObject::Create("panel");
  auto* spy = o->AddComponent<FadeSpy>();
  auto* other = GameObject::Create("other");
  TweenService::MoveLocal(o->transform(), {1, 0, 0}, 1.0f);
  TweenService::RotateLocal(o->transform(), Vector3(0, 90, 0), 1.0f);
  TweenService::Value(spy, 0.0f, 1.0f, 1.0f, [spy](float v) { spy->Set(v); });
  Tween kept = TweenService::MoveLocal(other->transform(), {1, 0, 0}, 1.0f);
  // Belongs to no object, so killing the tweens of o must pass it by. With the tween named kept it
  // makes up the two that are left.
  TweenService::Value(0.0f, 1.0f, 1.0f, [](float) {});  // no target at all

  // The count covers the move, the rotation and the value tween on the component. A second kill
  // finds none.
  EXPECT_EQ(TweenService::Kill(o), 3);
  EXPECT_EQ(TweenService::Kill(o), 0);
  EXPECT_TRUE(kept.isActive());
  EXPECT_EQ(TweenService::activeCount(), 2);
  tw.Step(1.0);
  // No frame ran between making and killing the move, so the panel has not left its start.
  EXPECT_EQ(o->transform()->localPosition(), Vector3(0.0f));
  EXPECT_EQ(other->transform()->localPosition(), Vector3(1, 0, 0));
}

TEST_F(TweenTest, TimeScaleZeroAndPauseFreezeTweens) {
  float paused = 0.0f, held = 0.0f;
  int done = 0;
  TweenService::Value(0.0f, 1.0f, 1.0f, [&](float v) { paused = v; }).OnComplete([&] { ++done; });
  Tween h = TweenService::Value(0.0f, 1.0f, 1.0f, [&](float v) { held = v; });
  tw.Step(0.5);
  world.SetTimeScale(0.0f);
  // Three seconds are stepped while time is scaled to 0, far more than either tween has left, so
  // any leak of unscaled time would finish them.
  tw.Step(3.0);
  EXPECT_NEAR(paused, 0.5f, 1e-3f);
  EXPECT_EQ(done, 0);
  world.SetTimeScale(1.0f);
  h.Pause();
  EXPECT_FALSE(h.isPlaying());
  tw.Step(0.25);
  EXPECT_NEAR(paused, 0.75f, 1e-3f);
  // The pause holds only this one tween at 0.5 while the other goes on to 0.75. After Play it
  // picks up from where it stood, with the paused time not made up.
  EXPECT_NEAR(held, 0.5f, 1e-3f);
  h.Play();
  tw.Step(0.25);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(held, 0.75f, 1e-3f);
}

TEST_F(TweenTest, SceneUnloadEndsTweensWithoutTargetButNotThoseOfSurvivors) {
  world.RegisterScene("A", [] { GameObject::Create("scenery"); });
  world.RegisterScene("B", [] {});
  world.LoadSceneNow("A");
  auto* keeper = GameObject::Create("music");
  // Marks the object to outlive the scene change, and its tween with it. The value tween below has
  // no target and so goes with scene A.
  GameObject::DontDestroyOnLoad(keeper);
  int writes = 0;
  TweenService::Value(0.0f, 1.0f, 1.0f, [&](float) { ++writes; });
  Tween survivor = TweenService::MoveLocal(keeper->transform(), {0, 2, 0}, 1.0f);
  world.LoadSceneNow("B");
  EXPECT_TRUE(survivor.isActive());
  tw.Step(1.0);
  // The scene was left before any frame ran, so not one write may happen, neither during the
  // unload nor in the second after it.
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(keeper->transform()->localPosition(), Vector3(0, 2, 0));
}

TEST_F(TweenTest, SceneLoadFromACompletionLeavesTheRestOfTheFrameToTheSurvivors) {
  // A fade that ends the run loads the next scene from its completion, while other tweens of
  // the same frame still wait their turn: the survivor's move keeps every frame of its time,
  // and the scene's own fade stops at once.
  world.RegisterScene("A", [] {});
  world.RegisterScene("B", [] {});
  world.LoadSceneNow("A");
  auto* keeper = GameObject::Create("music");
  GameObject::DontDestroyOnLoad(keeper);
  // The zero duration makes this complete in the very next frame. It is made first, so the other
  // two tweens can still be waiting for their turn when the load comes.
  TweenService::Value(0.0f, 1.0f, 0.0f, [](float) {}).OnComplete([&] { world.LoadSceneNow("B"); });
  int sceneWrites = 0;
  TweenService::Value(0.0f, 1.0f, 1.0f, [&](float) { ++sceneWrites; });
  Tween survivor = TweenService::MoveLocal(keeper->transform(), {0, 6, 0}, 1.0f);
  tw.StepFrames(1);  // the load happens during this frame's walk
  // One frame of a one second move over 6 units is 0.1. Less would mean that the load cost the
  // survivor its turn, and more that it was moved twice.
  EXPECT_NEAR(keeper->transform()->localPosition().y, 6.0f * kFrame, 1e-4f);
  const int writesAtLoad = sceneWrites;
  // Whether the scene's fade had its turn before the load is left open, so 0 and 1 are both
  // accepted. What counts is that the number does not grow afterwards.
  EXPECT_LE(writesAtLoad, 1);
  tw.Step(1.0);
  EXPECT_EQ(sceneWrites, writesAtLoad);
  EXPECT_FALSE(survivor.isActive());
  EXPECT_EQ(keeper->transform()->localPosition(), Vector3(0, 6, 0));
  EXPECT_EQ(TweenService::activeCount(), 0);
}

TEST_F(TweenTest, MissingTransformOrSetterIsRefusedWithAMessage) {
  std::vector<std::string> lines;
  Log::SetSink([&](const std::string& l) { lines.push_back(l); });
  // Each refused call still returns a handle, one that reads inactive, and logs one message.
  // Nothing is added to the running tweens, so the count stays 0.
  Tween a = TweenService::MoveLocal(nullptr, {1, 1, 1}, 1.0f);
  Tween b = TweenService::Value(0.0f, 1.0f, 1.0f, nullptr);
  Log::SetSink(nullptr);
  EXPECT_FALSE(a.isActive());
  EXPECT_FALSE(b.isActive());
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(TweenService::activeCount(), 0);
}

}  // namespace
