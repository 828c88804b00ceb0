// The home base: touching logs puts the fence up and pays, the mates' corners come up as they
// are found, and the whole yard is announced complete once.
#include "family/FamilyFixture.h"

namespace family_test {
namespace {

using Owner = Constants::LogOwner;

class HomeBaseTest : public FamilyTest {
 protected:
  // Every log of the player and of mates 1 to 4 stored as touched, but mate `mate`'s log `n`.
  static void StoreAllLogsBut(int mate, int n) {
    for (int log = 1; log <= 4; ++log) {
      Controller::TouchLog(Owner::kOwnerPlayer, log, -1);
      for (int m = 1; m <= 4; ++m)
        if (m != mate || log != n) Controller::TouchLog(Owner::kOwnerPlayerMate, log, m);
    }
  }
};

TEST_F(HomeBaseTest, ABumpedLogPaysOnceAndItsFenceStandsFromThenOn) {
  Load();
  Log* log = PlayerLog(2);
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(Active(log->gameObject()));
  EXPECT_FALSE(Active(FenceOf(log)));
  const int points = Controller::GetCurrency();

  Bump(log->gameObject());
  EXPECT_FALSE(Active(log->gameObject()));
  EXPECT_TRUE(Active(FenceOf(log)));
  EXPECT_TRUE(Controller::IsLogTouched(Owner::kOwnerPlayer, 2, -1));
  EXPECT_EQ(Controller::GetCurrency(), points + 100);
  EXPECT_EQ(controller->collectedCurrency, 100);
  EXPECT_TRUE(sound->logTouchSource->isPlaying());

  // Gone, it cannot be touched again: not by a bump, not by a second contact in the same step.
  log->Touch();
  Bump(FenceOf(log));
  EXPECT_EQ(Controller::GetCurrency(), points + 100);

  Reload();
  log = PlayerLog(2);
  EXPECT_FALSE(Active(log->gameObject()));
  EXPECT_TRUE(Active(FenceOf(log)));
  EXPECT_TRUE(Active(PlayerLog(1)->gameObject()));
  EXPECT_FALSE(Active(FenceOf(PlayerLog(1))));
  EXPECT_EQ(Controller::GetCurrency(), points + 100);
}

TEST_F(HomeBaseTest, ALogTheStoreKnowsAsTouchedPaysNothingMore) {
  Load();
  Log* log = PlayerLog(3);
  Controller::TouchLog(Owner::kOwnerPlayer, 3, -1);
  const int points = Controller::GetCurrency();
  log->Touch();
  EXPECT_EQ(Controller::GetCurrency(), points);
  EXPECT_FALSE(Active(log->gameObject()));
  EXPECT_TRUE(Active(FenceOf(log))) << "the fence stands all the same";
}

// A mate not found keeps its corner hidden, touched logs and all; found during play, its own
// corner comes up as the store has it, and no other.
TEST_F(HomeBaseTest, AMateFoundDuringPlayBringsUpItsOwnCorner) {
  Controller::TouchLog(Owner::kOwnerPlayerMate, 2, 3);
  Controller::TouchLog(Owner::kOwnerPlayerMate, 1, 4);
  Load({{3, {30.0f, 0.0f, 0.0f}}});
  for (int mate = 1; mate <= 4; ++mate) {
    EXPECT_FALSE(Active(Bonfire(mate))) << mate;
    for (int n = 1; n <= 4; ++n) {
      EXPECT_FALSE(Active(MateLog(mate, n)->gameObject())) << mate << " " << n;
      EXPECT_FALSE(Active(FenceOf(MateLog(mate, n)))) << mate << " " << n;
    }
  }

  Bump(Member(3)->gameObject());
  ASSERT_TRUE(Controller::IsFamilyMemberUnlocked(3));
  EXPECT_TRUE(Active(Bonfire(3)));
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(Active(MateLog(3, n)->gameObject()), n != 2) << n;
    EXPECT_EQ(Active(FenceOf(MateLog(3, n))), n == 2) << n;
  }
  // Mate 4's touched log and the rest of the other corners stay hidden.
  for (int mate : {1, 2, 4}) {
    EXPECT_FALSE(Active(Bonfire(mate))) << mate;
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(Active(FenceOf(MateLog(mate, n)))) << mate;
  }

  // And a log of the new corner is heard like the player's own.
  StepAway();
  Bump(MateLog(3, 1)->gameObject());
  EXPECT_TRUE(Active(FenceOf(MateLog(3, 1))));
  EXPECT_TRUE(Controller::IsLogTouched(Owner::kOwnerPlayerMate, 1, 3));
}

TEST_F(HomeBaseTest, MembersFiveAndSixHaveNoCorner) {
  Load({{5, {30.0f, 0.0f, 0.0f}}, {6, {-30.0f, 0.0f, 0.0f}}});
  std::vector<bool> before;
  for (const auto& o : base.root->transform()->children())
    before.push_back(o->gameObject()->activeSelf());
  Bump(Member(5)->gameObject());
  StepAway();
  Bump(Member(6)->gameObject());
  ASSERT_TRUE(Controller::IsFamilyMemberUnlocked(5) && Controller::IsFamilyMemberUnlocked(6));
  std::vector<bool> after;
  for (const auto& o : base.root->transform()->children())
    after.push_back(o->gameObject()->activeSelf());
  EXPECT_EQ(before, after);
}

TEST_F(HomeBaseTest, TheLastMissingLogCompletesTheHomeBaseOnce) {
  for (int mate = 1; mate <= 4; ++mate) Controller::UnlockFamilyMember(mate);
  StoreAllLogsBut(2, 3);
  Load();
  Log* last = MateLog(2, 3);
  for (const auto& l : base.logs) EXPECT_EQ(Active(l->gameObject()), l.Get() == last);
  EXPECT_EQ(Said("On screen: Your Home Base is Complete!"), 0);

  Bump(last->gameObject());
  tw.Step(0.5);
  EXPECT_EQ(Said("On screen: Your Home Base is Complete!"), 1);
  EXPECT_TRUE(Controller::AreAllLogsTouched());
  EXPECT_TRUE(Active(FenceOf(last)));

  // Nothing is left to touch, and no log says it again, not even one touched by hand.
  tw.Step(4.0);
  for (const auto& l : base.logs) l->Touch();
  tw.Step(1.0);
  EXPECT_EQ(Said("On screen: Your Home Base is Complete!"), 1);
}

// When the home base goes, no log keeps a call into it: the mates' logs no more than the
// player's.
TEST_F(HomeBaseTest, AHomeBaseThatIsGoneLeavesEveryLogItListenedTo) {
  Controller::UnlockFamilyMember(1);
  Load();
  BonfireController* home = base.controller.Get();
  for (Log* log : {PlayerLog(1), MateLog(1, 1), MateLog(1, 4)})
    EXPECT_TRUE(log->LogTouched.Contains(home, &BonfireController::LogTouched))
        << log->gameObject()->name();
  GameObject::Destroy(home);
  tw.StepFrames(1);
  ASSERT_FALSE(base.controller);
  for (const auto& l : base.logs) EXPECT_TRUE(l->LogTouched.empty()) << l->gameObject()->name();

  // A log touched now is still stored and paid for; it only has no fence to put up.
  const int points = Controller::GetCurrency();
  Bump(MateLog(1, 1)->gameObject());
  EXPECT_TRUE(Controller::IsLogTouched(Owner::kOwnerPlayerMate, 1, 1));
  EXPECT_EQ(Controller::GetCurrency(), points + 100);
  EXPECT_FALSE(Active(FenceOf(MateLog(1, 1))));
}

}  // namespace
}  // namespace family_test
