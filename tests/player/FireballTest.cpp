#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/Propeller.h"
#include "content/scenes/FireballBuilder.h"
#include "content/scenes/Scenes.h"
#include "platform/physics/BoxCollider.h"
#include "player/Fireball.h"
#include "player/PlayerFixture.h"

using namespace platform;

namespace player_test {
namespace {

// The creature throws from the real "Fireball" template on flat, unbouncy ground. Its test clip
// raises the throw 0.2 s into the cast; the ball then flies about 18 units ahead, bounces
// there at about 2 s after the press and skips on, and burns 0.75 s later around (0, 1, 25).
class FireballTest : public PlayerTest {
 protected:
  FireballTest() {
    Layers::Define("Player");  // before the creature, which takes it, and the ball's layer
    RegisterPowerTemplates();
  }

  // The creature at `at` facing +Z, with a mouth ahead of its middle to throw from, tilted
  // up and to one side as a head thrown back to throw holds it.
  void MakeThrower(const Vector3& at = {0, 0, 0}) {
    MakePlayer(at);
    auto* mouth = GameObject::Create("mouth", modelObject);
    mouth->transform()->SetLocalPosition({0, 1.0f, 0.7f});
    mouth->transform()->SetLocalRotation(math::Euler({-40, 0, 15}));
    player->throwHandTransform = mouth->transform();
  }

  // Enemies around the burn: two in reach (one with two colliders), a dead one in reach, one
  // next to the creature but far from the burn, one beyond the burn. None is in the flight path.
  void MakeEnemies() {
    inReach = MakeEnemy("inReach", {7, 0.5f, 22});
    twoColliders = MakeEnemy("twoColliders", {-6, 0.5f, 28});
    twoColliders->gameObject()->AddComponent<BoxCollider>(Vector3(1.0f), Vector3(0, 0, 0.6f));
    dead = MakeEnemy("dead", {3, 0.5f, 24});
    dead->state = Constants::EnemyState::kEnemyDead;
    byThrower = MakeEnemy("byThrower", {0, 0.5f, 4});
    beyond = MakeEnemy("beyond", {0, 0.5f, 44});
  }

  // Every fireball of the world, thrown, burning out or idle in the pool.
  std::vector<Fireball*> Balls() {
    std::vector<Fireball*> out;
    for (const auto& o : tw.world().objects()) {
      if (auto* ball = o->GetComponent<Fireball>()) out.push_back(ball);
    }
    return out;
  }
  Fireball* OnlyBall() {
    std::vector<Fireball*> balls = Balls();
    return balls.size() == 1 ? balls[0] : nullptr;
  }

  // Steps frame by frame until the ball bursts; the seconds it took, or a negative number.
  double StepUntilBurst(Fireball* ball, double limit) {
    for (double t = 0; t < limit; t += testing_support::TestWorld::kFrame) {
      if (ball->hasExploded) return t;
      tw.StepFrames(1);
    }
    return ball->hasExploded ? limit : -1.0;
  }

