#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// Journals its entries with the value of a field the builder sets, so a test sees whether the
// field was set before the component woke.
class Part : public Component {
 public:
  explicit Part(std::vector<std::string>* journal) : journal_(journal) {
    RegisterMethod("Tick", [this] { ++ticks; });
  }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { ++updates; }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnTakenFromPool() override {
    Log("Taken");
    health = 10;
  }
  void Log(const std::string& what) { journal_->push_back(id + "." + what); }

  Routine Count() {
    for (;;) {
      ++counted;
      co_await WaitForSeconds(0.1f);
    }
  }

  std::string id = "unset";
  int health = 10;
  int updates = 0;
  int ticks = 0;
  int counted = 0;

 private:
  std::vector<std::string>* journal_;
};

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An enemy: a root with a body part and a head under it, each with its own part.
    world.RegisterTemplate("Enemy", [this](GameObject& root) {
      root.SetTag("Enemy");
      root.transform()->SetLocalPosition({0, 1, 0});
      root.transform()->SetLocalScale({2, 2, 2});
      root.AddComponent<Part>(&journal)->id = "root";
      auto* body = GameObject::Create("Body", &root);
      body->AddComponent<Part>(&journal)->id = "body";
      auto* head = GameObject::Create("Head", body);
      head->AddComponent<Part>(&journal)->id = "head";
    });
  }

  int CountNamed(const std::string& name) {
    int n = 0;
    for (auto& o : world.objects()) n += o->name() == name ? 1 : 0;
    return n;
  }

  std::vector<std::string> journal;  // outlives the world, whose teardown still logs
  testing_support::TestWorld tw;
  World& world = tw.world();
};

TEST_F(TemplateTest, ACopyWakesWithItsFieldsSetInCreationOrderThenStartsBeforeItsFirstUpdate) {
  Template<Part> enemy("Enemy");
  ASSERT_TRUE(enemy.IsRegistered());
  Part* root = enemy.Instantiate({5, 0, 0}, math::Euler({0, 90, 0}));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->id, "root");
  EXPECT_EQ(root->gameObject()->name(), "Enemy");
  EXPECT_EQ(root->gameObject()->tag(), "Enemy");
  EXPECT_NEAR(root->transform()->position().x, 5.0f, 1e-5f);
  EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "root.OnEnable", "body.Awake",
                                               "body.OnEnable", "head.Awake", "head.OnEnable"}));
  journal.clear();
  tw.StepFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"root.Start", "body.Start", "head.Start"}));
  EXPECT_EQ(root->updates, 1);

  // Copied from inside an entry, a copy also starts before its first update.
  struct Spawner : Component {
    void Update() override {
      if (!made) made = Template<Part>("Enemy").Instantiate();
    }
    Part* made = nullptr;
  };
  auto* spawner = GameObject::Create("Spawner")->AddComponent<Spawner>();
  tw.StepFrames(1);
  ASSERT_NE(spawner->made, nullptr);
  EXPECT_EQ(spawner->made->updates, 0);
  tw.StepFrames(1);
  EXPECT_EQ(spawner->made->updates, 1);
}

TEST_F(TemplateTest, ACopyOwnsItsChildrenAndDiesAlone) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* a = world.Instantiate("Enemy", parent);
  GameObject* b = world.Instantiate("Enemy");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->transform()->parent(), parent->transform());
  Handle<GameObject> aHead(a->transform()->Find("Body/Head")->gameObject());
  Handle<GameObject> bHead(b->transform()->Find("Body/Head")->gameObject());
  ASSERT_TRUE(aHead && bHead);
  EXPECT_NE(aHead.Get(), bHead.Get());
  tw.StepFrames(1);

  GameObject::Destroy(a);
  tw.StepFrames(1);
  EXPECT_FALSE(aHead);
  EXPECT_TRUE(bHead);
  EXPECT_EQ(CountNamed("Body"), 1);
  EXPECT_EQ(parent->transform()->childCount(), 0);

  // The template is untouched: a new copy is whole.
  GameObject* c = world.Instantiate("Enemy");
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c->transform()->Find("Body/Head"), nullptr);
  EXPECT_EQ(CountNamed("Body"), 2);
}

