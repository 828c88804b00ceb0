#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "colony/Helper.h"
#include "colony/QuillPath.h"
#include "colony/QuillPoint.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// Writes down every notice of the path it listens to.
class Listener : public platform::Component {
 public:
  void OnPointChanged(Vector3 point, Helper* member) { notices.emplace_back(point, member); }
  std::vector<std::pair<Vector3, Helper*>> notices;
};

class QuillPathTest : public ::testing::Test {
 protected:
  // A path along +X with points at the given distances, each a small trigger sphere.
  QuillPath* MakePath(const std::vector<float>& xs) {
    auto* root = GameObject::Create("Path");
    path = root->AddComponent<QuillPath>();
    path->checkTag = "Worker";
    for (float x : xs) {
      auto* o = GameObject::Create("Point", root);
      o->transform()->SetPosition({x, 1, 0});
      auto* sphere = o->AddComponent<platform::SphereCollider>(1.0f);
      sphere->SetIsTrigger(true);
      path->pathPoints.emplace_back(o->AddComponent<QuillPoint>());
    }
    listener = GameObject::Create("listener")->AddComponent<Listener>();
    path->OnChangeTargetPoint.Add(listener, &Listener::OnPointChanged);
    return path;
  }

  // Something of the tag that walks along +X through the points.
  GameObject* MakeWalker(const char* tag, bool member) {
    auto* o = GameObject::Create("walker");
    o->SetTag(tag);
    o->transform()->SetPosition({0, 1, 0});
    o->AddComponent<platform::SphereCollider>(0.4f);
    auto* body = o->AddComponent<platform::Rigidbody>();
    body->SetUseGravity(false);
    // Only the member's identity counts here; its own rules stay out of the walk.
    if (member) {
      walkerHelper = o->AddComponent<Helper>();
      walkerHelper->SetEnabled(false);
    }
    body->SetVelocity({10, 0, 0});
    return o;
  }

  testing_support::TestWorld tw;
  QuillPath* path = nullptr;
  Listener* listener = nullptr;
  Helper* walkerHelper = nullptr;
};

Vector3 Point(float x) { return {x, 1, 0}; }

TEST_F(QuillPathTest, EachPointSendsTheMemberToTheNextAndTheLastEndsThePath) {
  MakePath({5, 10, 15});
  EXPECT_EQ(path->GetFirstPoint(), Point(5));
  MakeWalker("Worker", true);
  tw.Step(2.0);
  ASSERT_EQ(listener->notices.size(), 3u);
  EXPECT_EQ(listener->notices[0].first, Point(10));
  EXPECT_EQ(listener->notices[1].first, Point(15));
  EXPECT_EQ(listener->notices[2].first, QuillPath::kPathFinished);
  for (const auto& n : listener->notices) EXPECT_EQ(n.second, walkerHelper);
}

// Two points in one place count as the first of them, so the walker is sent to the point after
// the first, once for each of the two triggers it enters there.
TEST_F(QuillPathTest, TwoPointsInOnePlaceCountAsTheFirstOfThem) {
  MakePath({5, 10, 5});
  MakeWalker("Worker", true);
  tw.Step(0.75);  // past 5, short of 10
  ASSERT_EQ(listener->notices.size(), 2u);
  EXPECT_EQ(listener->notices[0].first, Point(10));
  EXPECT_EQ(listener->notices[1].first, Point(10));
}

// Only the path's tag counts; an object of that tag that is no colony member is named as none.
TEST_F(QuillPathTest, OnlyTheTagCountsAndAStrangerOfThatTagIsNoMember) {
  MakePath({5});
  MakeWalker("Player", true);
  tw.Step(1.0);
  EXPECT_TRUE(listener->notices.empty());
  MakeWalker("Worker", false);
  tw.Step(1.0);
  ASSERT_EQ(listener->notices.size(), 1u);
  EXPECT_EQ(listener->notices[0].first, QuillPath::kPathFinished);
  EXPECT_EQ(listener->notices[0].second, nullptr);
}

}  // namespace
