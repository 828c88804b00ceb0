#include <gtest/gtest.h>

#include <string>

#include "colony/ColonyFixture.h"

namespace colony_test {
namespace {

using HS = HelperState;
using MT = QuillMessageType;
namespace math = platform::math;

class SoldiersTest : public ColonyTest {
 protected:
  // Both worker groups and the King done; soldiers of group 1 found up to `found`.
  void SoldierStage(MT stage, int found1, int found2 = 0) {
    for (int c = 1; c <= 2; ++c)
      for (int n = 1; n <= 3; ++n) Controller::UnlockWorker(n, c);
    Controller::SetCurrentWorkerCategory(3);
    Controller::UnlockQueen();
    Controller::MoveQueen();
    for (int n = 1; n <= found1; ++n) Controller::UnlockSolider(n, 1);
    for (int n = 1; n <= found2; ++n) Controller::UnlockSolider(n, 2);
    Controller::SetCurrentSoliderCategory(found1 < 3 ? 1 : (found2 < 3 ? 2 : 3));
    AtStage(stage);
  }
  // Where a member of this place stands behind the creature at the origin facing +Z.
  static Vector3 Behind(float lateral, float distance) {
    return Vector3(lateral, 0.0f, -1.0f) * distance;
  }
};

TEST_F(SoldiersTest, FoundSoldiersWaitUnlessOrderedToFollowAndTheThirdAdvancesTheStage) {
  SoldierStage(MT::kSoliders1, 0);
  Load(WholeColony());
  Helper* s1 = Soldier(1, 1);
  ASSERT_TRUE(Active(s1));
  EXPECT_EQ(Markers(s1), 1);
  EXPECT_FALSE(Active(Soldier(2, 1)));
  // Waiting to be found, it walks its round.
  EXPECT_TRUE(math::SamePoint(s1->targetPoint, kPathPoints[0]));

  Touch(s1);
  EXPECT_TRUE(s1->IsSoliderUnlocked());
  EXPECT_EQ(s1->State(), HS::kIdle);
  EXPECT_EQ(Markers(s1), 0);
  EXPECT_EQ(Message(), "You found a Attack Moonpixy for your Colony");

  OrderFollow(true);
  EXPECT_EQ(s1->State(), HS::kFollowingPlayer);
  Touch(Soldier(1, 2));
  EXPECT_EQ(Soldier(1, 2)->State(), HS::kFollowingPlayer);
  Touch(Soldier(1, 3));
  EXPECT_EQ(Controller::GetMessageType(), MT::kQueenFood2);
  EXPECT_EQ(Controller::GetCurrentSoliderCategory(), 2);
  EXPECT_FALSE(colonyWorld->Asked("ActivatePlantMonsters"));
}

TEST_F(SoldiersTest, TheThirdOfTheSecondGroupBringsThePlantMonsters) {
  SoldierStage(MT::kSoliders2, 3, 2);
  Load(WholeColony());
  Touch(Soldier(2, 3));
  EXPECT_EQ(Controller::GetMessageType(), MT::kEnemyPlantMonsters);
  EXPECT_EQ(Controller::GetCurrentSoliderCategory(), 3);
  EXPECT_TRUE(colonyWorld->Asked("ActivatePlantMonsters"));
}

// The follow order is for found soldiers only: workers at home and soldiers still waiting to be
// found stay where they are.
TEST_F(SoldiersTest, TheFollowOrderTakesOnlyFoundSoldiers) {
  SoldierStage(MT::kSoliders1, 1);
  Load(WholeColony());
  // Whoever the order reaches.
  for (Helper* h : members)
    if (h->type != HelperType::kSoldier) player->soliders.emplace_back(h);
  OrderFollow(true);
  EXPECT_EQ(Soldier(1, 1)->State(), HS::kFollowingPlayer);
  EXPECT_EQ(Soldier(1, 2)->State(), HS::kIdle);
  EXPECT_EQ(Markers(Soldier(1, 2)), 1);
  EXPECT_EQ(Worker(1, 1)->State(), HS::kServingQueen);
  EXPECT_EQ(King()->State(), HS::kIdle);

  OrderFollow(false);
  EXPECT_EQ(Soldier(1, 1)->State(), HS::kIdle);
  EXPECT_TRUE(Standing(Soldier(1, 1)));
}

TEST_F(SoldiersTest, AFollowingSoldierRunsUpAndStandsStillInsideTheVolume) {
  SoldierStage(MT::kQueenFood2, 3);
  Load(WholeColony());
  Helper* s = Soldier(1, 2);
  OrderFollow(true);
  MoveCreatureTo({0, 0, 15});
  tw.Step(0.3);
  EXPECT_EQ(Animation(s), "Run");
  EXPECT_GT(glm::length(Flat(s->myRigidbody->velocity())), 1.0f);
  ASSERT_TRUE(StepUntil([&] { return Standing(s); }, 10.0));
  EXPECT_LT(FlatDistance(s, {0, 0, 15}), kFollowRadius + 1);
  EXPECT_EQ(Animation(s), "Idle");
  const Vector3 at = s->transform()->position();
  tw.Step(1.0);
  EXPECT_LT(math::Distance(s->transform()->position(), at), 0.01f);
}

// A soldier far from the creature and out of every camera's sight is brought up behind it, at
// its own place: group 1 close in, later groups further out, numbers beyond four straight back.
struct PlaceCase {
  int category;
  int num;
  float lateral;
};

class PlaceTable : public SoldiersTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceTable, AFarUnseenSoldierIsPlacedBehindTheCreatureAtItsPlace) {
  const PlaceCase& c = GetParam();
  SoldierStage(MT::kEnemyPlantMonsters, 3, 3);
  Controller::UnlockSolider(c.num, c.category);
  Load({{HelperType::kSoldier, c.category, c.num, {30, 0, 30}, false}});
  Helper* s = Soldier(c.category, c.num);
  // Found in an earlier play: it waits five units behind the creature, facing the colony's way.
  EXPECT_LT(math::Distance(s->transform()->position(), Behind(c.lateral, 5.0f)), 0.05f);
  EXPECT_NEAR(s->transform()->localEulerAngles().y, Helper::startingAngle, 0.5f);

