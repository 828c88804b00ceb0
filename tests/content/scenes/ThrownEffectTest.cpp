#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "content/scenes/ThrownEffectBuilder.h"
#include "platform/core/ObjectPool.h"
#include "platform/kits/TravellingEffect.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerFixture.h"
#include "ui/QuillSlider.h"

using namespace platform;

namespace player_test {
namespace {

const ThrownEffectKind kKinds[] = {ThrownEffectKind::kSting, ThrownEffectKind::kSpit,
                                   ThrownEffectKind::kClanSpear};

// The Moonpixy as the gameplay scene builds it, with its slim body lying along its length, and
// the display whose energy bar the throws drain.
class ThrownEffectTest : public PlayerTest {
 protected:
  ThrownEffectTest() {
    RegisterThrownEffectTemplates();
    MakeHud();
    World::BuildScope scope(tw.world());
    auto* root = GameObject::Create("Moonpixy");
    moonpixy = BuildCreature(root);
    thrower = GameObject::Create("thrower");
  }

  float Energy() const { return hud->healthSlider->value(); }

  QuillPlayer* moonpixy = nullptr;
  GameObject* thrower = nullptr;
};

TEST_F(ThrownEffectTest, EveryKindIsAThrownEffectOfItsOwnColour) {
  std::set<std::tuple<float, float, float>> colours;
  for (ThrownEffectKind kind : kKinds) {
    GameObject* copy = World::Current().Instantiate(ThrownEffectTemplateName(kind));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->tag(), "SpecialEffect") << copy->name();
    ASSERT_NE(copy->GetComponent<TravellingEffect>(), nullptr);
    auto* look = copy->GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(look, nullptr);
    colours.insert({look->color.r, look->color.g, look->color.b});
  }
  EXPECT_EQ(colours.size(), 3u);
}

// A throw ends at the aim point in the creature's middle only if nothing touched it first; the
// body must feel every throw, whatever the kind and wherever it comes from.
TEST_F(ThrownEffectTest, EveryKindTouchesTheCreaturesBodyFromEverySide) {
  const Vector3 sides[] = {{0, 1, 8}, {8, 1, 0}, {0, 1, -8}, {-6, 4, 3}, {0, 8, 0.5f}};
  tw.StepFrames(2);
  for (ThrownEffectKind kind : kKinds) {
    ObjectPool pool(ThrownEffectTemplateName(kind));
    for (const Vector3& from : sides) {
      SCOPED_TRACE(ThrownEffectTemplateName(kind) + " from " + std::to_string(from.x) + ", " +
                   std::to_string(from.y) + ", " + std::to_string(from.z));
      moonpixy->transform()->SetPosition({0, 0, 0});
      moonpixy->transform()->SetRotation(Quaternion(1, 0, 0, 0));
      moonpixy->myRigidBody->SetVelocity(Vector3(0.0f));
      tw.StepFrames(2);
      thrower->transform()->SetPosition(from);
      const float energy = Energy();
      auto* fx = pool.Take<TravellingEffect>(from, Quaternion(1, 0, 0, 0));
      fx->Launch(thrower, moonpixy->effectHitTarget->transform());
      for (int frame = 0; frame < 120 && fx->isFlying(); ++frame) tw.StepFrames(1);
      EXPECT_TRUE(fx->hasHit());
      EXPECT_FLOAT_EQ(energy - Energy(), 10.0f);
      hud->healthSlider->Refill();
    }
  }
}

}  // namespace
}  // namespace player_test
