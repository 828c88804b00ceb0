#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// Counts how often the engine even looks at it: only the frame entries it does not override.
struct Idle : Component {
  static inline int awakes = 0;
  void Awake() override { ++awakes; }
};

// Overrides one entry each; they journal their id.
struct Journal {
  std::vector<std::string> lines;
};
struct Updater : Component {
  Updater(Journal* j, std::string id) : journal(j), id(std::move(id)) {}
  void Update() override { journal->lines.push_back(id + ".U"); }
  Journal* journal;
  std::string id;
};
struct Fixed : Component {
  explicit Fixed(Journal* j) : journal(j) {}
  void FixedUpdate() override { journal->lines.push_back("F"); }
  Journal* journal;
};
struct Late : Component {
  explicit Late(Journal* j) : journal(j) {}
  void LateUpdate() override { journal->lines.push_back("L"); }
  Journal* journal;
};
// Overrides Update but opts out as a whole.
struct OptedOut : Updater {
  using Updater::Updater;
  bool WantsUpdate() const override { return false; }
};
// Inherits an override from a base class that is itself a component.
struct Derived : Updater {
  using Updater::Updater;
};

class FrameCostTest : public ::testing::Test {
 protected:
  Journal journal;
  testing_support::TestWorld tw;
  World& world = tw.world();
};

TEST_F(FrameCostTest, OnlyComponentsThatOverrideAnEntryAreCalledInItsPhase) {
  auto* crowd = GameObject::Create("crowd");
  Idle::awakes = 0;
  for (int i = 0; i < 1000; ++i) crowd->AddComponent<Idle>();
  EXPECT_EQ(Idle::awakes, 1000);  // the other entries still run
  crowd->AddComponent<Updater>(&journal, "a");
  crowd->AddComponent<Fixed>(&journal);
  crowd->AddComponent<Late>(&journal);
  crowd->AddComponent<OptedOut>(&journal, "out");
  crowd->AddComponent<Derived>(&journal, "d");
  tw.StepFrames(1, 0.0);
  journal.lines.clear();
  world.Frame(0.02);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"F", "a.U", "d.U", "L"}));
  EXPECT_EQ(PhasesOverriddenBy<Idle>(), 0u);
  EXPECT_EQ(PhasesOverriddenBy<Derived>(), static_cast<unsigned>(kPhaseUpdate));
}

TEST_F(FrameCostTest, CreationOrderHoldsWhileComponentsComeAndGoMidFrame) {
  // Each frame the churner destroys its oldest neighbour and adds a new one on a new object.
  struct Churner : Component {
    Churner(Journal* j, World* w) : journal(j), world(w) {}
    void Update() override {
      journal->lines.push_back("churn");
      if (!victims.empty()) {
        GameObject::Destroy(victims.front());
        victims.erase(victims.begin());
      }
      auto* o = GameObject::Create("n" + std::to_string(next));
      victims.push_back(o);
      o->AddComponent<Updater>(journal, "n" + std::to_string(next++));
    }
    Journal* journal;
    World* world;
    std::vector<GameObject*> victims;
    int next = 0;
  };
  auto* first = GameObject::Create("first")->AddComponent<Updater>(&journal, "first");
  auto* churner = GameObject::Create("churner")->AddComponent<Churner>(&journal, &world);
  for (int i = 0; i < 3; ++i) {
    auto* o = GameObject::Create("old" + std::to_string(i));
    churner->victims.push_back(o);
    o->AddComponent<Updater>(&journal, "old" + std::to_string(i));
  }
  tw.StepFrames(1);  // starts; old0 goes, n0 comes
  journal.lines.clear();
  tw.StepFrames(1);  // old1 goes at the end of this frame, n1 comes (starts next frame)
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"first.U", "churn", "old1.U", "old2.U", "n0.U"}));
  journal.lines.clear();
  // Many frames of churn: the lists are compacted under way and the order still holds.
  tw.StepFrames(200);
  journal.lines.clear();
  tw.StepFrames(1);
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"first.U", "churn", "n199.U", "n200.U", "n201.U"}));
  EXPECT_TRUE(Handle<Updater>(first));
  int alive = 0;
  for (auto& o : world.objects()) alive += o ? 1 : 0;
  EXPECT_EQ(alive, 2 + 3);
  EXPECT_EQ(world.objects().size(), 5u);
}

TEST_F(FrameCostTest, MassDestructionUnderChurnLeavesEveryHandleRight) {
  std::vector<Handle<GameObject>> kept, gone;
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 400; ++i) {
      auto* o = GameObject::Create("o");
      GameObject::Create("child", o)->AddComponent<Idle>();
      o->AddComponent<Updater>(&journal, "x");
      (i % 3 == 0 ? kept : gone).emplace_back(o);
      if (i % 3 != 0) GameObject::Destroy(o);
    }
    tw.StepFrames(1);
  }
  for (auto& h : kept) EXPECT_TRUE(h);
  for (auto& h : gone) EXPECT_FALSE(h);
  EXPECT_EQ(world.objects().size(), kept.size() * 2);
  // A named search still sees exactly the living.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), kept.size() * 2);
  journal.lines.clear();
  tw.StepFrames(1);
  EXPECT_EQ(journal.lines.size(), kept.size());
}

}  // namespace

// A frame's timings start afresh each frame and count the physics steps it ran, so a reader never
// sees one frame's parts added to the last.
TEST_F(FrameCostTest, TheLastFrameTimingsBelongToThatFrameAlone) {
  GameObject::Create("f")->AddComponent<Fixed>(&journal);
  world.Frame(0.061);  // three steps of 0.02 s
  EXPECT_EQ(world.lastFrameTimings().physicsStepCount, 3);
  world.Frame(0.0);
  const FrameTimings& t = world.lastFrameTimings();
  EXPECT_EQ(t.physicsStepCount, 0);
  EXPECT_EQ(t.fixedUpdates, 0.0);
  EXPECT_EQ(t.physicsSteps, 0.0);
  for (double part : {t.updates, t.afterUpdate, t.scheduled, t.lateUpdates, t.afterLate,
                      t.endOfFrame})
    EXPECT_GE(part, 0.0);
}
