/*
 * Plays through the finding of the two worker groups and the King's arrival, and checks how
 * finding one member moves the whole colony on. The tests set the stage and the found members
 * first, load the colony, then touch members and step time until walks have ended. Finding the
 * third worker of a group sends that group home and releases what comes next: the second group, or
 * the King. The King's own walk home then puts the workers to work and opens the feeding stage.
 */
#include <gtest/gtest.h>

#include "colony/ColonyFixture.h"

namespace colony_test {
namespace {

using HS = HelperState;
using MT = QuillMessageType;

class WorkersTest : public ColonyTest {
 protected:
  // Everyone of the group is home and standing.
  bool GroupHome(int category) const {
    // Both conditions are needed: one worker still in another state, or idle but not yet standing,
    // means the group has not arrived.
    for (int n = 1; n <= 3; ++n) {
      const Helper* w = Worker(category, n);
      if (w->State() != HS::kIdle || !Standing(w)) return false;
    }
    return true;
  }
};

TEST_F(WorkersTest, TheFirstTwoFollowAndTheThirdSendsTheGroupHomeAndReleasesTheNext) {
  AtStage(MT::kWorkers1);
  Load(WholeColony());
  ASSERT_TRUE(Active(Worker(1, 1)));
  EXPECT_EQ(Markers(Worker(1, 1)), 1);
  EXPECT_FALSE(Active(Worker(2, 1)));
  EXPECT_FALSE(Active(King()));

  for (int n = 1; n <= 2; ++n) {
    Touch(Worker(1, n));
    EXPECT_EQ(Worker(1, n)->State(), HS::kFollowingPlayer) << n;
    EXPECT_EQ(Markers(Worker(1, n)), 0) << n;
    EXPECT_EQ(Message(), "You found a worker Moonpixy for your colony");
  }
  EXPECT_EQ(Controller::GetMessageType(), MT::kWorkers1);

  // The third find completes the group, so the two that were following the creature change to
  // kGoingToHome together with the worker just touched.
  Touch(Worker(1, 3));
  EXPECT_EQ(Controller::GetMessageType(), MT::kWorkers2);
  EXPECT_EQ(Controller::GetCurrentWorkerCategory(), 2);
  EXPECT_EQ(Message(), "Your Colony is off to a good start!");
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(Worker(1, n)->State(), HS::kGoingToHome) << n;
    EXPECT_TRUE(Active(Worker(2, n))) << n;
    EXPECT_EQ(Markers(Worker(2, n)), 1) << n;
  }
  EXPECT_TRUE(colonyWorld->Asked("MoveWorkersToCave 1"));
  MoveCreatureTo({0, 0, -20});

  // Along the path into the home volume, where they stand.
  ASSERT_TRUE(StepUntil([&] { return GroupHome(1); }, 30.0));
  for (int n = 1; n <= 3; ++n) EXPECT_LT(FlatDistance(Worker(1, n), kHome), 3.5f) << n;
}

TEST_F(WorkersTest, TheThirdOfTheSecondGroupReleasesTheKing) {
  // The first group is stored as found before the load, so the touches below complete the second
  // group and not the first.
  for (int n = 1; n <= 3; ++n) Controller::UnlockWorker(n, 1);
  Controller::SetCurrentWorkerCategory(2);
  AtStage(MT::kWorkers2);
  Load(WholeColony());
  for (int n = 1; n <= 3; ++n) Touch(Worker(2, n));
  EXPECT_EQ(Controller::GetMessageType(), MT::kQueenHi);
  EXPECT_EQ(Message(), "Your King has arrived!!");
  EXPECT_TRUE(Controller::IsQueenUnlocked());
  EXPECT_TRUE(Active(King()));
  EXPECT_EQ(Markers(King()), 1);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(Worker(2, n)->State(), HS::kGoingToHome) << n;
}

TEST_F(WorkersTest, TwoFoundThenAReloadKeepsTheStageAndTheThirdStillAdvancesIt) {
  AtStage(MT::kWorkers1);
  Load(WholeColony());
  Touch(Worker(1, 1));
  Touch(Worker(1, 2));
  MoveCreatureTo({0, 0, 0});

  // Two finds out of three must survive the reload without counting as a full group: the stage
  // stays at kWorkers1, and one more touch is still needed.
  Reload();
  EXPECT_EQ(Controller::GetMessageType(), MT::kWorkers1);
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(Worker(1, n)->State(), HS::kFollowingPlayer) << n;
    EXPECT_EQ(Markers(Worker(1, n)), 0) << n;
  }
  // The two catch up with the creature and wait beside it.
  for (int n = 1; n <= 2; ++n) EXPECT_LT(FlatDistance(Worker(1, n), {0, 0, 0}), kFollowRadius + 1);
  EXPECT_EQ(Worker(1, 3)->State(), HS::kIdle);
  EXPECT_EQ(Markers(Worker(1, 3)), 1);

