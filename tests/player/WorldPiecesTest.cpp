/*
 * Puts the creature near two props, a burning trigger box and a heavy trunk, and checks the energy
 * it loses, the sounds that play and the state of the trunk's body. A Make method builds the scene
 * first; the test then moves transforms by hand and steps the world so that components can react.
 * Energy is read from the display's health slider, so MakeHud has to run before it.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "player/Fire.h"
#include "player/PlayerFixture.h"
#include "player/Trunk.h"
#include "ui/QuillSlider.h"

using namespace platform;

namespace player_test {
namespace {

// ---- Fire ---------------------------------------------------------------------------------

constexpr double kPhysicsStep = 0.02;

class FireTest : public PlayerTest {
 protected:
  // A fire away from the creature's start, with the display and a fire sound to hear.
  void MakeFire() {
    MakeHud();
    sound->fireClip = AudioClip::Silent("fire", 2.0f);
    auto* fire = GameObject::Create("Fire");
    fire->transform()->SetPosition({10, 1, 0});
    fire->AddComponent<BoxCollider>(Vector3(4, 2, 4))->SetIsTrigger(true);
    fire->AddComponent<Fire>();
    MakePlayer();
    controller->player = player;
    Ready();
  }
  float Energy() const { return hud->healthSlider->value(); }
};

struct FireCase {
  const char* name;
  bool invincible;
  float burnPerStep;
};

// A separate class carries the parameter, so FireTest itself stays usable with plain TEST_F.
class FireTable : public FireTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(FireTable, TheFireRoarsOnEntryAndBurnsEveryPhysicsStepInside) {
  MakeFire();
  player->isInvincible = GetParam().invincible;
  EXPECT_FALSE(sound->fireSource->isPlaying());

  player->transform()->SetPosition({10, 0.05f, 0});
  // The step lets the world notice the overlap. Energy is sampled only afterwards, so the cost of
  // entering stays out of the count.
  tw.StepFrames(1, kPhysicsStep);
  EXPECT_TRUE(sound->fireSource->isPlaying());
  const float before = Energy();
  // Six steps at 5 each take 30 energy from the bare creature and 0 from the invincible one.
  tw.StepFrames(6, kPhysicsStep);
  EXPECT_FLOAT_EQ(before - Energy(), 6 * GetParam().burnPerStep);

  // Out of the flames the burning stops.
  player->transform()->SetPosition({0, 0.05f, 0});
  // One step to register the exit comes before the new reading, for the same reason as on entry.
  tw.StepFrames(1, kPhysicsStep);
  const float outside = Energy();
  tw.StepFrames(6, kPhysicsStep);
  EXPECT_FLOAT_EQ(Energy(), outside);
}

INSTANTIATE_TEST_SUITE_P(Shield, FireTable,
                         ::testing::Values(FireCase{"bare", false, 5.0f},
                                           FireCase{"invincible", true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FireTest, OnlyTheCreatureSetsItOff) {
  MakeFire();
  auto* stone = GameObject::Create("Stone");
  // The stone starts at the centre of the fire's box, so it overlaps the flames from the
  // beginning.
  stone->transform()->SetPosition({10, 1, 0});
  stone->AddComponent<BoxCollider>(Vector3(0.5f));
  stone->AddComponent<Rigidbody>();
  const float before = Energy();
  tw.StepFrames(6, kPhysicsStep);
  EXPECT_FALSE(sound->fireSource->isPlaying());
  EXPECT_FLOAT_EQ(Energy(), before);
}

// ---- Trunk --------------------------------------------------------------------------------

class TrunkTest : public PlayerTest {
 protected:
  // A trunk lying in front of the main camera, with its creak.
  void MakeTrunk(bool withCreak) {
    auto* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 2, -10});
    camera = cam->AddComponent<Camera>();
    trunk = GameObject::Create("Trunk");
    trunk->transform()->SetPosition({3, 0.5f, 0});
    trunk->AddComponent<BoxCollider>(Vector3(1, 1, 4));
    body = trunk->AddComponent<Rigidbody>();
    body->SetMass(50.0f);
    trunk->AddComponent<MeshRenderer>(Primitives::Box(Vector3(1, 1, 4)));
    if (withCreak) {
      creak = trunk->AddComponent<AudioSource>();
      // Were it to start by itself, isPlaying would prove nothing about a bump.
      creak->playOnAwake = false;
      creak->SetClip(AudioClip::Silent("creak", 1.0f));
      creak->SetVolume(1.0f);
    }
    trunk->AddComponent<Trunk>();
  }
  // A yaw of 0 turns the camera to the trunk and 180 turns it away. The frames give the trunk time
  // to react.
  void Face(float yaw) {
    camera->transform()->SetEulerAngles({0, yaw, 0});
    tw.StepFrames(3);
  }

  Camera* camera = nullptr;
  GameObject* trunk = nullptr;
  Rigidbody* body = nullptr;
  // Stays null after MakeTrunk(false).
  AudioSource* creak = nullptr;
};

TEST_F(TrunkTest, RestsAsAFixedBodyWhileNoCameraSeesIt) {
  MakeTrunk(false);
  Face(0);
  EXPECT_FALSE(body->isKinematic());
  Face(180);
  EXPECT_TRUE(body->isKinematic());
  Face(0);
  EXPECT_FALSE(body->isKinematic());
}

TEST_F(TrunkTest, CreaksAtTheEffectsVolumeWhenTheCreatureBumpsIt) {
  Controller::SetSFXValue(0.4f);
  MakeTrunk(true);
  // Something else knocking it leaves it quiet.
  auto* stone = MakeBox("Stone", "Untagged", 0, {3, 3, 0}, {0.5f, 0.5f, 0.5f});
  stone->AddComponent<Rigidbody>();
  tw.Step(1.0);
  EXPECT_FALSE(creak->isPlaying());

  MakePlayer({-3, 0, 0});
  Ready();
  // The trunk is 1 wide around x = 3, so its near side is at 2.5 and the creature at 2.3 touches
  // it.
  player->transform()->SetPosition({2.3f, 0.05f, 0});
  tw.Step(0.1);
  EXPECT_TRUE(creak->isPlaying());
  // The source was set to 1.0, so 0.4 shows that the effects setting replaced it.
  EXPECT_FLOAT_EQ(creak->volume(), 0.4f);
}

}  // namespace
}  // namespace player_test
