#include <gtest/gtest.h>

#include "platform/physics/Collision.h"

#include <string>
#include <vector>

#include "platform/physics/SphereCollider.h"
#include "player/PlayerFixture.h"

using namespace platform;
using PS = Constants::PlayerState;

namespace player_test {
namespace {

class InteractionTest : public PlayerTest {
 protected:
  // Starts the creature's voice as the gameplay controller does when the loading panel goes.
  void StartVoice() { player->StartCoroutine("SetupStartingSound", player->SetupStartingSound()); }

  std::vector<AudioSource*> Sources() const {
    return {player->attackSource, player->runningSource, player->startingSource,
            player->eatingSource, player->foodPickDropSource};
  }
};

// ---- Sound sources ------------------------------------------------------------------------

struct SourcesCase {
  float effectsVolume;
  float runningVolume;
};

class SourcesTable : public InteractionTest, public ::testing::WithParamInterface<SourcesCase> {};

TEST_P(SourcesTable, StartMakesQuietSourcesAtTheEffectsVolume) {
  Controller::SetSFXValue(GetParam().effectsVolume);
  MakePlayer();
  tw.StepFrames(1);
  struct Expect {
    AudioSource* source;
    const char* clip;
    float volume;
    bool loop;
  };
  const float v = GetParam().effectsVolume;
  for (const Expect& e : {Expect{player->attackSource, "bite0", v, false},
                          Expect{player->eatingSource, "eat", v, false},
                          Expect{player->foodPickDropSource, "drop", v, false},
                          Expect{player->runningSource, "run", GetParam().runningVolume, true}}) {
    SCOPED_TRACE(e.clip);
    ASSERT_NE(e.source, nullptr);
    EXPECT_EQ(e.source->clip()->name(), e.clip);
    EXPECT_FLOAT_EQ(e.source->volume(), e.volume);
    EXPECT_EQ(e.source->loop(), e.loop);
    EXPECT_EQ(e.source->rolloffMode(), AudioRolloffMode::kLinear);
    EXPECT_FALSE(e.source->isPlaying());
  }
  EXPECT_FALSE(player->startingSource);
}

INSTANTIATE_TEST_SUITE_P(EffectsVolume, SourcesTable,
                         ::testing::Values(SourcesCase{0.7f, 0.2f}, SourcesCase{0.0f, 0.0f}));

TEST_F(InteractionTest, TheVoiceGreetsHalfASecondInThenHumsEveryHalfMinute) {
  MakePlayer();
  tw.StepFrames(1);
  StartVoice();
  tw.Step(0.4);
  EXPECT_FALSE(player->startingSource);
  tw.Step(0.2);
  ASSERT_TRUE(player->startingSource);
  EXPECT_EQ(player->startingSource->clip()->name(), "hello0");
  EXPECT_TRUE(player->startingSource->isPlaying());
  EXPECT_EQ(Controller::GetStartClipIndex(), 1);  // the next launch greets with the other clip

  tw.Step(29.0);
  EXPECT_EQ(player->startingSource->clip()->name(), "hello0");
  tw.Step(1.0);
  EXPECT_EQ(player->startingSource->clip()->name(), "hum");
  EXPECT_TRUE(player->IsInvoking("PlayRandomSound"));
  player->Die();
  EXPECT_FALSE(player->IsInvoking("PlayRandomSound"));
}

TEST_F(InteractionTest, VolumeChangesReachEverySourceFromAQuarterSecondUntilDestroyed) {
  MakeHud();
  MakePlayer();
  tw.StepFrames(1);
  StartVoice();
  tw.Step(0.2);
  EXPECT_TRUE(sound->AdjustVolume.empty());
  tw.Step(0.5);
  EXPECT_EQ(sound->AdjustVolume.size(), 1u);

  sound->AdjustVolume.Raise(0.0f);
  for (AudioSource* s : Sources()) EXPECT_FLOAT_EQ(s->volume(), 0.0f);
  sound->AdjustVolume.Raise(0.7f);
  for (AudioSource* s : Sources()) {
    EXPECT_FLOAT_EQ(s->volume(), s == player->runningSource.Get() ? 0.2f : 0.7f);
  }

  GameObject::Destroy(player->gameObject());
  tw.StepFrames(1);
  EXPECT_TRUE(sound->AdjustVolume.empty());
}

// ---- Water --------------------------------------------------------------------------------

class WaterTest : public InteractionTest {
 protected:
  // A pond whose surface stands a little above the ground, away from the start.
  void MakePond() { pond = MakeBox("Pond", "Water", 0, {20, -0.4f, 0}, {10, 1, 10}); }
  void WadeIn() {
    player->transform()->SetPosition({20, 0.15f, 0});
    tw.Step(0.3);
  }
  void WalkOut() {
    player->transform()->SetPosition({0, 0.05f, 0});
    tw.Step(0.3);
  }
  GameObject* pond = nullptr;
};

TEST_F(WaterTest, TouchingWaterShowsTheDrinkButtonAndLeavingHidesIt) {
  MakeHud();
  MakePond();
  MakePlayer();
  Ready();
  EXPECT_FALSE(drinkButton->gameObject()->activeSelf());

  WadeIn();
  EXPECT_TRUE(player->isOnWater);
  EXPECT_TRUE(drinkButton->gameObject()->activeSelf());

  WalkOut();
  EXPECT_FALSE(player->isOnWater);
  EXPECT_FALSE(drinkButton->gameObject()->activeSelf());
}

TEST_F(WaterTest, CrossingFromOneSheetOfWaterToTheNextKeepsTheDrinkButton) {
  MakeHud();
  MakePond();
  GameObject* next = MakeBox("Pond2", "Water", 0, {40, -0.4f, 0}, {10, 1, 10});
  MakePlayer();
  Ready();
  // The new sheet is touched before the old one is left, as at the seam between two.
  platform::Collision first, second;
  first.gameObject = pond;
  second.gameObject = next;
  player->OnCollisionEnter(first);
  player->OnCollisionEnter(second);
  player->OnCollisionExit(first);
  EXPECT_TRUE(player->isOnWater);
  EXPECT_TRUE(drinkButton->gameObject()->activeSelf());
  player->OnCollisionExit(second);
  EXPECT_FALSE(player->isOnWater);
  EXPECT_FALSE(drinkButton->gameObject()->activeSelf());
}

struct SwimCase {
  bool canSwim;
  PS state;
  float modelTarget;
};

class SwimTable : public WaterTest, public ::testing::WithParamInterface<SwimCase> {};

TEST_P(SwimTable, FastInputOnWaterSwimsOnlyForASwimmer) {
  MakePond();
  MakePlayer();
  player->canSwim = GetParam().canSwim;
  Ready();
  WadeIn();
  ASSERT_TRUE(player->isOnWater);
  player->Move({0, 5});
  EXPECT_EQ(player->State(), GetParam().state);
  EXPECT_EQ(RunningClip()->name(), "fly");  // swimming sounds like flying
  EXPECT_FLOAT_EQ(player->targetModelYPos, GetParam().modelTarget);
}

INSTANTIATE_TEST_SUITE_P(Swimmers, SwimTable,
                         ::testing::Values(SwimCase{true, PS::kPlayerWalking, kModelY},
                                           SwimCase{false, PS::kPlayerRunning, 0.6f}));

// ---- Food ---------------------------------------------------------------------------------

class FoodTest : public InteractionTest {
 protected:
  // A mushroom whose reach (a trigger sphere) takes in the creature's start.
  GameObject* MakeMushroom(const Vector3& position) {
    auto* food = GameObject::Create("Mushroom");
    food->SetTag("Mushroom");
    food->transform()->SetPosition(position);
    auto* reach = food->AddComponent<SphereCollider>(2.0f);
    reach->SetIsTrigger(true);
    return food;
  }
};

struct EatCase {
  const char* what;
  Vector2 stick;
  bool eats;
};

class EatTable : public FoodTest, public ::testing::WithParamInterface<EatCase> {};

TEST_P(EatTable, OnlyAnIdleCreatureEatsWhatIsInReach) {
  const EatCase& c = GetParam();
  auto* food = MakeMushroom({0, 1, 0});
  MakePlayer();
  Ready();
  ASSERT_EQ(player->eatingObject, food);
  if (c.stick != Vector2(0.0f)) player->Move(c.stick);

  player->Eat(true);
  EXPECT_EQ(food->activeSelf(), !c.eats);
  EXPECT_EQ(bool(player->eatingObject), !c.eats);
  EXPECT_EQ(player->eatingSource->isPlaying(), c.eats);
  // The first meal completes the food stage of the quest.
  EXPECT_EQ(Controller::GetMessageType(),
            c.eats ? QuillMessageType::kWorkers1 : QuillMessageType::kFood);
}

INSTANTIATE_TEST_SUITE_P(States, EatTable,
                         ::testing::Values(EatCase{"idle", {0, 0}, true},
                                           EatCase{"walking", {0, 2}, false}));

TEST_F(FoodTest, CarriedFoodStaysInTheGripUntilDropped) {
  auto* food = MakeMushroom({0, 1, 0});
  MakePlayer();
  auto* grip = GameObject::Create("grip", player->gameObject());
  grip->transform()->SetLocalPosition({0, 1, 1});
  auto* drop = GameObject::Create("drop", player->gameObject());
  drop->transform()->SetLocalPosition({0, 0, 2});
  player->foodPickupLocation = grip->transform();
  player->foodDropLocation = drop->transform();
  Ready();

  player->PickedUpFood();
  EXPECT_TRUE(player->isPickingUpFood);
  EXPECT_EQ(food->transform()->parent(), player->transform());
  EXPECT_LT(math::Distance(food->transform()->position(), grip->transform()->position()), 1e-4f);
  EXPECT_EQ(player->foodPickDropSource->clip()->name(), "pick");

  // Another mushroom's reach does not take the place of the carried one.
  auto* other = MakeMushroom({0, 1, 0});
  tw.StepFrames(3);
  EXPECT_EQ(player->eatingObject, food);
  other->SetActive(false);
  tw.StepFrames(3);
  EXPECT_EQ(player->eatingObject, food);

  player->DroppedFood();
  EXPECT_FALSE(player->isPickingUpFood);
  EXPECT_FALSE(player->eatingObject);
  EXPECT_EQ(food->transform()->parent(), nullptr);
  EXPECT_LT(math::Distance(food->transform()->position(), drop->transform()->position()), 1e-4f);
  EXPECT_EQ(player->foodPickDropSource->clip()->name(), "drop");
  EXPECT_TRUE(player->foodPickDropSource->isPlaying());
}

TEST_F(FoodTest, FoodDroppedAtTheKingIsEatenAndAdvancesTheFeedingStage) {
  Controller::SetMessageType(QuillMessageType::kQueenFood1, false);
  auto* food = MakeMushroom({0, 1, 0});
  MakePlayer();
  Ready();
  player->PickedUpFood();
  player->isUnderQueenEatingLimit = true;
  player->DroppedFood();
  EXPECT_EQ(Controller::GetMessageType(), QuillMessageType::kSoliders1);
  EXPECT_FALSE(food->activeSelf());
  EXPECT_FALSE(player->eatingObject);
}

}  // namespace
}  // namespace player_test