  Touch(Worker(1, 3));
  EXPECT_EQ(Controller::GetMessageType(), MT::kWorkers2);
}

// Every meal shows the whole group again: a worker already found keeps following and has no
// marker; one still waiting keeps a single marker.
TEST_F(WorkersTest, ShowingTheGroupAgainLeavesFoundWorkersAloneAndMarksEachOnce) {
  AtStage(MT::kWorkers1);
  Load(WholeColony());
  Touch(Worker(1, 1));
  // Called twice in a row, so that a marker added on each call would show up as a count of 2
  // below.
  colonyWorld->ActivateWorkers();
  colonyWorld->ActivateWorkers();
  tw.StepFrames(2);
  EXPECT_EQ(Worker(1, 1)->State(), HS::kFollowingPlayer);
  EXPECT_EQ(Markers(Worker(1, 1)), 0);
  EXPECT_EQ(Markers(Worker(1, 2)), 1);
  EXPECT_EQ(Markers(Worker(1, 3)), 1);
}

TEST_F(WorkersTest, AFollowerStandsInsideTheCreaturesVolumeAndRunsWhenLeftBehind) {
  AtStage(MT::kWorkers1);
  Load(WholeColony());
  Helper* w = Worker(1, 1);
  Touch(w);
  tw.Step(0.5);
  EXPECT_TRUE(Standing(w));
  EXPECT_FALSE(w->moveWithPlayer);

  // Measured from the worker and not from the creature, so the gap to close is 15 units along Z
  // wherever the worker was standing.
  const Vector3 away = w->transform()->position() + Vector3(0, 0, -15);
  MoveCreatureTo({away.x, 0, away.z});
  tw.Step(0.5);
  EXPECT_TRUE(w->moveWithPlayer);
  EXPECT_EQ(Animation(w), "Run");
  EXPECT_GT(glm::length(Flat(w->myRigidbody->velocity())), 1.0f);
  EXPECT_NEAR(ModelY(w), kFlyingY, 0.1f);

  ASSERT_TRUE(StepUntil([&] { return Standing(w); }, 10.0));
  EXPECT_LT(FlatDistance(w, away), kFollowRadius + 1);
  EXPECT_EQ(Animation(w), "Idle");
  // The model's height is compared only after a further second, which gives it time to come down
  // from kFlyingY once the worker has stopped.
  tw.Step(1.0);
  EXPECT_NEAR(ModelY(w), kGroundedY, 0.05f);
}

TEST_F(WorkersTest, AWaitingWorkerPacesOnlyWhileACameraSeesIt) {
  AtStage(MT::kWorkers1);
  Load(WholeColony());
  Helper* w = Worker(1, 1);
  ASSERT_TRUE(w->idleMovement->canMove);
  // The worker was pacing after the load, so a stop within these two frames comes from losing
  // sight of it. Looking again must start the pacing without another touch.
  Look(false);
  tw.StepFrames(2);
  EXPECT_FALSE(w->idleMovement->canMove);
  EXPECT_EQ(Animation(w), "Idle");
  Look(true);
  tw.StepFrames(2);
  EXPECT_TRUE(w->idleMovement->canMove);
  EXPECT_EQ(Animation(w), "Run");
}

