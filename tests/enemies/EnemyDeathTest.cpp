/*
 * Kills, drops and removes enemies in a small simulated scene and checks what each ending does to
 * the rewards, quest progress, body and pool. A typical test builds the scene, makes an enemy,
 * places it, steps simulated time, strikes it or moves the creature away, then reads its state and
 * the spies' records. Quest fields and extra components are set between making and placing, so
 * that the enemy already has them when it enters play. Distance along z picks the behaviour: at 20
 * an enemy is inside the 30-unit engage volume and attacks, at 60 it stays idle. The default
 * health is 80, so a blow of 80 just kills. Progress is static state in Controller, which the
 * fixture resets around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EnemyClanBoss.h"
#include "enemies/EnemyFixture.h"
#include "enemies/InvadingEnemy.h"
#include "platform/math/Math.h"

using namespace platform;
using ES = Constants::EnemyState;
using RC = RigidbodyConstraints;

namespace enemy_test {
namespace {

// The spy's list only grows, so a hit means the enemy was handed back at some time during the
// test, not that it is in the pool now.
bool HandedBack(const SpyGenerator* g, const Enemy* e) {
  for (Enemy* x : g->handedBack)
    if (x == e) return true;
  return false;
}

// ---- Rewards -------------------------------------------------------------------------------

struct RewardCase {
  // The name becomes the suffix of the generated test, so it must be unique within the suite and
  // made of letters, digits or underscores.
  const char* name;
  int pointsBefore;
  bool levelUp;
};

class RewardTest : public EnemyTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, AKillPaysItsRewardRefillsTheCreatureAndAnnouncesANewLevel) {
  const RewardCase& c = GetParam();
  // The starting points are in place before the scene is built. They count towards the currency
  // and the level, but not towards collectedCurrency, which must show just the 60 earned in this
  // run.
  Controller::UpdateCurrency(c.pointsBefore);
  MakeScene();
  TestEnemy e = MakeEnemy();
  Place(e);
  tw.StepFrames(2);
  // The creature is hurt first, because a full bar would leave no room for the refill to show.
  controller->ApplyPlayerDamage(100);
  const float hurt = Energy();

  // The blow of 200 far exceeds the enemy's 80 health, yet the reward stays at its fixed 60. The
  // totals become 0 + 60 = 60, still level 1, and 950 + 60 = 1010, which reaches level 2.
  EXPECT_TRUE(e->ApplyDamage(200));
  EXPECT_EQ(Controller::GetCurrency(), c.pointsBefore + 60);
  EXPECT_EQ(Controller::GetTotalCurrency(), c.pointsBefore + 60);
  EXPECT_EQ(controller->collectedCurrency, 60);
  EXPECT_GT(Energy(), hurt) << "every kill refills the energy bar";
  EXPECT_TRUE(e->deathSource->isPlaying());
  tw.StepFrames(3);
  EXPECT_EQ(Controller::GetLevel(), c.levelUp ? 2 : 1);
  // Comparing two truth values covers both cases: the message must appear on a level-up and must
  // not appear without one.
  EXPECT_EQ(Message() == "Level Up", c.levelUp) << Message();
  EXPECT_EQ(e.state(), ES::kEnemyDead);
  EXPECT_EQ(e.object->tag(), "Untagged");
  EXPECT_EQ(e.object->layer(), Layers::NameToLayer("EnemyDead"));
  EXPECT_FALSE(e.bar->isShown());
}

INSTANTIATE_TEST_SUITE_P(Points, RewardTest,
                         ::testing::Values(RewardCase{"WithinALevel", 0, false},
                                           RewardCase{"AcrossALevel", 950, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Quest-stage enemies ---------------------------------------------------------------------

struct QuestInitCase {
  const char* name;
  QuillMessageType stage;
  // The kill is recorded under the same stage and number that the enemy gets below, so it stands
  // for this very enemy having died earlier.
  bool alreadyKilled;
  bool inPlay;
};

class QuestInitTest : public EnemyTest, public ::testing::WithParamInterface<QuestInitCase> {};

TEST_P(QuestInitTest, OnlyAnEnemyOfTheCurrentStageStillToBeKilledComesIntoPlay) {
  const QuestInitCase& c = GetParam();
  Controller::SetMessageType(c.stage, false);
  if (c.alreadyKilled) Controller::KillInstructionEnemy(QuillMessageType::kEnemyBees, 1);
  MakeScene();
  TestEnemy e = MakeEnemy();
  // MakeEnemy has already reset the enemy by now, so these three fields take effect when Place
  // calls Init.
  e->isInstructionsDependent = true;
  e->instructionType = QuillMessageType::kEnemyBees;
  e->instructionNumber = 1;
  Place(e, {0, 5, 60});
  tw.StepFrames(2);
  EXPECT_EQ(e.object->activeSelf(), c.inPlay);
  // An enemy that is turned away stays free and inactive, with no map item and no repeating
  // removal check left running.
  EXPECT_EQ(e.state(), c.inPlay ? ES::kEnemyIdle : ES::kEnemyFree);
  EXPECT_EQ(MiniMap::HasItem(e.object), c.inPlay);
  EXPECT_EQ(e->IsInvoking("CheckForRemoval"), c.inPlay);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, QuestInitTest,
    ::testing::Values(QuestInitCase{"CurrentStage", QuillMessageType::kEnemyBees, false, true},
                      QuestInitCase{"OtherStage", QuillMessageType::kSoliders2, false, false},
                      QuestInitCase{"AlreadyKilled", QuillMessageType::kEnemyBees, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The two quest enemies of a stage: the second kill completes it.
class QuestKillTest : public EnemyTest {
 protected:
  // Sets the stage before any target is placed, since Init compares an enemy's stage with the
  // current one. Targets are numbered from 1 and stand at x = 4 and x = 8, so their one-unit boxes
  // don't touch, and z = 60 keeps them idle.
  void MakeTargets(QuillMessageType stage) {
    Controller::SetMessageType(stage, false);
    MakeScene();
    for (int n = 1; n <= 2; ++n) {
      TestEnemy e = MakeEnemy();
      e->isInstructionsDependent = true;
      e->instructionType = stage;
      e->instructionNumber = n;
      Place(e, {n * 4.0f, 5, 60});
      targets.push_back(e);
    }
    tw.StepFrames(2);
  }
  std::vector<TestEnemy> targets;
};

TEST_F(QuestKillTest, TheLastTargetEndsThePartUnlocksTheFirstBossAndTellsOfTheNextPart) {
  MakeTargets(QuillMessageType::kEnemyBees);
  targets[0]->ApplyDamage(80);
  tw.StepFrames(3);
  // One target of two is down, so neither the stage nor the unlocks may change yet.
  EXPECT_EQ(Controller::GetMessageType(), QuillMessageType::kEnemyBees);
  EXPECT_TRUE(unlocker->bosses.empty());

  targets[1]->ApplyDamage(80);
  EXPECT_EQ(Controller::GetMessageType(), QuillMessageType::kBosses);
  EXPECT_EQ(Controller::GetUnlockBoss(), Constants::EnemyBossType::kBossSpider);
  // The spy stores bosses as integers, so the expected 1 is the numeric value of the spider boss.
  // A one-element list also proves that it was activated just once.
  EXPECT_EQ(unlocker->bosses, std::vector<int>{1});
  EXPECT_EQ(unlocker->bees, 0);
  tw.Step(0.1);
  EXPECT_EQ(Message(), "Part 1 Complete!!");
  // The steps add up to 2.9 s and then 3.2 s after the kill, which brackets the moment when the
  // second message replaces the first.
  tw.Step(2.8);
  EXPECT_EQ(Message(), "Part 1 Complete!!");
  tw.Step(0.3);
  EXPECT_EQ(Message(), "Establish your Dominance");
}

TEST_F(QuestKillTest, TheNextPartIsToldEvenWhenTheKilledEnemyLeavesPlayFirst) {
  MakeTargets(QuillMessageType::kEnemyBees);
  targets[0]->ApplyDamage(80);
  targets[1]->ApplyDamage(80);
  tw.Step(1.0);
  // The enemy is switched off at 1 s, before the second message is due at about 3 s. The
  // announcement must therefore not depend on the killed enemy staying active.
  targets[1].object->SetActive(false);
  tw.Step(3.0);
  EXPECT_EQ(Message(), "Establish your Dominance");
}

TEST_F(QuestKillTest, ThePlantMonstersLetTheBeesOut) {
  MakeTargets(QuillMessageType::kEnemyPlantMonsters);
  targets[0]->ApplyDamage(80);
  targets[1]->ApplyDamage(80);
  EXPECT_EQ(Controller::GetMessageType(), QuillMessageType::kEnemyBees);
  EXPECT_EQ(unlocker->bees, 1);
  EXPECT_TRUE(unlocker->bosses.empty());
  EXPECT_EQ(Controller::GetUnlockBoss(), Constants::EnemyBossType::kBossNone);
  // Four seconds is past the time at which both messages would have shown, so their absence is not
  // just a matter of looking too early.
  tw.Step(4.0);
  EXPECT_NE(Message(), "Part 1 Complete!!");
  EXPECT_NE(Message(), "Establish your Dominance");
}

// ---- How an enemy dies -----------------------------------------------------------------------

// A running enemy's current animation is "Run", 1.2 s long; its ragdoll comes 1.5 times that
// after the killing blow.
TEST_F(EnemyTest, WithADeathAnimationTheRagdollTakesOverAfterIt) {
  MakeScene();
  EnemySetup setup;
  setup.ragdoll = true;
  TestEnemy e = MakeEnemy(setup);
  e->ragdollEnableDelayMultiplier = 1.5f;
  Place(e);
  EXPECT_TRUE(e.limb->isKinematic()) << "the ragdoll is off in play";
  ASSERT_TRUE(StepUntil([&] { return e.state() == ES::kEnemyRunning; }, 0.5));
  // The animator gets two frames to enter "Run", because the ragdoll delay comes from the clip
  // playing at the kill: 1.2 s * 1.5 = 1.8 s. Another clip would make the times below wrong.
  tw.StepFrames(2);
  ASSERT_EQ(e.animation(), "Run");
  e->ApplyDamage(80);
  const double death = Now();
  EXPECT_EQ(e.body->constraints(), RC::kFreezeAll);
  tw.StepFrames(1);
  EXPECT_EQ(e.animation(), "Dead");

  // Steps are measured from the moment of death, so frames already spent don't shift the check. At
  // 1.7 s the animation still owns the body, and at 1.9 s the ragdoll does.
  tw.Step(death + 1.7 - Now());
  EXPECT_TRUE(e.limb->isKinematic());
  EXPECT_TRUE(e.collider->enabled());
  tw.Step(death + 1.9 - Now());
  EXPECT_FALSE(e.limb->isKinematic());
  EXPECT_FALSE(e.collider->enabled());
  EXPECT_TRUE(e.body->IsAlive()) << "the body is kept for the enemy's next life";
  EXPECT_TRUE(e.body->isKinematic());

  // Out of sight it leaves play, and the pool gets a whole enemy back.
  Look(false);
  tw.StepFrames(2);
  EXPECT_TRUE(HandedBack(generator, e.enemy));
  EXPECT_FALSE(e.object->activeSelf());
  Look(true);
  e->Reset();
  Place(e, {0, 5, 20});
  EXPECT_EQ(e.object->tag(), "Enemy");
  EXPECT_EQ(e.object->layer(), enemyLayer);
  EXPECT_TRUE(e.limb->isKinematic());
  EXPECT_FALSE(e.collider->isTrigger());
  // The second life must work as well as look right. From z = 20 to the attack range of 2.5 is
  // 17.5 units, about 3.5 s at five units a second, so 8 s leaves ample room.
  ASSERT_TRUE(StepUntil([&] { return e.state() == ES::kEnemyAttacking; }, 8.0));
  EXPECT_TRUE(e.collider->enabled());
}

// Without a death animation the die effect plays over the body, which disappears a quarter of a
// second later and leaves play with the next view.
TEST_F(EnemyTest, WithoutADeathAnimationTheDieEffectCoversTheBodyThatThenVanishes) {
  MakeScene();
  EnemySetup setup;
  // Without the "Dead" state in the graph, the enemy has to take the effect path instead of the
  // animation.
  setup.dead = false;
  setup.dieEffect = true;
  TestEnemy e = MakeEnemy(setup);
  Place(e, {0, 5, 60});
  tw.StepFrames(2);
  ASSERT_TRUE(e->IsVisible());
  e->ApplyDamage(80);
  const double death = Now();
  EXPECT_TRUE(e.dieEffect->activeSelf());
  EXPECT_TRUE(e.collider->isTrigger());
  // Checks at 0.2 s and 0.3 s lie on either side of the quarter second at which the body vanishes.
  tw.Step(death + 0.2 - Now());
  EXPECT_TRUE(e.renderer->enabled());
  EXPECT_TRUE(e.object->activeSelf());
  // The body goes dark at 0.25 s, so it is out of sight and leaves play at once: handed back,
  // its body is whole again for its next life.
  tw.Step(death + 0.3 - Now());
  EXPECT_FALSE(e.object->activeSelf());
  EXPECT_TRUE(HandedBack(generator, e.enemy));
  EXPECT_EQ(e.state(), ES::kEnemyFree);
  EXPECT_TRUE(e.renderer->enabled());

  // Back from the pool it shows again, and its effect waits for the next death.
  e->Reset();
  EXPECT_TRUE(e.renderer->enabled());
  Place(e, {0, 5, 60});
  tw.StepFrames(2);
  EXPECT_TRUE(e->IsVisible());
  EXPECT_FALSE(e.collider->isTrigger());
}

// A replayed death look would start the death over at every removal check.
TEST_F(EnemyTest, ADeadEnemyDoesNotDieAgain) {
  MakeScene();
  TestEnemy e = MakeEnemy();
  Place(e, {0, 5, 60});
  const double placed = Now();
  tw.StepFrames(2);
  e->ApplyDamage(80);
  // Far away but still in sight, so it stays in play while the removal checks run.
  player->transform()->SetPosition({0, 0, -300});
  // The first removal check comes 2 s after placing. The death clip lasts 1.5 s and would be over
  // by 2.2 s, but a restart at that check would leave it near 0.2 / 1.5 = 0.13, well under the 0.9
  // asked for.
  tw.Step(placed + 2.2 - Now());
  ASSERT_TRUE(e.object->activeSelf());
  ASSERT_EQ(e.animation(), "Dead");
  EXPECT_GT(e.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.9f)
      << "the death animation was not started over";
}

// Boundary contact: the enemy is dropped silently.
TEST_F(EnemyTest, TheWorldsEdgeDropsAnEnemyWithoutAReward) {
  MakeScene();
  // The wall stands halfway between the enemy at z = 20 and the creature at the origin, so the
  // charging enemy runs into it by itself.
  auto* wall = MakeBox("Edge", "BoundaryCollider", 0, {0, 2, 10}, {20, 4, 1});
  (void)wall;
  TestEnemy e = MakeEnemy();
  Place(e);
  ASSERT_TRUE(StepUntil([&] { return !e.object->activeSelf(); }, 5.0));
  EXPECT_TRUE(HandedBack(generator, e.enemy));
  EXPECT_EQ(e.state(), ES::kEnemyFree) << "back in the pool";
  EXPECT_EQ(Controller::GetTotalCurrency(), 0);
  EXPECT_EQ(controller->collectedCurrency, 0);
  EXPECT_FALSE(e->deathSource->isPlaying());
}

// A flyer killed in the air keeps its place on the map, falls and stays where it lands.
TEST_F(EnemyTest, AFlyerKilledInTheAirFallsStraightDownAndStaysWhereItLands) {
  MakeScene();
  EnemySetup setup;
  setup.selfStarting = true;  // placed in the air by the scene, not put on the ground
  setup.position = {3, 6, 20};
  TestEnemy e = MakeEnemy(setup);
  // A self-starting enemy begins on its first frame, so this must be set before the scene is
  // stepped. Place is not called.
  e->canFly = true;
  tw.StepFrames(2);
  e->Provoked(true);
  tw.Step(0.3);
  ASSERT_GT(e.position().y, 3.0f);
  e->ApplyDamage(80);
  const Vector3 at = e.position();
  // Only the vertical axis is left free, so the body can drop but neither drift nor turn. Landing
  // then locks that axis too.
  EXPECT_EQ(e.body->constraints(),
            RC::kFreezeRotation | RC::kFreezePositionX | RC::kFreezePositionZ);
  ASSERT_TRUE(StepUntil([&] { return e.body->constraints() == RC::kFreezeAll; }, 3.0));
  EXPECT_NEAR(e.position().x, at.x, 0.01f);
  EXPECT_NEAR(e.position().z, at.z, 0.01f);
  EXPECT_NEAR(e.position().y, 0.0f, 0.1f);
  tw.Step(1.0);
  EXPECT_NEAR(e.position().y, 0.0f, 0.1f);
}

struct DrownCase {
  const char* name;
  bool canDrown;
  bool onWater;
  bool sinks;
};

class DrownTest : public EnemyTest, public ::testing::WithParamInterface<DrownCase> {};

TEST_P(DrownTest, OnlyADrowningKindKilledInWaterSinks) {
  const DrownCase& c = GetParam();
  MakeScene();
  // The pond is one unit high and centred at -0.4, so its surface is at 0.1, just above the
  // ground's top at 0. An enemy let down from y = 5 meets water first.
  if (c.onWater) MakeBox("Pond", "Water", waterLayer, {0, -0.4f, 60}, {10, 1, 10});
  TestEnemy e = MakeEnemy();
  e->canDrown = c.canDrown;
  Place(e, {0, 5, 60});
  tw.Step(0.5);
  // Confirms the setup before the kill. If the water went unnoticed, the cases expecting no
  // sinking would pass for the wrong reason.
  ASSERT_EQ(e->isOnWater, c.onWater);
  const float y = e.position().y;
  e->ApplyDamage(80);
  tw.Step(1.0);
  if (c.sinks) {
    EXPECT_LT(e.position().y, y - 1.0f);
  } else {
    EXPECT_NEAR(e.position().y, y, 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DrownTest,
                         ::testing::Values(DrownCase{"DrownsInWater", true, true, true},
                                           DrownCase{"DrownsButOnLand", true, false, false},
                                           DrownCase{"FloatsInWater", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The overrides count calls and do not run the base versions, so the real reactions to a death
// stay out of the test.
class SpyInvader : public InvadingEnemy {
 public:
  void Died() override { ++deaths; }
  int deaths = 0;
};

class SpyClanBoss : public EnemyClanBoss {
 public:
  void PlayBossSound() override { ++sounds; }
  void CheckIfKilled() override { ++checks; }
  void Killed() override { ++kills; }
  int sounds = 0, checks = 0, kills = 0;
};

TEST_F(EnemyTest, InvadersAndClanBossesHearOfTheirStartProvocationAndKillButNotOfASilentDeath) {
  MakeScene();
  TestEnemy killed = MakeEnemy();
  // Both listeners are added before Place, so they are present when the enemy is put into play.
  // The check count is 1 straight after it, before any frame has run.
  auto* invader = killed.object->AddComponent<SpyInvader>();
  auto* clanBoss = killed.object->AddComponent<SpyClanBoss>();
  Place(killed);
  EXPECT_EQ(clanBoss->checks, 1);
  ASSERT_TRUE(StepUntil([&] { return killed.state() == ES::kEnemyRunning; }, 0.5));
  EXPECT_EQ(clanBoss->sounds, 1);
  tw.StepFrames(3);
  EXPECT_NE(Message(), "The Boss is After You!") << "only bosses warn";
  killed->ApplyDamage(80);
  EXPECT_EQ(invader->deaths, 1);
  EXPECT_EQ(clanBoss->kills, 1);

  EnemySetup far;
  // At 320 units the enemy stands on the far patch of ground, beyond the 300 at which removal
  // applies. It dies at the 2 s check without a blow, so its invader must hear nothing.
  far.position = {0, 0.5f, 320};
  TestEnemy dropped = MakeEnemy(far);
  auto* lost = dropped.object->AddComponent<SpyInvader>();
  Place(dropped);
  tw.Step(2.1);
  ASSERT_EQ(dropped.state(), ES::kEnemyDead);
  EXPECT_EQ(lost->deaths, 0);
}

// ---- Leaving play ----------------------------------------------------------------------------

struct DistanceCase {
  const char* name;
  bool canAttack;
  bool selfStarting;
  double checkAfter;  // 0: never removed
};

class DistanceTest : public EnemyTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(DistanceTest, FarFromTheCreatureAnEnemyDiesSilentlyAndLeavesPlay) {
  const DistanceCase& c = GetParam();
  MakeScene();
  // With the camera off nothing is in sight, so death and leaving play happen at the same check.
  Look(false);
  EnemySetup setup;
  setup.canAttack = c.canAttack;
  setup.selfStarting = c.selfStarting;
  setup.position = {0, 0.5f, 320};
  TestEnemy e = MakeEnemy(setup);
  if (!c.selfStarting) Place(e);
  const double start = Now();
  // Self-starting enemies are exempt from removal. Six seconds outlasts the longest delay tested
  // here, 5 s for prey.
  if (c.checkAfter == 0.0) {
    tw.Step(6.0);
    EXPECT_EQ(e.state(), ES::kEnemyIdle);
    EXPECT_TRUE(e.object->activeSelf());
    return;
  }
  // Brackets the check by 0.1 s on each side: a hunter is still idle at 1.9 s and gone by 2.1 s,
  // prey at 4.9 s and 5.1 s.
  tw.Step(start + c.checkAfter - 0.1 - Now());
  EXPECT_EQ(e.state(), ES::kEnemyIdle);
  tw.Step(0.2);
  EXPECT_EQ(e.state(), ES::kEnemyFree) << "dead, then handed back";
  EXPECT_FALSE(e.object->activeSelf()) << "out of sight, it does not wait for a view change";
  EXPECT_TRUE(HandedBack(generator, e.enemy));
  EXPECT_EQ(Controller::GetTotalCurrency(), 0);
  EXPECT_FALSE(e->deathSource->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DistanceTest,
                         ::testing::Values(DistanceCase{"Hunter", true, false, 2.0},
                                           DistanceCase{"Prey", false, false, 5.0},
                                           DistanceCase{"SelfStarting", true, true, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, AFarEnemyStillInSightLeavesPlayWhenItGoesOutOfSight) {
  MakeScene();
  TestEnemy e = MakeEnemy();
  Place(e, {0, 5, 60});
  tw.StepFrames(2);
  ASSERT_TRUE(e->IsVisible());
  player->transform()->SetPosition({0, 0, -300});
  tw.Step(2.1);
  EXPECT_EQ(e.state(), ES::kEnemyDead);
  EXPECT_TRUE(e.object->activeSelf());
  Look(false);
  tw.StepFrames(2);
  EXPECT_FALSE(e.object->activeSelf());
  // Counting the entries, rather than looking for the enemy, also catches a second hand-back of
  // the same one.
  EXPECT_EQ(generator->handedBack.size(), 1u);
}

TEST_F(EnemyTest, OnlyADeadEnemyCanBeRemovedAndOnlyAPooledOneGoesBackToThePool) {
  MakeScene();
  EnemySetup pooledSetup;
  pooledSetup.position = {0, 5, 60};
  TestEnemy pooled = MakeEnemy(pooledSetup);
  Place(pooled);
  EnemySetup placedSetup;
  placedSetup.selfStarting = true;
  placedSetup.position = {6, 0.5f, 60};
  TestEnemy placed = MakeEnemy(placedSetup);
  tw.StepFrames(2);

  // Both kinds go through the same steps. They differ only in the pool, which must get back the
  // enemy it supplied and not the one placed by the scene.
  for (const TestEnemy* e : {&pooled, &placed}) {
    SCOPED_TRACE(e->object->name());
    EXPECT_FALSE(e->enemy->Remove());
    EXPECT_TRUE(e->object->activeSelf());
    e->enemy->ApplyDamage(80);
    EXPECT_TRUE(e->enemy->Remove());
    EXPECT_FALSE(e->object->activeSelf());
    EXPECT_FALSE(e->enemy->IsInvoking("CheckForRemoval"));
  }
  EXPECT_TRUE(HandedBack(generator, pooled.enemy));
  EXPECT_FALSE(HandedBack(generator, placed.enemy));
}

TEST_F(EnemyTest, TakenFromAPoolItComesBackAsBuilt) {
  MakeScene();
  TestEnemy e = MakeEnemy();
  Place(e, {0, 5, 60});
  tw.StepFrames(2);
  // The enemy is both stopped and killed, so leftovers of either would show in the checks below.
  e->Stop();
  e->ApplyDamage(80);
  e->OnTakenFromPool();
  // It is active but still free: taking it from the pool restores it, while the map item and the
  // removal check wait for Init.
  EXPECT_EQ(e.state(), ES::kEnemyFree);
  EXPECT_EQ(e->health, 80);
  EXPECT_FALSE(e->shouldStop);
  EXPECT_TRUE(e.object->activeSelf());
  EXPECT_EQ(e.object->tag(), "Enemy");
  EXPECT_EQ(e.object->layer(), enemyLayer);
  EXPECT_FALSE(MiniMap::HasItem(e.object));
  EXPECT_FALSE(e->IsInvoking("CheckForRemoval"));
}

}  // namespace
}  // namespace enemy_test
