/*
 * Checks what a player meets in the world: tasks reached by touch, mini-tasks that add up to one
 * task, books to pick up and wise objects that hand out tips. The tests build their objects by
 * hand in a loaded chain scene, move simulated time on with tw, and compare the Controller's
 * stored progress, the minimap markers and the texts on screen. Progress written to the Controller
 * before an object's first frame plays the part of an earlier load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/Book.h"
#include "gameplay/ChainScene.h"
#include "gameplay/Task.h"
#include "gameplay/WiseObject.h"
#include "platform/kits/MiniMap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace chain;
using platform::GameObject;
using platform::Vector3;

class QuestObjectsTest : public ChainTest {
 protected:
  void SetUp() override {
    // Stored before Load, so that the scene already finds the count when it starts.
    Controller::UpdateMessageCountNumber(5);  // no opening message over the tips
    Load();
    tw.Step(6.0);
  }

  // The creature as the physics meets it: a body tagged "Player" that drifts along +x.
  GameObject* Creature(const Vector3& at, const std::string& tag = "Player") {
    // Gravity is off so the body keeps its height. At 5 units a second it covers 7.5 units in the
    // 1.5 s that the tests step after creating it.
    auto* o = GameObject::Create("Moonpixy");
    o->SetTag(tag);
    o->transform()->SetPosition(at);
    o->AddComponent<platform::BoxCollider>();
    auto* body = o->AddComponent<platform::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({5.0f, 0.0f, 0.0f});
    return o;
  }

  // Plain handles to the parts of one task, kept so that a test can look at each part after the
  // task has changed it. Nothing here frees them.
  struct TaskObject {
    Task* task;
    GameObject* sparkle;
    platform::BoxCollider* box;
  };
  // The fields are filled in after AddComponent but before the next frame, so a test steps one
  // frame before it looks for the marker. The defaults of -1 and 0 make a task without mini-tasks.
  TaskObject MakeTask(const Vector3& at, bool trigger, int taskNumber, int mini = -1,
                      int maxMinis = 0) {
    auto* o = GameObject::Create("Task");
    o->transform()->SetPosition(at);
    auto* box = o->AddComponent<platform::BoxCollider>(Vector3(2.0f));
    box->SetIsTrigger(trigger);
    auto* sparkle = GameObject::Create("Sparkle", o);
    Task* t = o->AddComponent<Task>();
    t->particleEffect = sparkle;
    t->taskNumber = taskNumber;
    t->miniTaskNumber = mini;
    t->maxMiniTasks = maxMinis;
    t->rewardValue = 500;
    t->taskText = "Found the old well";
    t->taskClip = clips.task;
    t->disableColliderWhenDone = true;
    return {t, sparkle, box};
  }
};

// A trigger box and a solid box must both count, but only for a body tagged "Player". For the
// untagged body the currency, the sparkle and the marker must stay as they were.
TEST_F(QuestObjectsTest, TaskReachedPaysItsRewardOnce) {
  struct Case {
    bool trigger;
    std::string tag;
    bool counts;
  } cases[] = {{true, "Player", true}, {false, "Player", true}, {true, "Untagged", false}};
  int taskNumber = 1;
  for (const Case& c : cases) {
    const int before = Controller::GetCurrency();
    // Puts the boxes at x = 20, 40 and 60. A creature starts 3 units short of its own box and
    // travels at most 7.5 units in its case, so it ends far from the next one.
    const Vector3 at(taskNumber * 20.0f, 1.0f, 0.0f);
    TaskObject t = MakeTask(at, c.trigger, taskNumber);
    tw.StepFrames(1);
    EXPECT_TRUE(platform::MiniMap::HasItem(t.task->gameObject()));
    GameObject* creature = Creature(at - Vector3(3.0f, 0.0f, 0.0f), c.tag);
    tw.Step(1.5);
    const std::string what = (c.trigger ? "trigger " : "solid ") + c.tag;
    EXPECT_EQ(Controller::IsTaskCompleted(taskNumber), c.counts) << what;
    EXPECT_EQ(Controller::GetCurrency() - before, c.counts ? 500 : 0) << what;
    EXPECT_EQ(t.sparkle->activeSelf(), !c.counts) << what;
    EXPECT_EQ(platform::MiniMap::HasItem(t.task->gameObject()), !c.counts) << what;
    if (c.counts) {
      EXPECT_FALSE(t.task->enabled());
      EXPECT_FALSE(t.box->enabled());
      EXPECT_EQ(help->text, "Found the old well");
      // This total runs over the cases, 500 after task 1 and 1000 after task 2. The formula holds
      // because the cases that count come first in the table.
      EXPECT_EQ(gc->collectedCurrency, 500 * taskNumber);
      EXPECT_EQ(sound->taskSource->clip(), clips.task);
    }
    // Left active, it could drift on along x towards the tasks of later cases.
    creature->SetActive(false);
    ++taskNumber;
  }
}

// A mini-task only records itself; the 500 is paid once, when the set of three is complete. Number
// 1 is stored as done beforehand, so meeting 2 and 3 is enough.
TEST_F(QuestObjectsTest, MiniTasksPayTheTaskWhenTheLastIsReachedAcrossLoads) {
  Controller::CompleteMiniTask(7, 1);
  std::vector<TaskObject> minis;
  for (int m = 1; m <= 3; ++m) minis.push_back(MakeTask({m * 20.0f, 1.0f, 0.0f}, true, 7, m, 3));
  tw.StepFrames(1);
  // The one reached on an earlier load is done: no sparkle, no marker.
  EXPECT_FALSE(minis[0].sparkle->activeSelf());
  EXPECT_FALSE(platform::MiniMap::HasItem(minis[0].task->gameObject()));
  EXPECT_TRUE(platform::MiniMap::HasItem(minis[1].task->gameObject()));

  const int before = Controller::GetCurrency();
  GameObject* creature = Creature({37.0f, 1.0f, 0.0f});  // meets mini-task 2
  tw.Step(1.5);
  EXPECT_TRUE(Controller::IsMiniTaskCompleted(7, 2));
  EXPECT_FALSE(Controller::IsTaskCompleted(7));
  EXPECT_EQ(Controller::GetCurrency(), before);
  EXPECT_FALSE(minis[1].box->enabled());
  EXPECT_FALSE(platform::MiniMap::HasItem(minis[1].task->gameObject()));

  // The creature left x = 37 and stood at 44.5 after 1.5 s. Three more seconds bring it to 59.5,
  // where it touches the box centred on 60.
  tw.Step(3.0);  // on to mini-task 3
  EXPECT_TRUE(Controller::IsTaskCompleted(7));
  EXPECT_EQ(Controller::GetCurrency(), before + 500);
  EXPECT_EQ(help->text, "Found the old well");
  creature->SetActive(false);
}

// Both objects are switched off first, so their state at the end comes from Activate alone: it
// looks up the stored completion and leaves the finished task off.
TEST_F(QuestObjectsTest, TaskOfABossShowsOnlyWhileNotDone) {
  TaskObject open = MakeTask({0.0f, 50.0f, 0.0f}, true, 2);
  TaskObject done = MakeTask({10.0f, 50.0f, 0.0f}, true, 3);
  open.task->gameObject()->SetActive(false);
  done.task->gameObject()->SetActive(false);
  Controller::CompleteTask(3);
  open.task->Activate();
  done.task->Activate();
  EXPECT_TRUE(open.task->gameObject()->activeSelf());
  EXPECT_FALSE(done.task->gameObject()->activeSelf());
}

TEST_F(QuestObjectsTest, BooksTurnAndTheFourthFoundSaysSo) {
  using BookType = Constants::BookType;
  Controller::BookPicked(BookType::kBookEarth);
  std::vector<Book*> books;
  for (BookType type : {BookType::kBookEarth, BookType::kBookLight, BookType::kBookLightning,
                        BookType::kBookNature}) {
    auto* o = GameObject::Create("Book " + ToString(type));
    // The turning is applied to this child, so the yaw is read from the model and not from the
    // book's own transform.
    auto* model = GameObject::Create("Model", o);
    Book* b = o->AddComponent<Book>();
    b->type = type;
    b->bookTransform = model->transform();
    b->collectionText = "You found " + ToString(type);
    b->collectionClip = clips.task;
    books.push_back(b);
  }
  tw.StepFrames(1);
  EXPECT_FALSE(books[0]->gameObject()->activeSelf()) << "picked on an earlier load";
  EXPECT_FALSE(platform::MiniMap::HasItem(books[0]->gameObject()));
  EXPECT_TRUE(platform::MiniMap::HasItem(books[1]->gameObject()));

  const float yaw = books[1]->bookTransform->eulerAngles().y;
  tw.Step(1.0);
  EXPECT_NEAR(books[1]->bookTransform->eulerAngles().y - yaw, 30.0f, 1.0f);

  books[1]->Pick();
  tw.StepFrames(2);
  EXPECT_EQ(msg->text, "You found kBookLight");
  EXPECT_FALSE(books[1]->gameObject()->activeSelf());
  EXPECT_FALSE(platform::MiniMap::HasItem(books[1]->gameObject()));
  EXPECT_TRUE(sound->taskSource->isPlaying());
  // Two picks without a frame between them: the later text is the one that shows. With the earth
  // book picked beforehand, nature is the fourth, which adds the second line.
  books[2]->Pick();
  books[3]->Pick();
  tw.StepFrames(2);
  EXPECT_EQ(msg->text, "You found kBookNature\nAll Books have been Found!");
  tw.Step(2.1);
  EXPECT_FALSE(MessageShown());
}

// The tip index is shared by all wise objects and moves on with each tip given, whoever gives it.
// So A shows tip 0, B tip 1, A tip 2, and B wraps round to tip 0.
TEST_F(QuestObjectsTest, WiseOnesShareTheirTipsInTurnAndComeBack) {
  auto wise = [&](const std::string& name, std::vector<std::string> tips) {
    auto* o = GameObject::Create(name);
    WiseObject* w = o->AddComponent<WiseObject>();
    w->messages = std::move(tips);
    w->disappearTimeInSeconds = 1.0f;
    w->reappearTimeInSeconds = 6.0f;
    return w;
  };
  const std::vector<std::string> tips = {"tip 0", "tip 1", "tip 2"};
  WiseObject* a = wise("Wise A", tips);
  WiseObject* b = wise("Wise B", tips);
  WiseObject* small = wise("Wise Small", {"small 0", "small 1"});
  tw.StepFrames(1);
  EXPECT_FALSE(platform::MiniMap::HasItem(a->gameObject())) << "no marker before the first visit";

  std::vector<std::string> shown;
  auto meet = [&](WiseObject* w) {
    w->PresentTip();
    tw.StepFrames(2);
    shown.push_back(msg->text);
  };
  meet(a);
  meet(b);
  // If this repeat counted, it would use up tip 2 and A's next visit would show tip 0.
  a->PresentTip();  // again while it still stands there: nothing
  EXPECT_TRUE(sound->wiseSource->isPlaying());
  tw.Step(1.1);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  // Both times run from the moment the tip is given: A is back a little after 6 s, not after 1 + 6
  // = 7 s.
  tw.Step(5.0);
  ASSERT_TRUE(a->gameObject()->activeSelf());
  // The marker comes with the return, to call the player back, and goes again once the next tip is
  // given.
  EXPECT_TRUE(platform::MiniMap::HasItem(a->gameObject()));
  EXPECT_FALSE(a->HasPresentedTip());
  meet(a);
  EXPECT_FALSE(platform::MiniMap::HasItem(a->gameObject()));
  meet(b);
  EXPECT_EQ(shown, (std::vector<std::string>{"tip 0", "tip 1", "tip 2", "tip 0"}));

  // A wise one with two tips, handed the shared index 2, wraps to its first tip.
  tw.Step(6.5);
  meet(a);  // tip 1; the shared index is now 2
  meet(small);
  EXPECT_EQ(shown.back(), "small 0");
}

}  // namespace
