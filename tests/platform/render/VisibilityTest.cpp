#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MinimapView.h"
#include "platform/render/Primitives.h"
#include "platform/render/VisibilityGroup.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// Hears the visibility entries of the object it sits on.
class VisibilitySpy : public Component {
 public:
  void OnBecameVisible() override { log.push_back("visible"); }
  void OnBecameInvisible() override { log.push_back("invisible"); }
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

class VisibilityTest : public ::testing::Test {
 protected:
  VisibilityTest() {
    auto* camObject = GameObject::Create("camera");
    camObject->SetTag("MainCamera");
    camera = camObject->AddComponent<Camera>();
    auto* thing = GameObject::Create("thing");
    thing->transform()->SetPosition({0, 0, 20});
    renderer = thing->AddComponent<MeshRenderer>(Primitives::Sphere(0.5f));
    spy = thing->AddComponent<VisibilitySpy>();
  }
  void Face(float yaw) { camera->transform()->SetEulerAngles({0, yaw, 0}); }

  testing_support::TestWorld tw;
  Camera* camera;
  MeshRenderer* renderer;
  VisibilitySpy* spy;
};

TEST_F(VisibilityTest, EntriesAreRaisedOnceEachTimeTheCameraTurnsToOrAway) {
  tw.StepFrames(3);
  EXPECT_TRUE(renderer->isVisible());
  EXPECT_EQ(spy->log, (Log{"visible"}));

  // Turning away a little keeps it in view; turning round loses it, once.
  Face(20);
  tw.StepFrames(2);
  Face(180);
  tw.StepFrames(3);
  EXPECT_FALSE(renderer->isVisible());
  EXPECT_EQ(spy->log, (Log{"visible", "invisible"}));

  Face(0);
  tw.StepFrames(2);
  EXPECT_EQ(spy->log, (Log{"visible", "invisible", "visible"}));
}

TEST_F(VisibilityTest, OnlyEnabledSceneCamerasCount) {
  camera->SetEnabled(false);
  // The minimap drawing the object's marker makes nothing visible.
  MinimapView map;
  map.centre = Vector3(0, 0, 20);
  map.markers.push_back({Vector3(0, 0, 20)});
  MinimapView::Show(map);
  tw.StepFrames(3);
  EXPECT_FALSE(renderer->isVisible());
  EXPECT_TRUE(spy->log.empty());
  MinimapView::Hide();

  // A second camera that sees it is enough; two cameras seeing it raise the entry once.
  auto* other = GameObject::Create("other")->AddComponent<Camera>();
  camera->SetEnabled(true);
  tw.StepFrames(2);
  EXPECT_EQ(spy->log, (Log{"visible"}));
  Face(180);
  tw.StepFrames(2);
  EXPECT_EQ(spy->log, (Log{"visible"}));  // the other camera still sees it
  GameObject::Destroy(other->gameObject());
  tw.StepFrames(2);
  EXPECT_EQ(spy->log, (Log{"visible", "invisible"}));
}

TEST_F(VisibilityTest, DisablingTheRendererOrCullingItsLayerHidesIt) {
  tw.StepFrames(1);
  renderer->SetEnabled(false);
  tw.StepFrames(1);
  EXPECT_EQ(spy->log, (Log{"visible", "invisible"}));
  renderer->SetEnabled(true);
  tw.StepFrames(1);
  EXPECT_EQ(spy->log, (Log{"visible", "invisible", "visible"}));

  renderer->gameObject()->SetLayer(Layers::kIgnoreRaycast);
  camera->cullingMask = ~(1 << Layers::kIgnoreRaycast);
  tw.StepFrames(1);
  EXPECT_EQ(spy->log.back(), "invisible");
}

TEST_F(VisibilityTest, AChildPartMovedByItsParentCrossesTheEdge) {
  // A part of a model: the parent moves, the child's world box follows.
  auto* body = GameObject::Create("body");
  auto* wing = GameObject::Create("wing", body);
  wing->transform()->SetLocalPosition({1, 0, 0});
  auto* wingRenderer = wing->AddComponent<MeshRenderer>(Primitives::WingBlade());
  auto* wingSpy = wing->AddComponent<VisibilitySpy>();
  body->transform()->SetPosition({0, 0, -30});
  tw.StepFrames(1);
  EXPECT_FALSE(wingRenderer->isVisible());
  body->transform()->SetPosition({0, 0, 30});
  tw.StepFrames(1);
  EXPECT_EQ(wingSpy->log, (Log{"visible"}));
}

TEST_F(VisibilityTest, AnEntryThatDeactivatesOrDestroysIsSafe) {
  // The game hides a dead enemy once it leaves the view, and pools live ones.
  class HideWhenUnseen : public Component {
   public:
    void OnBecameInvisible() override { GameObject::Destroy(gameObject()); }
    void OnBecameVisible() override {
      GameObject::Create("spawned")->AddComponent<MeshRenderer>(Primitives::Box());
    }
  };
  renderer->gameObject()->AddComponent<HideWhenUnseen>();
  Handle<GameObject> thing(renderer->gameObject());
  tw.StepFrames(2);
  EXPECT_NE(GameObject::Find("spawned"), nullptr);
  Face(180);
  tw.StepFrames(2);
  EXPECT_FALSE(thing);

  auto* pooled = GameObject::Create("pooled");
  pooled->transform()->SetPosition({0, 0, -20});
  pooled->AddComponent<MeshRenderer>(Primitives::Box());
  auto* pooledSpy = pooled->AddComponent<VisibilitySpy>();
  tw.StepFrames(1);
  pooled->SetActive(false);  // while seen: it hears nothing until it comes back
  tw.StepFrames(2);
  pooled->SetActive(true);
  tw.StepFrames(1);
  EXPECT_EQ(pooledSpy->log, (Log{"visible", "visible"}));
}

}  // namespace

