#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/ThrownEffectTrigger.h"
#include "content/scenes/ThrownEffectBuilder.h"
#include "enemies/EnemyCreatorPlace.h"
#include "enemies/EnemyFixture.h"
#include "enemies/EnemyTrigger.h"
#include "enemies/ThrownEffectEnemy.h"
#include "platform/core/ObjectPool.h"
#include "platform/kits/TravellingEffect.h"
#include "platform/math/Math.h"

using namespace platform;
using ES = Constants::EnemyState;

namespace enemy_test {
namespace {

// A thrower's graph in which every state lasts two seconds, so the length the thrower reads
// (whatever state is current) is the attack's 2 s.
std::shared_ptr<const AnimatorGraph> ThrowerGraph() {
  auto g = std::make_shared<AnimatorGraph>("TestThrower");
  for (const char* s : {"Idle", "Run", "Attack"}) {
    g->AddTrigger(s);
    g->AddState(s, std::make_shared<AnimationClip>(s, 2.0f, true));
    g->AddAnyStateTransition(s).If(s).Duration(0.0f);
  }
  return g;
}

// The enemy scene with the world's placed groups, with their alarm spheres, and throwers, with
// the volume they throw in. The creature stands at the origin with the point throwers aim at in
// its middle.
class PopulationTest : public EnemyTest {
 protected:
  PopulationTest() { RegisterThrownEffectTemplates(); }

  void MakePopulationScene() {
    MakeScene();
    auto* hitTarget = GameObject::Create("hitTarget", player->gameObject());
    hitTarget->transform()->SetLocalPosition({0, 1, 0});
    player->effectHitTarget = hitTarget;
    player->CameraRotationComplete();
  }

  // A group of two small enemies and a big one, resting as the world places them (they start
  // by themselves and the creature's engage volume leaves them be), with one alarm sphere of
  // each type: the small one around (0, 1, 20), the big one around (0, 1, -20).
  void MakeGroup(bool smallOnesStartInactive = false) {
    World::BuildScope scope(tw.world());
    place = GameObject::Create("Group")->AddComponent<EnemyCreatorPlace>();
    for (int i = 0; i < 2; ++i) {
      TestEnemy e = MakeEnemy({.position = {-3.0f + 6.0f * i, 0.0f, 30}, .selfStarting = true});
      if (smallOnesStartInactive) e.object->SetActive(false);
      place->smallEnemies.push_back(e.enemy);
    }
    place->bigEnemy =
        MakeEnemy({.position = {0, 0.0f, -30}, .yaw = 0.0f, .selfStarting = true}).enemy;
    for (auto type : {Constants::EnemyTriggerType::kEnemyTriggerSmall,
                      Constants::EnemyTriggerType::kEnemyTriggerBig}) {
      const bool small = type == Constants::EnemyTriggerType::kEnemyTriggerSmall;
      auto* object = GameObject::Create(small ? "SmallAlarm" : "BigAlarm");
      object->transform()->SetPosition({0, 1, small ? 20.0f : -20.0f});
      object->AddComponent<SphereCollider>(3.0f)->SetIsTrigger(true);
      auto* alarm = object->AddComponent<EnemyTrigger>();
      alarm->creatorPlace = place;
      alarm->type = type;
      (small ? smallAlarm : bigAlarm) = alarm;
    }
  }

  // A resting thrower at (0, 0, 10) looking away from the creature, throwing from its mouth
  // while the creature is within 6 units of (0, 1, 10).
  void MakeThrower(ThrownEffectKind kind = ThrownEffectKind::kSting) {
    TestEnemy e = MakeEnemy({.position = {0, 0, 10}, .yaw = 0.0f, .selfStarting = true});
    e.animator->SetGraph(ThrowerGraph());
    thrower = e.enemy;
    World::BuildScope scope(tw.world());
    auto* mouth = GameObject::Create("mouth", e.object);
    mouth->transform()->SetLocalPosition({0, 0.8f, 0.8f});
    throws = e.object->AddComponent<SpecialEffectEnemy>();
    throws->specialEffectOriginator = mouth->transform();
    throws->specialEffect = ThrownEffectTemplateName(kind);
    throws->releaseEffectTime = 0.3f;
    auto* range = GameObject::Create("ThrowRange");
    range->transform()->SetPosition({0, 1, 10});
    range->AddComponent<SphereCollider>(6.0f)->SetIsTrigger(true);
    range->AddComponent<SpecialEffectTrigger>()->specialEnemy = throws;
  }

  // Puts the creature somewhere at once, as a walk there would.
  void PutCreature(const Vector3& position) {
    player->transform()->SetPosition(position);
    player->myRigidBody->SetVelocity(Vector3(0.0f));
  }