// Starts where the worker tests end: six workers found, the category one past the second group,
// and the King unlocked but not yet moved. A test that needs the King at home calls MoveQueen as
// well.
class KingTest : public ColonyTest {
 protected:
  void GroupsComplete() {
    for (int c = 1; c <= 2; ++c)
      for (int n = 1; n <= 3; ++n) Controller::UnlockWorker(n, c);
    Controller::SetCurrentWorkerCategory(3);
    Controller::UnlockQueen();
  }
};

TEST_F(KingTest, TouchedItWalksHomeAndThereSendsTheWorkersToWork) {
  GroupsComplete();
  AtStage(MT::kQueenHi);
  Load(WholeColony());
  Helper* king = King();
  ASSERT_TRUE(Active(king));
  EXPECT_EQ(Markers(king), 1);
  // Home, but the King is not there yet: they stand.
  EXPECT_EQ(Worker(1, 1)->State(), HS::kServingQueen);

  Touch(king);
  EXPECT_EQ(Controller::GetMessageType(), MT::kQueenFollow);
  EXPECT_TRUE(Controller::HasQueenMoved());
  EXPECT_EQ(king->State(), HS::kGoingToHome);
  Touch(king);  // a second bump changes nothing
  EXPECT_EQ(Controller::GetMessageType(), MT::kQueenFollow);

  MoveCreatureTo({0, 0, 0});
  // Arrival shows as the return to kIdle. By then the stage must have gone from kQueenFollow to
  // kQueenFood1 and the world must have been asked to start the work.
  ASSERT_TRUE(StepUntil([&] { return king->State() == HS::kIdle; }, 40.0));
  EXPECT_LT(FlatDistance(king, kHome), 3.5f);
  EXPECT_TRUE(Standing(king));
  EXPECT_EQ(Controller::GetMessageType(), MT::kQueenFood1);
  EXPECT_TRUE(colonyWorld->Asked("MakeWorkersWorkForQueen"));
  tw.StepFrames(2);
  for (int c = 1; c <= 2; ++c) {
    for (int n = 1; n <= 3; ++n) {
      const Helper* w = Worker(c, n);
      // The workers are already pacing here, so the distance leaves them 2.5 units around their
      // work point.
      EXPECT_LT(FlatDistance(w, w->workPointTransform->position()), 2.5f) << c << n;
      EXPECT_TRUE(w->idleMovement->canMove) << c << n;
    }
  }
}

TEST_F(KingTest, EachFeedingRefillsTheKingAndPaysOnce) {
  GroupsComplete();
  Controller::MoveQueen();
  AtStage(MT::kQueenFood1);
  Load(WholeColony());
  QuillSlider* bar = hud->queenSlider;
  ASSERT_NE(bar, nullptr);
  ASSERT_GT(bar->value(), 0.0f);
  const float full = bar->value();
  // Takes three quarters away so that a refill can be seen: a bar of 100 drops to 25 and must be
  // above 99 after the meal.
  bar->DecrementSliderValue(full * 0.75f);
  const int before = Controller::GetTotalCurrency();

  King()->FeedQueen();
  tw.StepFrames(1);
  EXPECT_EQ(Controller::GetTotalCurrency(), before + 400);
  EXPECT_GT(bar->value(), 0.99f * full);
  EXPECT_EQ(Message(), "Fed the King");
  EXPECT_EQ(Animation(King()), "Eat");

  // Fed again with the bar already refilled, the King still pays the same 400, which brings the
  // total to 800 over the start.
  King()->FeedQueen();
  EXPECT_EQ(Controller::GetTotalCurrency(), before + 800);
}

}  // namespace
}  // namespace colony_test
