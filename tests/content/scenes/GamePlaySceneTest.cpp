/*
 * Loads the real gameplay scene into a fresh test world and checks it, first at rest and then in
 * play. The fixture resets the progress values, registers the scenes and loads the gameplay one,
 * and the tests reach the creature, the UI and the sounds through the shared game controller. The
 * wiring and key tests read the scene as loaded, without stepping time. The opening and pause
 * tests step the world, feed it stick input or clicks, and watch the game state and the creature's
 * position.
 */
#include <gtest/gtest.h>

#include <set>

#include "audio/EffectsHandler.h"
#include "audio/SoundManager.h"
#include "camera/CameraLookAt.h"
#include "camera/QuillCamera.h"
#include "content/scenes/Scenes.h"
#include "gameplay/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/kits/PathFollower.h"
#include "platform/kits/VirtualJoystick.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonKey.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIInput.h"
#include "player/QuillPlayer.h"
#include "progress/Controller.h"
#include "support/TestWorld.h"
#include "ui/QuillSlider.h"
#include "ui/UIController.h"

using namespace platform;

namespace {

class GamePlaySceneTest : public ::testing::Test {
 protected:
  // Each test is a fresh launch: the class-wide progress values of an earlier one (an energy
  // bar of no size, for one) would leave the creature to die at the first bite.
  GamePlaySceneTest() {
    Controller::ResetClassValues();
    // Registration comes before the load, which asks for the scene by its name.
    RegisterScenes(world);
    world.LoadSceneNow("GamePlayScene");
    // Read only after the load, as the tests need the controller that belongs to this scene.
    gc = GameController::SharedController();
  }
  ~GamePlaySceneTest() override { Controller::ResetClassValues(); }
  // Must stay above world: members are initialised in declaration order, and world binds to a
  // reference taken from tw. It also outlives the destructor's body, so the reset there runs while
  // the world still exists.
  testing_support::TestWorld tw;
  World& world = tw.world();
  GameController* gc = nullptr;
};

TEST_F(GamePlaySceneTest, EveryReferenceTheGameUsesIsSet) {
  ASSERT_NE(gc, nullptr);
  // The references followed further down are asserted, since going on with a null one would crash;
  // the rest are only expected, so one run can report several missing.
  ASSERT_TRUE(gc->player);
  ASSERT_TRUE(gc->uiController);
  ASSERT_TRUE(gc->soundManager);
  EXPECT_TRUE(gc->joystick);
  EXPECT_TRUE(gc->miniMap);
  EXPECT_TRUE(gc->menuUI);
  EXPECT_TRUE(gc->gameUI);
  EXPECT_TRUE(gc->shadowsLight);

  UIController* ui = gc->uiController.Get();
  // The assert in this loop also covers the use of queenSlider right after it.
  for (auto* bar : {ui->healthSlider.Get(), ui->waterSlider.Get(), ui->queenSlider.Get()}) {
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->GetComponent<Slider>(), nullptr);
  }
  EXPECT_FALSE(ui->queenSlider->gameObject()->activeSelf()) << "no King on a fresh install";
  EXPECT_TRUE(ui->msgText && ui->helpText && ui->instructionsText && ui->currencyText &&
              ui->levelTextGameplay && ui->gameOverMessageText && ui->gameOverItems);
  EXPECT_TRUE(ui->levelProgressSlider && ui->gameMenuStaminaSlider && ui->gameMenuMagicSlider);
  for (auto* b : {ui->drinkButton.Get(), ui->eatButton.Get(), ui->pickUpButton.Get(),
                  ui->dropButton.Get(), ui->invincibilityButton.Get(), ui->healButton.Get(),
                  ui->fireballButton.Get(), ui->lighteningButton.Get(), ui->runButton.Get()})
    EXPECT_NE(b, nullptr);

  QuillPlayer* p = gc->player.Get();
  EXPECT_TRUE(p->model);
  EXPECT_NE(p->model->GetComponent<Animator>(), nullptr);
  EXPECT_TRUE(p->runningClip && p->flyingClip && p->deathClip);
  EXPECT_EQ(p->attackingClip.size(), 3u);
  EXPECT_TRUE(p->fireballPrefab.IsRegistered() && p->throwHandTransform && p->faceTransform);
  ASSERT_TRUE(gc->effectsHandler);
  EXPECT_TRUE(gc->effectsHandler->electricityPropellerPrefab.IsRegistered());
  // The ball leaves from inside the creature's reach: it must not meet the creature itself.
  EXPECT_TRUE(
      Physics::GetIgnoreLayerCollision(Layers::NameToLayer("Fireball"), p->gameObject()->layer()));
  SoundManager* s = gc->soundManager.Get();
  EXPECT_TRUE(s->dayBackgroundClip && s->gameOverClip && s->levelUpClip && s->gameWonClip);

  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_NE(cam->GetComponent<CameraLookAt>(), nullptr);
  EXPECT_NE(cam->GetComponent<PathFollower>(), nullptr);
  auto* orbit = cam->GetComponent<QuillCamera>();
  ASSERT_NE(orbit, nullptr);
  EXPECT_FALSE(orbit->enabled()) << "the fly-over switches the orbit camera on";
}

