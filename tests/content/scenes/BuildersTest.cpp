/*
 * Builds creature and camera-rig trees in a test world and checks how they are wired and how the
 * shield behaves over time. Build makes one named tree and hands back its root, player and rig;
 * ExpectInside then tests that a transform lies under that root. One test destroys the first of
 * two trees and looks at what is left of both, the other steps simulated time around
 * ApplyInvincibility. Both step the world before they read what a destruction or the shield's
 * setup has done.
 */
#include <gtest/gtest.h>

#include <string>

#include "camera/CameraLookAt.h"
#include "camera/QuillCamera.h"
#include "content/models/MoonpixyModel.h"
#include "content/scenes/CameraRigBuilder.h"
#include "content/scenes/CreatureBuilder.h"
#include "content/world/WorldBuilder.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kits/PathFollower.h"
#include "platform/render/MeshRenderer.h"
#include "player/QuillPlayer.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// The builders are what a template copies: whatever a built tree refers to must lie inside it,
// so that two trees built side by side share nothing and one dies without the other.
class BuildersTest : public ::testing::Test {
 protected:
  // tw is a member, so the world already exists when this body runs, and the layers are defined
  // before a test builds its first tree.
  BuildersTest() { DefineWorldLayers(); }

  struct Built {
    GameObject* root;
    QuillPlayer* player;
    CameraRigParts rig;
  };
  Built Build(const std::string& name) {
    World::BuildScope scope(tw.world());
    auto* root = GameObject::Create(name);
    QuillPlayer* player = BuildCreature(root);
    return {root, player, BuildCameraRig(root, {.flyOverPath = {{0, 10, -10}, {0, 5, 0}}})};
  }

  // ASSERT returns only from this helper: on a null transform the parent check is skipped, and the
  // calling test goes on with its next line.
  static void ExpectInside(const Transform* t, const GameObject* root, const char* what) {
    ASSERT_NE(t, nullptr) << what;
    EXPECT_TRUE(t->IsChildOf(root->transform())) << what << " lies outside " << root->name();
  }

  testing_support::TestWorld tw;
};

TEST_F(BuildersTest, TwoCreaturesWithTheirCamerasReferOnlyIntoTheirOwnTrees) {
  Built a = Build("A"), b = Build("B");
  for (const Built* c : {&a, &b}) {
    QuillPlayer* p = c->player;
    ExpectInside(p->model->transform(), c->root, "model");
    ExpectInside(p->homeTransform.Get(), c->root, "home");
    ExpectInside(p->faceTransform.Get(), c->root, "face");
    ExpectInside(p->throwHandTransform.Get(), c->root, "mouth");
    ExpectInside(p->foodPickupLocation.Get(), c->root, "food hold");
    ExpectInside(p->effectHitTarget->transform(), c->root, "hit target");
    ASSERT_FALSE(p->myRenderer.empty());
    for (const auto& r : p->myRenderer) ExpectInside(r->transform(), c->root, "skin");
    EXPECT_NE(p->model->GetComponent<Animator>(), nullptr);

    ExpectInside(c->rig.camera->transform(), c->root, "camera");
    EXPECT_EQ(c->rig.orbit->target.Get(), c->rig.pivot);
    EXPECT_EQ(c->rig.orbit->player.Get(), p);
    EXPECT_EQ(c->rig.lookAt->target.Get(), c->root->transform());
  }

  // Handles are taken before the destruction because a.player dangles after it, while a handle to
  // a destroyed player tests false.
  Handle<QuillPlayer> first = a.player, second = b.player;
  GameObject::Destroy(a.root);
  tw.StepFrames(1);
  EXPECT_FALSE(first);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->model && second->homeTransform && b.rig.orbit->player);
}

TEST_F(BuildersTest, TheShieldShowsAroundTheCreatureWhileItIsInvincible) {
  Built a = Build("A");
  QuillPlayer* p = a.player;
  tw.StepFrames(2);
  ASSERT_TRUE(p->shield);
  ExpectInside(p->shield->transform(), a.root, "shield");
  auto* bubble = p->shield->GetComponent<platform::MeshRenderer>();
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(bubble->transparent);
  EXPECT_LT(bubble->color.a, 0.5f) << "the creature shows through it";
  // Big enough to hold the whole creature.
  EXPECT_GT(bubble->bounds().size().z, MoonpixyModel::ColliderLength());
  EXPECT_FALSE(p->shield->activeInHierarchy());

  p->ApplyInvincibility();
  EXPECT_TRUE(p->shield->activeInHierarchy());
  EXPECT_TRUE(p->isInvincible);
  // With T for kInvincibilityTime, the second call comes at T - 2 and the next check at T + 1:
  // past the end of the first spell, but only 3 seconds into the second. A further T then passes
  // the second one's end at 2T - 2.
  tw.Step(QuillPlayer::kInvincibilityTime - 2.0);
  p->ApplyInvincibility();  // a second one while the first lasts starts the time again
  tw.Step(3.0);
  EXPECT_TRUE(p->shield->activeInHierarchy());
  tw.Step(QuillPlayer::kInvincibilityTime);
  EXPECT_FALSE(p->shield->activeInHierarchy());
  EXPECT_FALSE(p->isInvincible);
}

}  // namespace
