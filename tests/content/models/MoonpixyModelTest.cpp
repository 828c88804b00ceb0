/*
 * Builds the Moonpixy model without an animator and checks its parts, its measures and its
 * agreement with the animation clips. The fixture makes the creature, hangs the model under it and
 * steps one frame, and the tests then look parts up by path or gather their renderers. Paths are
 * what tie things together: clips, rest poses and wing lists all name parts by path, so renaming a
 * part means changing all of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/animators/MoonpixyAnimator.h"
#include "content/models/MoonpixyModel.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

class MoonpixyModelTest : public ::testing::Test {
 protected:
  MoonpixyModelTest() {
    creature = GameObject::Create("Moonpixy");
    model = GameObject::Create("model", creature);
    parts = MoonpixyModel::Build(model);
    tw.StepFrames(1);
  }
  testing_support::TestWorld tw;
  GameObject* creature = nullptr;
  GameObject* model = nullptr;
  MoonpixyModel::Parts parts;
};

TEST_F(MoonpixyModelTest, EveryNamedPartIsThereAndDrawn) {
  const char* names[] = {"body",     "head",   "abdomen", "eyeL",   "eyeR",   "antennaL",
                         "antennaR", "wingFL", "wingFR",  "wingBL", "wingBR", "legL1",
                         "legL2",    "legL3",  "legR1",   "legR2",  "legR3",  "tailTip"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    Transform* part = model->transform()->Find(name);
    // Stops the test at the first missing part, as the next line goes through the pointer.
    ASSERT_TRUE(part);
    EXPECT_TRUE(part->gameObject()->GetComponentInChildren<MeshRenderer>());
  }
  for (const std::string& wing : MoonpixyModel::WingPaths()) {
    auto* blade = model->transform()->Find(wing)->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_TRUE(blade);
    EXPECT_TRUE(blade->transparent);
    EXPECT_LT(blade->color.a, 0.8f) << "wings are see-through";
  }
  EXPECT_EQ(parts.skin.size(), 3u);
  for (auto& r : parts.skin) EXPECT_TRUE(r);
  EXPECT_TRUE(parts.mouth && parts.face && parts.hitTarget);
  EXPECT_TRUE(parts.mouth->IsChildOf(parts.head->transform()));
}

TEST_F(MoonpixyModelTest, ItIsAboutOneAndAHalfLongAndStandsOnItsFeet) {
  Bounds all;
  // The first renderer's bounds replace the default value, so an empty box at the origin cannot
  // stretch the union.
  bool first = true;
  for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>()) {
    if (first) all = r->bounds();
    all.Encapsulate(r->bounds());
    first = false;
  }
  // Wings spread wider than the body is long; the length is head to tail along +Z.
  Bounds body;
  first = true;
  // Only the trunk is measured here; legs, wings and antennae that are not children of these three
  // parts stay out of the length.
  for (const char* part : {"body", "head", "abdomen"}) {
    for (MeshRenderer* r :
         model->transform()->Find(part)->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
      if (first) body = r->bounds();
      body.Encapsulate(r->bounds());
      first = false;
    }
  }
  EXPECT_NEAR(body.size().z, MoonpixyModel::kLength, 0.15f);
  EXPECT_GT(body.max().z, 0.3f) << "the head is at the front, along +Z";
  EXPECT_NEAR(all.min().y, 0.0f, 0.05f) << "the feet stand on the model's ground";
  EXPECT_LT(all.max().y, 1.6f);
  // The suggested collider holds the body.
  Vector3 c = MoonpixyModel::ColliderCenter();
  // The centre's height equals the radius, so the collider's underside touches the model's ground.
  EXPECT_NEAR(c.y - MoonpixyModel::ColliderRadius(), 0.0f, 0.02f);
  EXPECT_NEAR(MoonpixyModel::ColliderLength(), body.size().z, 0.15f);
}

TEST_F(MoonpixyModelTest, TheClipsAndTheModelAgreeOnTheParts) {
  // Every curve finds its part, and a part's rest pose is where the model builds it.
  for (const char* state : {"Idle", "Walk", "Run", "Fly", "Attack", "GotHit", "Dead"}) {
    auto clip = MoonpixyAnimator::Clip(state);
    ASSERT_TRUE(clip) << state;
    for (const auto& curve : clip->curves) {
      SCOPED_TRACE(std::string(state) + " " + curve.path);
      EXPECT_TRUE(model->transform()->Find(curve.path)) << "a curve for a part that is not there";
      EXPECT_FALSE(curve.keys.empty());
    }
  }
  for (const auto& rest : MoonpixyModel::RestPoses()) {
    SCOPED_TRACE(rest.path);
    Transform* part = model->transform()->Find(rest.path);
    ASSERT_TRUE(part);
    EXPECT_LT(glm::distance(part->localPosition(), rest.position), 1e-5f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. The dot product is the cosine of half the angle between the two, so this limit
    // allows about half a degree of difference.
    EXPECT_GT(std::abs(glm::dot(part->localRotation(), math::Euler(rest.eulerAngles))),
              1.0f - 1e-5f);
  }
}

}  // namespace