TEST_F(TemplateTest, ACopyMadeWhileAnotherWakesWakesToo) {
  // A mount that seats a rider copy on itself when it wakes, inside a scene's build.
  struct Mount : Part {
    using Part::Part;
    void Awake() override {
      Part::Awake();
      rider = Template<Part>("Enemy").Instantiate(gameObject());
    }
    Part* rider = nullptr;
  };
  Mount* mount = nullptr;
  world.RegisterScene("Herd", [&] {
    auto* a = GameObject::Create("a");
    mount = a->AddComponent<Mount>(&journal);
    mount->id = "mount";
    GameObject::Create("b")->AddComponent<Part>(&journal)->id = "b";
  });
  world.LoadSceneNow("Herd");
  ASSERT_NE(mount->rider, nullptr);
  EXPECT_EQ(mount->rider->transform()->parent(), mount->transform());
  std::vector<std::string> awakes;
  for (const std::string& line : journal) {
    if (line.ends_with(".Awake")) awakes.push_back(line);
  }
  EXPECT_EQ(awakes, (std::vector<std::string>{"mount.Awake", "root.Awake", "body.Awake",
                                              "head.Awake", "b.Awake"}));
  tw.StepFrames(1);
  EXPECT_EQ(mount->rider->updates, 1);
}

TEST_F(TemplateTest, AnUnknownTemplateGivesNothingAndTheGameGoesOn) {
  const size_t before = world.objects().size();
  EXPECT_EQ(world.Instantiate("Nope"), nullptr);
  EXPECT_EQ(Template<Part>("Nope").Instantiate({1, 2, 3}, Quaternion(1, 0, 0, 0)), nullptr);
  EXPECT_EQ(TemplateRef().Instantiate(), nullptr);
  EXPECT_FALSE(TemplateRef("Nope").IsRegistered());
  EXPECT_EQ(world.objects().size(), before);

  // A template whose root lacks the expected part gives none, but the copy is made.
  world.RegisterTemplate("Bare", [](GameObject&) {});
  struct Other : Component {};
  EXPECT_EQ(Template<Other>("Bare").Instantiate(), nullptr);
  EXPECT_EQ(CountNamed("Bare"), 1);
}

TEST_F(TemplateTest, TemplatesBelongToTheirWorld) {
  ASSERT_TRUE(world.HasTemplate("Enemy"));
  auto other = std::make_unique<World>();
  EXPECT_FALSE(other->HasTemplate("Enemy"));
  EXPECT_EQ(other->Instantiate("Enemy"), nullptr);
}

TEST_F(TemplateTest, APoolReusesCopiesAndHandsThemBackClean) {
  ObjectPool pool("Enemy");
  pool.Prewarm(2);
  EXPECT_EQ(pool.idleCount(), 2);
  EXPECT_EQ(pool.madeCount(), 2);
  tw.StepFrames(1);
  EXPECT_EQ(journal.size(), 2u * 9u) << "each copy woke, was enabled and disabled, no start";

  Part* taken = pool.Take<Part>({3, 0, 0}, Quaternion(1, 0, 0, 0));
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(pool.idleCount(), 1);
  EXPECT_EQ(pool.madeCount(), 2);
  EXPECT_TRUE(taken->gameObject()->activeInHierarchy());
  tw.StepFrames(1);
  EXPECT_EQ(taken->updates, 1);

  // Used: hurt, moved, scaled, with a call and a routine under way.
  taken->health = 1;
  taken->transform()->SetLocalScale({5, 5, 5});
  taken->transform()->SetLocalRotation(math::Euler({0, 45, 0}));
  taken->InvokeRepeating("Tick", 0.1f, 0.1f);
  taken->StartCoroutine(taken->Count());
  Part* head = taken->transform()->Find("Body/Head")->gameObject()->GetComponent<Part>();
  head->Invoke("Tick", 0.1f);
  ASSERT_TRUE(pool.GiveBack(taken->gameObject()));
  EXPECT_FALSE(taken->gameObject()->activeSelf());
  EXPECT_FALSE(taken->IsInvoking("Tick"));
  EXPECT_FALSE(head->IsInvoking("Tick"));
  EXPECT_EQ(world.routineCount(), 0u);
  EXPECT_EQ(taken->transform()->localPosition(), Vector3(0, 1, 0));
  EXPECT_EQ(taken->transform()->localScale(), Vector3(2, 2, 2));
  const int counted = taken->counted;
  tw.Step(0.5);
  EXPECT_EQ(taken->ticks, 0);
  EXPECT_EQ(head->ticks, 0);
  EXPECT_EQ(taken->counted, counted);

  // Back out: the same object, clean, placed, and told so; no second Awake or Start.
  journal.clear();
  GameObject* parent = GameObject::Create("Parent");
  GameObject* again = pool.Take(parent);
  EXPECT_EQ(again->transform()->parent(), parent->transform());
  Part* second = pool.Take<Part>({0, 0, 0}, Quaternion(1, 0, 0, 0));
  ASSERT_TRUE(again && second);
  EXPECT_TRUE(again == taken->gameObject() || second == taken);
  EXPECT_EQ(taken->health, 10);
  for (const std::string& line : journal) {
    EXPECT_TRUE(line.find("Awake") == std::string::npos) << line;
    EXPECT_TRUE(line.find("Start") == std::string::npos) << line;
  }
  EXPECT_NE(std::find(journal.begin(), journal.end(), "head.Taken"), journal.end());

  // Empty: a fresh copy is made.
  GameObject* third = pool.Take();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(pool.madeCount(), 3);
  EXPECT_EQ(pool.idleCount(), 0);
}