  SpyEnemy* inReach = nullptr;
  SpyEnemy* twoColliders = nullptr;
  SpyEnemy* dead = nullptr;
  SpyEnemy* byThrower = nullptr;
  SpyEnemy* beyond = nullptr;
};

struct BurnCase {
  int attack;
  int magic;  // statistic; its rating is (magic - 10) / 2 + 1
  int damage;
};

class FireballBurnTable : public FireballTest, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(FireballBurnTable,
       TheBallBurstsAtItsBounceAndBurnsWhatIsInReachThreeQuartersOfASecondLater) {
  Controller::SetAttack(GetParam().attack);
  Controller::SetMagic(GetParam().magic);
  MakeThrower();
  MakeEnemies();
  Ready();

  player->ThrowFireball();
  EXPECT_TRUE(Balls().empty()) << "the ball waits for the throw of the clip";
  tw.Step(0.25);
  Fireball* ball = OnlyBall();
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(ball->isThrown());
  EXPECT_EQ(ball->transform()->parent(), nullptr) << "it leaves the paw";
  EXPECT_TRUE(ball->fireballEffect->activeSelf());
  EXPECT_FALSE(ball->explosionEffect->activeSelf());
  EXPECT_GT(ball->myRigidbody->velocity().y, 0.0f);

  // Over the top of its arc and down: it bursts where it meets the ground, not before.
  const double flight = StepUntilBurst(ball, 3.0);
  ASSERT_GT(flight, 1.0);
  EXPECT_LT(ball->transform()->position().y, 1.0f);
  EXPECT_GT(ball->myRigidbody->velocity().y, 0.0f) << "it burst on the way back up";
  EXPECT_TRUE(ball->explosionEffect->activeSelf());
  EXPECT_TRUE(ball->fireballEffect->activeSelf());

  tw.Step(0.72);
  for (SpyEnemy* e : {inReach, twoColliders, dead, byThrower, beyond}) {
    EXPECT_TRUE(e->blows.empty()) << e->gameObject()->name() << " hit before the burn";
  }
  tw.Step(0.05);
  const int d = GetParam().damage;
  EXPECT_EQ(inReach->blows, std::vector<int>{d});
  EXPECT_EQ(twoColliders->blows, (std::vector<int>{d, d}));
  EXPECT_TRUE(dead->blows.empty());
  EXPECT_TRUE(byThrower->blows.empty());
  EXPECT_TRUE(beyond->blows.empty());
  EXPECT_FALSE(ball->fireballEffect->activeSelf());
  // The layout is what the reach of 15 is checked against.
  const Vector3 burn = ball->myCollider->bounds().center;
  EXPECT_LT(glm::distance(burn, inReach->transform()->position()), 14.0f);
  EXPECT_GT(glm::distance(burn, byThrower->transform()->position()), 16.0f);
  EXPECT_GT(glm::distance(burn, beyond->transform()->position()), 16.0f);

  // It burns once, and the spent ball stays where it burned until it goes back to the pool.
  tw.Step(4.9);
  EXPECT_EQ(inReach->blows.size(), 1u);
  EXPECT_TRUE(ball->gameObject()->activeSelf());
  EXPECT_LT(glm::distance(ball->myCollider->bounds().center, burn), 0.01f);
  tw.Step(0.2);
  EXPECT_FALSE(ball->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Ratings, FireballBurnTable,
                         ::testing::Values(BurnCase{180, 14, 270},  // rating 3
                                           BurnCase{70, 10, 35}));  // rating 1

TEST_F(FireballTest, ABallThatNeverRisesAgainBurstsWhenItsLifetimeIsUp) {
  // A ledge, and off its edge a long 45-degree slope: the ball lands on the slope late, glances
  // off it still falling and slides on down, never rising.
  ground->transform()->SetPosition({0, -300, 0});
  MakeBox("ledge", "Terrain", terrainLayer, {0, -0.5f, -4}, {10, 1, 10});
  Transform* slope =
      MakeBox("slope", "Terrain", terrainLayer, {0, 0, 0}, {20, 1, 300})->transform();
  slope->SetRotation(math::Euler({45, 0, 0}));
  slope->SetPosition(Vector3(0, 0, 1) - slope->up() * 0.5f + slope->forward() * 150.0f);
  ASSERT_LT(slope->forward().y, -0.7f);
  MakeThrower({0, 0, -1});
  Ready();

  player->ThrowFireball();
  tw.Step(0.25);
  Fireball* ball = OnlyBall();
  ASSERT_NE(ball, nullptr);
  // Watched step by step up to the burst: it comes down onto the slope and never rises again.
  bool falling = false, roseAgain = false, touched = false;
  double t = 0.25;
  while (!ball->hasExploded && t < 5.0) {
    tw.StepFrames(1);
    t += testing_support::TestWorld::kFrame;
    const float vy = ball->myRigidbody->velocity().y;
    if (vy < 0.0f) falling = true;
    if (falling && vy > 0.0f) roseAgain = true;
    const Vector3 onSlope = slope->InverseTransformPoint(ball->transform()->position());
    if (onSlope.y < 1.0f) touched = true;  // the slope's top is 0.5 up, the ball 0.2 across
  }
  ASSERT_TRUE(ball->hasExploded) << "a ball that never bounces still bursts";
  EXPECT_TRUE(touched);
  EXPECT_FALSE(roseAgain);
  // Lifetime 4 s from the throw, 0.2 s into the cast.
  EXPECT_NEAR(t, 0.2 + ball->lifetime, 0.05);
  tw.Step(0.8);
  EXPECT_FALSE(ball->fireballEffect->activeSelf()) << "it burned as a bounced ball does";
}

TEST_F(FireballTest, APooledBallComesBackAsNewAndBurnsAgain) {
  Controller::SetAttack(70);
  Controller::SetMagic(10);
  MakeThrower();
  MakeEnemies();
  Ready();

  player->ThrowFireball();
  tw.Step(0.25);
  Fireball* ball = OnlyBall();
  ASSERT_NE(ball, nullptr);
  ASSERT_GT(StepUntilBurst(ball, 3.0), 0.0);
  tw.Step(0.75 + 5.1);
  ASSERT_FALSE(ball->gameObject()->activeSelf());
  ASSERT_EQ(inReach->blows.size(), 1u);

  player->Move({0, 2});  // the creature leaves the cast and walks a little on
  tw.Step(0.1);
  player->Move({0, 0});
  tw.Step(0.3);
  player->ThrowFireball();
  tw.Step(0.25);
  EXPECT_EQ(OnlyBall(), ball) << "the idle copy is reused";
  EXPECT_TRUE(ball->gameObject()->activeSelf());
  EXPECT_TRUE(ball->isThrown());
  EXPECT_FALSE(ball->hasExploded);
  EXPECT_TRUE(ball->fireballEffect->activeSelf());
  EXPECT_FALSE(ball->explosionEffect->activeSelf());
  EXPECT_TRUE(ball->myCollider->enabled());
  EXPECT_FALSE(ball->myRigidbody->isKinematic());
  EXPECT_GT(ball->myRigidbody->velocity().y, 0.0f) << "thrown afresh, not left at rest";
  const double flight = StepUntilBurst(ball, 3.0);
  EXPECT_GT(flight, 1.0) << "no burst carried over from the last flight";
  tw.Step(0.8);
  EXPECT_EQ(inReach->blows, (std::vector<int>{35, 35}));
}

TEST_F(FireballTest, TwoPressesBeforeTheThrowSendTwoBallsAtIt) {
  Controller::SetAttack(70);
  Controller::SetMagic(10);
  MakeThrower();
  MakeEnemies();
  Ready();
  player->ThrowFireball();
  tw.Step(0.1);
  player->ThrowFireball();
  tw.Step(0.25);
  std::vector<Fireball*> balls = Balls();
  ASSERT_EQ(balls.size(), 2u);
  for (Fireball* b : balls) EXPECT_TRUE(b->isThrown());
  tw.Step(3.0);
  EXPECT_EQ(inReach->blows, (std::vector<int>{35, 35}));
  // Nothing more waits for a later clip.
  player->Attack();
  tw.Step(1.5);
  EXPECT_EQ(Balls().size(), 2u);
}

// What happens to a fireball bought with the button when its cast does not go as planned.
enum class Cut { kNone, kHitCutsTheClip, kDeath, kLeavesScene, kNoTemplate };

struct CutCase {
  const char* name;
  Cut cut;
  int ballsThrown;  // by 2 s after the press
  int stockAfter;   // the stock was 3 before the press
};

class FireballStockTable : public FireballTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(FireballStockTable, ABoughtFireballIsThrownOrGoesBackToTheStock) {
  const CutCase& c = GetParam();
  MakeThrower();
  MakeHud();
  controller->player = player;
  Controller::UpdateFireballs(3);
  if (c.cut == Cut::kNoTemplate) player->fireballPrefab = "NoSuchBall";
  Ready();
  hud->UpdateGameUI();
  ASSERT_TRUE(hud->fireballButton->gameObject()->activeSelf());

  hud->FireballPressed();
  EXPECT_EQ(Controller::GetFireballs(), 2);
  switch (c.cut) {
    case Cut::kHitCutsTheClip:
      animator->SetTrigger("GotHit");  // the cast never reaches its throw
      break;
    case Cut::kDeath:
      tw.Step(0.1);
      player->Die();
      break;
    case Cut::kLeavesScene:
      tw.Step(0.1);
      GameObject::Destroy(player->gameObject());
      break;
    default:
      break;
  }
  tw.Step(0.5);
  if (c.cut == Cut::kHitCutsTheClip) {
    EXPECT_TRUE(Balls().empty()) << "still waiting for the throw";
  }
  tw.Step(1.5);
  int thrown = 0;
  for (Fireball* b : Balls()) thrown += b->isThrown() ? 1 : 0;
  EXPECT_EQ(thrown, c.ballsThrown);
  EXPECT_EQ(Controller::GetFireballs(), c.stockAfter);
  if (c.stockAfter == 3 && c.cut != Cut::kLeavesScene) {
    EXPECT_TRUE(hud->fireballButton->gameObject()->activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(Casts, FireballStockTable,
                         ::testing::Values(CutCase{"thrown", Cut::kNone, 1, 2},
                                           CutCase{"hitCutsTheClip", Cut::kHitCutsTheClip, 1, 2},
                                           CutCase{"death", Cut::kDeath, 0, 3},
                                           CutCase{"leavesScene", Cut::kLeavesScene, 0, 3},
                                           CutCase{"noTemplate", Cut::kNoTemplate, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The gameplay scene as it ships: the Moonpixy's own model, clips and throw, on the world's
// terrain, with the scene's effects handler.
class PowersInTheGameTest : public ::testing::Test {
 protected:
  PowersInTheGameTest() {
    Forget();
    RegisterScenes(tw.world());
    tw.world().LoadSceneNow("GamePlayScene");
    gc = GameController::SharedController();
  }
  ~PowersInTheGameTest() override { Forget(); }

  static void Forget() {
    Controller::ResetClassValues();
    QuillPlayerPrefs::ForgetSession();
    LegacyPrefsLibrary::SetCurrent(nullptr);
    RemoteServices::SetInstance(nullptr);
  }

  template <class T>
  std::vector<T*> Showing() {
    std::vector<T*> out;
    for (const auto& o : tw.world().objects()) {
      auto* part = o->GetComponent<T>();
      if (part && o->activeInHierarchy()) out.push_back(part);
    }
    return out;
  }

  testing_support::TestWorld tw;
  GameController* gc = nullptr;
};

TEST_F(PowersInTheGameTest, TheButtonsThrowAFireballThatBurstsOnTheGroundAndShootADischarge) {
  tw.Step(6.0);
  ASSERT_EQ(gc->state, Constants::GameState::kGameStateStarted);
  QuillPlayer* p = gc->player.Get();
  Controller::UpdateFireballs(1);
  Controller::UpdateLightenings(1);

  gc->uiController->FireballPressed();
  double t = 0.0;
  Fireball* ball = nullptr;
  while (!ball && t < 1.0) {
    tw.StepFrames(1);
    t += testing_support::TestWorld::kFrame;
    std::vector<Fireball*> balls = Showing<Fireball>();
    if (!balls.empty()) ball = balls[0];
  }
  ASSERT_NE(ball, nullptr) << "thrown at the clip's throw";
  const Vector3 mouth = p->throwHandTransform->position();
  EXPECT_LT(glm::distance(ball->transform()->position(), mouth), 0.6f);
  // The first time it rises again after falling, off the terrain, it bursts (with the creature's
  // own clip the mouth is tilted in the throw).
  bool falling = false;
  double rose = -1.0;
  while (!ball->hasExploded && t < 6.0) {
    tw.StepFrames(1);
    t += testing_support::TestWorld::kFrame;
    const float vy = ball->myRigidbody->velocity().y;
    if (vy < 0.0f) falling = true;
    if (falling && vy > 0.0f && rose < 0.0) rose = t;
  }
  ASSERT_TRUE(ball->hasExploded);
  ASSERT_GT(rose, 0.0) << "it bounced on the terrain";
  EXPECT_LE(t - rose, 0.05) << "it burst at its first bounce";
  EXPECT_GT(glm::distance(ball->transform()->position(), mouth), 5.0f) << "it flew ahead";
  EXPECT_EQ(Controller::GetFireballs(), 0);

  gc->uiController->LighteningPressed();
  tw.Step(0.6);
  EXPECT_EQ(Showing<Propeller>().size(), 1u);
  tw.Step(2.0);
  EXPECT_TRUE(Showing<Propeller>().empty());
}

}  // namespace
}  // namespace player_test
