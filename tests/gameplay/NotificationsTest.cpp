/*
 * Steps simulated time and samples whether the message and help labels are visible, to pin down
 * when notifications blink, replace one another and go away. The fixture first lets the start-up
 * run out, so a test begins with a hidden message label. Tests then trigger a notification,
 * through the game controller or through the progress store, and look at labels, sounds and the
 * remaining blink counts. Several kinds share the message label, which is why their overlaps are
 * tested too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/BackAndForth.h"
#include "ui/HudScene.h"

using HelpState = Constants::HelpState;

namespace {

// Past the first row of the quest, so the start-up shows no message of its own.
class NotificationsTest : public hud::HudTest {
 protected:
  // The number is stored before Load so the start-up already sees it. If the label is still up
  // after 6 s, the fatal assertion keeps the test body from running.
  void SetUp() override {
    Controller::UpdateMessageCountNumber(-1);
    Load();
    tw.Step(6.0);
    ASSERT_FALSE(MessageShown());
  }

  // Whether the label is shown at each of these times after now.
  std::vector<bool> Sample(bool (NotificationsTest::*shown)() const,
                           const std::vector<double>& times) {
    std::vector<bool> out;
    const double start = world.time();
    for (double t : times) {
      // Steps just the remainder to the next time, so `times` must ascend: {0.1, 0.6} gives steps
      // of 0.1 and 0.5. Working from the world clock keeps small step errors from adding up.
      tw.Step(start + t - world.time());
      out.push_back((this->*shown)());
    }
    return out;
  }
};

// Blinks in steps of 0.25 s: shown in the even steps, hidden after `val` steps.
struct BlinkCase {
  std::string name;
  bool helpLabel;
  int val;
  std::vector<int> shownSteps;
  // Seconds until the label is hidden for good: val * 0.25, but at least one step, so a val of 0
  // still shows for 0.25 s.
  double endsAt;
};

class BlinkTimeline : public NotificationsTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(BlinkTimeline, ShowsInTheEvenStepsThenHides) {
  const BlinkCase& c = GetParam();
  if (c.helpLabel) {
    gc->ShowTaskNotification("Task done", c.val);
  } else {
    gc->ShowAchNotification("Level Up", c.val);
  }
  // Four steps more than the blink lasts, to see that the label stays hidden: 1.25 s gives 5 + 4 =
  // 9 samples.
  const int steps = static_cast<int>(c.endsAt / 0.25) + 4;
  std::vector<double> middles;
  std::vector<bool> expected(steps, false);
  // Samples fall mid-step, at 0.125, 0.375 and so on, so a frame that lands slightly early or late
  // at a step's edge cannot change the result.
  for (int k = 0; k < steps; ++k) middles.push_back(0.125 + 0.25 * k);
  for (int k : c.shownSteps) expected[k] = true;
  auto shown = c.helpLabel ? &NotificationsTest::HelpShown : &NotificationsTest::MessageShown;
  EXPECT_EQ(Sample(shown, middles), expected);
  EXPECT_EQ(c.helpLabel ? gc->helpLabelShowCount : gc->achLabelShowCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, BlinkTimeline,
    ::testing::Values(BlinkCase{"LevelUp", false, 5, {0, 2, 4}, 1.25},
                      BlinkCase{"TaskComplete", false, 8, {0, 2, 4, 6}, 2.0},
                      BlinkCase{"PartComplete", false, 10, {0, 2, 4, 6, 8}, 2.5},
                      BlinkCase{"DelayedAchievement", false, 16, {0, 2, 4, 6, 8, 10, 12, 14}, 4.0},
                      BlinkCase{"One", false, 1, {0}, 0.25}, BlinkCase{"Zero", false, 0, {0}, 0.25},
                      BlinkCase{"TaskText", true, 5, {0, 2, 4}, 1.25}),
    [](const auto& info) { return info.param.name; });

// The blink starts at 1 s. At 10.6 s it is 9.6 s old, in step 38, an even and so visible one; at
// 11.1 s its 40 steps are over.
TEST_F(NotificationsTest, GameWonBlinksForTenSecondsAfterOne) {
  gc->ShowGameWonAlert();
  tw.Step(0.9);
  EXPECT_FALSE(MessageShown());
  tw.Step(0.2);
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(msg->text, "You Won The Game!!!!");
  EXPECT_EQ(CountSources(clips.gameWon), 1);
  tw.Step(9.5);  // 10.6 s: the last shown step
  EXPECT_TRUE(MessageShown());
  tw.Step(0.5);
  EXPECT_FALSE(MessageShown());
}

// At 0.3 s the blink is in its hidden step 1. Had it gone on, the samples at 0.1 and 0.6 would
// fall at 0.4 s and 0.9 s of it, in the hidden steps 1 and 3, so seeing the label there proves the
// blink has stopped.
TEST_F(NotificationsTest, MessageStopsARunningBlinkAndStaysItsFullTime) {
  gc->ShowAchNotification("Level Up", 5);
  tw.Step(0.3);
  ASSERT_FALSE(MessageShown());
  gc->ShowMessage("Fed the King", 3);
  EXPECT_EQ(Sample(&NotificationsTest::MessageShown, {0.1, 0.6, 1.1, 1.6, 2.9, 3.1}),
            (std::vector<bool>{true, true, true, true, true, false}));
  EXPECT_EQ(msg->text, "Fed the King");
}

// The message's hide is due at 3 s and the tip comes at 1 s. The tip does not cancel that hide, so
// it is up at 2.9 s and gone at 3.1 s, although it asked for 3 s of its own.
TEST_F(NotificationsTest, TipEndsAtTheEarlierScheduledHide) {
  gc->ShowMessage("Fed the King", 3);
  tw.Step(1.0);
  gc->ShowTipText("All Family Members Found!", 3);
  EXPECT_EQ(Sample(&NotificationsTest::MessageShown, {1.9, 2.1, 3.5}),
            (std::vector<bool>{true, false, false}));
  EXPECT_EQ(msg->text, "All Family Members Found!");
}

TEST_F(NotificationsTest, HidingTheMessageSwitchesThePointingArrowOff) {
  auto* arrow = platform::GameObject::Create("Arrow")->AddComponent<BackAndForth>();
  gc->arrow = arrow;
  gc->ShowTipText("Follow the arrow", 1);
  tw.Step(1.1);
  EXPECT_FALSE(arrow->enabled());
  EXPECT_FALSE(arrow->gameObject()->activeSelf());
}

TEST_F(NotificationsTest, LowEnergyWarningBlinksSixTimesAndEndsHidden) {
  gc->SliderLessThan20("Energy Low,\nHunt Now!");
  EXPECT_TRUE(sound->lowEnergySource->isPlaying());
  std::vector<double> times;
  std::vector<bool> expected;
  // One cycle lasts a second, visible at its first quarter and hidden at its third. The seventh
  // cycle checks that no further blink follows the six.
  for (int k = 0; k < 7; ++k) {
    times.push_back(k + 0.25);
    expected.push_back(k < 6);
    times.push_back(k + 0.75);
    expected.push_back(false);
  }
  EXPECT_EQ(Sample(&NotificationsTest::MessageShown, times), expected);
  EXPECT_EQ(msg->text, "Energy Low,\nHunt Now!");
  EXPECT_EQ(gc->lowEnergyShowCount, 0);
}

TEST_F(NotificationsTest, GameOverCutsTheLowEnergyWarningShort) {
  gc->SliderLessThan20("Energy Low,\nHunt Now!");
  tw.Step(1.25);
  gc->SliderEmpty();
  EXPECT_EQ(Sample(&NotificationsTest::MessageShown, {0.25, 1.0, 2.0, 5.0}),
            (std::vector<bool>{false, false, false, false}));
}

struct HelpCase {
  std::string name;
  HelpState answer;
  bool shown;
  std::string text;
};

class CallForHelp : public NotificationsTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(CallForHelp, AnswersOnTheHelpLine) {
  const HelpCase& c = GetParam();
  gc->AnswerCallForHelp(c.answer);
  EXPECT_EQ(HelpShown(), c.shown);
  EXPECT_EQ(sound->callSource->isPlaying(), c.shown);
  // The text matters just when the line is shown; with no enemy nearby, label and sound both stay
  // off.
  if (c.shown) EXPECT_EQ(help->text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CallForHelp,
    ::testing::Values(HelpCase{"NoEnemyNearby", HelpState::kHelpNoEnemy, false, ""},
                      HelpCase{"SoldiersComing", HelpState::kHelpOn, true, "Help is on the Way"},
                      HelpCase{"NoSoldiers", HelpState::kHelpNoFamily, true,
                               "You don't have any Soliders yet"}),
    [](const auto& info) { return info.param.name; });

// The line goes two seconds after the second call, 3 s after the first: still up at 2.9 s, gone at
// 3.1 s.
TEST_F(NotificationsTest, SecondCallKeepsTheHelpLineTwoSecondsLonger) {
  gc->AnswerCallForHelp(HelpState::kHelpOn);
  tw.Step(1.0);
  gc->AnswerCallForHelp(HelpState::kHelpOn);
  EXPECT_EQ(Sample(&NotificationsTest::HelpShown, {1.1, 1.9, 2.1}),
            (std::vector<bool>{true, true, false}));
}

TEST_F(NotificationsTest, AskingForHelpWithoutACreatureDoesNothing) {
  gc->AskForHelp();
  EXPECT_FALSE(HelpShown());
  EXPECT_FALSE(sound->callSource->isPlaying());
}

// Nothing is called on the game controller here: advancing the stored stage announces itself. At
// 0.1 s the blink is in its first step, so the count still stands at the full 8.
TEST_F(NotificationsTest, TaskCompleteComesFromTheProgressStore) {
  Controller::IncrementMessageType(QuillMessageType::kNone);
  tw.Step(0.1);
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(msg->text, "Task Complete");
  EXPECT_EQ(gc->achLabelShowCount, 8);
}

TEST_F(NotificationsTest, DelayedAchievementDiesWithTheObjectThatWaitsForIt) {
  // An empty component, needed because a coroutine must be started on some component of the boss.
  class Waiter : public platform::Component {};
  auto* boss = platform::GameObject::Create("Boss");
  auto* runner = boss->AddComponent<Waiter>();
  // The routine comes from the game controller but runs on the boss's component, so destroying the
  // boss before the 2 s are over ends it and no message appears.
  runner->StartCoroutine(gc->ShowAchNotificationAfterDelay("The Boss is After You!", 2.0f));
  platform::GameObject::Destroy(boss);
  tw.Step(3.0);
  EXPECT_FALSE(MessageShown());

  // Started on the game controller itself, the same routine lives through its delay and shows the
  // message between 2.9 s and 3.1 s.
  gc->StartCoroutine(gc->ShowAchNotificationAfterDelay("Establish your Dominance", 3.0f));
  tw.Step(2.9);
  EXPECT_FALSE(MessageShown());
  tw.Step(0.2);
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(gc->achLabelShowCount, 16);
}

}  // namespace
