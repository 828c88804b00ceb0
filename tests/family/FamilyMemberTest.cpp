// Family members: found by a bump, they are stored, lay their first eggs, bring up their corner
// and run home over the ground, where they stay; found earlier, they start at home.
#include "family/FamilyFixture.h"

namespace family_test {
namespace {

using State = Constants::FamilyMemberState;
using RC = platform::RigidbodyConstraints;

class FamilyMemberTest : public FamilyTest {
 protected:
  bool StepUntilIdle(FamilyMember* m, double seconds) {
    return StepUntil([m] { return m->state == State::kFamilyMemberIdle; }, seconds);
  }
  static bool Playing(const FamilyMember* m, const char* clip) {
    auto* clips = m->model->GetComponent<platform::Animation>();
    return clips && clips->IsPlaying(clip);
  }
};

TEST_F(FamilyMemberTest, WaitingItStandsStillWithItsMarker) {
  Load({{2, {30.0f, 0.0f, 0.0f}}});
  FamilyMember* m = Member(2);
  EXPECT_EQ(m->state, State::kFamilyMemberIdle);
  EXPECT_FALSE(m->canHelp);
  EXPECT_EQ(Markers(m), 1);
  EXPECT_EQ(m->myRigidBody->constraints(), RC::kFreezeAll);
  EXPECT_TRUE(Playing(m, "Idle"));
  // Its clip list is the model's, in its order; the run clips play at the member's pace.
  ASSERT_GE(m->animations.size(), 7u);
  EXPECT_EQ(m->animations[0], "Idle");
  EXPECT_EQ(m->animations[2], "Run");
  EXPECT_EQ(m->animations[6], "Dead");
  tw.Step(3.0);
  EXPECT_LT(FlatDistance(m->transform()->position(), {30.0f, 0.0f, 0.0f}), 0.01f);
}

// Mate 2 bumped for the first time: stored, egg 3 laid now, its corner up, the clan-found sound,
// its marker gone and off home; a second bump on the way changes nothing.
TEST_F(FamilyMemberTest, FoundItLaysItsEggBringsUpItsCornerAndRunsHome) {
  Load({{2, {30.0f, 0.0f, 0.0f}}});
  FamilyMember* m = Member(2);
  platform::Clock::SetWallSeconds(kT + 100.0);
  Bump(m->gameObject());

  EXPECT_TRUE(Controller::IsFamilyMemberUnlocked(2));
  EXPECT_TRUE(m->canHelp);
  EXPECT_EQ(m->state, State::kFamilyMemberRunningBack);
  EXPECT_TRUE(Playing(m, "Run"));
  EXPECT_EQ(Controller::GetEggLayTime(3), static_cast<int32_t>(kT + 100.0));
  EXPECT_EQ(Controller::GetEggHatchTime(3), static_cast<int32_t>(kT + 100.0 + 1800.0));
  for (int egg : {1, 2, 4}) EXPECT_EQ(Controller::GetEggLayTime(egg), 0) << egg;
  EXPECT_TRUE(Active(Bonfire(2)));
  EXPECT_TRUE(sound->clanFoundSource->isPlaying());
  EXPECT_EQ(Markers(m), 0);
  EXPECT_EQ(m->myRigidBody->constraints(), RC::kFreezeRotation);
  EXPECT_FALSE(m->myRigidBody->isKinematic());

  // It heads for home; bumped again on the way, nothing is laid or stored again.
  tw.Step(1.0);
  platform::Clock::SetWallSeconds(kT + 500.0);
  Bump(m->gameObject());
  EXPECT_EQ(Controller::GetEggLayTime(3), static_cast<int32_t>(kT + 100.0));
  EXPECT_EQ(m->state, State::kFamilyMemberRunningBack);
}

// Finding them one by one, in any order: only mates 1 and 2 lay (eggs 1 and 3), and only the
// last of the six is announced as the whole family.
TEST_F(FamilyMemberTest, OnlyMatesOneAndTwoLayAndOnlyTheLastOfSixIsAnnounced) {
  Load(WholeFamily());
  const struct {
    int member;
    std::vector<int> laid;  // the eggs laid once it is found
  } order[] = {{3, {}}, {5, {}}, {1, {1}}, {6, {1}}, {2, {1, 3}}, {4, {1, 3}}};
  int found = 0;
  for (const auto& c : order) {
    SCOPED_TRACE(c.member);
    StepAway();
    Bump(Member(c.member)->gameObject());
    ASSERT_TRUE(Controller::IsFamilyMemberUnlocked(c.member));
    ++found;
    tw.Step(0.5);
    for (int egg = 1; egg <= 4; ++egg) {
      const bool laid = std::find(c.laid.begin(), c.laid.end(), egg) != c.laid.end();
      EXPECT_EQ(Controller::GetEggLayTime(egg) != 0, laid) << "egg " << egg;
    }
    EXPECT_EQ(Said("On screen: All Family Members Found!"), found == 6 ? 1 : 0);
  }
}

// It runs home over the ground, turning toward home, and within reach of home it stands,
// frozen, its model down again.
TEST_F(FamilyMemberTest, RunsHomeAndStandsThere) {
  Load({{4, {50.0f, 0.0f, -30.0f}}});
  FamilyMember* m = Member(4);
  const Vector3 home = m->homeTransform->position();
  Bump(m->gameObject());
  StepAway();
  tw.Step(1.0);
  EXPECT_GT(m->model->transform()->localPosition().y, 0.5f) << "it flies low as it goes";
  const float distance = FlatDistance(Vector3(50.0f, 0.0f, -30.0f), home);
  // Eight units a second, and a little for the turn at the start.
  ASSERT_TRUE(StepUntilIdle(m, distance / 8.0f + 3.0f));
  EXPECT_LT(platform::math::Distance(m->transform()->position(), home),
            FamilyMember::kHomeReach + 0.01f);
  EXPECT_GT(platform::math::Distance(m->transform()->position(), home), 1.0f)
      << "it stops as soon as it is within reach";
  EXPECT_EQ(m->myRigidBody->constraints(), RC::kFreezeAll);
  EXPECT_TRUE(Playing(m, "Idle"));
  tw.Step(2.0);
  EXPECT_LT(std::abs(m->model->transform()->localPosition().y), 0.05f);
  const Vector3 stood = m->transform()->position();
  tw.Step(2.0);
  EXPECT_LT(platform::math::Distance(m->transform()->position(), stood), 0.01f);
}

// Found in an earlier play: at home from the start, facing the way the creature faces, idle and
// without a marker; killed as well, it lies dead and never moves.
TEST_F(FamilyMemberTest, FoundEarlierItStartsAtHome) {
  Controller::UnlockFamilyMember(3);
  Controller::UnlockFamilyMember(5);
  Controller::KillFamilyMember(5);
  creatureYaw = 70.0f;
  Load({{3, {60.0f, 0.0f, 0.0f}}, {5, {-60.0f, 0.0f, 0.0f}}});
  for (int n : {3, 5}) {
    SCOPED_TRACE(n);
    FamilyMember* m = Member(n);
    EXPECT_LT(FlatDistance(m->transform()->position(), m->homeTransform->position()), 0.05f);
    EXPECT_NEAR(platform::math::DeltaAngle(m->transform()->eulerAngles().y, 70.0f), 0.0f, 1.0f);
    EXPECT_EQ(m->state, State::kFamilyMemberIdle);
    EXPECT_TRUE(m->canHelp);
    EXPECT_EQ(Markers(m), 0);
  }
  FamilyMember* dead = Member(5);
  EXPECT_TRUE(dead->isDead);
  EXPECT_TRUE(Playing(dead, "Dead"));
  EXPECT_FALSE(Member(3)->isDead);
  const Vector3 lying = dead->transform()->position();
  Bump(dead->gameObject());
  tw.Step(2.0);
  EXPECT_LT(platform::math::Distance(dead->transform()->position(), lying), 0.01f);
  EXPECT_TRUE(Playing(dead, "Dead"));
}

// A member found and sent home is still found after a reload, and waits at home.
TEST_F(FamilyMemberTest, StaysFoundAcrossAReload) {
  Load({{1, {40.0f, 0.0f, 0.0f}}});
  Bump(Member(1)->gameObject());
  tw.Step(1.0);
  Reload();
  FamilyMember* m = Member(1);
  EXPECT_TRUE(m->canHelp);
  EXPECT_LT(FlatDistance(m->transform()->position(), m->homeTransform->position()), 0.05f);
  const int32_t laid = Controller::GetEggLayTime(1);
  Bump(m->gameObject());
  EXPECT_EQ(Controller::GetEggLayTime(1), laid) << "a member found before lays no egg again";
}

// Its voice follows the effects volume: at start, and whenever the sound manager says so.
TEST_F(FamilyMemberTest, ItsVoiceFollowsTheEffectsVolume) {
  Controller::SetSFXValue(0.4f);
  Load({{6, {30.0f, 0.0f, 0.0f}}});
  FamilyMember* m = Member(6);
  EXPECT_FLOAT_EQ(m->speakSource->volume(), 0.4f);
  sound->AdjustVolume.Raise(0.7f);
  EXPECT_FLOAT_EQ(m->speakSource->volume(), 0.7f);
}

}  // namespace
}  // namespace family_test