// A culled animator leaves an unseen model's parts where they stand while its clip runs on, and
// poses the model the first frame it is seen again; one that always animates poses it unseen.
TEST_F(VisibilityTest, ACulledAnimatorPosesOnlyAModelThatWasSeen) {
  auto clip = std::make_shared<AnimationClip>("bob", 2.0f, true);
  clip->AddCurve("part", AnimationClip::Property::kLocalPosition,
                 {{0.0f, {0, 0, 0}}, {2.0f, {0, 2, 0}}}, false);
  auto graph = std::make_shared<AnimatorGraph>("bob");
  graph->AddState("Bob", clip);
  auto build = [&](const char* name, AnimatedComponent::CullingMode mode) {
    auto* model = GameObject::Create(name);
    model->transform()->SetPosition({0, 0, 20});
    auto* part = GameObject::Create("part", model);
    part->AddComponent<MeshRenderer>(Primitives::Box());
    model->AddComponent<Animator>(graph)->cullingMode = mode;
    return part->transform();
  };
  Transform* culled = build("culled", AnimatedComponent::CullingMode::kCullUpdateTransforms);
  Transform* always = build("always", AnimatedComponent::CullingMode::kAlwaysAnimate);

  Face(180);  // away from both
  tw.Step(1.0);
  EXPECT_FLOAT_EQ(culled->localPosition().y, 0.0f) << "unseen: not posed";
  EXPECT_NEAR(always->localPosition().y, 1.0f, 0.05f);

  Face(0);
  tw.StepFrames(1);  // seen at the end of this frame
  tw.StepFrames(1);
  EXPECT_NEAR(culled->localPosition().y, always->localPosition().y, 1e-4f)
      << "posed where its clip has got to";
  EXPECT_GT(culled->localPosition().y, 1.0f);
}

// A model judged as one while far from every view: its parts are unseen together without being
// looked at, judged one by one once its sphere is in view, and on their own again when the group
// goes away. Entries are raised exactly as for parts without a group.
TEST_F(VisibilityTest, AGroupJudgesItsPartsTogetherOnlyWhileItIsOutOfView) {
  auto* model = GameObject::Create("model");
  model->transform()->SetPosition({0, 0, 20});
  auto part = [&](const char* name, const Vector3& at) {
    auto* o = GameObject::Create(name, model);
    o->transform()->SetLocalPosition(at);
    auto* r = o->AddComponent<MeshRenderer>(Primitives::Box());
    return std::make_pair(r, o->AddComponent<VisibilitySpy>());
  };
  auto [body, bodySpy] = part("body", {0, 0, 0});
  auto [tail, tailSpy] = part("tail", {0, 0, 1.5f});
  auto* group = model->AddComponent<VisibilityGroup>(Vector3(0.0f), 3.0f);
  tw.StepFrames(2);
  ASSERT_EQ(group->memberCount(), 2);
  EXPECT_TRUE(body->isVisible() && tail->isVisible());
  EXPECT_EQ(bodySpy->log, (Log{"visible"}));

  Face(180);
  tw.StepFrames(2);
  EXPECT_FALSE(body->isVisible() || tail->isVisible());
  EXPECT_EQ(tailSpy->log, (Log{"visible", "invisible"}));

  // Near the edge of the view the sphere is in sight, so the parts are judged one by one: the
  // body, 8 units to the side, is in view; the tail, moved far off, is not.
  Face(0);
  model->transform()->SetPosition({8, 0, 20});
  tail->transform()->SetLocalPosition({60, 0, 0});
  tw.StepFrames(2);
  EXPECT_TRUE(body->isVisible());
  EXPECT_FALSE(tail->isVisible());

  // A part destroyed leaves the group; the group destroyed leaves its parts to themselves.
  GameObject::Destroy(tail->gameObject());
  tw.StepFrames(1);
  EXPECT_EQ(group->memberCount(), 1);
  GameObject::Destroy(group);
  tw.StepFrames(1);
  Face(180);
  tw.StepFrames(1);
  EXPECT_FALSE(body->isVisible());
  EXPECT_EQ(bodySpy->log, (Log{"visible", "invisible", "visible", "invisible"}));
}

// A group beyond its cull distance counts as out of view however it lies in the frustum, and a
// group out of view hands the backend nothing to draw.
TEST_F(VisibilityTest, AGroupBeyondItsCullDistanceIsUnseenAndNotDrawn) {
  auto* model = GameObject::Create("model");
  model->transform()->SetPosition({0, 0, 20});
  auto* part = GameObject::Create("part", model);
  auto* r = part->AddComponent<MeshRenderer>(Primitives::Box());
  auto* group = model->AddComponent<VisibilityGroup>(Vector3(0.0f), 1.0f);
  auto meshesDrawn = [&] {
    DrawList list;
    list.Collect(tw.world());
    return list.Count(DrawKind::kMesh);
  };
  tw.StepFrames(2);
  ASSERT_TRUE(r->isVisible());
  const size_t seenCount = meshesDrawn();

  group->cullDistance = 10.0f;  // the model stands 20 away
  tw.StepFrames(1);
  EXPECT_FALSE(r->isVisible());
  EXPECT_TRUE(r->inGroupOutOfView());
  EXPECT_EQ(meshesDrawn(), seenCount - 1);

  group->cullDistance = 30.0f;
  tw.StepFrames(1);
  EXPECT_TRUE(r->isVisible());
  EXPECT_EQ(meshesDrawn(), seenCount);
}
