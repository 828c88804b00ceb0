/*
 * Checks how a QuillSlider moves its bar and when it raises its empty and low events. Most of it
 * is a table: each case sets up a bar with chosen listeners and flags, then applies its steps in
 * order to that same bar, comparing value, event counts and flags after each one. Two separate
 * tests cover how the bar finds its widget and what happens when a listener changes the bar from
 * inside an event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "support/TestWorld.h"
#include "ui/QuillSlider.h"

using platform::GameObject;

namespace {

// Counts what a bar raises.
class BarSpy : public platform::Component {
 public:
  void OnEmpty() { ++empty; }
  void On20() { ++below20; }
  void On30() { ++below30; }
  int empty = 0, below20 = 0, below30 = 0;
};

// The heal is a different call from the increment: one adds a share of the current value, the
// other a fixed amount.
enum class Op { kDecrement, kIncrement, kHeal, kRefill };

// The counts are totals since the start of the case, while the flags are the state right after the
// step. A refill therefore clears the flags but leaves the counts as they were.
struct BarStep {
  Op op;
  float amount;
  float value;                  // expected afterwards
  int empty, below20, below30;  // events raised so far
  bool flag20, flag30;          // low flags afterwards
};

// The name is also the name of the generated test, so it must be unique and hold only letters and
// digits. Start and amounts are in units of the bar, except the amount of a heal, which is a
// fraction.
struct BarCase {
  std::string name;
  float maximum;
  float start;
  bool listen20, listen30, listenEmpty;
  bool preset20, preset30;
  std::vector<BarStep> steps;
};

// clang-format off
const std::vector<BarCase> kBarCases = {
    {"HalfFullBarRaisesNothing", 1, 1, true, true, true, false, false,
     {{Op::kDecrement, 0.25f, 0.75f, 0, 0, 0, false, false}}},
    // One decrement from above 0.3 to below 0.2 raises only the 0.3 warning; the 0.2 one waits
    // for the next decrement, and the empty event comes once.
    {"ThresholdsFireOneAtATime", 1, 0.35f, true, true, true, false, false,
     {{Op::kDecrement, 0.2f, 0.15f, 0, 0, 1, false, true},
      {Op::kDecrement, 0.01f, 0.14f, 0, 1, 1, true, true},
      {Op::kDecrement, 0.5f, 0.0f, 1, 1, 1, true, true},
      {Op::kDecrement, 0.1f, 0.0f, 1, 1, 1, true, true}}},
    // Re-arming clears one flag per increment, the lower one first.
    {"IncrementsRearmOneFlagEach", 1, 0.1f, true, true, true, true, true,
     {{Op::kIncrement, 0.5f, 0.6f, 0, 0, 0, false, true},
      {Op::kIncrement, 0.1f, 0.7f, 0, 0, 0, false, false}}},
    {"IncrementStopsAtMaximum", 1, 0.9f, true, true, true, false, false,
     {{Op::kIncrement, 0.5f, 1.0f, 0, 0, 0, false, false}}},
    // Exactly at a threshold is not below it, nor above it.
    {"ExactThresholdsAreNotCrossed", 1, 0.5f, true, true, true, false, false,
     {{Op::kDecrement, 0.2f, 0.3f, 0, 0, 0, false, false},
      {Op::kDecrement, 0.05f, 0.25f, 0, 0, 1, false, true},
      {Op::kIncrement, 0.05f, 0.3f, 0, 0, 1, false, true}}},
    {"HealIsProportionalToWhatIsLeft", 250, 100, true, true, true, false, false,
     {{Op::kHeal, 0.5f, 150.0f, 0, 0, 0, false, false}}},
    {"HealOnAnEmptyBarChangesNothing", 250, 0, true, true, true, false, false,
     {{Op::kHeal, 0.5f, 0.0f, 0, 0, 0, false, false}}},
    // Refill re-arms the low warnings, never the empty one.
    {"RefillAfterEmptyRearmsOnlyTheLowWarnings", 1, 0.35f, true, true, true, false, false,
     {{Op::kDecrement, 0.2f, 0.15f, 0, 0, 1, false, true},
      {Op::kDecrement, 0.5f, 0.0f, 1, 0, 1, false, true},
      {Op::kRefill, 0, 1.0f, 1, 0, 1, false, false},
      {Op::kDecrement, 0.75f, 0.25f, 1, 0, 2, false, true},
      {Op::kDecrement, 1.0f, 0.0f, 1, 0, 2, false, true}}},
    // The thresholds are units of the bar, not fractions of its maximum.
    {"LargeBarWithThirtyListener", 250, 10, true, true, true, false, false,
     {{Op::kDecrement, 9.9f, 0.1f, 0, 0, 1, false, true}}},
    {"LargeBarWithoutThirtyListener", 250, 10, true, false, true, false, false,
     {{Op::kDecrement, 9.9f, 0.1f, 0, 1, 0, true, false}}},
    {"LargeBarAboveThresholds", 250, 10, true, true, true, false, false,
     {{Op::kDecrement, 9.0f, 1.0f, 0, 0, 0, false, false}}},
    // Nobody listening: nothing fires and no flag is armed.
    {"UnheardBarOnlyMoves", 1, 0.35f, false, false, false, false, false,
     {{Op::kDecrement, 0.2f, 0.15f, 0, 0, 0, false, false},
      {Op::kDecrement, 0.5f, 0.0f, 0, 0, 0, false, false}}},
};
// clang-format on

class QuillSliderCases : public ::testing::TestWithParam<BarCase> {};

// No frame is stepped here, so the bar works from what Init sets up and not from its start entry.
TEST_P(QuillSliderCases, FollowsTheSteps) {
  testing_support::TestWorld tw;
  const BarCase& c = GetParam();
  auto* o = GameObject::Create("Bar");
  auto* widget = o->AddComponent<platform::Slider>();
  auto* bar = o->AddComponent<QuillSlider>();
  auto* spy = GameObject::Create("Spy")->AddComponent<BarSpy>();
  bar->Init(c.maximum);
  widget->SetValue(c.start);
  // Set after Init and the start value, so that neither of them can disturb the flags a case
  // begins with.
  bar->hasCalledLessThan20Delegate = c.preset20;
  bar->hasCalledLessThan30Delegate = c.preset30;
  // Listeners are added last, so the setup itself is not counted. Leaving one out matters too: a
  // bar at 0.1 without a 0.3 listener raises the 0.2 event on the same decrement that would
  // otherwise have raised the 0.3 one.
  if (c.listenEmpty) bar->SliderEmpty.Add(spy, &BarSpy::OnEmpty);
  if (c.listen20) bar->SliderLessThan20.Add(spy, &BarSpy::On20);
  if (c.listen30) bar->SliderLessThan30.Add(spy, &BarSpy::On30);

  for (size_t i = 0; i < c.steps.size(); ++i) {
    const BarStep& s = c.steps[i];
    switch (s.op) {
      case Op::kDecrement:
        bar->DecrementSliderValue(s.amount);
        break;
      case Op::kIncrement:
        bar->IncrementSliderValue(s.amount);
        break;
      case Op::kHeal:
        // With 100 left, a heal of 0.5 adds 50 and gives 150, whatever the maximum is; with 0 left
        // it adds nothing.
        bar->IncrementCurrentHealth(s.amount);
        break;
      case Op::kRefill:
        bar->Refill();
        break;
    }
    // Names the step in each failure message, since all steps of a case share the checks below.
    SCOPED_TRACE("step " + std::to_string(i));
    // A tolerance is needed because float sums such as 0.35 - 0.2 do not land exactly on the
    // written value.
    EXPECT_NEAR(widget->value(), s.value, 1e-4f);
    EXPECT_EQ(spy->empty, s.empty);
    EXPECT_EQ(spy->below20, s.below20);
    EXPECT_EQ(spy->below30, s.below30);
    EXPECT_EQ(bar->hasCalledLessThan20Delegate, s.flag20);
    EXPECT_EQ(bar->hasCalledLessThan30Delegate, s.flag30);
  }
}

INSTANTIATE_TEST_SUITE_P(Bars, QuillSliderCases, ::testing::ValuesIn(kBarCases),
                         [](const auto& info) { return info.param.name; });

TEST(QuillSlider, TakesTheWidgetOfItsOwnObjectWhenItStarts) {
  testing_support::TestWorld tw;
  auto* o = GameObject::Create("Bar");
  auto* widget = o->AddComponent<platform::Slider>();
  auto* bar = o->AddComponent<QuillSlider>();
  // Init is not called here: one frame runs the start entry, and the bar must find its widget
  // there by itself.
  tw.StepFrames(1);
  EXPECT_EQ(bar->slider.Get(), widget);
}

TEST(QuillSlider, EmptyHandlerThatHurtsAgainDoesNotFireTwice) {
  testing_support::TestWorld tw;
  auto* o = GameObject::Create("Bar");
  o->AddComponent<platform::Slider>();
  auto* bar = o->AddComponent<QuillSlider>();
  bar->Init(1);

  // A listener that hits the bar again from inside the empty event.
  class Rehit : public platform::Component {
   public:
    // Counts before it hits again, so a nested call would show in the count.
    void OnEmpty() {
      ++count;
      target->DecrementSliderValue(1);
    }
    QuillSlider* target = nullptr;
    int count = 0;
  };
  auto* rehit = GameObject::Create("Rehit")->AddComponent<Rehit>();
  rehit->target = bar;
  bar->SliderEmpty.Add(rehit, &Rehit::OnEmpty);
  // More than the whole bar, so it empties at once. The listener then lowers it again during the
  // event, and the count stays at 1 only if the bar notes the event as raised before it calls its
  // listeners; otherwise the calls would nest without end.
  bar->DecrementSliderValue(2);
  EXPECT_EQ(rehit->count, 1);
}

}  // namespace
