#include <gtest/gtest.h>

#include "content/scenes/ThrownEffectBuilder.h"
#include "platform/core/ObjectPool.h"
#include "platform/kits/TravellingEffect.h"
#include "player/PlayerFixture.h"
#include "ui/QuillSlider.h"

using namespace platform;
using PS = Constants::PlayerState;

namespace player_test {
namespace {

struct ContactCase {
  const char* name;
  bool invincible, dead, canAttack, walking;
  float energyLost;
  bool playsHit;
};

// A sting thrown from six units in front of the creature at the point in its middle that
// throwers aim at, as a thrower in the world throws it.
class ThrownEffectContactTest : public PlayerTest,
                                 public ::testing::WithParamInterface<ContactCase> {
 protected:
  ThrownEffectContactTest() { RegisterThrownEffectTemplates(); }
  ~ThrownEffectContactTest() override { Constants::canAttack = true; }

  void MakeScene() {
    MakePlayer();
    MakeHud();
    auto* hitTarget = GameObject::Create("hitTarget", player->gameObject());
    hitTarget->transform()->SetLocalPosition({0, 1, 0});
    player->effectHitTarget = hitTarget;
    thrower = MakeBox("thrower", "Enemy", enemyLayer, {0, 1, 7}, {1, 1, 1});
    Ready();
  }

  TravellingEffect* Throw() {
    auto* fx = stings.Take<TravellingEffect>(Vector3(0, 1, 6), Quaternion(1, 0, 0, 0));
    fx->LaunchFrom({0, 1, 6}, thrower, player->effectHitTarget->transform());
    return fx;
  }

  float Energy() const { return hud->healthSlider->value(); }

  ObjectPool stings{ThrownEffectTemplateName(ThrownEffectKind::kSting)};
  GameObject* thrower = nullptr;
};

TEST_P(ThrownEffectContactTest,
       AStingCostsTenEnergyAndPlaysTheHitUnlessNothingCanHurtTheCreature) {
  const ContactCase& c = GetParam();
  MakeScene();
  Constants::canAttack = c.canAttack;
  player->isInvincible = c.invincible;
  if (c.dead) player->Die();
  if (c.walking) player->Move({0, 2});
  tw.StepFrames(1);
  const PS before = player->State();
  if (c.walking) ASSERT_EQ(before, PS::kPlayerWalking);
  const float energy = Energy();
  ASSERT_GT(energy, 10.0f);

  TravellingEffect* fx = Throw();
  for (int frame = 0; frame < 60 && fx->isFlying(); ++frame) tw.StepFrames(1);
  EXPECT_TRUE(fx->hasHit());
  EXPECT_FALSE(fx->isFlying());
  EXPECT_EQ(stings.idleCount(), 1) << "the sting ends on the creature and goes back";
  EXPECT_FLOAT_EQ(energy - Energy(), c.energyLost);
  // With the stick at rest the reaction is over by the next frame; its clip shows it came.
  EXPECT_EQ(animator->GetCurrentStateName() == "GotHit", c.playsHit);
  if (!c.playsHit) EXPECT_EQ(player->State(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Creature, ThrownEffectContactTest,
    ::testing::Values(ContactCase{"Resting", false, false, true, false, 10.0f, true},
                      ContactCase{"Invincible", true, false, true, false, 0.0f, false},
                      ContactCase{"Dead", false, true, true, false, 0.0f, false},
                      ContactCase{"WhileEnemiesMayNotHurt", false, false, false, false, 0.0f, true},
                      // The hit plays only from rest; the energy goes all the same.
                      ContactCase{"Walking", false, false, true, true, 10.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace player_test