TEST_F(TemplateTest, APoolFilledAndDrawnFromWhileASceneBuildsWakesWhatItHandsOut) {
  ObjectPool pool("Enemy");
  Part* taken = nullptr;
  world.RegisterScene("Camp", [&] {
    pool.Prewarm(2);
    taken = pool.Take<Part>({0, 0, 4}, Quaternion(1, 0, 0, 0));
  });
  world.LoadSceneNow("Camp");
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(pool.idleCount(), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "root.Awake"), 1);
  tw.StepFrames(1);
  EXPECT_EQ(taken->updates, 1);
}

TEST_F(TemplateTest, APoolSurvivesDoubleGiveBackDestructionAndStrangers) {
  ObjectPool pool("Enemy");
  ObjectPool other("Enemy");
  GameObject* a = pool.Take();
  GameObject* b = pool.Take();
  tw.StepFrames(1);

  EXPECT_TRUE(pool.GiveBack(a));
  EXPECT_FALSE(pool.GiveBack(a));  // twice: no second idle entry
  EXPECT_EQ(pool.idleCount(), 1);
  EXPECT_FALSE(other.GiveBack(b));  // not its copy
  EXPECT_FALSE(pool.GiveBack(GameObject::Create("Stranger")));
  EXPECT_FALSE(pool.GiveBack(nullptr));
  EXPECT_TRUE(b->activeSelf());

  // Destroyed while idle: forgotten, and a take makes a new one.
  GameObject::Destroy(a);
  tw.StepFrames(1);
  EXPECT_EQ(pool.idleCount(), 0);
  GameObject* c = pool.Take();
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, b);

  // Given back after the destruction was asked for: refused, the object dies as asked.
  GameObject::Destroy(b);
  EXPECT_FALSE(pool.GiveBack(b));
  tw.StepFrames(1);
  EXPECT_EQ(pool.idleCount(), 0);

  // An idle copy whose former parent dies stays in the pool.
  GameObject* parent = GameObject::Create("Parent");
  GameObject* d = pool.Take(parent);
  pool.GiveBack(d);
  GameObject::Destroy(parent);
  tw.StepFrames(1);
  EXPECT_EQ(pool.idleCount(), 1);

  // The scene goes: idle copies go with it and the pool still works.
  world.RegisterScene("Next", [] {});
  world.LoadSceneNow("Next");
  EXPECT_EQ(pool.idleCount(), 0);
  EXPECT_NE(pool.Take(), nullptr);

  // A pool that goes takes its idle copies along, not those that are out.
  Handle<GameObject> idle, out;
  {
    ObjectPool shortLived("Enemy");
    shortLived.Prewarm(1);
    idle = Handle<GameObject>(shortLived.Take());
    out = Handle<GameObject>(shortLived.Take());
    shortLived.GiveBack(idle);
  }
  tw.StepFrames(1);
  EXPECT_FALSE(idle);
  EXPECT_TRUE(out);
}

}  // namespace
