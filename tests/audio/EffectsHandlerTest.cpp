#include <gtest/gtest.h>

#include <vector>

#include "audio/EffectsHandler.h"
#include "audio/Propeller.h"
#include "content/scenes/EffectsHandlerBuilder.h"
#include "content/scenes/FireballBuilder.h"
#include "platform/kits/LightningStrike.h"
#include "player/PlayerFixture.h"

using namespace platform;

namespace player_test {
namespace {

// The creature with a face ahead of its head, the gameplay controller with its display and
// sound manager, and the effects handler of the gameplay scene with the real discharge.
class EffectsHandlerTest : public PlayerTest {
 protected:
  EffectsHandlerTest() { RegisterPowerTemplates(); }

  void MakeScene() {
    MakePlayer();
    auto* face = GameObject::Create("face", modelObject);
    face->transform()->SetLocalPosition({0, 1.5f, 0.8f});
    player->faceTransform = face->transform();
    MakeHud();
    controller->player = player;
    handler = BuildEffectsHandler(GameObject::Create("EffectsHandler"));
    controller->effectsHandler = handler;
  }

  // Discharges that are showing now.
  std::vector<Propeller*> Showing() {
    std::vector<Propeller*> out;
    for (const auto& o : tw.world().objects()) {
      auto* p = o->GetComponent<Propeller>();
      if (p && o->activeInHierarchy()) out.push_back(p);
    }
    return out;
  }

  // Steps frame by frame until `count` discharges show; false if they do not within a second.
  bool StepUntilShowing(size_t count) {
    for (int i = 0; i < 60; ++i) {
      if (Showing().size() >= count) return true;
      tw.StepFrames(1);
    }
    return Showing().size() >= count;
  }

  Vector3 Face() const { return player->faceTransform->position(); }

  EffectsHandler* handler = nullptr;
};

TEST_F(EffectsHandlerTest, LightningShootsADischargeFromTheFaceAlongWhereverTheCreatureFaces) {
  MakeScene();
  Ready();
  player->ApplyThunderbolt();
  EXPECT_TRUE(Showing().empty()) << "the discharge waits for the throw of the clip";
  ASSERT_TRUE(StepUntilShowing(1));
  Propeller* discharge = Showing()[0];
  EXPECT_LT(glm::distance(discharge->transform()->position(), Face()), 25.0f / 60.0f + 0.01f);
  EXPECT_EQ(discharge->transform()->localScale(), Vector3(1.0f));
  EXPECT_EQ(discharge->playerTransform.Get(), player->transform());

  // 25 units a second ahead, and round with the creature when it turns.
  Vector3 from = discharge->transform()->position();
  tw.Step(0.4);
  Vector3 moved = discharge->transform()->position() - from;
  EXPECT_NEAR(moved.z, 10.0f, 0.05f);
  EXPECT_NEAR(moved.x, 0.0f, 0.05f);
  player->transform()->SetRotation(math::Euler({0, 90, 0}));
  from = discharge->transform()->position();
  tw.Step(0.4);
  moved = discharge->transform()->position() - from;
  EXPECT_NEAR(moved.x, 10.0f, 0.05f);
  EXPECT_NEAR(moved.z, 0.0f, 0.05f);
}

TEST_F(EffectsHandlerTest, TwoCastsWithinTwoSecondsShowTwoDischargesEachGoneTwoSecondsAfterItCame) {
  MakeScene();
  Ready();
  player->ApplyThunderbolt();
  ASSERT_TRUE(StepUntilShowing(1));
  Propeller* first = Showing()[0];
  tw.Step(0.8);
  player->ApplyThunderbolt();
  ASSERT_TRUE(StepUntilShowing(2));
  std::vector<Propeller*> both = Showing();
  Propeller* second = both[0] == first ? both[1] : both[0];
  EXPECT_NE(second, first);
  // The second flies from the face as it is now, not on from where the first has got to.
  EXPECT_LT(glm::distance(second->transform()->position(), Face()), 25.0f / 60.0f + 0.01f);

  // The first appeared about 1 s ago (0.8 s plus the second cast's wait for its throw).
  tw.Step(0.9);
  EXPECT_EQ(Showing().size(), 2u);
  tw.Step(0.2);
  ASSERT_EQ(Showing().size(), 1u);
  EXPECT_EQ(Showing()[0], second);
  tw.Step(1.0);
  EXPECT_TRUE(Showing().empty());

  // A third cast takes an idle copy again instead of making more.
  const size_t copies = [&] {
    size_t n = 0;
    for (const auto& o : tw.world().objects()) n += o->GetComponent<Propeller>() ? 1 : 0;
    return n;
  }();
  EXPECT_EQ(copies, 2u);
  player->ApplyThunderbolt();
  ASSERT_TRUE(StepUntilShowing(1));
  EXPECT_TRUE(Showing()[0] == first || Showing()[0] == second);
}

TEST_F(EffectsHandlerTest, WithoutAHandlerTheLightningStillStrikes) {
  MakePlayer();
  SpyEnemy* enemy = MakeEnemy("enemy", {4, 1, 0});
  Ready();
  player->ApplyThunderbolt();
  tw.Step(0.3);
  EXPECT_EQ(enemy->blows.size(), 1u);
  EXPECT_TRUE(Showing().empty());
}

TEST_F(EffectsHandlerTest, EffectSoundsFollowTheEffectsVolume) {
  MakeHud();
  Controller::SetSFXValue(0.6f);
  auto withSound = [](const char* name) {
    auto* o = GameObject::Create(name);
    o->AddComponent<AudioSource>()->SetVolume(1.0f);
    return o;
  };
  GameObject* rain = withSound("rain");
  GameObject* bolt = withSound("thunderbolt");
  GameObject* heart = withSound("heart");
  GameObject* floor = withSound("floor");
  GameObject* silent = GameObject::Create("silentRain");  // carries no sound: skipped
  GameObject* sky = withSound("lightning");
  handler = BuildEffectsHandler(GameObject::Create("EffectsHandler"));
  handler->rainEffects = {rain, silent};
  handler->thunderboltEffect = bolt;
  handler->heartEffect = heart;
  handler->floorEffect = floor;
  handler->thunderAndLightening = sky->AddComponent<LightningStrike>();
  const std::vector<GameObject*> sounding{rain, bolt, heart, floor, sky};
  auto volumes = [&] {
    std::vector<float> v;
    for (GameObject* o : sounding) v.push_back(o->GetComponent<AudioSource>()->volume());
    return v;
  };

  tw.StepFrames(1);
  EXPECT_EQ(volumes(), std::vector<float>(5, 0.6f)) << "the stored volume at start";
  EXPECT_FALSE(bolt->activeSelf());
  EXPECT_FALSE(heart->activeSelf());
  EXPECT_FALSE(floor->activeSelf());
  EXPECT_TRUE(rain->activeSelf());

  tw.Step(0.3);
  Controller::SetSFXValue(0.0f);
  sound->ApplyVolume();
  EXPECT_EQ(volumes(), std::vector<float>(5, 0.0f)) << "silenced at once";
}

}  // namespace
}  // namespace player_test
