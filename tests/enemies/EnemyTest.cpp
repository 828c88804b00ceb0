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

int MarkersOf(GameObject* object) {
  int n = 0;
  for (MiniMapItem* item : MiniMap::items()) n += item->gameObject() == object ? 1 : 0;
  return n;
}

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
  bool placed;
};

class PlacementTest : public EnemyTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, StandsOnTerrainOrWaterAndIsDroppedOtherwise) {
  const PlacementCase& c = GetParam();
  MakeScene();
  // A pond at +x, a rock of the world's props at -x, both on the placement layers.
  MakeBox("Pond", "Water", waterLayer, {100, 0.0f, 0}, {20, 1, 20});
  MakeBox("Rock", "Props", terrainLayer, {-100, 0.0f, 0}, {20, 1, 20});
  TestEnemy e = MakeEnemy();
  e->onWaterOnly = c.onWaterOnly;
  Place(e, c.at);
  tw.StepFrames(2);

  if (c.placed) {
    EXPECT_EQ(e.state(), ES::kEnemyIdle);
    EXPECT_TRUE(e.object->activeSelf());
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
  Look(false);
  TestEnemy e = MakeEnemy();
  Place(e, {0, 0.5f, 60});
  tw.StepFrames(3);
  EXPECT_EQ(e.state(), ES::kEnemyIdle);
  EXPECT_FALSE(e->IsVisible());
  EXPECT_TRUE(e.body->isKinematic());
  EXPECT_EQ(e.body->constraints(), RC::kFreezeAll);
  EXPECT_FALSE(e.collider->enabled());
  EXPECT_FALSE(e.bar->isShown());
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

// ---- Provocation, chase and bites ------------------------------------------------------------

TEST_F(EnemyTest, SeenInsideTheEngageVolumeItChargesReachesTheCreatureAndFacesIt) {
  MakeScene();
  TestEnemy e = MakeEnemy();
  Place(e);
  ASSERT_TRUE(StepUntil([&] { return e.state() == ES::kEnemyRunning; }, 0.5));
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
  toCreature.y = 0.0f;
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
  if (c.creatureDead) player->Die();
  EnemySetup setup;
  setup.selfStarting = c.selfStarting;
  TestEnemy e = MakeEnemy(setup);
  e->extra = c.extra;
  e->canColliderTriggerEnemyBeAttacked = c.selfStartingButAttackable;
  if (!c.selfStarting) Place(e);
  tw.Step(0.5);
  EXPECT_TRUE(e->IsVisible());
  EXPECT_EQ(e.state(), c.provoked ? ES::kEnemyRunning : ES::kEnemyIdle);
}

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
  auto at = [&](double t) { tw.Step(start + t - Now()); };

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

INSTANTIATE_TEST_SUITE_P(Damage, BiteTest,
                         ::testing::Values(BiteCase{"Half", 25, true, 12},
                                           BiteCase{"RoundsDownToNothing", 1, true, 0},
                                           BiteCase{"AttacksSwitchedOff", 25, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Health ----------------------------------------------------------------------------------

TEST_F(EnemyTest, BlowsLowerTheBarAndTurnItYellowThenRedUntilTheKillingBlow) {
  MakeScene();
  struct Blow {
    int damage;
    int health;
    Vector4 color;
    bool kills;
  };
  struct Case {
    int maxHealth;
    std::vector<Blow> blows;
  };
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
    TestEnemy e = MakeEnemy(setup);
    Place(e);
    for (const Blow& b : c.blows) {
      SCOPED_TRACE(b.damage);
      EXPECT_EQ(e->ApplyDamage(b.damage), b.kills);
      EXPECT_EQ(e->health, b.health);
      EXPECT_EQ(e.bar->value(), static_cast<float>(b.health));
      EXPECT_EQ(e.bar->color(), b.color);
    }
  }
}

}  // namespace
}  // namespace enemy_test
