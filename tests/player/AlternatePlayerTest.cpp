/*
 * Tests Quill::Player, a creature that plays named clips from an Animation and takes the wanted
 * state from its caller along with the stick. The fixture builds it by hand in place of the usual
 * creature, on top of the world, ground and enemies it gets from PlayerTest. A test makes the
 * creature, readies it so that the stick is accepted, then issues moves, bites or blows and steps
 * time to see states, clips and sounds change. QP is this creature's own state type, separate from
 * the enemy states in Constants.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/physics/CapsuleCollider.h"
#include "player/Player.h"
#include "player/PlayerFixture.h"

using namespace platform;
using QP = Quill::PlayerState;

namespace player_test {
namespace {

// A scene with the alternate creature in place of QuillPlayer: the gameplay controller and its
// display (whose creature stays empty), flat ground and enemies that write down their blows.
class AlternatePlayerTest : public PlayerTest {
 protected:
  static constexpr float kBodyMass = 40.0f;

  // Builds the creature and leaves it in alt. Its fields are filled in after AddComponent, so a
  // test must step the world before it reads anything that the creature sets up at its start, such
  // as the clip list.
  Quill::Player* MakeAlternate(const Vector3& at = {0, 1, 0}) {
    auto* root = GameObject::Create("Moonpixy");
    root->SetTag("Player");
    root->transform()->SetPosition(at);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(kBodyMass);
    body->SetConstraints(RigidbodyConstraints::kFreezeRotation);
    root->AddComponent<CapsuleCollider>(0.5f, 2.0f)->SetMaterial({0.0f, 0.0f});
    auto* model = GameObject::Create("Model", root);
    clips = model->AddComponent<Animation>();
    const struct {
      const char* name;
      float length;
    } list[] = {{"idle", 1.0f},   {"walk", 0.8f}, {"run", 0.6f},   {"bite", 0.6f},
                {"swipe", 0.9f},  {"hit", 0.5f},  {"death", 1.2f}, {"swim", 1.0f}};
    // The order matters: the creature lists its clips in the order they were added, and the tests
    // use the indices, 0 for idle, 3 for bite and 4 for swipe.
    for (const auto& c : list)
      clips->AddClip(std::make_shared<AnimationClip>(c.name, c.length, true));
    auto* p = root->AddComponent<Quill::Player>();
    p->model = model;
    // The creature wants a layer mask, while the fixture's enemyLayer is a layer number.
    p->enemyLayer = 1 << enemyLayer;
    p->sphereRadius = 8.0f;
    p->runAnimSpeed = 1.5f;
    p->walkAnimSpeed = 0.75f;
    p->runningClip = AudioClip::Silent("run", 1.0f);
    p->deathClip = AudioClip::Silent("death", 0.5f);
    p->attackingClip = {AudioClip::Silent("bite0", 0.3f), AudioClip::Silent("bite1", 0.3f)};
    p->startingClip = {AudioClip::Silent("hello", 0.5f)};
    alt = p;
    return p;
  }

  // Lets the start-up run, then reports the camera turn as finished. Until that call the creature
  // ignores the stick.
  void ReadyAlternate() {
    tw.Step(0.5);
    alt->CameraRotationComplete();
  }

  // A negative index means that no clip is playing and gives an empty name.
  std::string Clip() const {
    const int c = alt->currentClip();
    return c < 0 ? "" : alt->animations[c];
  }

  Quill::Player* alt = nullptr;
  Animation* clips = nullptr;
};

TEST_F(AlternatePlayerTest, StartsWithTheClipListInItsOrderAndGrowsAndBitesByLevel) {
  // The rows stand for levels 1, 5, 10 and 41. The damage fits 70 plus 7 a level, held at 200:
  // level 5 gives 105, level 10 gives 140, and level 41 would give 357 without the limit. The
  // scale is the same at level 10 and level 41.
  const struct {
    int points;  // level = points / 1000 + 1
    float scale;
    int damage;
  } cases[] = {{0, 1.0f, 77}, {4000, 1.2f, 105}, {9000, 1.3f, 140}, {40000, 1.3f, 200}};
  int paid = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    // UpdateCurrency adds to the balance, so each round pays in just the difference from the round
    // before.
    Controller::UpdateCurrency(c.points - paid);
    paid = c.points;
    MakeAlternate();
    tw.StepFrames(1);
    EXPECT_EQ(alt->animations, (std::vector<std::string>{"idle", "walk", "run", "bite", "swipe",
                                                         "hit", "death", "swim"}));
    EXPECT_FLOAT_EQ(clips->GetSpeed("run"), 1.5f);
    EXPECT_FLOAT_EQ(clips->GetSpeed("walk"), 0.75f);
    EXPECT_FLOAT_EQ(alt->myScale, c.scale);
    EXPECT_EQ(alt->DamageValue(), c.damage);
    EXPECT_FLOAT_EQ(alt->runningSource->volume(), 0.4f);
    // Each row needs a new creature, because its size and damage are checked as they stand after
    // its first frame. The old one gets a frame to go before the next is built.
    GameObject::Destroy(alt->gameObject());
    tw.StepFrames(1);
  }
}

// The stick is scaled by size and speed; the caller's state picks the clip and the pace.
TEST_F(AlternatePlayerTest, TheCallersStateDecidesWalkRunSwimOrRest) {
  Controller::SetSpeed(10);
  MakeAlternate();
  tw.StepFrames(1);
  alt->Move({1, 5}, QP::kPlayerRunning);
  EXPECT_EQ(alt->State(), QP::kPlayerIdle) << "no stick before the camera has turned";
  ReadyAlternate();

  // Water swaps the clip for swim while the state stays walking or running; it does not affect
  // rest. A state that is no way of moving, such as taking damage, is treated as idle even with
  // the stick pushed.
  const struct {
    QP asked;
    bool water;
    QP state;
    const char* clip;
  } cases[] = {{QP::kPlayerWalking, false, QP::kPlayerWalking, "walk"},
               {QP::kPlayerRunning, false, QP::kPlayerRunning, "run"},
               {QP::kPlayerIdle, false, QP::kPlayerIdle, "idle"},
               {QP::kPlayerRunning, true, QP::kPlayerRunning, "swim"},
               {QP::kPlayerTakingDamage, true, QP::kPlayerIdle, "idle"},
               {QP::kPlayerWalking, true, QP::kPlayerWalking, "swim"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.asked));
    alt->isOnWater = c.water;
    alt->Move({1, 5}, c.asked);
    EXPECT_EQ(alt->State(), c.state);
    EXPECT_EQ(Clip(), c.clip);
    EXPECT_EQ(alt->runningSource->isPlaying(), c.state != QP::kPlayerIdle);
  }
  alt->isOnWater = false;
  // With size 1 and speed 10, the stick (1, 5) becomes 1 * 10 * 0.02 = 0.2 sideways and 5 * 10 *
  // 0.03 = 1.5 forward.
  EXPECT_NEAR(alt->movingVec.x, 1 * 1.0f * 10 * 0.02f, 1e-5f);
  EXPECT_NEAR(alt->movingVec.y, 5 * 1.0f * 10 * 0.03f, 1e-5f);
  EXPECT_NEAR(alt->Speed(), 1.5f * 10, 1e-4f);

  // Walking sets the pace along where it faces, every physics step.
  alt->Move({0, 5}, QP::kPlayerWalking);
  tw.Step(0.2);
  // The body moves at the scaled forward value, again 1.5, along +Z, where the creature faces at
  // first.
  EXPECT_NEAR(alt->myRigidBody->velocity().z, 1.5f, 0.05f);
  alt->Die();
  alt->Move({0, 5}, QP::kPlayerRunning);
  EXPECT_EQ(alt->State(), QP::kPlayerDead);
  EXPECT_EQ(Clip(), "death");
}

TEST_F(AlternatePlayerTest, JumpsPushUpAndDownByTheirForces) {
  MakeAlternate({0, 1, 0});
  ReadyAlternate();
  const struct {
    QP state;
    float force;
  } cases[] = {{QP::kPlayerJumpingUp, 30000.0f}, {QP::kPlayerJumpingDown, -50000.0f}};
  for (const auto& c : cases) {
    // Gravity is off so that the jump force alone shows in the velocity, and clearing the velocity
    // keeps the first round out of the second.
    alt->myRigidBody->SetUseGravity(false);
    alt->transform()->SetPosition({0, 10, 0});  // clear of the ground both ways
    alt->myRigidBody->SetVelocity(Vector3(0.0f));
    alt->state = c.state;
    const float dt = Time::fixedDeltaTime();
    tw.Step(dt * 5, dt);
    // Force per step times step time, over the mass, for five steps.
    EXPECT_NEAR(alt->myRigidBody->velocity().y, c.force * dt * dt / kBodyMass * 5, 0.5f);
  }
}

TEST_F(AlternatePlayerTest, BitesAlternateClipsHitWhatIsNearAndRestAfterMostOfTheClip) {
  SpyEnemy* near = MakeEnemy("near", {0, 1, 2.5f});
  SpyEnemy* far = MakeEnemy("far", {0, 1, 6});
  MakeAlternate();
  ReadyAlternate();
  // The attack type is stored in the controller, so the test asks which clip is due instead of
  // assuming one.
  const int firstClip = Controller::GetPlayerAttackType() == 1 ? 3 : 4;
  alt->Attack();
  EXPECT_EQ(alt->State(), QP::kPlayerAttacking);
  EXPECT_EQ(alt->currentClip(), firstClip);
  EXPECT_EQ(near->blows, std::vector<int>{alt->DamageValue()});
  EXPECT_TRUE(far->blows.empty());
  EXPECT_TRUE(alt->attackSource->isPlaying()) << "a bite that hit sounds";
  alt->Attack();  // a second press during the bite changes nothing but the stored flag
  EXPECT_EQ(near->blows.size(), 1u);

  // The bite ends at 0.83 of its clip: about 0.5 s for bite and 0.75 s for swipe. The checks stand
  // 0.05 s before and after that moment.
  const float length = clips->GetLength(alt->animations[firstClip]);
  tw.Step(0.83f * length - 0.05f);
  EXPECT_EQ(alt->State(), QP::kPlayerAttacking);
  tw.Step(0.1);
  EXPECT_EQ(alt->State(), QP::kPlayerIdle);
  EXPECT_EQ(alt->currentClip(), 0);

  alt->Attack();  // the flag was flipped twice: the same clip again
  EXPECT_EQ(alt->currentClip(), firstClip);
  // Long enough for either clip to end, so the next attack starts from rest.
  tw.Step(1.0);
  GameObject::Destroy(near->gameObject());
  tw.StepFrames(1);
  // Silences the last bite, so that a playing source could come only from the attack that follows.
  alt->attackSource->Stop();
  alt->Attack();
  EXPECT_EQ(alt->currentClip(), firstClip == 3 ? 4 : 3);
  EXPECT_FALSE(alt->attackSource->isPlaying()) << "a bite at the air is silent";
}

TEST_F(AlternatePlayerTest, BlowsLandOnlyAtRestAndDeathIsFinal) {
  MakeAlternate();
  ReadyAlternate();
  alt->Move({0, 5}, QP::kPlayerRunning);
  alt->TakeDamage();
  EXPECT_EQ(alt->State(), QP::kPlayerRunning) << "a running creature shrugs a blow off";
  // Back to rest first, since the blow is taken in the idle state.
  alt->Move({0, 0}, QP::kPlayerIdle);
  alt->TakeDamage();
  EXPECT_EQ(alt->State(), QP::kPlayerTakingDamage);
  EXPECT_EQ(Clip(), "hit");
  // The hit clip lasts 0.5 s and the state a little longer: still on at 0.52 s, over by 0.58 s.
  tw.Step(0.5f + 0.02f);
  EXPECT_EQ(alt->State(), QP::kPlayerTakingDamage);
  tw.Step(0.06);
  EXPECT_EQ(alt->State(), QP::kPlayerIdle);

  alt->TakeDamage();
  // Death comes while the return to idle is still pending; that return must not overwrite the dead
  // state.
  alt->Die();
  tw.Step(1.0);
  EXPECT_EQ(alt->State(), QP::kPlayerDead) << "the hit's return to rest does not raise it";
  EXPECT_FALSE(alt->CanTakeDamage());
  EXPECT_EQ(alt->myRigidBody->velocity().x, 0.0f);
}

// The gameplay controller's creature stays empty in a scene with the alternate one: the
// controller, its display, its buttons and the enemies the creature stirs up all carry on.
TEST_F(AlternatePlayerTest, ASceneWithoutQuillPlayerRunsItsControllerAndEnemiesSafely) {
  MakeHud();
  // Six units away, so inside the creature's sphere of 8.
  SpyEnemy* enemy = MakeEnemy("spider", {0, 1, 6});
  MakeAlternate();
  ReadyAlternate();
  ASSERT_FALSE(controller->player);
  tw.Step(6.0);  // the controller's start-up, its loading panel and the run's start
  EXPECT_EQ(enemy->State(), Constants::EnemyState::kEnemyRunning) << "provoked in its sphere";
  // A full stick gesture and a call for help run through the controller while its player is empty.
  // They must neither crash nor move the alternate creature.
  JoystickEvent stick;
  stick.vector = {1, 5};
  controller->On_JoystickMoveStart(stick);
  controller->On_JoystickMove(stick);
  controller->On_JoystickMoveEnd(stick);
  controller->AskForHelp();
  tw.Step(3.0);
  EXPECT_EQ(alt->State(), QP::kPlayerIdle) << "the controller steers only QuillPlayer";
}

}  // namespace
}  // namespace player_test