  s->transform()->SetPosition({30, 0, 30});
  Look(false);
  tw.StepFrames(2);
  OrderFollow(true);
  EXPECT_LT(math::Distance(s->transform()->position(), Behind(c.lateral, kPlacementDifference)),
            0.05f);
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceTable,
                         ::testing::Values(PlaceCase{1, 3, 0.1f}, PlaceCase{2, 3, 0.5f},
                                           PlaceCase{2, 2, -0.7f}, PlaceCase{1, 5, 0.0f}));

// Called for help from 25 units: out of sight it appears behind the creature first; in sight it
// runs from where it stands.
TEST_F(SoldiersTest, AFarSoldierIsBroughtUpForACallOnlyWhenUnseen) {
  for (bool seen : {false, true}) {
    SCOPED_TRACE(seen ? "seen" : "unseen");
    SoldierStage(MT::kQueenFood2, 3);
    Load({{HelperType::kSoldier, 1, 1, {0, 0, 0}, false}});
    enemy_test::TestEnemy e = MakeEnemy({.position = {0, 0.5f, 40}});
    Place(e);
    Helper* s = Soldier(1, 1);
    const Vector3 far{-25, 0, 0};
    s->transform()->SetPosition(far);
    Look(seen);
    tw.StepFrames(2);
    ASSERT_EQ(s->model->GetComponent<platform::MeshRenderer>()->isVisible(), seen);
    EXPECT_EQ(s->Help(1, {-1, 0, 0}, e->transform()), !seen);
    EXPECT_EQ(s->State(), HS::kRunning);
    if (seen) {
      EXPECT_LT(FlatDistance(s, far), 0.05f);
    } else {
      EXPECT_LT(FlatDistance(s, Behind(-0.3f, kPlacementDifference)), 0.05f);
    }
  }
}

// The soldier bites for a twentieth of the creature's damage, truncated: 100 gives 5 a step, so
// 80 health lasts 16 steps; 19 gives nothing at all. Done, it is free for the next call.
struct BiteCase {
  const char* name;
  int damageValue;
  bool followOrdered;
  bool kills;
  HelperState after;
};

class BiteTable : public SoldiersTest, public ::testing::WithParamInterface<BiteCase> {};

TEST_P(BiteTable, ASoldierRunsAtTheEnemyAndBitesItEveryStep) {
  const BiteCase& c = GetParam();
  SoldierStage(MT::kQueenFood2, 3);
  Load({{HelperType::kSoldier, 1, 1, {0, 0, 0}, false}});
  // Ahead on the left, so that the soldier's run does not go through the creature.
  enemy_test::TestEnemy e = MakeEnemy({.position = {-20, 0.5f, 20}, .maxHealth = 80});
  Place(e);
  // Facing the creature, as an enemy that engages it does.
  e->transform()->SetRotation(platform::math::Euler(0.0f, 135.0f, 0.0f));
  tw.StepFrames(2);
  Helper* s = Soldier(1, 1);
  player->damageValue = c.damageValue;
  if (c.followOrdered) OrderFollow(true);

  EXPECT_FALSE(s->Help(-1, {-1, 0, 0}, e->transform()));
  EXPECT_TRUE(s->IsHelping());
  EXPECT_EQ(s->posChangeVal, 1.0f);
  // Busy: a second call is refused.
  EXPECT_FALSE(s->Help(1, {1, 0, 0}, e->transform()));
  EXPECT_EQ(s->targetEnemyDirection, Vector3(-1, 0, 0));

  ASSERT_TRUE(StepUntil([&] { return s->State() == HS::kAttacking; }, 20.0));
  EXPECT_EQ(Animation(s), "Attack");
  EXPECT_TRUE(e->shouldStop);
  const int before = e->health;
  constexpr double kStep = 0.02;
  for (int i = 0; i < 15; ++i) tw.StepFrames(1, kStep);
  if (!c.kills) {
    EXPECT_EQ(e->health, before);
    tw.Step(2.0, kStep);
    EXPECT_EQ(s->State(), HS::kAttacking);
    EXPECT_TRUE(s->IsHelping());
    return;
  }
  EXPECT_EQ(before - e->health, 15 * 5);
  EXPECT_NE(e.state(), Constants::EnemyState::kEnemyDead);
  tw.StepFrames(1, kStep);
  EXPECT_EQ(e.state(), Constants::EnemyState::kEnemyDead);
  tw.StepFrames(1, kStep);
  EXPECT_EQ(s->State(), c.after);
  EXPECT_FALSE(s->IsHelping());
}

INSTANTIATE_TEST_SUITE_P(Bites, BiteTable,
                         ::testing::Values(BiteCase{"strong", 100, false, true, HS::kIdle},
                                           BiteCase{"strong_following", 100, true, true,
                                                    HS::kFollowingPlayer},
                                           BiteCase{"weak", 19, false, false, HS::kAttacking}),
                         [](const auto& info) { return std::string(info.param.name); });

// The creature's death sends a running soldier back to rest, and it answers again.
TEST_F(SoldiersTest, ASoldierSentBackMidRunIsNoLongerHelping) {
  SoldierStage(MT::kQueenFood2, 3);
  Load({{HelperType::kSoldier, 1, 1, {0, 0, 0}, false}});
  enemy_test::TestEnemy e = MakeEnemy({.position = {6, 0.5f, 40}});
  Place(e);
  Helper* s = Soldier(1, 1);
  s->Help(1, {0, 0, 1}, e->transform());
  tw.Step(0.5);
  player->SendBackFamilyMembers();
  EXPECT_EQ(s->State(), HS::kIdle);
  EXPECT_FALSE(s->IsHelping());
  s->Help(1, {0, 0, 1}, e->transform());
  EXPECT_EQ(s->State(), HS::kRunning);
}

}  // namespace
}  // namespace colony_test
