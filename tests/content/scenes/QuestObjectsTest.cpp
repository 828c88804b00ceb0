/*
 * Loads the gameplay scene into a test world and checks that the quest's objects are complete,
 * wired for play and placed where the creature can use them. A test calls Load, gathers components
 * by walking the world's objects, and steps frames first where the result depends on physics or on
 * code that runs per frame. Quest progress sits in Controller's class-wide values, not in the
 * world, so the fixture clears it around each test. A test that begins at a later stage must set
 * that stage before Load, because the scene comes up in whatever state is stored then.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "content/text/InstructionTable.h"
#include "content/world/QuestPlacements.h"
#include "content/world/WorldLayout.h"
#include "enemies/Enemy.h"
#include "gameplay/Book.h"
#include "gameplay/GameController.h"
#include "gameplay/MessageController.h"
#include "gameplay/Task.h"
#include "gameplay/WiseObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/kits/MiniMap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/Fire.h"
#include "player/Food.h"
#include "player/QuillPlayer.h"
#include "player/Trunk.h"
#include "progress/Controller.h"
#include "support/TestWorld.h"

using namespace platform;
using Stage = QuillMessageType;

namespace {

// Building the fixture does not load the scene, which leaves each test room to change the stored
// progress first.
class QuestObjectsTest : public ::testing::Test {
 protected:
  // The reset runs on both sides of a test: the first drops what an earlier test in the same
  // process stored, the second keeps this test's stages and kills from reaching the next one.
  QuestObjectsTest() { Controller::ResetClassValues(); }
  ~QuestObjectsTest() override { Controller::ResetClassValues(); }

  // Until this has run, gc is null and the world holds none of the scene's objects, so it comes
  // before All or any use of gc.
  void Load() {
    RegisterScenes(world);
    world.LoadSceneNow("GamePlayScene");
    gc = GameController::SharedController();
  }

  // Gathers at most one T per object, in the world's own order, looking at the object itself and
  // not at its children. The pointers still belong to the world.
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> found;
    for (auto& o : world.objects())
      if (T* c = o->GetComponent<T>()) found.push_back(c);
    return found;
  }

  // The terrain's height under a point, by the physics' own ground.
  float GroundUnder(const Vector3& p) {
    RaycastHit hit;
    // The ray starts 30 above the point and runs 80 down, so it finds ground from 30 above to 50
    // below. The mask keeps it from stopping on the collider of the very object being measured. A
    // miss is reported as a failure here, and the height returned then means nothing.
    EXPECT_TRUE(Physics::Raycast(p + Vector3(0, 30, 0), {0, -1, 0}, &hit, 80.0f,
                                 Layers::GetMask({"Terrain"})));
    return hit.point.y;
  }

  // Must stay declared before world, which is a reference taken from it; members are initialised
  // in the order of declaration.
  testing_support::TestWorld tw;
  World& world = tw.world();
  GameController* gc = nullptr;
};

TEST_F(QuestObjectsTest, TheSceneHoldsTheTableAndFoodThatCanBeReachedEatenAndFoundOnTheMap) {
  Load();
  ASSERT_NE(gc, nullptr);
  ASSERT_TRUE(gc->messageController);
  EXPECT_EQ(gc->messageController->messagesData.size(), InstructionTable().size());

  const WorldLayout layout = WorldLayout::Make();
  const std::vector<Food*> food = All<Food>();
  int nearStart = 0, nearHome = 0;
  for (Food* f : food) {
    GameObject* go = f->gameObject();
    EXPECT_EQ(go->tag(), "Mushroom");
    // Food carries two colliders with different jobs: a trigger sphere that senses the creature
    // nearby, and a solid box that gives it a body.
    auto* reach = go->GetComponent<SphereCollider>();
    ASSERT_NE(reach, nullptr);
    EXPECT_TRUE(reach->isTrigger());
    // Measured in world units, so scaling the object counts too; 2.2 to 2.8 passes.
    EXPECT_NEAR(reach->worldRadius(), 2.5f, 0.3f);
    auto* box = go->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger());
    EXPECT_NE(go->GetComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(MiniMap::HasItem(go)) << go->name();
    const Vector3 p = go->transform()->position();
    // Distance over the ground with height left out: an offset of 3 in x and 4 in z is 5, whatever
    // the slope between the two points.
    auto flat = [&](const Vector3& a) { return glm::length(Vector2(p.x - a.x, p.z - a.z)); };
    // The two counts are independent, so one piece of food may count for both places.
    if (flat(layout.creatureStart) < QuestPlacements::kNearStartRadius) ++nearStart;
    if (flat(layout.caveEntrance) < 25.0f) ++nearHome;
  }
  EXPECT_GE(food.size(), 20u);
  EXPECT_GE(nearStart, 4) << "the first step is a short walk";
  EXPECT_GE(nearHome, 4) << "food to carry to the King";
}

TEST_F(QuestObjectsTest, BooksWiseOnesAndTasksAreCompleteAndTellThemselvesToTheCreature) {
  Load();
  std::set<Constants::BookType> kinds;
  for (Book* b : All<Book>()) {
    EXPECT_EQ(b->gameObject()->tag(), "Book");
    EXPECT_TRUE(b->bookTransform);
    EXPECT_FALSE(b->collectionText.empty());
    EXPECT_TRUE(b->collectionClip);
    auto* c = b->gameObject()->GetComponent<Collider>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isTrigger());
    kinds.insert(b->type);
  }
  // Four books and four distinct kinds together rule out duplicates; two books of one kind would
  // leave the set at three.
  EXPECT_EQ(All<Book>().size(), 4u);
  EXPECT_EQ(kinds.size(), 4u) << "one of each kind";

  const std::vector<WiseObject*> wise = All<WiseObject>();
  EXPECT_GE(wise.size(), 2u);
  for (WiseObject* w : wise) {
    EXPECT_EQ(w->gameObject()->tag(), "WiseCat");
    EXPECT_EQ(w->messages.size(), 3u) << "the same three tips, so the shared index fits each";
    ASSERT_NE(w->gameObject()->GetComponent<Collider>(), nullptr);
    EXPECT_TRUE(w->gameObject()->GetComponent<Collider>()->isTrigger());
  }

  // Each task's mini-tasks are numbered 1 to its count, once each; a task without them is one
  // object that is the task itself.
  std::map<int, std::vector<Task*>> byNumber;
  for (Task* t : All<Task>()) byNumber[t->taskNumber].push_back(t);
  ASSERT_GE(byNumber.size(), 2u);
  bool someWithMiniTasks = false;
  for (auto& [number, parts] : byNumber) {
    EXPECT_GT(number, 0);
    // A lone object numbered -1 is the whole task and skips the numbering checks. A lone object
    // with another number is still checked as a set of one, so it must be mini-task 1 of 1.
    if (parts.size() == 1 && parts[0]->miniTaskNumber == -1) continue;
    someWithMiniTasks = true;
    std::set<int> minis;
    for (Task* t : parts) {
      EXPECT_EQ(t->maxMiniTasks, static_cast<int>(parts.size())) << "task " << number;
      minis.insert(t->miniTaskNumber);
    }
    // As many distinct numbers as parts, the smallest 1 and the largest the count, leaves no room
    // for a gap or a repeat. Parts numbered 1, 2, 2 fail here with two numbers for three parts; 1,
    // 2, 4 fail on the largest.
    EXPECT_EQ(minis.size(), parts.size());
    EXPECT_EQ(*minis.begin(), 1);
    EXPECT_EQ(*minis.rbegin(), static_cast<int>(parts.size()));
  }
  EXPECT_TRUE(someWithMiniTasks);
  for (Task* t : All<Task>()) {
    EXPECT_GT(t->rewardValue, 0);
    EXPECT_FALSE(t->taskText.empty());
    EXPECT_TRUE(t->particleEffect);
    auto* box = t->gameObject()->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr) << "the task listens through its box";
    EXPECT_TRUE(box->isTrigger());
  }

  for (Fire* f : All<Fire>()) {
    auto* c = f->gameObject()->GetComponent<Collider>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isTrigger());
  }
  // The loop above passes when there are no fires at all, so the count is checked as well; the
  // trunks below are handled the same way.
  EXPECT_GE(All<Fire>().size(), 1u);
  for (Trunk* t : All<Trunk>()) {
    EXPECT_NE(t->gameObject()->GetComponent<Rigidbody>(), nullptr);
    auto* creak = t->gameObject()->GetComponent<AudioSource>();
    ASSERT_NE(creak, nullptr);
    EXPECT_TRUE(creak->clip());
  }
  EXPECT_GE(All<Trunk>().size(), 1u);
}

// Walks the world's whole object list and not just what is awake, since the tests need to see the
// enemies that are switched off.
std::vector<Enemy*> InstructionEnemies(World& world) {
  std::vector<Enemy*> found;
  for (auto& o : world.objects())
    if (Enemy* e = o->GetComponent<Enemy>(); e && e->isInstructionsDependent) found.push_back(e);
  return found;
}

TEST_F(QuestObjectsTest, InstructionEnemiesWaitForTheirStageAndAKilledOneStaysAway) {
  Load();
  // The enemies are looked at after two frames, so anything their own code does on waking or
  // updating has already taken effect.
  tw.StepFrames(2);
  std::map<Stage, std::set<int>> numbers;
  for (Enemy* e : InstructionEnemies(world)) {
    EXPECT_FALSE(e->gameObject()->activeSelf()) << e->gameObject()->name() << " on a fresh start";
    // Sets fold repeats, so this shows which numbers exist for a stage, not how many enemies share
    // one.
    numbers[e->instructionType].insert(e->instructionNumber);
    const Constants::EnemyType want = e->instructionType == Stage::kEnemyBees
                                          ? Constants::EnemyType::kEnemyBee
                                          : Constants::EnemyType::kEnemyPlantMonster;
    EXPECT_EQ(e->type, want);
  }
  const std::set<int> oneAndTwo{1, 2};
  EXPECT_EQ(numbers[Stage::kEnemyPlantMonsters], oneAndTwo);
  EXPECT_EQ(numbers[Stage::kEnemyBees], oneAndTwo);
  // Reading a missing stage above would have added it with an empty set and failed there; a size
  // of two now shows that no third stage has enemies.
  EXPECT_EQ(numbers.size(), 2u);
}

TEST_F(QuestObjectsTest, ALoadAtThePlantMonstersStageBringsBackOnlyTheOneStillAlive) {
  // Stage and kill are stored before Load, as a saved game would have them when the scene comes
  // up.
  Controller::SetMessageType(Stage::kEnemyPlantMonsters, false);
  Controller::KillInstructionEnemy(Stage::kEnemyPlantMonsters, 1);
  Load();
  tw.StepFrames(2);
  int awake = 0;
  for (Enemy* e : InstructionEnemies(world)) {
    // With number 1 killed, plant monster 2 is the one expected awake; plant monster 1 and both
    // bees must stay off.
    const bool shouldWake =
        e->instructionType == Stage::kEnemyPlantMonsters && e->instructionNumber == 2;
    EXPECT_EQ(e->gameObject()->activeSelf(), shouldWake) << e->gameObject()->name();
    awake += e->gameObject()->activeSelf();
  }
  // The loop alone would pass if plant monster 2 did not exist, so the number awake is checked
  // too.
  EXPECT_EQ(awake, 1);
}

// The food lies held until carried; the creature's body must still meet its reach.
TEST_F(QuestObjectsTest, TheCreatureComingNearAMushroomHasItInReach) {
  Load();
  QuillPlayer* p = gc->player.Get();
  Food* food = All<Food>().front();
  const Vector3 at = food->transform()->position();
  // The target is about 1.53 from the food's position (1.5 sideways, 0.3 up), well inside a reach
  // of roughly 2.5.
  p->GetComponent<Rigidbody>()->MovePosition(at + Vector3(1.5f, 0.3f, 0.0f));
  // Contact is found by the physics as it steps, so eatingObject cannot be read straight after the
  // move.
  tw.StepFrames(5);
  EXPECT_EQ(p->eatingObject.Get(), food->gameObject());
}

// What stands in the world stands on dry ground, and the food stays where it lies.
TEST_F(QuestObjectsTest, EverythingStandsOnTheGround) {
  Load();
  std::vector<GameObject*> standing;
  for (Book* b : All<Book>()) standing.push_back(b->gameObject());
  for (WiseObject* w : All<WiseObject>()) standing.push_back(w->gameObject());
  for (Task* t : All<Task>()) standing.push_back(t->gameObject());
  for (Fire* f : All<Fire>()) standing.push_back(f->gameObject());
  // Enemies still asleep are included: their place matters already, because they wake where they
  // were put.
  for (Enemy* e : InstructionEnemies(world)) standing.push_back(e->gameObject());
  for (GameObject* go : standing) {
    const Vector3 p = go->transform()->position();
    EXPECT_NEAR(p.y, GroundUnder(p), 0.6f) << go->name();
    EXPECT_GT(p.y, Terrain::kWaterLevel + 0.2f) << go->name() << " under water";
  }

  // Places are copied before time runs, keyed by object, so each one is later compared with its
  // own start.
  std::map<Food*, Vector3> before;
  for (Food* f : All<Food>()) before[f] = f->transform()->position();
  std::map<Trunk*, Vector3> trunksBefore;
  for (Trunk* t : All<Trunk>()) trunksBefore[t] = t->transform()->position();
  tw.Step(3.0);
  for (auto& [f, p] : before) {
    const Vector3 now = f->transform()->position();
    // The full distance is measured, so sinking or dropping counts as much as sliding.
    EXPECT_LT(glm::length(now - p), 0.5f) << f->gameObject()->name() << " moved off its place";
    EXPECT_NEAR(now.y, GroundUnder(now), 0.3f) << f->gameObject()->name();
    EXPECT_GT(now.y, Terrain::kWaterLevel) << f->gameObject()->name();
  }
  for (auto& [t, p] : trunksBefore) {
    const Vector3 now = t->transform()->position();
    EXPECT_LT(glm::length(now - p), 1.0f) << t->gameObject()->name() << " rolled away";
    // A trunk's position is expected about 0.45 above the ground, not on it; gaps from -0.05 to
    // 0.95 pass.
    EXPECT_NEAR(now.y - GroundUnder(now), 0.45f, 0.5f) << t->gameObject()->name();
  }
}

}  // namespace
