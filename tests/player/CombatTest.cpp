/*
 * Tests the creature's combat: bites, thunderbolt and fireball casts, hits taken, death, the
 * starting damage, the skin put on after start and the call for soldiers. Statistics go into
 * Controller first, then the player and enemies are made, Ready lets the creature act, and
 * stepping time lets animation events and timers fire. Spy enemies list the damage of each blow,
 * so both the amount and the number of hits are visible. A recurring point is that a frame's idle
 * test ends some states when the stick is at rest, so several tests push the stick first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "colony/Helper.h"
#include "platform/core/Log.h"
#include "player/PlayerFixture.h"

using namespace platform;
using PS = Constants::PlayerState;

namespace player_test {
namespace {

// Holds the enemies and helpers that the combat tests share. The enemy pointers stay null until
// MakeEnemies is called.
class CombatTest : public PlayerTest {
 protected:
  // Enemies around the creature's middle (0, 1, 0): one within the bite's reach of 5, one with
  // two colliders within it, one already dead within it, one only within lightning's 15.
  void MakeEnemies() {
    near = MakeEnemy("near", {2, 1, 0});
    twoColliders = MakeEnemy("twoColliders", {0, 1, -3});
    // The second box reaches further back, to z = -4, still inside the bite's reach. Blows land
    // per collider, so this enemy is struck twice by one attack.
    twoColliders->gameObject()->AddComponent<BoxCollider>(Vector3(1.0f), Vector3(0, 0, -0.5f));
    dead = MakeEnemy("dead", {-2, 1, 0});
    dead->state = Constants::EnemyState::kEnemyDead;
    far = MakeEnemy("far", {12, 1, 0});
  }

  // Counts the creature's playing sources by clip name, because some sounds get a source of their
  // own that is removed later. Sources with no clip are skipped.
  int AudioSourcesPlaying(const std::string& clip) const {
    int n = 0;
    for (auto* s : player->gameObject()->GetComponents<AudioSource>()) {
      if (s->clip() && s->clip()->name() == clip && s->isPlaying()) ++n;
    }
    return n;
  }

  SpyEnemy* near = nullptr;
  SpyEnemy* twoColliders = nullptr;
  SpyEnemy* dead = nullptr;
  SpyEnemy* far = nullptr;
};

TEST_F(CombatTest, ABiteHitsEveryLiveEnemyColliderInReachAndReturnsToIdle) {
  Controller::SetAttack(180);
  MakePlayer();
  MakeEnemies();
  Ready();
  // Pushes the stick, so that the walking speed and the running sound are there for the bite to
  // stop, and so that the idle test leaves the bite alone.
  player->Move({0, 2});

  player->Attack();
  EXPECT_EQ(player->State(), PS::kPlayerAttacking);
  EXPECT_TRUE(Fired("Attack"));
  EXPECT_FLOAT_EQ(animator->GetFloat("SpeedY"), 0.0f);
  EXPECT_FALSE(RunningSoundOn());
  EXPECT_FLOAT_EQ(player->targetModelYPos, 0.5f);
  EXPECT_EQ(near->blows, std::vector<int>{180});
  // One blow of the full 180 for each of its two colliders.
  EXPECT_EQ(twoColliders->blows, (std::vector<int>{180, 180}));
  EXPECT_TRUE(dead->blows.empty());
  EXPECT_TRUE(far->blows.empty());
  EXPECT_EQ(AudioSourcesPlaying("bite0"), 1);

  // The idle test does not end the bite; its completion event at 0.4 s does.
  tw.Step(0.3);
  EXPECT_EQ(player->State(), PS::kPlayerAttacking);
  tw.Step(0.2);
  EXPECT_EQ(player->State(), PS::kPlayerIdle);
  EXPECT_FLOAT_EQ(player->targetModelYPos, kModelY);
}

TEST_F(CombatTest, BitesCycleThroughTheAttackSounds) {
  MakePlayer();
  Ready();
  std::vector<std::string> heard;
  // Four presses on three sounds: the fourth comes round to the first again. No time passes
  // between them, so a press is accepted while the previous bite is still going on.
  for (int i = 0; i < 4; ++i) {
    player->Attack();
    heard.push_back(player->attackSource->clip()->name());
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"bite0", "bite1", "bite2", "bite0"}));
  // Still attacking through repeated presses; the attack-type flag flipped each time.
  EXPECT_EQ(player->State(), PS::kPlayerAttacking);
}

struct LightningCase {
  int attack;
  int magic;  // statistic; its rating is (magic - 10) / 2 + 1
  // Attack times rating over 4, cut to a whole number: 180 * 3 / 4 = 135 and 70 * 1 / 4 = 17.5, so
  // 17.
  int damage;
};

// Joins the combat fixture to the parameter interface, so TEST_P can use both the helpers and
// GetParam.
class LightningTable : public CombatTest, public ::testing::WithParamInterface<LightningCase> {};

TEST_P(LightningTable, LightningStrikesAtTheThrowWithinThreeTimesTheReach) {
  Controller::SetAttack(GetParam().attack);
  Controller::SetMagic(GetParam().magic);
  MakePlayer();
  MakeEnemies();
  Ready();

  player->ApplyThunderbolt();
  EXPECT_EQ(player->State(), PS::kPlayerAttacking);
  EXPECT_TRUE(near->blows.empty());  // nothing until the animation's throw event
  // Long enough for the throw event. The far enemy, 12 units away, is out of a bite's reach but
  // within the lightning's 15.
  tw.Step(0.3);
  const std::vector<int> one{GetParam().damage};
  EXPECT_EQ(near->blows, one);
  EXPECT_EQ(far->blows, one);
  EXPECT_EQ(twoColliders->blows, (std::vector<int>{GetParam().damage, GetParam().damage}));
  EXPECT_TRUE(dead->blows.empty());

  // No return to idle is scheduled: the cast lasts until the stick moves.
  tw.Step(1.0);
  EXPECT_EQ(player->State(), PS::kPlayerAttacking);
  EXPECT_EQ(near->blows, one);
  player->Move({0, 2});
  EXPECT_EQ(player->State(), PS::kPlayerWalking);
}

INSTANTIATE_TEST_SUITE_P(Ratings, LightningTable,
                         ::testing::Values(LightningCase{180, 14, 135},  // rating 3
                                           LightningCase{70, 10, 17}));  // 17.5 truncated

TEST_F(CombatTest, AFireballCastEndsWithItsThrowAndHitsNobodyYet) {
  MakePlayer();
  MakeEnemies();
  Ready();
  player->Move({0, 2});
  player->ThrowFireball();
  EXPECT_EQ(player->State(), PS::kPlayerAttacking);
  EXPECT_TRUE(Fired("Attack"));
  auto* events = modelObject->GetComponent<PlayerModel>();
  // The cast arms one listener on the model's throw event; the throw uses it up, so the list is
  // empty afterwards.
  EXPECT_EQ(events->onThrow.size(), 1u);
  tw.Step(1.0);
  EXPECT_TRUE(events->onThrow.empty());
  EXPECT_TRUE(near->blows.empty());
  EXPECT_EQ(player->State(), PS::kPlayerAttacking);
}

TEST_F(CombatTest, TwoPressesBeforeTheThrowStrikeOnceAndLeaveNothingForALaterClip) {
  Controller::SetAttack(180);
  Controller::SetMagic(180);
  MakePlayer();
  MakeEnemies();
  Ready();
  auto* events = modelObject->GetComponent<PlayerModel>();

  player->ApplyThunderbolt();
  // The second press must not arm a second strike, or the single throw would hit twice.
  player->ApplyThunderbolt();
  EXPECT_EQ(events->onThrow.size(), 1u);
  tw.Step(0.3);
  ASSERT_EQ(near->blows.size(), 1u);
  EXPECT_TRUE(events->onThrow.empty());

  // A later cast throws again: no lightning is left waiting for it.
  player->ThrowFireball();
  player->ThrowFireball();
  EXPECT_EQ(events->onThrow.size(), 1u);
  // This throw belongs to the fireball, which strikes nobody here. A second blow would mean that a
  // lightning listener had been left behind.
  tw.Step(1.0);
  EXPECT_EQ(near->blows.size(), 1u);
  EXPECT_TRUE(events->onThrow.empty());

  // Bites pressed twice arm their end once.
  player->Attack();
  player->Attack();
  // A doubled listener would run the end of the bite twice for one completion event.
  EXPECT_EQ(events->onCompleteAttackComplete.size(), 1u);
}

TEST_F(CombatTest, AHitReactsOnlyWhenIdleAndLastsTheCurrentAnimation) {
  MakePlayer();
  Ready();
  player->Move({0, 2});
  // Walking is not idle, so the blow leaves neither a state change nor a trigger.
  player->TakeDamage();
  EXPECT_EQ(player->State(), PS::kPlayerWalking);
  EXPECT_FALSE(Fired("GotHit"));

  // A howl leaves the creature idle with the stick pushed, so the frame's idle test cannot end
  // the reaction early and its own timer shows: the idle clip's 1 s plus 0.05 s.
  player->Howl();
  player->Move({0, 5});
  ASSERT_EQ(player->State(), PS::kPlayerIdle);
  player->TakeDamage();
  EXPECT_EQ(player->State(), PS::kPlayerTakingDamage);
  EXPECT_TRUE(Fired("GotHit"));
  tw.Step(0.5);
  player->TakeDamage();  // already reacting: the timer is not restarted
  // That makes 1.0 s since the hit, just short of the 1.05 s. With the timer restarted by the
  // second hit, the state would last until 1.55 s and the check at 1.1 s would fail.
  tw.Step(0.5);
  EXPECT_EQ(player->State(), PS::kPlayerTakingDamage);
  tw.Step(0.1);
  EXPECT_EQ(player->State(), PS::kPlayerIdle);
}

// With the stick at rest the frame's idle test ends the reaction long before its timer. The test
// above avoids this by howling and then pushing the stick.
TEST_F(CombatTest, ANewHitWithTheStickAtRestIsOverAtTheNextFrame) {
  MakePlayer();
  Ready();
  player->TakeDamage();
  EXPECT_EQ(player->State(), PS::kPlayerTakingDamage);
  EXPECT_FLOAT_EQ(player->targetModelYPos, kModelY);
  tw.StepFrames(1);
  EXPECT_EQ(player->State(), PS::kPlayerIdle);
}

TEST_F(CombatTest, DeathIsFinalAndPlaysItsCryOnce) {
  MakePlayer();
  MakeEnemies();
  // Lets death set the model's height, which is then checked against -0.3 straight after Die.
  player->canChangeModelPosOnDeath = true;
  player->deathModelYPos = -0.3f;
  Ready();
  player->Move({0, 5});
  // Death has to interrupt everything under way, so the creature is both running and drinking when
  // it comes.
  player->StartDrink();
  tw.StepFrames(3);

  player->Die();
  EXPECT_EQ(player->State(), PS::kPlayerDead);
  EXPECT_FALSE(player->CanTakeDamage());
  EXPECT_TRUE(Fired("Dead"));
  EXPECT_EQ(player->myRigidBody->velocity(), Vector3(0.0f));
  EXPECT_FALSE(RunningSoundOn());
  EXPECT_FALSE(player->isDrinking);
  EXPECT_FLOAT_EQ(ModelY(), -0.3f);
  EXPECT_EQ(AudioSourcesPlaying("death"), 1);
  // Counted while the cry has its own source. A second Die must not add another, and the count
  // falls by one once the cry is over.
  const size_t sources = player->gameObject()->GetComponents<AudioSource>().size();

  player->Die();
  // The near enemy is within reach, so its empty list shows that a dead creature does not bite.
  player->Attack();
  player->TakeDamage();
  EXPECT_EQ(player->gameObject()->GetComponents<AudioSource>().size(), sources);
  EXPECT_TRUE(near->blows.empty());
  EXPECT_EQ(player->State(), PS::kPlayerDead);
  // The family is sent back by a delayed call, which is still pending here and has run by the time
  // 1.1 s have passed.
  EXPECT_TRUE(player->IsInvoking("SendBackFamilyMembers"));

  // The cry's source goes once the cry is over; the model glides back from the death height.
  tw.Step(1.1);
  EXPECT_EQ(player->gameObject()->GetComponents<AudioSource>().size(), sources - 1);
  EXPECT_NEAR(ModelY(), kModelY, 1e-3f);
  EXPECT_FALSE(player->IsInvoking("SendBackFamilyMembers"));
  EXPECT_EQ(player->State(), PS::kPlayerDead);
}

TEST_F(CombatTest, TheStartingAttackIsCappedButAnUpgradeIsNot) {
  Controller::SetAttack(250);
  MakePlayer();
  tw.StepFrames(1);
  // The value of 250 is held to 200 when the creature starts. UpdateDamageValue takes the stored
  // figure as it is.
  EXPECT_EQ(player->DamageValue(), 200);
  player->UpdateDamageValue();
  EXPECT_EQ(player->DamageValue(), 250);
}

// One skin setup: whether a list is supplied, which index is stored, what is worn in the end and
// whether the log mentions it.
struct SkinCase {
  const char* what;
  bool hasList;
  int storedIndex;
  int worn;  // the skin worn after the delay; -1 keeps the model's own colours
  bool logged;
};

class SkinTable : public CombatTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(SkinTable, TheStoredSkinIsWornAFifthOfASecondAfterStart) {
  const SkinCase& c = GetParam();
  std::vector<std::string> lines;
  // The sink is set before the player is made, so that start-up messages are caught as well. It
  // refers to the local lines and must be removed before they go out of scope.
  Log::SetSink([&lines](const std::string& line) { lines.push_back(line); });
  const std::vector<Vector4> skins{{1, 0, 0, 1}, {0, 1, 0, 1}};
  Controller::SetAvatarMatIndex(c.storedIndex);
  MakePlayer();
  // Supplied after the player is built but before any time passes, which is early enough because
  // the skin is looked up after the delay.
  if (c.hasList) player->skinList = [skins] { return skins; };
  const Vector4 built = renderer->color;

  // The checks at 0.15 s and 0.25 s stand on either side of the 0.2 s delay: the colours are
  // untouched at the first and settled at the second.
  tw.Step(0.15);
  EXPECT_EQ(renderer->color, built);
  tw.Step(0.1);
  EXPECT_EQ(renderer->color, c.worn >= 0 ? skins[c.worn] : built);
  const bool logged = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("skin") != std::string::npos;
  });
  EXPECT_EQ(logged, c.logged);
  Log::SetSink(nullptr);
}

// The list has two skins, so 5 and -3 are both out of range and fall back to index 0 with a log
// line. A missing list is not an error: the model keeps its colours and nothing is logged.
INSTANTIATE_TEST_SUITE_P(Skins, SkinTable,
                         ::testing::Values(SkinCase{"stored skin", true, 1, 1, false},
                                           SkinCase{"no skin list yet", false, 1, -1, false},
                                           // A damaged save wears the first skin, and says so.
                                           SkinCase{"damaged index", true, 5, 0, true},
                                           SkinCase{"negative index", true, -3, 0, true}));

}  // namespace
}  // namespace player_test

namespace player_test {
namespace {

// A soldier that answers a call as told.
class SpySoldier : public Helper {
 public:
  // Notes the direction it is sent in and reports acceptance through isHelping. The result is
  // false either way, so the caller has to look at the flag to learn that a soldier is coming.
  bool Help(float, const Vector3& direction, Transform*) override {
    directions.push_back(direction);
    if (accepts) isHelping = true;
    return false;
  }
  bool accepts = false;
  std::vector<Vector3> directions;
};

// One call for help: the creature's condition, where the enemy is and whether it is seen, how many
// soldiers there are, and the answer expected.
struct CallCase {
  const char* name;
  bool dead;
  bool enemyInReach;
  bool enemySeen;
  int soldiers;
  bool oneAccepts;
  Constants::HelpState expected;
};

class CallTable : public PlayerTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallTable, TheCallSendsSoldiersOnlyAgainstASeenEnemyInReach) {
  const CallCase& c = GetParam();
  MakePlayer();
  player->sphereRadius = 20.0f;
  // With a sphere of 20, the enemy at 8 is in reach and the one at 40 is not.
  SpyEnemy* enemy = MakeEnemy("enemy", c.enemyInReach ? Vector3(8, 1, 0) : Vector3(40, 1, 0));
  enemy->isVisible = c.enemySeen;
  std::vector<SpySoldier*> soldiers;
  for (int i = 0; i < c.soldiers; ++i) {
    auto* s = GameObject::Create("soldier")->AddComponent<SpySoldier>();
    // At most one soldier accepts, the second, who is the one sent forward.
    s->accepts = c.oneAccepts && i == 1;
    soldiers.push_back(s);
    player->soliders.push_back(s);
  }
  // Gives the creature frames to notice the enemy before it calls, and before it dies in the row
  // that needs it dead.
  tw.StepFrames(2);
  if (c.dead) player->Die();
  EXPECT_EQ(player->CallFamilyMembers(), c.expected) << c.name;
  if (c.expected != Constants::HelpState::kHelpNoEnemy && c.soldiers >= 4) {
    // Each is sent to its own side: left, forward, right, back.
    EXPECT_EQ(soldiers[0]->directions.at(0), Vector3(-1, 0, 0));
    EXPECT_EQ(soldiers[1]->directions.at(0), Vector3(0, 0, 1));
    EXPECT_EQ(soldiers[3]->directions.at(0), Vector3(0, 0, -1));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, CallTable,
    ::testing::Values(
        CallCase{"dead", true, true, true, 4, true, Constants::HelpState::kHelpNoEnemy},
        CallCase{"nothing in reach", false, false, true, 4, true,
                 Constants::HelpState::kHelpNoEnemy},
        CallCase{"enemy unseen", false, true, false, 4, true, Constants::HelpState::kHelpNoEnemy},
        CallCase{"no soldiers at all", false, true, true, 0, false,
                 Constants::HelpState::kHelpNoFamily},
        CallCase{"four decline", false, true, true, 4, false, Constants::HelpState::kHelpNoFamily},
        CallCase{"one comes", false, true, true, 4, true, Constants::HelpState::kHelpOn}),
    [](const auto& info) {
      // googletest allows only letters, digits and underscores in these names, so "nothing in
      // reach" becomes "nothing_in_reach". The cast is needed because isalnum is undefined for
      // negative values, which a plain char can hold.
      std::string n = info.param.name;
      for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

}  // namespace
}  // namespace player_test
