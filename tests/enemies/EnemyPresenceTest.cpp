/*
 * Checks what an enemy shows to the rest of the game besides fighting: its map marker, its sound
 * volume, its body and collider in and out of sight, its pacing, the height of a flyer's model and
 * its animations. Every test builds the scene before the enemy, then either puts the enemy into
 * play with Place or lets a self-starting one begin by itself. Simulated time moves only when a
 * test steps it through tw, so a check made without a step shows what the call itself did at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EnemyFixture.h"
#include "platform/math/Math.h"

using namespace platform;
using ES = Constants::EnemyState;

namespace enemy_test {
namespace {

// Walks the global item list and keeps every match, so a second marker for the same object shows
// up as a size of 2 instead of being hidden.
std::vector<MiniMapItem*> MarkersOf(GameObject* object) {
  std::vector<MiniMapItem*> out;
  for (MiniMapItem* item : MiniMap::items())
    if (item->gameObject() == object) out.push_back(item);
  return out;
}

// ---- Minimap -----------------------------------------------------------------------------------

TEST_F(EnemyTest, AnEnemyInPlayHasOneMarkerOnTheMapUntilItDies) {
  MakeScene();
  TestEnemy e = MakeEnemy();
  e->icon = {0.9f, 0.1f, 0.1f, 1.0f};
  Place(e, {0, 5, 60});
  std::vector<MiniMapItem*> markers = MarkersOf(e.object);
  // Must be an ASSERT: markers[0] is read next and would be out of range on an empty list.
  ASSERT_EQ(markers.size(), 1u);
  const MiniMapItem& m = *markers[0];
  EXPECT_EQ(m.iconName, "spider");
  EXPECT_EQ(m.color, e->icon);
  EXPECT_EQ(m.size, 10.0f);
  EXPECT_FALSE(m.interactable);
  EXPECT_FALSE(m.showWhenOffMap);
  EXPECT_FLOAT_EQ(m.offMapBorder, 0.01f);
  EXPECT_EQ(m.offMapSize, 10.0f);

  // Put into play again, as the world does with its quest enemies: still one marker.
  e->Init(nullptr);
  e->Init(nullptr);
  EXPECT_EQ(MarkersOf(e.object).size(), 1u);

  // 80 is the whole health of an enemy made with the default setup, so this one blow kills it.
  e->ApplyDamage(80);
  EXPECT_TRUE(MarkersOf(e.object).empty());
}

TEST_F(EnemyTest, ASelfStartingEnemySwitchedOffLeavesTheMap) {
  MakeScene();
  EnemySetup setup;
  setup.selfStarting = true;
  setup.position = {0, 0.5f, 60};
  TestEnemy e = MakeEnemy(setup);
  tw.StepFrames(2);
  ASSERT_EQ(MarkersOf(e.object).size(), 1u);
  e.object->SetActive(false);
  EXPECT_TRUE(MarkersOf(e.object).empty());
  e.object->SetActive(true);
  // The marker is counted only after both SetActive and Init, so the test does not say that
  // switching the object on is enough by itself.
  e->Init(nullptr);
  EXPECT_EQ(MarkersOf(e.object).size(), 1u);
}

// ---- Sound volume --------------------------------------------------------------------------

TEST_F(EnemyTest, ItsSoundsFollowTheEffectsVolumeFromAFifthOfASecondInUntilItDies) {
  MakeScene();
  Controller::SetSFXValue(0.4f);
  // Counted before the enemy exists, so listeners that belong to the scene do not disturb the
  // later comparisons.
  const size_t others = sound->AdjustVolume.size();
  TestEnemy e = MakeEnemy();
  Place(e, {0, 5, 60});
  // The volume is already right here, before the enemy has subscribed: it is taken over at the
  // start, and the event only brings later changes.
  EXPECT_FLOAT_EQ(e->deathSource->volume(), 0.4f);
  EXPECT_FLOAT_EQ(e->attackSource->volume(), 0.4f);
  tw.Step(0.15);
  EXPECT_EQ(sound->AdjustVolume.size(), others);
  // 0.15 s lies before the fifth of a second and 0.15 + 0.1 = 0.25 s after it, so the subscription
  // must fall between the two checks.
  tw.Step(0.1);
  EXPECT_EQ(sound->AdjustVolume.size(), others + 1);
  e->Init(nullptr);
  // Longer than the 0.2 s delay, so a second subscription caused by the repeated Init would have
  // arrived by now.
  tw.Step(0.3);
  EXPECT_EQ(sound->AdjustVolume.size(), others + 1) << "one subscription however often it starts";

  sound->AdjustVolume.Raise(0.7f);
  EXPECT_FLOAT_EQ(e->deathSource->volume(), 0.7f);
  EXPECT_FLOAT_EQ(e->attackSource->volume(), 0.7f);
  e->ApplyDamage(80);
  EXPECT_EQ(sound->AdjustVolume.size(), others);
}

// A placed, self-starting enemy keeps its collider whether seen or not; only its body rests.
TEST_F(EnemyTest, ASelfStartingEnemyKeepsItsColliderOutOfSight) {
  MakeScene();
  Look(false);
  EnemySetup setup;
  setup.selfStarting = true;
  setup.position = {0, 0.5f, 60};
  TestEnemy e = MakeEnemy(setup);
  tw.StepFrames(3);
  EXPECT_EQ(e.state(), ES::kEnemyIdle);
  EXPECT_TRUE(e.body->isKinematic());
  EXPECT_TRUE(e.collider->enabled());
}

// ---- Pacing --------------------------------------------------------------------------------

TEST_F(EnemyTest, APacingEnemyPacesInSightStandsStillOutOfSightAndStopsWhenProvoked) {
  MakeScene();
  EnemySetup setup;
  setup.paces = true;
  setup.position = {0, 0.5f, 60};
  TestEnemy e = MakeEnemy(setup);
  auto* pacing = e.object->GetComponent<PhysicalIdleMovement>();
  Look(false);
  Place(e);
  tw.Step(1.0);
  EXPECT_FALSE(pacing->canMove) << "unseen, it costs nothing";
  EXPECT_TRUE(e.body->isKinematic());
  // The enemy is put 0.5 above the ground and settles at y = 0; the small tolerance covers that
  // settling but no pacing step.
  EXPECT_LT(math::Distance(e.position(), {0, 0, 60}), 0.05f);

  Look(true);
  tw.Step(1.0);
  EXPECT_TRUE(pacing->canMove);
  EXPECT_GT(math::Distance(e.position(), {0, 0, 60}), 3.0f);
  EXPECT_EQ(e.animation(), "Run");

  Look(false);
  tw.StepFrames(2);
  // Recorded two frames after the view is lost, so the distance measured below leaves out the
  // movement made before the enemy noticed.
  const Vector3 stopped = e.position();
  tw.Step(1.0);
  EXPECT_LT(math::Distance(e.position(), stopped), 0.05f);
  EXPECT_EQ(e.animation(), "Idle");

  Look(true);
  tw.StepFrames(2);
  // Called directly because at z = 60 the enemy is outside the engage volume, and being seen does
  // not provoke it there.
  e->Provoked(false);
  EXPECT_FALSE(pacing->canMove);
  EXPECT_FALSE(pacing->canResume);
  EXPECT_EQ(e.state(), ES::kEnemyRunning);
}

// ---- A flyer's model -------------------------------------------------------------------------

// The model floats at its flying height while the enemy runs, at half of it while it bites in
// the air, and sinks to its death height when it dies.
TEST_F(EnemyTest, AFlyersModelGlidesToTheHeightOfWhatItIsDoing) {
  MakeScene();
  TestEnemy e = MakeEnemy();
  e->canFly = true;
  e->attackInAir = true;
  e->normalModelYPos = 0.5f;
  e->flyingModelYPos = 3.0f;
  e->deathModelYPos = 0.1f;
  Place(e);
  auto modelY = [&] { return e.model->transform()->localPosition().y; };
  ASSERT_TRUE(StepUntil([&] { return e.state() == ES::kEnemyRunning; }, 0.5));
  EXPECT_EQ(e->targetModelYPos, 3.0f);
  // Half a second is chosen to catch the model on its way from 0.5 to 3.0; a much longer step
  // would find it arrived and prove nothing about gliding.
  tw.Step(0.5);
  EXPECT_GT(modelY(), 1.0f);
  EXPECT_LT(modelY(), 3.0f) << "it glides, it does not jump";
  ASSERT_TRUE(StepUntil([&] { return e.state() == ES::kEnemyAttacking; }, 8.0));
  // Half the flying height: 3.0 / 2 = 1.5.
  EXPECT_EQ(e->targetModelYPos, 1.5f);
  e->ApplyDamage(80);
  // The target changes within the killing blow, while the model itself needs the following seconds
  // to sink there.
  EXPECT_EQ(e->targetModelYPos, 0.1f);
  tw.Step(3.0);
  EXPECT_NEAR(modelY(), 0.1f, 0.05f);
}

// ---- What other parts of the game ask ------------------------------------------------------

TEST_F(EnemyTest, ItsAttackAnimationCanBeStartedAndMeasuredFromOutside) {
  MakeScene();
  TestEnemy e = MakeEnemy();
  Place(e, {0, 5, 60});
  tw.StepFrames(2);
  EXPECT_TRUE(e->IsIdle());
  EXPECT_FLOAT_EQ(e->GetAttackAnimLength(), kIdleLength);
  EXPECT_FLOAT_EQ(e->PlayAttackAnim(), kIdleLength) << "the trigger takes effect next frame";
  tw.StepFrames(1);
  EXPECT_EQ(e.animation(), "Attack");
  // The same getter now gives another length because it measures the clip that is playing. A
  // caller who wants the attack's length has to wait a frame after starting it.
  EXPECT_FLOAT_EQ(e->GetAttackAnimLength(), kAttackLength);
  e->PlayIdleAnim();
  tw.StepFrames(1);
  EXPECT_EQ(e.animation(), "Idle");
}

}  // namespace
}  // namespace enemy_test
