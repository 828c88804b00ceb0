/*
 * Follows an enemy from being put on the ground through rest, provocation, chase, bites, holding,
 * flight and blows to its death, mostly by watching its state change between idle, running,
 * attacking and dead. Tests build the scene, make the enemy, adjust its fields and only then call
 * Place, which a self-starting enemy does without. StepUntil waits for a state with a time limit,
 * while Step and StepFrames advance by a fixed amount so that timers and animation changes can be
 * checked at known moments. The parameterised suites run one test body over a table of named
 * cases, whose last fields usually hold the expected result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/EnemyBoss.h"
#include "enemies/EnemyFixture.h"
#include "enemies/InvadingEnemy.h"
#include "platform/math/Math.h"

using namespace platform;
using ES = Constants::EnemyState;
using RC = RigidbodyConstraints;

namespace enemy_test {
namespace {

// Only the number matters here: 1 for an enemy in play, 0 for a dropped one, more if a marker were
// doubled.
int MarkersOf(GameObject* object) {
  int n = 0;
  for (MiniMapItem* item : MiniMap::items()) n += item->gameObject() == object ? 1 : 0;
  return n;
}

// Compares by pointer in the list the spy generator records, so it tells that this very enemy was
// given back, but not how often.
bool HandedBack(const SpyGenerator* g, const Enemy* e) {
  for (Enemy* x : g->handedBack)
    if (x == e) return true;
  return false;
}

// ---- Putting an enemy into play --------------------------------------------------------------

struct PlacementCase {
  const char* name;
  Vector3 at;  // where the pool puts it, above what it should stand on
  bool onWaterOnly;
  // The expected outcome: true for an enemy idle on its ground, false for one that is dead,
  // inactive and handed back.
  bool placed;
};

// Joins the enemy fixture with a parameter source, as TEST_P needs; the test body then has both
// the scene helpers and GetParam.
class PlacementTest : public EnemyTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, StandsOnTerrainOrWaterAndIsDroppedOtherwise) {
  const PlacementCase& c = GetParam();
  MakeScene();
  // A pond at +x, a rock of the world's props at -x, both on the placement layers.
  MakeBox("Pond", "Water", waterLayer, {100, 0.0f, 0}, {20, 1, 20});
  // Shares its layer with the terrain and differs by its tag, so the enemy has to be refused for
  // the tag and not for the layer. Both boxes are 1 high and centred at y = 0, which puts their
  // tops at 0.5.
  MakeBox("Rock", "Props", terrainLayer, {-100, 0.0f, 0}, {20, 1, 20});
  TestEnemy e = MakeEnemy();
  // Set before Place so that it is already in force when the ground below is judged.
  e->onWaterOnly = c.onWaterOnly;
  Place(e, c.at);
  tw.StepFrames(2);

  if (c.placed) {
    EXPECT_EQ(e.state(), ES::kEnemyIdle);
    EXPECT_TRUE(e.object->activeSelf());
    // Of the placed cases only those over the pond have x above 50; there the enemy stands at 0 +
    // 1/2 = 0.5, on the terrain at 0.
    EXPECT_NEAR(e.position().y, c.at.x > 50 ? 0.5f : 0.0f, 0.05f) << "stands on what is below";
    EXPECT_EQ(MarkersOf(e.object), 1);
    EXPECT_TRUE(e->IsInvoking("CheckForRemoval"));
    EXPECT_FALSE(HandedBack(generator, e.enemy));
  } else {
    EXPECT_EQ(e.state(), ES::kEnemyDead);
    EXPECT_FALSE(e.object->activeSelf()) << "never seen hanging in the air";
    EXPECT_TRUE(HandedBack(generator, e.enemy));
    EXPECT_EQ(MarkersOf(e.object), 0);
    EXPECT_FALSE(e->IsInvoking("CheckForRemoval")) << "a dropped enemy leaves no timers";
    EXPECT_FALSE(e->IsInvoking("RegisterForVolumeEvents"));
    EXPECT_EQ(Controller::GetTotalCurrency(), 0) << "and pays nothing";
  }
}

// Terrain and WaterOnlyOnTerrain use the same spot and differ only in the flag. NothingBelow
// starts at y = -5, already under the ground at 0, so looking downwards finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Ground, PlacementTest,
    ::testing::Values(PlacementCase{"Terrain", {0, 5, 60}, false, true},
                      PlacementCase{"Water", {100, 5, 0}, false, true},
                      PlacementCase{"WaterOnlyOnWater", {100, 5, 0}, true, true},
                      PlacementCase{"WaterOnlyOnTerrain", {0, 5, 60}, true, false},
                      PlacementCase{"OtherTag", {-100, 5, 0}, false, false},
                      PlacementCase{"NothingBelow", {0, -5, 60}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, PutInPlayItRestsAbsentUntilSeenAndLosesItsPresenceOutOfSight) {
  MakeScene();
  // Turned away before the enemy is placed, so it is unseen from its first frame and no earlier
  // sight can have woken it.
  Look(false);
  TestEnemy e = MakeEnemy();
  Place(e, {0, 0.5f, 60});
  tw.StepFrames(3);
  EXPECT_EQ(e.state(), ES::kEnemyIdle);
  EXPECT_FALSE(e->IsVisible());
  EXPECT_TRUE(e.body->isKinematic());
  EXPECT_EQ(e.body->constraints(), RC::kFreezeAll);
  // An enemy put into play by Place loses its collider out of sight as well as its moving body; a
  // self-starting one keeps the collider.
  EXPECT_FALSE(e.collider->enabled());
  EXPECT_FALSE(e.bar->isShown());
  // The bar is filled while still hidden, so it is already correct when the enemy is first seen.
  EXPECT_EQ(e.bar->maxValue(), 80.0f);
  EXPECT_EQ(e.bar->value(), 80.0f);
  EXPECT_EQ(e.bar->color(), Enemy::kBarGreen);

  Look(true);
  tw.StepFrames(2);
  EXPECT_TRUE(e->IsVisible());
  EXPECT_FALSE(e.body->isKinematic());
  EXPECT_TRUE(e.collider->enabled());
  EXPECT_TRUE(e.bar->isShown());
  // Outside the creature's engage volume it is not provoked by being seen.
  EXPECT_EQ(e.state(), ES::kEnemyIdle);

  Look(false);
  tw.StepFrames(2);
  EXPECT_TRUE(e.body->isKinematic());
  EXPECT_FALSE(e.collider->enabled());
  EXPECT_FALSE(e.bar->isShown());
  EXPECT_TRUE(e.object->activeSelf()) << "a live enemy stays in play out of sight";
}

// The world puts its quest enemies into play again where they stand; one already in sight would
// otherwise wait for a view change that never comes.
TEST_F(EnemyTest, PutInPlayAgainWhereItStandsInSightItKeepsItsGroundAndItsPresence) {
  MakeScene();
  TestEnemy e = MakeEnemy();
  Place(e, {0, 5, 60});
  tw.StepFrames(3);
  ASSERT_TRUE(e->IsVisible());
  // No frame is stepped after this call, so body, collider and bar must be right by the time Init
  // returns.
  e->Init(nullptr);
  EXPECT_EQ(e.state(), ES::kEnemyIdle);
  EXPECT_TRUE(e.object->activeSelf());
  EXPECT_FALSE(e.body->isKinematic());
  EXPECT_TRUE(e.collider->enabled());
  EXPECT_TRUE(e.bar->isShown());
}

// ---- Provocation, chase and bites ------------------------------------------------------------

TEST_F(EnemyTest, SeenInsideTheEngageVolumeItChargesReachesTheCreatureAndFacesIt) {
  MakeScene();
  TestEnemy e = MakeEnemy();
  Place(e);
  ASSERT_TRUE(StepUntil([&] { return e.state() == ES::kEnemyRunning; }, 0.5));
  // The state changes first and the animation follows, so one more frame is needed before the clip
  // can be read.
  tw.StepFrames(1);
  EXPECT_EQ(e.animation(), "Run");
  EXPECT_EQ(e.body->constraints(), RC::kFreezeRotation);

  ASSERT_TRUE(StepUntil([&] { return e.state() == ES::kEnemyAttacking; }, 8.0));
  const Vector3 creature = player->transform()->position();
  EXPECT_LT(math::Distance(e.position(), creature), kAttackRadius + 1.0f);
  EXPECT_EQ(player->rotationTargetEnemy.Get(), e.enemy);
  tw.StepFrames(2);
  EXPECT_EQ(e.animation(), "Attack");
  Vector3 toCreature = creature - e.position();
  // Flattened so that a difference in height does not count against the heading; the enemy only
  // has to face the creature across the ground.
  toCreature.y = 0.0f;
  // A dot product of 0.95 between unit vectors is an angle of about 18 degrees.
  EXPECT_GT(glm::dot(e.object->transform()->forward(), math::Normalized(toCreature)), 0.95f);
}

struct EngageCase {
  const char* name;
  Constants::ExtraType extra;
  bool creatureDead;
  bool selfStarting;
  bool selfStartingButAttackable;
  bool provoked;
};

class EngageTest : public EnemyTest, public ::testing::WithParamInterface<EngageCase> {};

TEST_P(EngageTest, TheEngageVolumeProvokesOnlyThoseItMay) {
  const EngageCase& c = GetParam();
  MakeScene();
  // Dies before the enemy is made, so the enemy never meets a living creature.
  if (c.creatureDead) player->Die();
  EnemySetup setup;
  setup.selfStarting = c.selfStarting;
  TestEnemy e = MakeEnemy(setup);
  e->extra = c.extra;
  // Both fields are set before any time is stepped, so even a self-starting enemy sees them before
  // it can be provoked.
  e->canColliderTriggerEnemyBeAttacked = c.selfStartingButAttackable;
  if (!c.selfStarting) Place(e);
  // As long as other tests allow for reaching the running state, so an enemy still idle now was
  // refused and is not merely late.
  tw.Step(0.5);
  // Checked in each case, so that idle cannot be explained by the enemy being out of sight.
  EXPECT_TRUE(e->IsVisible());
  EXPECT_EQ(e.state(), c.provoked ? ES::kEnemyRunning : ES::kEnemyIdle);
}

// Compared with Hunter, the next three cases change one field each. The last one shows that the
// attackable flag lifts the refusal that comes with self-starting.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngageTest,
    ::testing::Values(
        EngageCase{"Hunter", Constants::ExtraType::kExtraNone, false, false, false, true},
        EngageCase{"Mate", Constants::ExtraType::kExtraMate, false, false, false, false},
        EngageCase{"CreatureDead", Constants::ExtraType::kExtraNone, true, false, false, false},
        EngageCase{"SelfStarting", Constants::ExtraType::kExtraNone, false, true, false, false},
        EngageCase{"SelfStartingAttackable", Constants::ExtraType::kExtraNone, false, true, true,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

struct BiteCase {
  const char* name;
  int damageValue;
  bool attacksAllowed;  // Constants::canAttack
  // Energy the creature is expected to lose with each bite.
  int perBite;
};

class BiteTest : public EnemyTest, public ::testing::WithParamInterface<BiteCase> {};

// The bites keep the rhythm of the animation that plays as the attack begins: "Run", 1.2 s long,
// so the first bite comes 0.6 s in and the next every 0.6 s.
TEST_P(BiteTest, BitesEveryHalfAnimationForHalfTheDamage) {
  const BiteCase& c = GetParam();
  MakeScene();
  Constants::canAttack = c.attacksAllowed;
  EnemySetup setup;
  setup.damageValue = c.damageValue;
  TestEnemy e = MakeEnemy(setup);
  Place(e);
  ASSERT_TRUE(StepUntil([&] { return e.state() == ES::kEnemyAttacking; }, 8.0));
  const double start = Now();
  const float full = Energy();
  // Steps to a moment counted from the start of the attack, not by a fixed amount. at(0.65) after
  // at(0.55) steps only what is left, so a small overshoot in one step does not add up over the
  // later ones.
  auto at = [&](double t) { tw.Step(start + t - Now()); };

  // The checks lie 0.05 s to either side of the bites due at 0.6 s and 1.2 s, then 0.05 s after
  // the one at 1.8 s. A bite that came early, late or twice would show in the energy.
  at(0.55);
  EXPECT_EQ(Energy(), full);
  at(0.65);
  EXPECT_EQ(Energy(), full - c.perBite);
  at(1.15);
  EXPECT_EQ(Energy(), full - c.perBite);
  at(1.25);
  EXPECT_EQ(Energy(), full - 2 * c.perBite);
  at(1.85);
  EXPECT_EQ(Energy(), full - 3 * c.perBite);
  EXPECT_EQ(e.state(), ES::kEnemyAttacking);
}

// Half of 25 in whole numbers is 12, and half of 1 is 0. With attacks switched off the enemy still
// enters the attacking state, but the creature loses nothing.
INSTANTIATE_TEST_SUITE_P(Damage, BiteTest,
                         ::testing::Values(BiteCase{"Half", 25, true, 12},
                                           BiteCase{"RoundsDownToNothing", 1, true, 0},
                                           BiteCase{"AttacksSwitchedOff", 25, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Attacking, then the engage volume is gone: the enemy is calmed and bites no more, though it
// still stands in the attack range.
TEST_F(EnemyTest, CalmedByLeavingTheEngageVolumeItStopsBiting) {
  MakeScene();
  TestEnemy e = MakeEnemy();
  Place(e);
  ASSERT_TRUE(StepUntil([&] { return e.state() == ES::kEnemyAttacking; }, 8.0));
  const float energy = Energy();
  // Switching off the collider ends the overlap without moving either body, which separates
  // leaving the engage volume from leaving the attack range.
  engageVolume->GetComponent<SphereCollider>()->SetEnabled(false);
  tw.StepFrames(2);
  EXPECT_EQ(e.state(), ES::kEnemyIdle);
  EXPECT_FALSE(player->rotationTargetEnemy);
  EXPECT_FALSE(e->IsInvoking("DecreasePlayerHealth"));
  // Time for three bites at 0.6 s each, so a bite timer left running would be seen in the energy.
  tw.Step(2.0);
  EXPECT_EQ(Energy(), energy);
  EXPECT_EQ(e.state(), ES::kEnemyIdle);
  EXPECT_EQ(e.animation(), "Idle");
}

TEST_F(EnemyTest, ASelfStartingEnemyLeavingTheEngageVolumeOnlyLetsTheCreatureLookAway) {
  MakeScene();
  EnemySetup setup;
  setup.selfStarting = true;
  TestEnemy e = MakeEnemy(setup);
  e->canColliderTriggerEnemyBeAttacked = true;
  ASSERT_TRUE(StepUntil([&] { return e.state() == ES::kEnemyAttacking; }, 8.0));
  ASSERT_EQ(player->rotationTargetEnemy.Get(), e.enemy);
  engageVolume->GetComponent<SphereCollider>()->SetEnabled(false);
  tw.StepFrames(2);
  // An enemy put into play by Place would be idle here; a self-starting one goes on attacking and
  // only the creature's target is cleared.
  EXPECT_EQ(e.state(), ES::kEnemyAttacking);
  EXPECT_FALSE(player->rotationTargetEnemy);
}

TEST_F(EnemyTest, ABiteThatFindsTheCreatureDeadCalmsTheEnemy) {
  MakeScene();
  TestEnemy e = MakeEnemy();
  Place(e);
  ASSERT_TRUE(StepUntil([&] { return e.state() == ES::kEnemyAttacking; }, 8.0));
  player->Die();
  const float energy = Energy();
  // Runs past the first bite, due at 0.6 s. That bite is what discovers the death: it must do no
  // damage, end the cycle and calm the enemy.
  tw.Step(0.7);
  EXPECT_EQ(e.state(), ES::kEnemyIdle);
  EXPECT_EQ(Energy(), energy);
  EXPECT_FALSE(player->rotationTargetEnemy);
  EXPECT_FALSE(e->IsInvoking("DecreasePlayerHealth"));
}

TEST_F(EnemyTest, WhenTheCreatureStepsOutOfReachTheEnemyRunsAfterItAndBitesAgain) {
  MakeScene();
  TestEnemy e = MakeEnemy();
  Place(e);
  ASSERT_TRUE(StepUntil([&] { return e.state() == ES::kEnemyAttacking; }, 8.0));
  // Halfway to the first bite at 0.6 s, so the creature leaves while that bite is still pending.
  tw.Step(0.3);
  const float energy = Energy();
  player->transform()->SetPosition({0, 0, -8});
  tw.StepFrames(3);
  EXPECT_EQ(e.state(), ES::kEnemyRunning);
  EXPECT_FALSE(e->IsInvoking("DecreasePlayerHealth"));
  // 0.3 s before the move, three frames and 0.4 s now add up to more than 0.6 s: the old bite's
  // moment has passed without one.
  tw.Step(0.4);
  EXPECT_EQ(Energy(), energy) << "the old bite cycle ended with the attack";
  ASSERT_TRUE(StepUntil([&] { return e.state() == ES::kEnemyAttacking; }, 5.0));
  tw.Step(0.65);
  // Exactly one bite of 12 after 0.65 s, so the new attack starts its own full 0.6 s wait and
  // takes nothing over from the old cycle.
  EXPECT_EQ(Energy(), energy - 12);
}

// A soldier holds the enemy; while held it brakes and stays, even when the creature's leaving
// provokes it again, until it is let go.
TEST_F(EnemyTest, AHeldEnemyBrakesAndStaysUntilReleased) {
  MakeScene();
  TestEnemy e = MakeEnemy();
  Place(e);
  ASSERT_TRUE(StepUntil([&] { return e.state() == ES::kEnemyAttacking; }, 8.0));
  e->Stop();
  EXPECT_EQ(e.body->constraints(), RC::kFreezeAll);
  player->transform()->SetPosition({0, 0, -8});
  tw.StepFrames(3);
  // The state does change to running while the enemy is held; the hold stops its movement, not its
  // changes of state.
  ASSERT_EQ(e.state(), ES::kEnemyRunning);
  // Taken after the provocation, so the small distance allowed below is only for braking.
  const Vector3 held = e.position();
  tw.Step(2.0);
  EXPECT_LT(math::Distance(e.position(), held), 0.3f);
  EXPECT_EQ(e.animation(), "Attack") << "a held hunter keeps fighting where it stands";

  e->Release();
  EXPECT_FALSE(e->shouldStop);
  // Release must give back the freedom to move that Stop took by freezing everything, or the enemy
  // would run on the spot.
  EXPECT_EQ(e.body->constraints(), RC::kFreezeRotation);
  ASSERT_TRUE(StepUntil([&] { return e.state() == ES::kEnemyAttacking; }, 5.0));
  // The creature stands 8 units further off, so biting it again takes a real run and not just a
  // change of state.
  EXPECT_GT(math::Distance(e.position(), held), 4.0f);

  // A forced provocation after the release moves it again too.
  e->Stop();
  e->Release();
  player->transform()->SetPosition({0, 0, -16});
  ASSERT_TRUE(StepUntil([&] { return e.state() == ES::kEnemyAttacking; }, 5.0));

  e->Stop();
  // Reset has to end a hold just as Release does, so that the hold does not outlast it.
  e->Reset();
  EXPECT_FALSE(e->shouldStop);
}

// ---- Fleeing ---------------------------------------------------------------------------------

struct FleeCase {
  const char* name;
  Vector3 creature;  // where the creature stands (on a ledge when above the ground)
  float creatureYaw;
  float turn;  // sign of the enemy's turn in its first second; 0: it runs the creature's way
};

class FleeTest : public EnemyTest, public ::testing::WithParamInterface<FleeCase> {};

TEST_P(FleeTest, RunsTheWayTheCreatureFacedAndSwervesOnlyWhenTheCreatureIsAboveOrBelow) {
  const FleeCase& c = GetParam();
  // The box is as high as the creature's y and centred at half of it: for y = 3 the centre is at
  // 1.5 and the top at 3, right under the creature's feet.
  if (c.creature.y > 0.0f)
    MakeBox("Ledge", "Terrain", terrainLayer, {c.creature.x, c.creature.y / 2, c.creature.z},
            {4, c.creature.y, 4});
  // Comes after the ledge, so the creature has something to stand on from the start.
  MakeScene(c.creature);
  player->transform()->SetRotation(math::Euler(0, c.creatureYaw, 0));
  EnemySetup setup;
  // An enemy that cannot attack flees when provoked, though it uses the same running state as a
  // hunter.
  setup.canAttack = false;
  setup.position = {0, 0.5f, 10};
  setup.yaw = 0.0f;
  TestEnemy e = MakeEnemy(setup);
  Place(e);
  ASSERT_TRUE(StepUntil([&] { return e.state() == ES::kEnemyRunning; }, 0.5));
  const float startYaw = math::ToEuler(e.object->transform()->rotation()).y;
  const Vector3 start = e.position();
  tw.Step(1.0);
  ASSERT_EQ(e.state(), ES::kEnemyRunning);
  // Signed and taken the short way round, so passing 360 degrees does no harm: from 350 to 10
  // counts as +20.
  const float turned =
      math::DeltaAngle(startYaw, math::ToEuler(e.object->transform()->rotation()).y);
  if (c.turn == 0.0f) {
    const Vector3 creatureForward = player->transform()->forward();
    EXPECT_GT(glm::dot(e.object->transform()->forward(), creatureForward), 0.9f);
    Vector3 moved = e.position() - start;
    moved.y = 0.0f;
    // Looser than the check on the heading, about 45 degrees, because the path of the first second
    // includes the turn itself.
    EXPECT_GT(glm::dot(math::Normalized(moved), creatureForward), 0.7f);
    tw.Step(1.0);
    EXPECT_GT(glm::dot(e.object->transform()->forward(), creatureForward), 0.99f)
        << "it keeps that heading";
  } else {
    // Multiplying by the expected sign lets one check serve both sides: a turn of -20 with turn =
    // -1 gives 20, while a turn the wrong way comes out negative and fails.
    EXPECT_GT(turned * c.turn, 15.0f) << "turned " << turned;
  }
}

// In Level the creature faces +x and the enemy +z, so the enemy has to make a quarter turn first.
// In the other two the creature is 3 units up and level with the enemy's side, and the expected
// turn leads away from it: positive yaw, towards +x, when it stands at -x.
INSTANTIATE_TEST_SUITE_P(Cases, FleeTest,
                         ::testing::Values(FleeCase{"Level", {0, 0, 0}, 90.0f, 0.0f},
                                           FleeCase{"AboveOnItsLeft", {-6, 3, 10}, 0.0f, 1.0f},
                                           FleeCase{"AboveOnItsRight", {6, 3, 10}, 0.0f, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Ground under a running enemy ----------------------------------------------------------

struct SlopeCase {
  const char* name;
  const char* tag;
  bool followsTheSlope;
};

class SlopeTest : public EnemyTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, ARunningEnemyLeansWithTerrainAndStandsLevelOnAnythingElse) {
  const SlopeCase& c = GetParam();
  MakeScene();
  auto* slab = MakeBox("Slab", c.tag, terrainLayer, {15, 1, 15}, {6, 0.4f, 6});
  slab->transform()->SetRotation(math::Euler(0, 0, 20));
  // The slab's own up axis after the 20 degree tilt is the surface normal the enemy should lean
  // to.
  const Vector3 normal = slab->transform()->up();
  TestEnemy e = MakeEnemy();
  Place(e);
  ASSERT_TRUE(StepUntil([&] { return e.state() == ES::kEnemyRunning; }, 0.5));
  // Held over the slab, so that only the ground beneath turns it.
  e->Stop();
  // Starts tilted 10 degrees the opposite way, so neither outcome can pass by doing nothing: it
  // has to turn 30 degrees to match the slab or 10 to stand level.
  e.object->transform()->SetPositionAndRotation({15, 1.7f, 15}, math::Euler(0, 0, -10));
  tw.Step(1.0);
  const Vector3 up = e.object->transform()->up();
  if (c.followsTheSlope) {
    EXPECT_LT(math::Angle(up, normal), 2.0f);
  } else {
    EXPECT_LT(math::Angle(up, math::kUp), 0.5f);
  }
}

// All three slabs lie on the same layer with the same tilt, so the tag alone decides whether the
// enemy leans.
INSTANTIATE_TEST_SUITE_P(Ground, SlopeTest,
                         ::testing::Values(SlopeCase{"Terrain", "Terrain", true},
                                           SlopeCase{"Water", "Water", true},
                                           SlopeCase{"Rock", "Props", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Water -----------------------------------------------------------------------------------

class SwimTest : public EnemyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SwimTest, ARunningEnemySwimsAcrossWaterWhenItCan) {
  const bool canSwim = GetParam();
  MakeScene();
  // A stream across the enemy's way, its surface level with the ground.
  MakeBox("Stream", "Water", waterLayer, {0, -0.5f, 12.5f}, {20, 1, 5});
  EnemySetup setup;
  setup.swim = canSwim;
  TestEnemy e = MakeEnemy(setup);
  Place(e);
  // Both kinds of enemy must notice the water; only the animation played on it depends on being
  // able to swim.
  ASSERT_TRUE(StepUntil([&] { return e->isOnWater; }, 5.0));
  tw.StepFrames(2);
  EXPECT_EQ(e.animation(), canSwim ? "Swim" : "Run");
  ASSERT_TRUE(StepUntil([&] { return !e->isOnWater; }, 5.0));
  tw.StepFrames(2);
  EXPECT_EQ(e.state(), ES::kEnemyRunning);
  EXPECT_EQ(e.animation(), "Run");
}

// Bool supplies false and true, named Wades and Swims in the test output.
INSTANTIATE_TEST_SUITE_P(Graphs, SwimTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Swims" : "Wades"; });

// ---- Bosses ----------------------------------------------------------------------------------

class SpyBoss : public EnemyBoss {
 public:
  // The overrides count calls and do not pass them on to EnemyBoss, so the test sees when the
  // enemy calls its boss part without the effects of the real one.
  void PlayBossSound() override { ++sounds; }
  void CheckIfKilled() override { ++checks; }
  void Killed() override { ++kills; }
  int sounds = 0, checks = 0, kills = 0;
};

TEST_F(EnemyTest, TheBossWarningIsShownOnceButTheBossSoundAtEveryProvocation) {
  MakeScene();
  TestEnemy e = MakeEnemy();
  // Added before Place, because the enemy consults its boss part while being put into play: checks
  // is 1 straight afterwards.
  auto* boss = e.object->AddComponent<SpyBoss>();
  Place(e);
  EXPECT_EQ(boss->checks, 1);
  ASSERT_TRUE(StepUntil([&] { return e.state() == ES::kEnemyRunning; }, 0.5));
  EXPECT_EQ(boss->sounds, 1);
  tw.StepFrames(3);
  EXPECT_EQ(Message(), "The Boss is After You!");

  // Replaces the warning with another text, so that a second warning would overwrite it and be
  // noticed.
  controller->ShowAchNotification("Something else", 1);
  e->BecomeSafe();
  e->Provoked(false);
  // The two calls cover both argument values; each adds a sound, which takes the count from 1 to
  // 3.
  e->Provoked(true);
  EXPECT_EQ(boss->sounds, 3);
  tw.StepFrames(3);
  EXPECT_EQ(Message(), "Something else");

  e->ApplyDamage(80);
  EXPECT_EQ(boss->kills, 1);
}

// ---- Health ----------------------------------------------------------------------------------

TEST_F(EnemyTest, BlowsLowerTheBarAndTurnItYellowThenRedUntilTheKillingBlow) {
  MakeScene();
  struct Blow {
    int damage;
    // Health expected to be left after this blow; blows add up on the same enemy within a case.
    int health;
    Vector4 color;
    // Expected return value of ApplyDamage, which is true only for the blow that kills.
    bool kills;
  };
  struct Case {
    int maxHealth;
    std::vector<Blow> blows;
  };
  // The limits themselves belong to the lower colour: of 100, 31 is green but 30 is yellow, and 10
  // is already red. With 80, 20 is 25 % and yellow, 8 is 10 % and red, so the colour follows the
  // share of health and not the points.
  const Case cases[] = {
      {80,
       {{60, 20, Enemy::kBarYellow, false},  // 25 %
        {12, 8, Enemy::kBarRed, false},      // 10 %
        {8, 0, Enemy::kBarRed, true},
        {8, 0, Enemy::kBarRed, false}}},  // a dead enemy ignores blows
      {100,
       {{69, 31, Enemy::kBarGreen, false},  // 31 %: still plenty
        {1, 30, Enemy::kBarYellow, false},  // 30 %
        {20, 10, Enemy::kBarRed, false},
        {5, 5, Enemy::kBarRed, false}}},  // red stays red
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxHealth);
    EnemySetup setup;
    setup.maxHealth = c.maxHealth;
    // A fresh enemy for each case, in the same scene. No time is stepped between the blows, so
    // nothing else can change its health.
    TestEnemy e = MakeEnemy(setup);
    Place(e);
    for (const Blow& b : c.blows) {
      SCOPED_TRACE(b.damage);
      // The blow after the killing one must return false and leave health at 0, not -8, so a death
      // is reported once.
      EXPECT_EQ(e->ApplyDamage(b.damage), b.kills);
      EXPECT_EQ(e->health, b.health);
      EXPECT_EQ(e.bar->value(), static_cast<float>(b.health));
      EXPECT_EQ(e.bar->color(), b.color);
    }
  }
}

}  // namespace
}  // namespace enemy_test
