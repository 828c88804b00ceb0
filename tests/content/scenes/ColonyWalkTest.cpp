/*
 * Plays the King's walk home in the loaded GamePlayScene and checks where it leaves the progress,
 * the King and the workers. The constructor only resets the progress: a test sets the stage of
 * play it wants and then calls Load, which fills gc and activation from the scene. The King's
 * movement is then started, and the world is stepped until the message for feeding comes up.
 */
#include <gtest/gtest.h>

#include "colony/Helper.h"
#include "content/scenes/Scenes.h"
#include "gameplay/GameController.h"
#include "gameplay/InteractableItemsController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progress/Controller.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// The colony's walks home in the real world: over the terrain, along the content's paths, into
// the home volume.
class ColonyWalkTest : public ::testing::Test {
 protected:
  ColonyWalkTest() { Controller::ResetClassValues(); }
  ~ColonyWalkTest() override { Controller::ResetClassValues(); }

  void Load() {
    RegisterScenes(world);
    world.LoadSceneNow("GamePlayScene");
    gc = GameController::SharedController();
    activation = gc->workersController.Get();
  }

  testing_support::TestWorld tw;
  World& world = tw.world();
  GameController* gc = nullptr;
  InteractableItemsController* activation = nullptr;
};

TEST_F(ColonyWalkTest, TheKingWalksHomeAndTheChainGoesOnToFeedingIt) {
  Controller::Init();
  for (int category : {1, 2})
    for (int n : {1, 2, 3}) Controller::UnlockWorker(n, category);
  Controller::SetCurrentWorkerCategory(3);
  Controller::UnlockQueen();
  Controller::SetMessageType(QuillMessageType::kQueenHi, false);
  Load();
  Helper* king = activation->queen.Get();
  ASSERT_TRUE(king && king->gameObject()->activeInHierarchy());
  tw.Step(14.0);
  activation->StartQueenMovement();
  Controller::SetMessageType(QuillMessageType::kQueenFollow, true);
  // Goes second by second and stops as soon as the message changes, so the walk may take any time
  // up to 60 seconds; after that the check below fails.
  for (int s = 0; s < 60 && Controller::GetMessageType() != QuillMessageType::kQueenFood1; ++s)
    tw.Step(1.0);
  EXPECT_EQ(Controller::GetMessageType(), QuillMessageType::kQueenFood1);
  EXPECT_EQ(king->state, HelperState::kIdle);
  const Vector3 home = king->homeTransform->position();
  const Vector3 at = king->transform()->position();
  // Only x and z are measured, so a difference in height between the King and the home point does
  // not count.
  EXPECT_LT(glm::length(Vector2(at.x - home.x, at.z - home.z)), 4.0f) << "the King stops at home";
  // Every worker of both groups now works beside it.
  for (const HelperData& group : activation->workerData) {
    for (const auto& worker : group.workers) {
      EXPECT_TRUE(worker->isQueenPresent) << worker->gameObject()->name();
      const Vector3 w = worker->transform()->position();
      EXPECT_LT(glm::length(Vector2(w.x - home.x, w.z - home.z)), 12.0f)
          << worker->gameObject()->name();
    }
  }
}

}  // namespace
