#include <gtest/gtest.h>

#include <string>

#include "content/animators/EnemyAnimator.h"
#include "content/models/EnemyModels.h"
#include "content/scenes/EnemyBuilder.h"
#include "enemies/EnemyFixture.h"

using namespace platform;
using ES = Constants::EnemyState;
using Kind = Constants::EnemyType;

// The enemies as BuildEnemy makes them, in play against the creature: what the builder and the
// animator promise only shows when the enemy's own rules run them.
namespace enemy_test {
namespace {

class EnemyInPlayTest : public EnemyTest {
 protected:
  // A pooled enemy of the kind, put into play `distance` in front of the creature, facing it.
  Enemy* Make(Kind kind, float distance) {
    GameObject* root = nullptr;
    Enemy* enemy = nullptr;
    {
      World::BuildScope scope(tw.world());
      root = GameObject::Create(EnemyModels::Name(kind));
      root->transform()->SetPositionAndRotation({0.0f, 0.5f, distance},
                                                math::Euler(0.0f, 180.0f, 0.0f));
      EnemyOptions o;
      o.selfStarting = false;
      o.paces = 0;
      enemy = BuildEnemy(root, kind, o);
    }
    enemy->Reset();
    root->SetActive(true);
    enemy->Init(nullptr);
    return enemy;
  }
};

// Every hunter bites at half its beat, whatever state it was in when the bite cycle began, for
// half its damage.
TEST_F(EnemyInPlayTest, EachHunterBitesAtHalfItsBeatForHalfItsDamage) {
  MakeScene();
  for (Kind kind : EnemyModels::Kinds()) {
    if (!FiguresOf(kind).canAttack) continue;
    SCOPED_TRACE(EnemyModels::Name(kind));
    // The rooted plant waits where the creature can reach it; the others come running.
    Enemy* e = Make(kind, kind == Kind::kEnemyPlantMonster ? 3.0f : 6.0f);
    // Timed from the latest start of a bite cycle: a charge that carries it out of reach again
    // starts the cycle over.
    const float full = Energy();
    double cycle = -1.0;
    bool wasAttacking = false;
    ASSERT_TRUE(StepUntil(
        [&] {
          const bool attacking = e->State() == ES::kEnemyAttacking;
          if (attacking && !wasAttacking) cycle = Now();
          wasAttacking = attacking;
          return Energy() < full;
        },
        10.0));
    const float half = EnemyAnimator::Beat(kind) * 0.5f;
    const float bite = static_cast<float>(e->damageValue / 2);
    ASSERT_GT(bite, 0.0f);
    ASSERT_GE(cycle, 0.0);
    EXPECT_NEAR(Now() - cycle, half, 0.05);
    EXPECT_EQ(Energy(), full - bite);
    tw.Step(cycle + 2.0 * half + 0.05 - Now());
    ASSERT_EQ(e->State(), ES::kEnemyAttacking);
    EXPECT_EQ(Energy(), full - 2.0f * bite) << "the second bite a half beat later";
    // Done with this one: it leaves play and the creature's bar fills again.
    e->ApplyDamage(e->maxHealth);
    GameObject::Destroy(e->gameObject());
    tw.Step(0.5);
    controller->RefillEnergy();
  }
}

TEST_F(EnemyInPlayTest, PreyRunsFromTheCreature) {
  MakeScene();
  for (Kind kind : {Kind::kEnemyAnt, Kind::kEnemyDragonFly}) {
    SCOPED_TRACE(EnemyModels::Name(kind));
    Enemy* e = Make(kind, 10.0f);
    ASSERT_TRUE(StepUntil([&] { return e->State() == ES::kEnemyRunning; }, 2.0));
    tw.Step(2.0);
    EXPECT_GT(glm::length(e->transform()->position()), 15.0f);
    EXPECT_EQ(e->model->GetComponent<Animator>()->GetCurrentStateName(), "Run");
    GameObject::Destroy(e->gameObject());
    tw.StepFrames(1);
  }
}

// A kind with "Dead" lies dead where it fell; the others burst and are gone a moment later,
// taken back by the pool once their body is out of sight.
TEST_F(EnemyInPlayTest, KilledItLiesDeadOrBurstsAndVanishes) {
  MakeScene();
  float x = -12.0f;
  for (Kind kind : EnemyModels::Kinds()) {
    SCOPED_TRACE(EnemyModels::Name(kind));
    Enemy* e = Make(kind, 25.0f);
    e->transform()->SetPosition({x, 0.5f, 25.0f});
    x += 3.0f;
    tw.Step(0.5);
    ASSERT_NE(e->State(), ES::kEnemyDead);
    EXPECT_TRUE(e->ApplyDamage(e->maxHealth));
    EXPECT_TRUE(e->deathSource->isPlaying()) << "its death cry";
    if (EnemyAnimator::HasDead(kind)) {
      tw.Step(EnemyAnimator::DeadLength(kind) + 0.3);
      EXPECT_TRUE(e->gameObject()->activeSelf()) << "it lies there while it is seen";
      EXPECT_EQ(e->model->GetComponent<Animator>()->GetCurrentStateName(), "Dead");
    } else {
      tw.StepFrames(2);
      ASSERT_TRUE(e->dieEffect);
      EXPECT_TRUE(e->dieEffect->activeSelf());
      EXPECT_GT(e->dieEffect->GetComponent<VisualEffect>()->particleCount(), 0);
      ASSERT_TRUE(StepUntil([&] { return !e->gameObject()->activeSelf(); }, 1.0))
          << "the body does not vanish";
      EXPECT_EQ(generator->handedBack.back(), e) << "the pool has it back";
    }
  }
}

}  // namespace
}  // namespace enemy_test
