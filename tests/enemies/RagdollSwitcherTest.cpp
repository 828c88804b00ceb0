#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/RagdollSwitcher.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// A creature on a floor: its own body and box at the root, and a model with the switcher whose
// limbs (one of them hidden for now) each carry a collider and a body, held up in the air.
class RagdollSwitcherTest : public ::testing::Test {
 protected:
  RagdollSwitcherTest() {
    auto* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>(Vector3(100, 1, 100));

    root = GameObject::Create("Spider");
    root->transform()->SetPosition({0, 0.5f, 0});
    rootCollider = root->AddComponent<BoxCollider>();
    rootBody = root->AddComponent<Rigidbody>();
    rootBody->SetIsKinematic(true);

    auto* model = GameObject::Create("Model", root);
    switcher = model->AddComponent<RagdollSwitcher>();
    limbBody = Limb("Body", model, {3, 2, 0});
    auto* leg = Limb("Leg", limbBody, {4, 1, 0});
    Limb("Foot", leg, {4.5f, 1, 0})->SetActive(false);
  }

  GameObject* Limb(const char* name, GameObject* parent, const Vector3& position) {
    auto* limb = GameObject::Create(name, parent);
    limb->transform()->SetPosition(position);
    colliders.push_back(limb->AddComponent<SphereCollider>(0.25f));
    bodies.push_back(limb->AddComponent<Rigidbody>());
    return limb;
  }

  testing_support::TestWorld tw;
  GameObject* root = nullptr;
  GameObject* limbBody = nullptr;
  Collider* rootCollider = nullptr;
  Rigidbody* rootBody = nullptr;
  RagdollSwitcher* switcher = nullptr;
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
};

TEST_F(RagdollSwitcherTest, SwitchesEveryLimbBelowItBothWays) {
  const float bodyHeight = limbBody->transform()->position().y;
  for (bool enable : {false, true, false}) {
    SCOPED_TRACE(enable ? "ragdoll on" : "ragdoll off");
    switcher->EnableRagdoll(enable);
    for (Collider* c : colliders) EXPECT_EQ(c->enabled(), enable) << c->gameObject()->name();
    for (Rigidbody* b : bodies) EXPECT_EQ(b->isKinematic(), !enable) << b->gameObject()->name();
    // What sits above the switcher is the creature's own, not the ragdoll's.
    EXPECT_TRUE(rootCollider->enabled());
    EXPECT_TRUE(rootBody->isKinematic());
  }

  // Animated, the limbs hang where the model holds them; limp, they fall to the floor.
  tw.Step(1.0);
  EXPECT_NEAR(limbBody->transform()->position().y, bodyHeight, 1e-3f);
  switcher->EnableRagdoll(true);
  tw.Step(2.0);
  EXPECT_LT(limbBody->transform()->position().y, 0.5f);
}

}  // namespace