  static std::string AnimState(Enemy* e) {
    return e->model->GetComponent<Animator>()->GetCurrentStateName();
  }
  std::string CreatureAnimState() const {
    return player->model->GetComponent<Animator>()->GetCurrentStateName();
  }
  // Thrown effects in flight anywhere in the world.
  int StingsOut() {
    int n = 0;
    for (const auto& object : tw.world().objects()) {
      auto* fx = object->GetComponent<TravellingEffect>();
      if (fx && fx->isFlying()) ++n;
    }
    return n;
  }

  EnemyCreatorPlace* place = nullptr;
  EnemyTrigger* smallAlarm = nullptr;
  EnemyTrigger* bigAlarm = nullptr;
  Enemy* thrower = nullptr;
  SpecialEffectEnemy* throws = nullptr;
};

// ---- Placed groups ---------------------------------------------------------------------------

TEST_F(PopulationTest, AGroupWakesItsSmallEnemiesWhenItStartsAndLeavesTheBigOneAsItIs) {
  MakePopulationScene();
  MakeGroup(/*smallOnesStartInactive=*/true);
  place->bigEnemy->gameObject()->SetActive(false);
  tw.StepFrames(2);
  for (auto& e : place->smallEnemies) {
    EXPECT_TRUE(e->gameObject()->activeSelf());
    EXPECT_EQ(e->State(), ES::kEnemyIdle) << "a self-starting enemy puts itself into play";
  }
  EXPECT_FALSE(place->bigEnemy->gameObject()->activeSelf());
}

TEST_F(PopulationTest, AnAlarmProvokesItsPartOfTheGroupOnceAndOnlyForTheCreature) {
  MakePopulationScene();
  MakeGroup();
  tw.StepFrames(2);
  const struct {
    const char* name;
    EnemyTrigger* alarm;
    std::vector<Enemy*> woken;
  } cases[] = {
      {"small alarm", smallAlarm, {place->smallEnemies[0], place->smallEnemies[1]}},
      {"big alarm", bigAlarm, {place->bigEnemy}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 inside = c.alarm->transform()->position() - Vector3(0, 1, 0);
    for (Enemy* e : c.woken) ASSERT_EQ(e->State(), ES::kEnemyIdle) << e->gameObject()->name();

    // Something that is not the creature drops through it: nothing happens.
    auto* stone = MakeBox("stone", "Untagged", 0, inside + Vector3(0, 5, 0), {0.5f, 0.5f, 0.5f});
    stone->AddComponent<Rigidbody>();
    tw.Step(1.5);
    for (Enemy* e : c.woken) EXPECT_EQ(e->State(), ES::kEnemyIdle) << e->gameObject()->name();
    EXPECT_TRUE(c.alarm->GetComponent<SphereCollider>()->enabled());
    GameObject::Destroy(stone);

    PutCreature(inside);
    tw.StepFrames(3);
    for (Enemy* e : c.woken) {
      EXPECT_EQ(e->State(), ES::kEnemyRunning) << e->gameObject()->name();
      EXPECT_FALSE(e->GetComponent<Rigidbody>()->isKinematic());
    }
    if (c.alarm == smallAlarm) {
      EXPECT_EQ(place->bigEnemy->State(), ES::kEnemyIdle) << "the big one waits for its own";
    }
    EXPECT_FALSE(c.alarm->GetComponent<SphereCollider>()->enabled());

    // Calmed and walked into again: the alarm is off for the rest of the play.
    for (Enemy* e : c.woken) e->BecomeSafe();
    PutCreature({0, 0, 0});
    tw.StepFrames(3);
    PutCreature(inside);
    tw.StepFrames(3);
    for (Enemy* e : c.woken) EXPECT_EQ(e->State(), ES::kEnemyIdle) << e->gameObject()->name();
    PutCreature({0, 0, 0});
    tw.StepFrames(3);
  }
}

// ---- Handing enemies back --------------------------------------------------------------------

TEST_F(PopulationTest, HandingBackResetsAPlainEnemyAndDestroysOnlyARoleTheGeneratorOwns) {
  MakePopulationScene();
  TestEnemy plain = MakeEnemy({.position = {5, 0.5f, 20}});
  TestEnemy owned = MakeEnemy({.position = {-5, 0.5f, 20}});
  TestEnemy stranger = MakeEnemy({.position = {0, 0.5f, 25}});
  owned->extra = Constants::ExtraType::kExtraMate;
  stranger->extra = Constants::ExtraType::kExtraMate;
  generator->enemyList.push_back(owned.enemy);
  generator->totalEnemies = 2;
  for (const TestEnemy* e : {&plain, &owned, &stranger}) Place(*e);
  tw.StepFrames(2);
  for (const TestEnemy* e : {&plain, &owned, &stranger}) ASSERT_NE(e->state(), ES::kEnemyDead);
  Handle<Enemy> ownedHandle = owned.enemy, strangerHandle = stranger.enemy;

  // A kill, then out of sight: the enemy removes itself and is handed back.
  Look(false);
  for (const TestEnemy* e : {&plain, &owned, &stranger}) (*e)->ApplyDamage(1000);
  tw.StepFrames(3);
  EXPECT_EQ(generator->handedBack.size(), 3u);

  EXPECT_EQ(plain.state(), ES::kEnemyFree);
  EXPECT_FALSE(plain.object->activeSelf()) << "back in the pool, waiting";
  EXPECT_EQ(plain->health, plain->maxHealth);
  EXPECT_FALSE(ownedHandle) << "the generator's own enemy is destroyed";
  EXPECT_TRUE(generator->enemyList.empty());
  ASSERT_TRUE(strangerHandle) << "not the generator's to destroy";
  EXPECT_EQ(stranger.state(), ES::kEnemyDead) << "left as it was";
  // Three hand-backs against two placements: the count stays at zero.
  EXPECT_EQ(generator->totalEnemies, 0);
}

// ---- Throwers --------------------------------------------------------------------------------

// The thrower's beat with a 2 s attack released at 0.3 of it: from the creature's arrival an
// attack starts every 2 s, the thrower is back at idle 0.5 s into each and lets go 0.6 s in.
TEST_F(PopulationTest, AThrowerAttacksEveryAttackLengthAndReleasesPartWayThrough) {
  MakePopulationScene();
  MakeThrower();
  tw.Step(1.0);
  // The creature's engage volume has reached the range from the start; only the creature counts.
  ASSERT_FALSE(throws->targetTransform);
  PutCreature({0, 0, 6});
  tw.StepFrames(2);
  const double arrived = tw.world().time();
  ASSERT_TRUE(throws->targetTransform) << "the creature's arrival started the throwing";

  std::vector<double> attacks, idles, releases;
  std::string last = AnimState(thrower);
  int out = 0;
  while (tw.world().time() - arrived < 4.7) {
    tw.StepFrames(1);
    const double t = tw.world().time() - arrived;
    const std::string now = AnimState(thrower);
    if (now != last) (now == "Attack" ? attacks : idles).push_back(t);
    last = now;
    const int flying = StingsOut();
    if (flying > out) releases.push_back(t);
    out = flying;
  }
  const double frame = 1.5 * testing_support::TestWorld::kFrame;
  ASSERT_EQ(attacks.size(), 2u);
  EXPECT_NEAR(attacks[0], 2.0, frame);
  EXPECT_NEAR(attacks[1], 4.0, frame);
  ASSERT_EQ(idles.size(), 2u);
  EXPECT_NEAR(idles[0], 2.5, frame);
  EXPECT_NEAR(idles[1], 4.5, frame);
  ASSERT_EQ(releases.size(), 2u);
  EXPECT_NEAR(releases[0], 2.6, frame);
  EXPECT_NEAR(releases[1], 4.6, frame);
}

TEST_F(PopulationTest, AStingThatReachesTheCreatureTakesTenEnergyAndPlaysTheHit) {
  MakePopulationScene();
  MakeThrower();
  tw.StepFrames(2);
  const float energy = Energy();
  PutCreature({0, 0, 6});
  tw.Step(2.7);
  ASSERT_EQ(StingsOut(), 1);
  bool playedHit = false;
  for (int frame = 0; frame < 60 && StingsOut() > 0; ++frame) {
    tw.StepFrames(1);
    playedHit = playedHit || CreatureAnimState() == "GotHit";
  }
  EXPECT_EQ(StingsOut(), 0) << "the sting ended on the creature";
  EXPECT_FLOAT_EQ(energy - Energy(), 10.0f);
  EXPECT_TRUE(playedHit);

  // Throw after throw reuses the one copy: two more by 4.85 s and 6.85 s.
  tw.Step(5.0);
  EXPECT_FLOAT_EQ(energy - Energy(), 30.0f);
  EXPECT_EQ(throws->effectPool()->madeCount(), 1);
}

// Stings used to fly after the creature for ever and gather around it.
TEST_F(PopulationTest, AStingThatMissesEndsAfterItsLifetime) {
  MakePopulationScene();
  MakeThrower();
  tw.StepFrames(2);
  const float energy = Energy();
  PutCreature({0, 0, 6});
  tw.Step(2.65);
  ASSERT_EQ(StingsOut(), 1);
  // The creature darts far off before the sting arrives.
  PutCreature({0, 0, -200});
  tw.Step(2.5);
  EXPECT_EQ(StingsOut(), 1) << "still flying after it";
  tw.Step(0.6);
  EXPECT_EQ(StingsOut(), 0);
  EXPECT_EQ(throws->effectPool()->idleCount(), 1);
  EXPECT_FLOAT_EQ(Energy(), energy);
}

// The thrower's pool goes with it; a sting already on its way still ends, and is not kept.
TEST_F(PopulationTest, AStingInFlightOutlivesItsThrowerAndStillEnds) {
  MakePopulationScene();
  MakeThrower();
  tw.StepFrames(2);
  PutCreature({0, 0, 6});
  tw.Step(2.65);
  ASSERT_EQ(StingsOut(), 1);
  PutCreature({0, 0, -200});
  GameObject::Destroy(thrower->gameObject());
  tw.Step(3.5);
  EXPECT_EQ(StingsOut(), 0);
  for (const auto& object : tw.world().objects()) {
    EXPECT_EQ(object->GetComponent<TravellingEffect>(), nullptr) << object->name();
  }
}

TEST_F(PopulationTest, LeavingTheRangeStopsTheThrowingAtOnceEvenMidAttack) {
  MakePopulationScene();
  MakeThrower();
  tw.StepFrames(2);
  PutCreature({0, 0, 6});
  tw.Step(2.3);  // the attack is playing; the sting leaves at 2.6
  ASSERT_EQ(AnimState(thrower), "Attack");
  PutCreature({0, 0, -20});
  tw.StepFrames(3);
  EXPECT_FALSE(throws->targetTransform);
  EXPECT_EQ(AnimState(thrower), "Idle");
  for (const char* call : {"PerformSpecialEffect", "ReleaseEffect", "GoToIdle"}) {
    EXPECT_FALSE(throws->IsInvoking(call)) << call;
  }
  tw.Step(5.0);
  EXPECT_EQ(throws->effectPool(), nullptr) << "nothing was ever thrown";
  EXPECT_EQ(AnimState(thrower), "Idle");
}

TEST_F(PopulationTest, AThrowerTurnsOnlyAboutTheVerticalToFaceTheCreature) {
  MakePopulationScene();
  MakeThrower();
  // It leans back on a slope and looks away from the creature.
  thrower->transform()->SetRotation(math::Euler(-10.0f, 0.0f, 0.0f));
  tw.StepFrames(2);
  PutCreature({5, 0, 7});
  tw.Step(1.0);
  const Vector3 euler = math::ToEuler(thrower->transform()->rotation());
  const Vector3 to = player->transform()->position() - thrower->transform()->position();
  const float yaw = math::ToEuler(math::LookRotation(to)).y;
  EXPECT_NEAR(math::DeltaAngle(euler.y, yaw), 0.0f, 1.0f);
  EXPECT_NEAR(math::DeltaAngle(euler.x, -10.0f), 0.0f, 0.1f) << "keeps its lean";
  EXPECT_NEAR(math::DeltaAngle(euler.z, 0.0f), 0.0f, 0.1f);
}

TEST_F(PopulationTest, OnlyAnActiveRestingThrowerStartsThrowing) {
  MakePopulationScene();
  MakeThrower();
  tw.StepFrames(2);
  const struct {
    const char* name;
    ES state;
    bool active;
    bool throws;
  } cases[] = {
      {"resting", ES::kEnemyIdle, true, true},
      {"running", ES::kEnemyRunning, true, false},
      {"dead", ES::kEnemyDead, true, false},
      {"switched off", ES::kEnemyIdle, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    thrower->state = c.state;
    thrower->gameObject()->SetActive(c.active);
    throws->Init(player->transform());
    EXPECT_EQ(throws->IsInvoking("PerformSpecialEffect"), c.throws);
    EXPECT_EQ(static_cast<bool>(throws->targetTransform), c.throws);
    throws->Stop();
    thrower->gameObject()->SetActive(true);
  }
}

// Provoking the thrower turns it from throwing to charging.
TEST_F(PopulationTest, AProvokedThrowerStopsThrowing) {
  MakePopulationScene();
  MakeThrower();
  tw.StepFrames(2);
  PutCreature({0, 0, 6});
  tw.Step(1.0);
  ASSERT_TRUE(throws->IsInvoking("PerformSpecialEffect"));
  thrower->Provoked(false);
  EXPECT_EQ(thrower->State(), ES::kEnemyRunning);
  EXPECT_FALSE(throws->IsInvoking("PerformSpecialEffect"));
  EXPECT_FALSE(throws->targetTransform);
}

}  // namespace
}  // namespace enemy_test