TEST_F(GamePlaySceneTest, EveryOnScreenButtonHasAKey) {
  // The buttons of play have a key each; the buttons of the pause menu, its popups and the skin
  // editor stand in a panel the keys' focus walks (the menu tests walk it over every page).
  auto panel = [](platform::GameObject* o) -> platform::GameObject* {
    // The walk starts at the object itself, so a button that carries a FocusScope counts as its
    // own panel. The nearest scope upward wins, and null means none up to the root.
    for (platform::Transform* t = o->transform(); t; t = t->parent()) {
      if (t->gameObject()->GetComponent<platform::FocusScope>()) return t->gameObject();
    }
    return nullptr;
  };
  int buttons = 0;
  std::set<std::string> panels;
  for (auto& o : world.objects()) {
    if (!o->GetComponent<Button>()) continue;
    // A button inside a panel only adds the panel's name and is excused from having a key.
    if (platform::GameObject* p = panel(o.get())) {
      panels.insert(p->name());
      continue;
    }
    ++buttons;
    auto* key = o->GetComponent<ButtonKey>();
    ASSERT_NE(key, nullptr) << o->name();
    EXPECT_NE(key->key, KeyCode::kNone) << o->name();
  }
  // Guards against an empty pass: with no buttons found, the loop would check nothing and still
  // succeed.
  EXPECT_GT(buttons, 10);
  // An exact match: a new focus panel with buttons fails here until its name is added, and so does
  // a listed one that lost its buttons. Panels sharing a name count once.
  EXPECT_EQ(panels, (std::set<std::string>{"MenuUI", "EditUI", "Popup", "TwoButtonPopup"}));
}

TEST_F(GamePlaySceneTest, TheCreatureStandsOnTheGroundAndTheOpeningHandsOverToThePlayer) {
  QuillPlayer* p = gc->player.Get();
  // The creature settles first, so the distances measured from start hold no initial drop.
  tw.Step(3.0);
  Vector3 start = p->transform()->position();
  RaycastHit hit;
  // The ray begins 5 units above the creature, so it still meets the surface from above if the
  // origin is slightly sunk. The mask keeps objects on other layers from being taken for the
  // ground.
  ASSERT_TRUE(Physics::Raycast(start + Vector3(0, 5, 0), {0, -1, 0}, &hit, 50.0f,
                               Layers::GetMask({"Terrain"})));
  EXPECT_NEAR(start.y, hit.point.y, 1.0f) << "resting on the terrain";

  // The stick does nothing until the fly-over and the opening camera move are over.
  Input::PostGamepadStick({0, 1});
  // The stick is posted once and stays pushed through both waits. About 7 seconds in, the creature
  // may have drifted less than 0.5 units; by 57 seconds the same held stick must have carried it
  // more than 20.
  tw.Step(4.0);
  EXPECT_FALSE(p->isCameraRotationComplete);
  EXPECT_LT(glm::length(p->transform()->position() - start), 0.5f);
  tw.Step(50.0);
  EXPECT_TRUE(p->isCameraRotationComplete);
  EXPECT_GT(glm::length(p->transform()->position() - start), 20.0f);
  EXPECT_EQ(gc->state, Constants::GameState::kGameStateStarted);
}

TEST_F(GamePlaySceneTest, PauseButtonOpensTheMenuAndResumeClosesIt) {
  // Waits until play has started, the state that pausing leaves and resuming must restore.
  tw.Step(6.0);
  ASSERT_EQ(gc->state, Constants::GameState::kGameStateStarted);
  FindWidget<Button>("PauseButton")->Click();
  tw.StepFrames(1);
  EXPECT_EQ(gc->state, Constants::GameState::kGameStatePaused);
  EXPECT_EQ(world.timeScale(), 0.0f);
  EXPECT_TRUE(gc->menuUI->activeSelf());
  FindWidget<Button>("ResumeButton")->Click();
  // Frames are still stepped at time scale 0, so a single one is enough for the resume to show.
  tw.StepFrames(1);
  EXPECT_EQ(gc->state, Constants::GameState::kGameStateStarted);
  EXPECT_EQ(world.timeScale(), 1.0f);
  EXPECT_FALSE(gc->menuUI->activeSelf());
  EXPECT_TRUE(gc->gameUI->activeSelf());
}

}  // namespace
