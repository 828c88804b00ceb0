/*
 * Checks that a Transform's world values stay right when its parents, its local values or the
 * order of reads change. Fixture-built chains of objects are moved, turned, scaled and reparented,
 * and after each batch of changes the results are compared with a matrix multiplied up from the
 * local values alone. Other cases count how often a listener is told of changes and watch the log
 * for bad child indices. Objects live in the fixture's world, so destroyed ones need a stepped
 * frame before the next pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// The world matrix worked out from the local values alone, as an independent check of the
// cached values.
Matrix4 ChainMatrix(const Transform* t) {
  Matrix4 m(1.0f);
  // Each parent goes on the left, so for a leaf under a middle under a root the result is root *
  // middle * leaf, which takes a leaf-space point to the world.
  for (; t; t = t->parent())
    m = math::TRS(t->localPosition(), t->localRotation(), t->localScale()) * m;
  return m;
}

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The first two checks compare with the chain; the last only asks that the inverse undoes the
// forward mapping, so it relies on the second having passed.
void ExpectMatchesChain(const Transform* t) {
  ExpectNear(t->position(), Vector3(ChainMatrix(t) * Vector4(0, 0, 0, 1)));
  ExpectNear(t->TransformPoint(Vector3(1, 2, 3)), Vector3(ChainMatrix(t) * Vector4(1, 2, 3, 1)));
  ExpectNear(t->InverseTransformPoint(t->TransformPoint(Vector3(1, 2, 3))), Vector3(1, 2, 3));
}

class CountingListener : public TransformChangeListener {
 public:
  void TransformChanged(Transform&) override { ++told; }
  int told = 0;
};

class CachedTransformTest : public ::testing::Test {
 protected:
  CachedTransformTest() {
    Log::SetSink([this](const std::string& line) { logLines.push_back(line); });
  }
  // The sink captures this, so it is removed here, before logLines is destroyed and the world is
  // torn down.
  ~CachedTransformTest() override { Log::SetSink(nullptr); }

  // A chain of `depth` objects, each offset, turned and scaled from its parent.
  std::vector<GameObject*> Chain(int depth) {
    std::vector<GameObject*> chain;
    GameObject* parent = nullptr;
    for (int i = 0; i < depth; ++i) {
      GameObject* go = GameObject::Create("link" + std::to_string(i), parent);
      go->transform()->SetLocalPosition(Vector3(1.0f, 0.5f * i, -0.25f));
      // The tilt grows with the index, so links differ: link 2 sits at (1, 1, -0.25) and is tilted
      // 10 degrees.
      go->transform()->SetLocalEulerAngles(Vector3(5.0f * i, 17.0f, 3.0f));
      go->transform()->SetLocalScale(Vector3(1.1f, 0.9f, 1.0f));
      chain.push_back(go);
      parent = go;
    }
    return chain;
  }

  testing_support::TestWorld tw;
  std::vector<std::string> logLines;
};

TEST_F(CachedTransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOneAsAsked) {
  for (bool keepWorld : {true, false}) {
    SCOPED_TRACE(keepWorld);
    std::vector<GameObject*> from = Chain(6);
    std::vector<GameObject*> to = Chain(4);
    to[0]->transform()->SetPosition(Vector3(-7.0f, 2.0f, 9.0f));
    Transform* moved = from[3]->transform();  // with two links below it
    Transform* below = from[5]->transform();
    const Vector3 position = moved->position();
    const Quaternion rotation = moved->rotation();
    const Vector3 belowPosition = below->position();
    const Vector3 localPosition = moved->localPosition();

    moved->SetParent(to[3]->transform(), keepWorld);
    EXPECT_EQ(moved->parent(), to[3]->transform());
    if (keepWorld) {
      ExpectNear(moved->position(), position);
      // Unit quaternions have a dot product of 1 only when they are equal.
      EXPECT_NEAR(glm::dot(moved->rotation(), rotation), 1.0f, 1e-4f);
      ExpectNear(below->position(), belowPosition, 1e-3f);
    } else {
      ExpectNear(moved->localPosition(), localPosition);
    }
    ExpectMatchesChain(moved);
    ExpectMatchesChain(below);

    // Moving the new root, then the old one, moves only what now hangs below each.
    to[0]->transform()->Translate(Vector3(0.0f, 3.0f, 0.0f), true);
    // Read after the new root has moved, so any later difference could come only from the old
    // root.
    const Vector3 belowNow = below->position();
    from[0]->transform()->Translate(Vector3(5.0f, 0.0f, 0.0f), true);
    ExpectNear(below->position(), belowNow);
    ExpectMatchesChain(below);
    ExpectMatchesChain(from[2]->transform());

    // Back out to the top level.
    moved->SetParent(nullptr, keepWorld);
    ExpectMatchesChain(below);
    // By now the moved link is a top-level object, so destroying the two old roots doesn't reach
    // it and it needs its own call.
    GameObject::Destroy(from[0]);
    GameObject::Destroy(to[0]);
    GameObject::Destroy(moved->gameObject());
    tw.StepFrames(1);
  }
}

TEST_F(CachedTransformTest, ReadsAfterEveryKindOfChangeMatchTheChain) {
  // Changes at the root, the middle and the leaf, read at different depths in between, so
  // links stale from an earlier change meet new ones.
  std::vector<GameObject*> chain = Chain(12);
  Transform* root = chain[0]->transform();
  Transform* middle = chain[6]->transform();
  Transform* leaf = chain[11]->transform();
  for (int frame = 0; frame < 6; ++frame) {
    SCOPED_TRACE(frame);
    root->SetLocalPosition(Vector3(frame * 1.0f, 0.0f, 0.0f));
    if (frame % 2) ExpectMatchesChain(middle);  // the leaf stays stale from the last frame
    root->Rotate(Vector3(0.0f, 1.0f, 0.0f), 10.0f);
    if (frame % 3 == 0) middle->SetLocalScale(Vector3(1.0f + 0.1f * frame));
    // Set after the root has turned and the middle has been scaled, so the world point must be
    // converted with this frame's ancestors, not last frame's.
    if (frame == 4) leaf->SetPosition(Vector3(3.0f, 3.0f, 3.0f));
    ExpectMatchesChain(leaf);
    if (frame == 4) ExpectNear(leaf->position(), Vector3(3.0f, 3.0f, 3.0f), 1e-3f);
    Vector3 scale(1.0f);
    // The expected scale is the plain product along the chain, rotations ignored. In frame 0 the
    // middle is reset to 1, leaving eleven links: about (2.85, 0.31, 1).
    for (const Transform* t = leaf; t; t = t->parent()) scale *= t->localScale();
    ExpectNear(leaf->lossyScale(), scale);
  }
}

// Every step is a read followed by a change, each time through a different getter, so each getter
// has to arm the listener again. The second move in a row adds nothing because the leaf is already
// stale.
TEST_F(CachedTransformTest, AListenerIsToldOfTheFirstChangeAfterEachRead) {
  std::vector<GameObject*> chain = Chain(3);
  CountingListener listener;
  Transform* leaf = chain[2]->transform();
  leaf->SetChangeListener(&listener);
  leaf->position();

  chain[0]->transform()->SetLocalPosition(Vector3(1.0f));  // an ancestor moved
  chain[1]->transform()->SetLocalPosition(Vector3(2.0f));  // again, not read in between
  EXPECT_EQ(listener.told, 1);
  leaf->position();
  chain[1]->transform()->Rotate(Vector3(0.0f, 20.0f, 0.0f));
  EXPECT_EQ(listener.told, 2);
  leaf->rotation();
  chain[1]->transform()->SetParent(nullptr);  // reparented above it
  EXPECT_EQ(listener.told, 3);
  leaf->localToWorldMatrix();
  leaf->SetLocalScale(Vector3(2.0f));
  EXPECT_EQ(listener.told, 4);
  // Without this read the count would stay at 4 even if the old ancestor still reached the leaf.
  leaf->lossyScale();
  chain[0]->transform()->SetLocalPosition(Vector3(5.0f));  // no longer an ancestor
  EXPECT_EQ(listener.told, 4);
  // The listener is a local that dies before the world does, so the leaf must let go of it first.
  leaf->SetChangeListener(nullptr);
}

TEST_F(CachedTransformTest, GetChildWithABadIndexGivesNoneAndSaysSo) {
  std::vector<GameObject*> chain = Chain(2);
  Transform* top = chain[0]->transform();
  EXPECT_EQ(top->GetChild(0), chain[1]->transform());
  // With one child, index 1 is the first past the end.
  for (int bad : {-1, 1, 1000}) {
    SCOPED_TRACE(bad);
    logLines.clear();
    EXPECT_EQ(top->GetChild(bad), nullptr);
    // Exactly one line per bad call; the assert also guards the index below.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("link0"), std::string::npos) << logLines[0];
  }
}

}  // namespace
