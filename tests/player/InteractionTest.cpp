/*
 * Checks how the creature deals with its sound sources, water, food, colony members, logs and cave
 * mouths by driving the real creature in a small stepped world. The fixtures build on one another:
 * each adds the props and spies its tests need, and a test then sets up the scene, lets the
 * creature settle with Ready and acts through its methods, the display's buttons or a plain change
 * of position. Spies stand in for the world activation, the colony members and the log, and record
 * calls instead of acting on them. Contacts and timers need simulated time to show, so most steps
 * that move the creature or start a delay are followed by a Step before anything is checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "colony/Helper.h"
#include "family/Log.h"
#include "gameplay/InteractableItemsController.h"
#include "platform/kits/MiniMap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/CaveArea.h"
#include "player/Food.h"
#include "player/PlayerFixture.h"
#include "ui/GameplayClickHandler.h"
#include "ui/QuillSlider.h"

using namespace platform;
using PS = Constants::PlayerState;

namespace player_test {
namespace {

// Common base of the fixtures below. It keeps the voice apart from the creature's creation,
// because the creature's own start leaves startingSource empty until the voice coroutine has run
// for a while.
class InteractionTest : public PlayerTest {
 protected:
  // Starts the creature's voice as the gameplay controller does when the loading panel goes.
  void StartVoice() { player->StartCoroutine("SetupStartingSound", player->SetupStartingSound()); }

  // The fields are read at the time of the call. A test that dereferences every entry must have
  // started the voice and stepped past the greeting first, or startingSource is still empty.
  std::vector<AudioSource*> Sources() const {
    return {player->attackSource, player->runningSource, player->startingSource,
            player->eatingSource, player->foodPickDropSource};
  }
};

// ---- Sound sources ------------------------------------------------------------------------

struct SourcesCase {
  // Set before the creature exists, and expected on the attack, eating and pick-and-drop sources.
  float effectsVolume;
  // Expected on the running source, which is quieter than the others: 0.2 when the effects are at
  // 0.7, and 0 when they are muted.
  float runningVolume;
};

class SourcesTable : public InteractionTest, public ::testing::WithParamInterface<SourcesCase> {};

TEST_P(SourcesTable, StartMakesQuietSourcesAtTheEffectsVolume) {
  // The volume must be in place before the creature's first frame, because this test announces no
  // later change that could correct the sources.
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
  // The pick-and-drop source starts out holding the drop clip; picking food up swaps it. The
  // running source is the one that loops, since it sounds for as long as the creature moves.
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
  // The voice has not been started here, so its source must not exist yet.
  EXPECT_FALSE(player->startingSource);
}

INSTANTIATE_TEST_SUITE_P(EffectsVolume, SourcesTable,
                         ::testing::Values(SourcesCase{0.7f, 0.2f}, SourcesCase{0.0f, 0.0f}));

// The steps bracket each moment from both sides. The greeting is absent at 0.4 s and playing at
// 0.6 s; the hum is absent at 29.6 s and has replaced the greeting at 30.6 s.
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
  // Death has to cancel the repeating hum, or a dead creature would go on making sounds.
  player->Die();
  EXPECT_FALSE(player->IsInvoking("PlayRandomSound"));
}

TEST_F(InteractionTest, VolumeChangesReachEverySourceFromAQuarterSecondUntilDestroyed) {
  MakeHud();
  MakePlayer();
  tw.StepFrames(1);
  StartVoice();
  // 0.2 s is just short of the quarter second at which the creature subscribes. The next step
  // brings the total to 0.7 s, which also takes the voice past its greeting, so that Sources holds
  // no empty entry below.
  tw.Step(0.2);
  EXPECT_TRUE(sound->AdjustVolume.empty());
  tw.Step(0.5);
  EXPECT_EQ(sound->AdjustVolume.size(), 1u);

  sound->AdjustVolume.Raise(0.0f);
  for (AudioSource* s : Sources()) EXPECT_FLOAT_EQ(s->volume(), 0.0f);
  // Raising the volume again after a mute shows that the running source returns to its own level
  // of 0.2 and does not simply copy the 0.7 it is sent.
  sound->AdjustVolume.Raise(0.7f);
  for (AudioSource* s : Sources()) {
    EXPECT_FLOAT_EQ(s->volume(), s == player->runningSource.Get() ? 0.2f : 0.7f);
  }

  // The sound object outlives the creature, so a handler left behind would be called on a
  // destroyed creature at the next volume change.
  GameObject::Destroy(player->gameObject());
  tw.StepFrames(1);
  EXPECT_TRUE(sound->AdjustVolume.empty());
}

// ---- Water --------------------------------------------------------------------------------

class WaterTest : public InteractionTest {
 protected:
  // A pond whose surface stands a little above the ground, away from the start.
  void MakePond() { pond = MakeBox("Pond", "Water", 0, {20, -0.4f, 0}, {10, 1, 10}); }
  // The pond is centred at y -0.4 and 1 high, so its surface is at 0.1 and the creature is set
  // down just above it. The step gives physics time to report the contact.
  void WadeIn() {
    player->transform()->SetPosition({20, 0.15f, 0});
    tw.Step(0.3);
  }
  // The start is 15 units from the pond's near edge at x = 15, so the contact is sure to end.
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
  // The two ponds lie 10 units apart and the creature stays at the start, so no real contact
  // interferes. Handing the collisions over directly fixes their order, which moving the creature
  // would leave to physics.
  first.gameObject = pond;
  second.gameObject = next;
  player->OnCollisionEnter(first);
  player->OnCollisionEnter(second);
  // Leaving the first sheet must not clear the state while the second is still touched. A flag
  // that any exit resets would fail here.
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
  // The height the model is heading for: the usual kModelY for a swimmer, 0.6 for a creature that
  // cannot swim and runs over the water instead.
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
  // An input of 5 is fast enough to make a creature that cannot swim run; a swimmer given the same
  // input stays in the walking state.
  player->Move({0, 5});
  EXPECT_EQ(player->State(), GetParam().state);
  EXPECT_EQ(RunningClip()->name(), "fly");  // swimming sounds like flying
  EXPECT_FLOAT_EQ(player->targetModelYPos, GetParam().modelTarget);
}

INSTANTIATE_TEST_SUITE_P(Swimmers, SwimTable,
                         ::testing::Values(SwimCase{true, PS::kPlayerWalking, kModelY},
                                           SwimCase{false, PS::kPlayerRunning, 0.6f}));

// ---- Food ---------------------------------------------------------------------------------

// The world activation, writing down what the creature asks of it.
class SpyActivation : public InteractableItemsController {
 public:
  // Left empty so that the real activation does not run and the two counters change through the
  // creature's requests alone.
  void Start() override {}
  void ActivateWorkers() override { ++workers; }
  void ActivateSoliders() override { ++soldiers; }
  int workers = 0;
  int soldiers = 0;
};

// A colony member that writes down the orders it is given and does nothing of its own.
class SpyMember : public Helper {
 public:
  // The frame callbacks and OnDestroy are emptied so that no real colony behaviour runs. Type,
  // unlocked flag and state therefore keep the values a test gives them.
  void Awake() override {}
  void Start() override {}
  void Update() override {}
  void FixedUpdate() override {}
  void OnDestroy() override {}
  // Both arguments are kept, so a test can check who is to be followed as well as how often the
  // order came.
  void FollowPlayer(QuillPlayer* leader, bool isExternal) override {
    followOrders.push_back({leader, isExternal});
  }
  void BecomeIdle() override { ++idled; }
  void FeedQueen() override { ++fed; }
  std::vector<std::pair<QuillPlayer*, bool>> followOrders;
  int idled = 0;
  int fed = 0;
};

// Adds what a meal touches: the display's buttons and sliders, the world activation, the King, and
// the two places on the creature where food is held and put down.
class FoodTest : public InteractionTest {
 protected:
  // The display, a spying world activation and King, and the creature with its grip and the
  // place it puts food down.
  void MakeScene() {
    MakeHud();
    world = GameObject::Create("World")->AddComponent<SpyActivation>();
    controller->workersController = world;
    king = GameObject::Create("King")->AddComponent<SpyMember>();
    // The King is the member of type kQueen, and the creature refers to him through its queen
    // field.
    king->type = HelperType::kQueen;
    MakePlayer();
    player->queen = king;
    // Grip and drop are children of the creature and so move and turn with it: the grip is 1 up
    // and 1 ahead, the drop at its feet 2 ahead.
    grip = GameObject::Create("grip", player->gameObject());
    grip->transform()->SetLocalPosition({0, 1, 1});
    drop = GameObject::Create("drop", player->gameObject());
    drop->transform()->SetLocalPosition({0, 0, 2});
    player->foodPickupLocation = grip->transform();
    player->foodDropLocation = drop->transform();
  }

  // A mushroom lying beside `position`: a small solid box on a body, and a reach (a trigger
  // sphere) that takes in a creature standing at `position`.
  GameObject* MakeMushroom(const Vector3& position = {0, 0, 0}) {
    // The middle of the mushroom is about 1.52 from `position`, well within the reach of 2.5,
    // while the near face of its box is 1.25 to the side. A creature there has the food in reach
    // without standing in it.
    auto* food = GameObject::Create("Mushroom");
    food->SetTag("Mushroom");
    food->transform()->SetPosition(position + Vector3(1.5f, 0.25f, 0));
    food->AddComponent<BoxCollider>(Vector3(0.5f));
    food->AddComponent<SphereCollider>(2.5f)->SetIsTrigger(true);
    food->AddComponent<Rigidbody>()->SetMass(0.2f);
    food->AddComponent<Food>();
    // The map entry is made here so that tests can see it go when the food is eaten.
    MiniMap::AddItem(food, "food");
    return food;
  }

  bool Shown(platform::Button* button) const { return button->gameObject()->activeSelf(); }

  SpyActivation* world = nullptr;
  SpyMember* king = nullptr;
  GameObject* grip = nullptr;
  GameObject* drop = nullptr;
};

struct EatCase {
  const char* what;
  // Zero leaves the creature idle, as no Move is sent at all; {0, 2} makes it walk.
  Vector2 stick;
  bool eats;
};

class EatTable : public FoodTest, public ::testing::WithParamInterface<EatCase> {};

TEST_P(EatTable, OnlyAnIdleCreatureEatsWhatIsInReach) {
  const EatCase& c = GetParam();
  MakeScene();
  auto* food = MakeMushroom();
  Ready();
  ASSERT_EQ(player->eatingObject, food);
  ASSERT_TRUE(Shown(hud->eatButton));
  // Half of the slider is taken off first, so that a meal has room to raise it. Eating must then
  // give back more than 0.4.
  hud->waterSlider->DecrementSliderValue(0.5f);
  const float thirst = hud->waterSlider->value();
  if (c.stick != Vector2(0.0f)) player->Move(c.stick);

  player->Eat(true);
  EXPECT_EQ(food->activeSelf(), !c.eats);
  EXPECT_EQ(bool(player->eatingObject), !c.eats);
  EXPECT_EQ(player->eatingSource->isPlaying(), c.eats);
  if (c.eats) {
    EXPECT_GT(hud->waterSlider->value(), thirst + 0.4f);
  } else {
    EXPECT_FLOAT_EQ(hud->waterSlider->value(), thirst);
  }
  EXPECT_EQ(MiniMap::HasItem(food), !c.eats);
  // The first meal completes the food stage of the quest and wakes the workers.
  EXPECT_EQ(Controller::GetMessageType(),
            c.eats ? QuillMessageType::kWorkers1 : QuillMessageType::kFood);
  // One request to wake the workers for the first meal, and none when the creature was walking and
  // did not eat.
  EXPECT_EQ(world->workers, c.eats ? 1 : 0);
  // Food left in reach keeps its buttons.
  EXPECT_EQ(Shown(hud->eatButton), !c.eats);
}

INSTANTIATE_TEST_SUITE_P(States, EatTable,
                         ::testing::Values(EatCase{"idle", {0, 0}, true},
                                           EatCase{"walking", {0, 2}, false}));

TEST_F(FoodTest, WithNothingInReachEatingCarryingAndDroppingOnlyHideTheButtons) {
  MakeScene();
  Ready();
  const std::pair<const char*, std::function<void()>> presses[] = {
      {"eat", [this] { player->Eat(true); }},
      {"pick up", [this] { player->PickedUpFood(); }},
      {"drop", [this] { player->DroppedFood(); }}};
  for (const auto& [name, press] : presses) {
    SCOPED_TRACE(name);
    // The buttons are forced on before each press, so that finding them hidden afterwards is the
    // work of that press and not of an earlier one.
    for (platform::Button* b :
         {hud->eatButton.Get(), hud->pickUpButton.Get(), hud->dropButton.Get()})
      b->gameObject()->SetActive(true);
    press();
    for (platform::Button* b :
         {hud->eatButton.Get(), hud->pickUpButton.Get(), hud->dropButton.Get()})
      EXPECT_FALSE(Shown(b));
    EXPECT_FALSE(player->isPickingUpFood);
  }
  // An empty press must not count as a meal: the quest is still at its food stage and nobody was
  // woken.
  EXPECT_EQ(world->workers, 0);
  EXPECT_EQ(Controller::GetMessageType(), QuillMessageType::kFood);
}

TEST_F(FoodTest, CarriedFoodStaysInTheGripUntilDropped) {
  MakeScene();
  auto* food = MakeMushroom();
  Ready();
  ASSERT_EQ(player->eatingObject, food);

  player->PickedUpFood();
  EXPECT_TRUE(player->isPickingUpFood);
  // The food hangs from the creature itself, not from the grip; it is only placed where the grip
  // is.
  EXPECT_EQ(food->transform()->parent(), player->transform());
  EXPECT_LT(math::Distance(food->transform()->position(), grip->transform()->position()), 1e-4f);
  EXPECT_EQ(player->foodPickDropSource->clip()->name(), "pick");
  // Picking food up wakes the workers just as eating it does.
  EXPECT_EQ(world->workers, 1);
  // In the grip it neither falls nor touches.
  EXPECT_TRUE(food->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_FALSE(food->GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(food->GetComponent<SphereCollider>()->enabled());

  // Another mushroom's reach does not take the place of the carried one, nor does leaving it.
  auto* other = MakeMushroom();
  // The second mushroom appears around the creature's position at the origin, so a few frames are
  // enough for its reach to be reported.
  tw.StepFrames(3);
  EXPECT_EQ(player->eatingObject, food);
  other->SetActive(false);
  tw.StepFrames(3);
  EXPECT_EQ(player->eatingObject, food);
  // Carrying for half a second shows that the food stays put over time, and the tolerance is ten
  // times wider than right after the pick-up.
  tw.Step(0.5);
  EXPECT_LT(math::Distance(food->transform()->position(), grip->transform()->position()), 1e-3f);

  player->DroppedFood();
  EXPECT_FALSE(player->isPickingUpFood);
  EXPECT_FALSE(player->eatingObject);
  // Without a parent the food stays where it was dropped and no longer moves with the creature.
  EXPECT_EQ(food->transform()->parent(), nullptr);
  EXPECT_LT(math::Distance(food->transform()->position(), drop->transform()->position()), 1e-4f);
  EXPECT_EQ(player->foodPickDropSource->clip()->name(), "drop");
  EXPECT_TRUE(player->foodPickDropSource->isPlaying());
  EXPECT_FALSE(food->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_TRUE(food->GetComponent<BoxCollider>()->enabled());
  EXPECT_TRUE(food->GetComponent<SphereCollider>()->enabled());
  // Dropped away from the King it is only food lying about again.
  EXPECT_TRUE(food->activeSelf());
  EXPECT_EQ(king->fed, 0);
  EXPECT_EQ(world->soldiers, 0);
}

struct KingCase {
  const char* name;
  QuillMessageType stage;
  bool walking;
  QuillMessageType after;
  // Serves twice: as the expected number of requests for soldiers, and, when not zero, as the sign
  // that this meal ends a stage and moves the instructions on.
  int soldiersAsked;
};

class KingTable : public FoodTest, public ::testing::WithParamInterface<KingCase> {};

TEST_P(KingTable, FoodDroppedAtTheKingFeedsHimOnceAndIsGone) {
  const KingCase& c = GetParam();
  // The row of the instructions stands where the chain put it for this stage.
  Controller::UpdateMessageCountNumber(c.stage == QuillMessageType::kQueenFood2 ? 6 : 4);
  Controller::SetMessageType(c.stage, false);
  // Read back before the scene is built, as the base for the check after the meal: a meal that
  // ends a stage must give row + 1, a later one row itself.
  const int row = Controller::GetMessageNumber();
  MakeScene();
  auto* food = MakeMushroom();
  Ready();
  player->PickedUpFood();
  // Set by hand, so the drop counts as one made at the King without the creature having to reach
  // him. It has to be set before DroppedFood.
  player->isUnderQueenEatingLimit = true;
  if (c.walking) player->Move({0, 2});

  player->DroppedFood();
  EXPECT_EQ(Controller::GetMessageType(), c.after);
  // A meal that ends a stage moves the instructions on by one row, to the next stage's.
  EXPECT_EQ(Controller::GetMessageNumber(), row + (c.soldiersAsked ? 1 : 0));
  EXPECT_EQ(world->soldiers, c.soldiersAsked);
  EXPECT_EQ(king->fed, 1);
  // Whatever the creature was doing, the King's meal is not left lying to be fed again.
  EXPECT_FALSE(food->activeSelf());
  EXPECT_FALSE(player->eatingObject);
  EXPECT_FALSE(player->eatingSource->isPlaying());
  // The first drop left eatingObject empty, so a second pick-up and drop has nothing to hand over
  // and the count stays at one.
  player->PickedUpFood();
  player->DroppedFood();
  EXPECT_EQ(king->fed, 1);
}

// Both early meals move the quest to their own soldier stage. In the bosses stage the King is
// still fed, but the quest stays where it is and no soldiers are asked for. Two rows drop the food
// on the move, where the creature itself could not eat.
INSTANTIATE_TEST_SUITE_P(Stages, KingTable,
                         ::testing::Values(KingCase{"first_meal", QuillMessageType::kQueenFood1,
                                                    false, QuillMessageType::kSoliders1, 1},
                                           KingCase{"first_meal_on_the_move",
                                                    QuillMessageType::kQueenFood1, true,
                                                    QuillMessageType::kSoliders1, 1},
                                           KingCase{"second_meal", QuillMessageType::kQueenFood2,
                                                    false, QuillMessageType::kSoliders2, 1},
                                           KingCase{"later", QuillMessageType::kBosses, true,
                                                    QuillMessageType::kBosses, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Colony orders ------------------------------------------------------------------------

class OrdersTest : public FoodTest {
 protected:
  // The colony as the creature knows it: a worker, a soldier not yet found, and two found
  // soldiers, one following and one at rest. `found` false leaves every soldier unfound.
  void MakeColony(bool found) {
    struct Member {
      HelperType type;
      bool unlocked;
      HelperState state;
    };
    // The order matters, because the tests pick members by index: 2 is the follower that may be
    // found, 3 the one at rest. The worker is unlocked in every case, yet must not count as a
    // found soldier.
    const Member members[] = {{HelperType::kWorker, true, HelperState::kFollowingPlayer},
                              {HelperType::kSoldier, false, HelperState::kFollowingPlayer},
                              {HelperType::kSoldier, found, HelperState::kFollowingPlayer},
                              {HelperType::kSoldier, found, HelperState::kIdle}};
    for (const Member& m : members) {
      auto* member = GameObject::Create("member")->AddComponent<SpyMember>();
      member->type = m.type;
      member->isSoliderUnlocked = m.unlocked;
      member->state = m.state;
      // Kept in the same order as the creature's own list, but with the spy type, so that the
      // recorded orders can be read.
      colony.push_back(member);
      player->soliders.push_back(member);
    }
  }
  std::string Message() const { return hud->msgText->text; }
  bool MessageShown() const { return hud->msgText->gameObject()->activeSelf(); }

  std::vector<SpyMember*> colony;
};

struct OrderCase {
  const char* name;
  bool found;
  bool follow;
  const char* text;
};

class OrderTable : public OrdersTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OrderTable, TheFollowOrderReachesEveryMemberAndSaysWhoFollows) {
  const OrderCase& c = GetParam();
  MakeScene();
  MakeColony(c.found);
  Ready();

  player->FollowPlayer(c.follow);
  // The creature remembers the order even when no soldier has been found to carry it out.
  EXPECT_EQ(player->CanBeFollowed(), c.follow);
  for (size_t i = 0; i < colony.size(); ++i) {
    SCOPED_TRACE(i);
    SpyMember* m = colony[i];
    if (c.follow) {
      ASSERT_EQ(m->followOrders.size(), 1u);
      EXPECT_EQ(m->followOrders[0].first, player);
      EXPECT_TRUE(m->followOrders[0].second);
      EXPECT_EQ(m->idled, 0);
    } else {
      EXPECT_TRUE(m->followOrders.empty());
      // Only a found soldier that follows is sent to rest.
      EXPECT_EQ(m->idled, (c.found && i == 2) ? 1 : 0);
    }
  }
  tw.Step(0.1);  // the line fades to its new text
  EXPECT_EQ(Message(), c.text);
  // The message lasts about three seconds: it is still up 2.9 s after the order and gone at 3.1 s.
  tw.Step(2.8);
  EXPECT_TRUE(MessageShown());
  tw.Step(0.2);
  EXPECT_FALSE(MessageShown());
}

// Without a found soldier the line is the same for both orders, because there is nobody whose
// following could change.
INSTANTIATE_TEST_SUITE_P(
    Orders, OrderTable,
    ::testing::Values(
        OrderCase{"follow", true, true, "The Attack Moonpixies are Following You"},
        OrderCase{"unfollow", true, false, "You are on your Own"},
        OrderCase{"follow_without_soldiers", false, true, "No Attack Moonpixies Found"},
        OrderCase{"unfollow_without_soldiers", false, false, "No Attack Moonpixies Found"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrdersTest, TheFollowToggleSwapsItsPictureAndTheOrderOnEveryPress) {
  MakeScene();
  controller->player = player;
  MakeColony(true);
  Ready();
  auto* button = GameObject::Find("FollowButton")->GetComponent<platform::Button>();
  auto* picture = button->GetComponent<platform::Image>();
  GameplayClickHandler* clicks = hud->gameObject()->GetComponentInParent<GameplayClickHandler>();
  ASSERT_TRUE(clicks);
  // The display starts on the picture of the order not given.
  ASSERT_EQ(picture->sprite, clicks->unFollowSprite);
  for (bool follows : {true, false, true}) {
    button->Click();
    EXPECT_EQ(player->CanBeFollowed(), follows);
    EXPECT_EQ(picture->sprite, follows ? clicks->followSprite : clicks->unFollowSprite);
  }
  // Of the three presses the first and third give the order to follow, and the second sends none
  // to this member, hence two.
  EXPECT_EQ(colony[3]->followOrders.size(), 2u);
  // A scene may start the toggle on either picture.
  picture->sprite = clicks->unFollowSprite;
  // The creature was already following after the third press. Pressing with the other picture
  // showing gives the follow order again, so the picture decides what a press means, not the
  // creature's current state.
  button->Click();
  EXPECT_TRUE(player->CanBeFollowed());
}

TEST_F(OrdersTest, FoundSoldiersAnswerTheCallButton) {
  MakeScene();
  controller->player = player;
  MakeColony(true);
  // The call needs an enemy in reach; without one the help line would stay hidden.
  MakeEnemy("enemy", {8, 1, 0});
  Ready();
  GameObject::Find("CallButton")->GetComponent<platform::Button>()->Click();
  EXPECT_TRUE(hud->helpText->gameObject()->activeSelf());
  EXPECT_EQ(hud->helpText->text, "Help is on the Way");
}

TEST_F(OrdersTest, TheCallButtonAsksForHelpAgainstTheEnemyInReach) {
  MakeScene();
  controller->player = player;
  MakeColony(false);
  SpyEnemy* enemy = MakeEnemy("enemy", {8, 1, 0});
  Ready();
  auto* call = GameObject::Find("CallButton")->GetComponent<platform::Button>();
  call->Click();
  EXPECT_EQ(hud->helpText->text, "You don't have any Soliders yet");
  // Out of sight, there is nobody to send them against.
  hud->helpText->gameObject()->SetActive(false);
  enemy->isVisible = false;
  call->Click();
  EXPECT_FALSE(hud->helpText->gameObject()->activeSelf());
}

// ---- Logs ---------------------------------------------------------------------------------

class SpyLog : public ::Log {
 public:
  void Touch() override { ++touches; }
  int touches = 0;
};

TEST_F(InteractionTest, BumpingIntoALogTouchesIt) {
  GameObject* logObject = MakeBox("Log", "Log", 0, {1.5f, 0.5f, 0}, {1, 1, 1});
  auto* log = logObject->AddComponent<SpyLog>();
  MakePlayer({-3, 0, 0});
  Ready();
  // The log reaches from x = 1 to x = 2, so the creature is set down against its near face. The
  // contact may last through the whole step, but must count as one touch.
  player->transform()->SetPosition({0.8f, 0.05f, 0});
  tw.Step(0.1);
  EXPECT_EQ(log->touches, 1);
}

// ---- Caves --------------------------------------------------------------------------------

// A cave whose mouth looks along world +X: the curtain across it stands at x = 35, the hollow
// lies toward x = 30 and the open meadow toward x = 40.
constexpr float kOutside = 40.0f, kCurtain = 35.0f, kInside = 31.0f;

// Builds the cave and moves the creature along world x by setting its position, so a path has to
// name the curtain as a stop: a jump from 40 to 31 would never touch it.
class CaveTest : public InteractionTest {
 protected:
  void MakeCave() {
    MakeHud();
    // The three clips differ in name, which is how Background tells the kinds of music apart.
    sound->dayBackgroundClip = AudioClip::Silent("day", 5.0f);
    sound->nightBackgroundClip = AudioClip::Silent("night", 5.0f);
    sound->caveClip = AudioClip::Silent("cave", 5.0f);
    auto* cave = GameObject::Create("Cave");
    // The quarter turn lays the cave's local +Z along world +X, so local z = 5 puts the curtain at
    // x = 30 + 5 = 35.
    cave->transform()->SetPositionAndRotation({30, 0, 0}, math::Euler(0.0f, 90.0f, 0.0f));
    auto* curtain = GameObject::Create("CaveArea", cave);
    curtain->SetTag("CaveArea");
    curtain->transform()->SetLocalPosition({0, 1.5f, 5});
    // 1.5 thick along the path, from x = 34.25 to 35.75, which leaves both kInside and kOutside
    // clear of it.
    curtain->AddComponent<BoxCollider>(Vector3(10, 3, 1.5f))->SetIsTrigger(true);
    area = curtain->AddComponent<CaveArea>();
    for (int i = 0; i < 2; ++i) {
      auto* fog = GameObject::Create("CaveFog", cave);
      fog->transform()->SetLocalPosition({0, 1, -2.0f * i});
      // Filled before the first frame, so that the cave finds its fogs when it starts and can turn
      // them off.
      area->innerFogEffects.push_back(fog);
      fogs.push_back(fog);
    }
    MakePlayer({kOutside, 0, 0});
    Ready();
  }
  void GoTo(float x) {
    player->transform()->SetPosition({x, 0.05f, 0});
    // Time for the trigger to report that the creature entered or left the curtain.
    tw.Step(0.1);
  }
  std::string Background() const { return sound->backgroundSource->clip()->name(); }

  CaveArea* area = nullptr;
  std::vector<GameObject*> fogs;
};

TEST_F(CaveTest, TheFogStartsOff) {
  MakeCave();
  for (GameObject* fog : fogs) EXPECT_FALSE(fog->activeSelf());
  EXPECT_FALSE(player->isInCave);
}

struct CaveCase {
  const char* name;
  // Positions visited in turn, starting from kOutside where MakeCave puts the creature.
  std::vector<float> path;
  bool inside;
  const char* background;
};

class CaveTable : public CaveTest, public ::testing::WithParamInterface<CaveCase> {};

// Touching the curtain changes nothing yet; fog, music and isInCave follow from the side on which
// the creature comes out of it. The row that ends in the curtain therefore still counts as
// outside.
TEST_P(CaveTable, TheSideTheCreatureLeavesTheCurtainOnDecides) {
  const CaveCase& c = GetParam();
  MakeCave();
  for (float x : c.path) GoTo(x);
  EXPECT_EQ(player->isInCave, c.inside);
  for (GameObject* fog : fogs) EXPECT_EQ(fog->activeSelf(), c.inside);
  EXPECT_EQ(Background(), c.background);
}

// Coming out after having been inside ends on the night clip, although day was playing at the
// start, so the music is chosen anew and the earlier clip is not restored.
INSTANTIATE_TEST_SUITE_P(
    Paths, CaveTable,
    ::testing::Values(
        CaveCase{"goes_in", {kCurtain, kInside}, true, "cave"},
        // The music the scene was playing is left alone.
        CaveCase{"backs_out_of_the_mouth", {kCurtain, kOutside}, false, "day"},
        CaveCase{"in_and_out", {kCurtain, kInside, kCurtain, kOutside}, false, "night"},
        CaveCase{
            "in_then_backs_into_the_cave", {kCurtain, kInside, kCurtain, kInside}, true, "cave"},
        CaveCase{"standing_in_the_curtain", {kCurtain}, false, "day"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace player_test
