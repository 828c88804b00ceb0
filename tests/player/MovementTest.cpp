/*
 * Checks how the player creature answers stick input, howling, double run, high flight, its level,
 * the slope beneath it and nearby enemies. PlayerTest supplies the world and the creature. Tests
 * that steer call MakePlayer, then Ready, then Move, because stick input has no effect until
 * CameraRotationComplete has run. State is read straight after a call and again after stepping the
 * world, since a frame can change what the call set. Tables cover inputs that share one procedure,
 * while MovementTest holds the longer sequences.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "camera/CameraLookAt.h"
#include "platform/render/Camera.h"
#include "player/PlayerFixture.h"

using namespace platform;
using PS = Constants::PlayerState;

namespace player_test {
namespace {

// Drops the vertical part of both vectors and normalises the direction, so the result is a signed
// ground speed. Velocity (3, 9, 4) along (0, 7, 2) gives 4. The direction needs a horizontal part,
// or there is nothing to normalise.
float HorizontalSpeedAlong(const Vector3& velocity, const Vector3& direction) {
  Vector3 flat(direction.x, 0, direction.z);
  return glm::dot(Vector3(velocity.x, 0, velocity.z), math::Normalized(flat));
}

// ---- The stick ----------------------------------------------------------------------------

struct MoveCase {
  const char* what;
  Vector2 stick;
  PS stateAtOnce;          // right after Move, before the frame's idle test
  const char* clipAtOnce;  // on the running source
  PS stateAfterFrame;
  bool soundAfterFrame;
  float modelTarget;  // the height the model glides to
};

class MoveTable : public PlayerTest, public ::testing::WithParamInterface<MoveCase> {};

// Reads the state twice around a single frame: Move picks the state and clip at once, and the
// frame may then turn the creature idle and stop the sound.
TEST_P(MoveTable, StickSetsStateSoundAndModelHeight) {
  const MoveCase& c = GetParam();
  MakePlayer();
  Ready();

  player->Move(c.stick);
  EXPECT_EQ(player->State(), c.stateAtOnce);
  EXPECT_EQ(RunningClip()->name(), c.clipAtOnce);
  EXPECT_TRUE(RunningSoundOn());

  tw.StepFrames(1);
  EXPECT_EQ(player->State(), c.stateAfterFrame);
  EXPECT_EQ(RunningSoundOn(), c.soundAfterFrame);
  // This compares the target, not the present height, because the glide takes longer than the one
  // frame stepped here.
  EXPECT_FLOAT_EQ(player->targetModelYPos, c.modelTarget);
  EXPECT_FLOAT_EQ(animator->GetFloat("SpeedY"), c.stick.y);
  EXPECT_FLOAT_EQ(animator->GetFloat("SpeedX"), c.stick.x);
}

// State and height are separate results: the backward push ends in the running state with the
// flying clip, yet its model target stays at kModelY. A zero stick also passes through running
// until the frame ends.
INSTANTIATE_TEST_SUITE_P(Stick, MoveTable,
                         ::testing::Values(MoveCase{"slow forward walks on the ground",
                                                    {0.5f, 2},
                                                    PS::kPlayerWalking,
                                                    "run",
                                                    PS::kPlayerWalking,
                                                    true,
                                                    kModelY},
                                           MoveCase{"fast forward flies low",
                                                    {0, 5},
                                                    PS::kPlayerRunning,
                                                    "fly",
                                                    PS::kPlayerRunning,
                                                    true,
                                                    0.6f},
                                           MoveCase{"released stick idles in the same frame",
                                                    {0, 0},
                                                    PS::kPlayerRunning,
                                                    "fly",
                                                    PS::kPlayerIdle,
                                                    false,
                                                    kModelY},
                                           MoveCase{"a backward push escapes the idle test",
                                                    {-0.5f, 0},
                                                    PS::kPlayerRunning,
                                                    "fly",
                                                    PS::kPlayerRunning,
                                                    true,
                                                    kModelY}));

class MovementTest : public PlayerTest {};

TEST_F(MovementTest, WalkingDrivesTheBodyAlongItsForwardAndTurnsOneDegreeASecond) {
  MakePlayer();
  Ready();
  // Taken before any frame runs, so the turn measured later includes the two frames stepped for
  // the velocity check.
  const float yaw0 = Yaw();
  player->Move({0.5f, 2});
  tw.StepFrames(2);  // at least one physics step
  Vector3 v = player->myRigidBody->velocity();
  // The speed along the heading and the total ground speed must both be 2, which together rule out
  // sideways drift.
  EXPECT_NEAR(HorizontalSpeedAlong(v, player->transform()->forward()), 2.0f, 1e-3f);
  EXPECT_NEAR(std::sqrt(v.x * v.x + v.z * v.z), 2.0f, 1e-3f);
  EXPECT_NEAR(v.y, 0.0f, 0.05f);

  tw.Step(2.0);
  // Two seconds plus two frames of 1/60 s have passed since yaw0. At one degree a second that
  // makes about 2.033 degrees.
  EXPECT_NEAR(math::DeltaAngle(yaw0, Yaw()), 2.0f + 2.0f / 60.0f, 0.01f);
  // About two seconds at two units a second, along a heading that turned by only two degrees.
  EXPECT_NEAR(player->transform()->position().z, 4.0f, 0.15f);
  EXPECT_EQ(player->State(), PS::kPlayerWalking);
}

TEST_F(MovementTest, TheModelGlidesToTheFlyingHeightAndBackDown) {
  MakePlayer();
  Ready();
  player->Move({0, 5});
  tw.Step(1.0);
  EXPECT_NEAR(ModelY(), 0.6f, 1e-3f);
  player->Move({0, 0});
  tw.Step(1.0);
  EXPECT_NEAR(ModelY(), kModelY, 1e-3f);
  EXPECT_EQ(player->State(), PS::kPlayerIdle);
}

// Steps the same two frames as Ready but holds back CameraRotationComplete, so that call is the
// one difference between the ignored stick and the accepted one.
TEST_F(MovementTest, StickIsIgnoredUntilTheCameraHasTurned) {
  MakePlayer();
  tw.StepFrames(2);
  player->Move({0, 5});
  EXPECT_EQ(player->movingVec, Vector2(0.0f));
  EXPECT_EQ(player->State(), PS::kPlayerIdle);
  EXPECT_FALSE(RunningSoundOn());

  player->CameraRotationComplete();
  player->Move({0, 5});
  EXPECT_EQ(player->movingVec, Vector2(0, 5));
  EXPECT_EQ(player->State(), PS::kPlayerRunning);
}

TEST_F(MovementTest, NoStickRaisesADeadCreature) {
  MakePlayer();
  Ready();
  player->Move({0, 5});
  player->Die();
  // The sticks would otherwise mean running, walking and release. The zero stick matters because
  // it leads a living creature to idle, so state is checked again after a frame.
  for (Vector2 stick : {Vector2(0, 5), Vector2(0.5f, 2), Vector2(0, 0)}) {
    player->Move(stick);
    EXPECT_EQ(player->State(), PS::kPlayerDead) << stick.x << " " << stick.y;
    EXPECT_FALSE(RunningSoundOn());
    tw.StepFrames(1);
    EXPECT_EQ(player->State(), PS::kPlayerDead) << stick.x << " " << stick.y;
  }
}

TEST_F(MovementTest, HowlingHoldsTheCreatureStill) {
  MakePlayer();
  Ready();
  player->Howl();
  player->Move({0, 5});
  EXPECT_EQ(player->State(), PS::kPlayerIdle);
  EXPECT_FALSE(RunningSoundOn());
  player->StopHowling();
  // The stick is sent again because the push made during the howl left the creature idle.
  player->Move({0, 5});
  EXPECT_EQ(player->State(), PS::kPlayerRunning);
}

// ---- Double run ---------------------------------------------------------------------------

struct DoubleRunCase {
  const char* what;
  bool hud;
  float stamina;
  // Expected movingVec.y after a push of 3: doubled to 6 it reaches the running state, while a
  // plain 3 stays a walk.
  float storedY;
  PS state;
};

class DoubleRunTable : public PlayerTest, public ::testing::WithParamInterface<DoubleRunCase> {};

TEST_P(DoubleRunTable, DoubleRunDoublesOnlyWhileStaminaLasts) {
  const DoubleRunCase& c = GetParam();
  if (c.hud) MakeHud();
  MakePlayer();
  Ready();
  // Set after Ready, so the frames stepped there cannot change the amount the double run starts
  // with.
  if (c.hud) stamina->SetValue(c.stamina);
  player->StartDoubleRun();
  player->Move({0, 3});
  EXPECT_FLOAT_EQ(player->movingVec.y, c.storedY);
  EXPECT_EQ(player->State(), c.state);
  // Without the display the stamina pointer is null, so c.hud must be tested first. An empty bar
  // has nothing left to lose.
  if (c.hud && c.stamina > 0) {
    EXPECT_LT(stamina->value(), c.stamina);
  }

  player->EndDoubleRun();
  player->Move({0, 3});
  EXPECT_FLOAT_EQ(player->movingVec.y, 3.0f);
  EXPECT_EQ(player->State(), PS::kPlayerWalking);
}

INSTANTIATE_TEST_SUITE_P(
    Stamina, DoubleRunTable,
    ::testing::Values(DoubleRunCase{"stamina left", true, 1.0f, 6.0f, PS::kPlayerRunning},
                      DoubleRunCase{"stamina bar empty", true, 0.0f, 3.0f, PS::kPlayerWalking},
                      // Without a gameplay controller there is no stamina bar to draw from.
                      DoubleRunCase{"no display", false, 0.0f, 3.0f, PS::kPlayerWalking}));

// ---- High flight --------------------------------------------------------------------------

struct TakeOffCase {
  const char* what;
  Vector2 stick;  // zero: left idle
  bool takesOff;
};

class TakeOffTable : public PlayerTest, public ::testing::WithParamInterface<TakeOffCase> {};

TEST_P(TakeOffTable, OnlyARunningCreatureTakesOff) {
  const TakeOffCase& c = GetParam();
  MakePlayer();
  Ready();
  // The idle case must skip Move altogether: a zero stick sets the running state until the next
  // frame, and the creature would then take off.
  if (c.stick != Vector2(0.0f)) player->Move(c.stick);
  const float y0 = player->transform()->localPosition().y;
  player->StartHighFly();
  EXPECT_EQ(player->isHighFlying, c.takesOff);
  EXPECT_EQ(player->isInAir, c.takesOff);
  if (c.takesOff) {
    EXPECT_FLOAT_EQ(player->highFlyingYPos, y0 + 45.0f);
    // Freezing Y keeps gravity from pulling against the climb. A refused take-off leaves just the
    // rotation frozen.
    EXPECT_EQ(player->myRigidBody->constraints(),
              RigidbodyConstraints::kFreezePositionY | RigidbodyConstraints::kFreezeRotation);
  } else {
    EXPECT_EQ(player->myRigidBody->constraints(), RigidbodyConstraints::kFreezeRotation);
  }
}

INSTANTIATE_TEST_SUITE_P(FromEachState, TakeOffTable,
                         ::testing::Values(TakeOffCase{"idle", {0, 0}, false},
                                           TakeOffCase{"walking", {0, 2}, false},
                                           TakeOffCase{"running", {0, 5}, true}));

TEST_F(MovementTest, HighFlightClimbsThenGlidesDownAndLandsIdle) {
  MakePlayer();
  Ready();
  player->Move({0, 5});
  player->StartHighFly();
  tw.Step(3.0);
  const float climbed = player->transform()->position().y;
  // Interpolating by frame time toward 45: about 95 % of the way after three seconds.
  EXPECT_NEAR(climbed, 45.0f * (1.0f - std::exp(-3.0f)), 1.0f);
  // The climb does not show up as body velocity, since Y is frozen while the height is
  // interpolated.
  EXPECT_NEAR(player->myRigidBody->velocity().y, 0.0f, 1e-4f);

  player->EndHighFly();
  EXPECT_TRUE(player->isInAir);
  EXPECT_EQ(player->myRigidBody->constraints(), RigidbodyConstraints::kFreezeRotation);
  tw.Step(1.0);
  // Gravity less the glide force: 9.81 - 300 / 40 = 2.31 units per second squared.
  const float glideAcceleration = 9.81f - 300.0f / kMass;
  EXPECT_NEAR(player->myRigidBody->velocity().y, -glideAcceleration, 0.1f);
  EXPECT_TRUE(player->isInAir);
  EXPECT_EQ(player->State(), PS::kPlayerRunning);
  EXPECT_FALSE(Fired("Idle"));

  // At 2.31 units per second squared, a fall from about 43 units takes roughly 6.1 s, so nine
  // seconds in all leave time to land. No zero stick is sent, so the idle state comes from landing
  // itself.
  tw.Step(8.0);
  EXPECT_LT(player->transform()->position().y, 0.1f);
  EXPECT_FALSE(player->isInAir);
  EXPECT_TRUE(Fired("Idle"));
  EXPECT_EQ(player->State(), PS::kPlayerIdle);
  EXPECT_FALSE(RunningSoundOn());
}

TEST_F(MovementTest, ARoofHoldsTheClimbUntilTheCreatureLeavesIt) {
  // The box is one unit thick around 10.5, so its underside is at 10. The capsule reaches two
  // units above the creature's position, which puts the held height near 8.
  auto* roof = MakeBox("Roof", "Roof", 0, {0, 10.5f, 0}, {20, 1, 20});
  MakePlayer();
  Ready();
  player->Move({-0.1f, 0});  // running on the spot: the climb needs the running state
  ASSERT_EQ(player->State(), PS::kPlayerRunning);
  player->StartHighFly();
  tw.Step(3.0);
  ASSERT_TRUE(player->isStoppedByRoof);
  const float held = player->highFlyingRoofPosY;
  EXPECT_NEAR(held, 8.0f, 0.3f);  // the capsule's top at the roof's underside
  tw.Step(1.0);
  EXPECT_NEAR(player->transform()->position().y, held, 0.05f);

  // Removing the roof stands in for flying out from under it, and keeps the creature's own
  // position out of the test.
  roof->SetActive(false);
  tw.StepFrames(1);
  EXPECT_FALSE(player->isStoppedByRoof);
  EXPECT_FLOAT_EQ(player->highFlyingRoofPosY, -1.0f);
  tw.Step(1.0);
  // At the rate of the free climb, one second from 8 toward 45 covers about 23 units, far more
  // than the 5 asked for.
  EXPECT_GT(player->transform()->position().y, held + 5.0f);
}

// ---- Size, slope and facing ---------------------------------------------------------------

struct ScaleCase {
  // GoogleTest finds this friend through argument-dependent lookup and prints the level for a
  // parameter instead of its raw bytes.
  friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << "level " << c.level; }
  int level;
  float scale;
};

class ScaleTable : public PlayerTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleTable, TheCreatureGrowsWithItsLevelAndTheFlyOverKeepsPace) {
  // Level 1 needs no currency and each further level one increment, so level 9 takes eight. This
  // relies on the fixture having reset the progress first.
  Controller::UpdateCurrency((GetParam().level - 1) * Controller::levelIncrementScore);
  ASSERT_EQ(Controller::GetLevel(), GetParam().level);
  // The camera is in place before the creature starts, so its fly-over speed can be matched to the
  // scale: 1.1 gives 4.4.
  auto* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Camera>();
  auto* flyOver = cameraObject->AddComponent<CameraLookAt>();
  MakePlayer();
  tw.StepFrames(1);
  EXPECT_FLOAT_EQ(player->myScale, GetParam().scale);
  for (int axis = 0; axis < 3; ++axis)
    EXPECT_FLOAT_EQ(player->transform()->localScale()[axis], GetParam().scale);
  EXPECT_FLOAT_EQ(flyOver->speed, GetParam().scale * 4.0f);
}

// Levels 9 and 17 each add 0.1, and level 40 shows that the scale stays at 1.2 from there.
INSTANTIATE_TEST_SUITE_P(Levels, ScaleTable,
                         ::testing::Values(ScaleCase{1, 1.0f}, ScaleCase{9, 1.1f},
                                           ScaleCase{17, 1.2f}, ScaleCase{40, 1.2f}));

TEST_F(MovementTest, TheCreatureLeansIntoTheSlopeUnderIt) {
  // A ramp of 20 degrees about the X axis, rising toward +Z.
  ground->SetActive(false);
  auto* ramp = MakeBox("Ramp", "Terrain", terrainLayer, {0, -0.5f, 0}, {400, 1, 400});
  ramp->transform()->SetRotation(math::Euler(-20.0f, 0, 0));
  // The tilted top surface crosses the origin about 0.03 above zero, so a start at 0.5 sets the
  // creature just clear of the ramp.
  MakePlayer({0, 0.5f, 0});
  Ready();
  tw.Step(3.0);
  const Vector3 up = player->transform()->up();
  // Comparing the two up vectors leaves the heading out of the result.
  EXPECT_NEAR(math::Angle(up, ramp->transform()->up()), 0.0f, 1.0f);
}

TEST_F(MovementTest, OtherGroundUnderTheCreatureStandsItUpright) {
  // Changing the tag alone makes the difference: the ground keeps its shape and layer but no
  // longer counts as terrain to lean on.
  ground->SetTag("Untagged");
  MakePlayer();
  Ready();
  player->transform()->SetRotation(math::Euler(10.0f, 30.0f, 5.0f));
  tw.StepFrames(1);
  const Vector3 e = player->transform()->localEulerAngles();
  // DeltaAngle wraps around, so an angle reported as 359.9999 still counts as zero.
  EXPECT_NEAR(math::DeltaAngle(0.0f, e.x), 0.0f, 1e-3f);
  EXPECT_NEAR(math::DeltaAngle(0.0f, e.z), 0.0f, 1e-3f);
  EXPECT_NEAR(math::DeltaAngle(30.0f, e.y), 0.0f, 1e-3f);
}

struct LookCase {
  float distance;
  bool faces;
};

class LookTable : public PlayerTest, public ::testing::WithParamInterface<LookCase> {};

// The enemy stands on +X while the creature starts facing +Z, so a full turn toward it is 90
// degrees. MakeLookAt accepts the far enemy too; distance decides whether the creature turns.
TEST_P(LookTable, AnIdleCreatureFacesANearEnemyOnly) {
  MakePlayer();
  auto* enemyObject = GameObject::Create("Spider");
  enemyObject->transform()->SetPosition({GetParam().distance, 0, 0});
  auto* enemy = enemyObject->AddComponent<SpyEnemy>();
  Ready();
  ASSERT_TRUE(player->MakeLookAt(enemy));
  tw.Step(2.0);
  EXPECT_NEAR(math::DeltaAngle(0.0f, Yaw()), GetParam().faces ? 90.0f : 0.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Distances, LookTable,
                         ::testing::Values(LookCase{15.0f, true}, LookCase{25.0f, false}));

// MakeLookAt returns false while another enemy holds the gaze, and StopLookAt frees it just for
// the enemy that holds it.
TEST_F(MovementTest, OneEnemyAtATimeHoldsTheCreaturesGaze) {
  MakePlayer();
  auto* first = GameObject::Create("Spider")->AddComponent<SpyEnemy>();
  auto* second = GameObject::Create("Bee")->AddComponent<SpyEnemy>();
  Ready();
  EXPECT_TRUE(player->MakeLookAt(first));
  EXPECT_FALSE(player->MakeLookAt(second));
  player->StopLookAt(second);  // not the one it looks at: nothing changes
  EXPECT_FALSE(player->MakeLookAt(second));
  player->StopLookAt(first);
  EXPECT_TRUE(player->MakeLookAt(second));

  // A destroyed enemy lets go of the gaze by itself.
  GameObject::Destroy(second->gameObject());
  // The destroyed enemy is given a frame to go before the gaze is claimed again.
  tw.StepFrames(1);
  EXPECT_TRUE(player->MakeLookAt(first));
}

}  // namespace
}  // namespace player_test
