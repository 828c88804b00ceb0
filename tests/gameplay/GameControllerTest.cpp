/*
 * Runs the game controller in a built scene on stepped time and checks its states, from waiting
 * through started and paused to ended, together with what each does to the display, sounds,
 * controls and creature. Load comes before any use of gc or the widgets, and time moves when a
 * test steps it, so a moment can be checked just before and just after. The later fixtures add the
 * creature and then a stick held through real input, where hiding the stick has effects of its
 * own. Time scale, platform and stored progress are global and outlive a scene, which several
 * tests depend on.
 */
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/RenderQuality.h"
#include "platform/store/PreferenceStore.h"
#include "ui/HudScene.h"

using GameState = Constants::GameState;

namespace {

class GameControllerTest : public hud::HudTest {
 protected:
  // Compared word for word in both start-up tests as the message that shows the run has begun.
  static constexpr const char* kPartOne = "Part 1 : Establish your Moonpixy Home";

  // Takes a moment on the world's clock, not a duration: At(1.1) after At(0.9) steps 0.2 s. The
  // moment must not lie behind the present one.
  void At(double t) { tw.Step(t - world.time()); }
};

// Two waits follow one another, 1 s until the controls show and 4.5 s more until the run starts,
// which makes 5.5 s. Each is checked 0.1 s before and 0.1 s after.
TEST_F(GameControllerTest, StartUpShowsControlsAtOneSecondAndStartsAtFiveAndAHalf) {
  Load();
  EXPECT_EQ(GameController::SharedController(), gc);
  EXPECT_EQ(gc->state, GameState::kGameStateNotStarted);
  EXPECT_EQ(Controller::GetGamePlayCount(), 1);
  At(0.9);
  EXPECT_FALSE(joystick->activeSelf());
  EXPECT_FALSE(miniMap->activeSelf());
  EXPECT_EQ(CountSources(clips.battleStart), 0);
  At(1.1);
  EXPECT_TRUE(joystick->activeSelf());
  EXPECT_TRUE(miniMap->activeSelf());
  EXPECT_EQ(CountSources(clips.battleStart), 1) << "the run starts with its fanfare";
  At(5.4);
  EXPECT_EQ(gc->state, GameState::kGameStateNotStarted);
  EXPECT_FALSE(MessageShown());
  At(5.6);
  EXPECT_EQ(gc->state, GameState::kGameStateStarted);
  EXPECT_TRUE(gc->CanInteract());
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(msg->text, kPartOne);
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

// The menu pauses the scene at 0.5 s, halfway through the 1 s wait for the controls.
TEST_F(GameControllerTest, SceneOpeningOnItsMenuWaitsForThePlayer) {
  Load({.menuOpen = true});
  At(0.4);
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  At(0.6);
  EXPECT_EQ(gc->state, GameState::kGameStatePaused);
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  // Far longer than both waits together, so controls or a message appearing here would mean that
  // the waits run on while the time scale is 0.
  tw.Step(20.0);
  EXPECT_FALSE(joystick->activeSelf());
  EXPECT_FALSE(MessageShown());
  EXPECT_EQ(gc->state, GameState::kGameStatePaused);

  // After resuming, the rest of the loading wait (0.5 s) and the 4.5 s wait run.
  gc->PauseGame(false);
  // Later moments are counted from here, so the checks do not depend on how the world's clock
  // treated the pause.
  const double resumed = world.time();
  At(resumed + 0.4);
  EXPECT_FALSE(joystick->activeSelf());
  At(resumed + 0.6);
  EXPECT_TRUE(joystick->activeSelf());
  // The message is due 0.5 + 4.5 = 5.0 s after resuming, hence the checks at 4.9 and 5.1.
  At(resumed + 4.9);
  EXPECT_FALSE(MessageShown());
  At(resumed + 5.1);
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(msg->text, kPartOne);
}

TEST_F(GameControllerTest, LevelUpIsAnnouncedOnceWhenSeveralLevelsAreGained) {
  Load();
  At(6.0);
  // The stored total changes first and the controller is told afterwards. 2500 points mean level
  // 3, so more than one level is passed in a single call, yet one sound is expected.
  Controller::UpdateCurrency(2500);
  gc->UpdateData(2500, Constants::EnemyType::kEnemyNone, Constants::ExtraType::kExtraNone);
  EXPECT_EQ(gc->collectedCurrency, 2500);
  EXPECT_EQ(gc->prevLevel, 3);
  EXPECT_EQ(CountSources(clips.levelUp), 1);
  tw.Step(0.1);
  EXPECT_EQ(msg->text, "Level Up");
  // More points within the same level announce nothing.
  Controller::UpdateCurrency(100);
  // The total is now 2600, still level 3, so the count of sounds must stay at one.
  gc->UpdateData(100, Constants::EnemyType::kEnemyNone, Constants::ExtraType::kExtraNone);
  EXPECT_EQ(CountSources(clips.levelUp), 1);
}

TEST_F(GameControllerTest, StartingAtAHighLevelAnnouncesNothing) {
  // Stored before Load, so the controller has to take its starting level from the 3500 points,
  // which is 4. Starting from a lower level it would announce a rise the player did not just earn.
  Controller::UpdateCurrency(3500);
  Load();
  EXPECT_EQ(gc->prevLevel, 4);
  EXPECT_EQ(CountSources(clips.levelUp), 0);
  tw.Step(1.0);
  EXPECT_NE(msg->text, "Level Up");
  EXPECT_EQ(currency->text, "3500/4000");
}

TEST_F(GameControllerTest, TwoBarsEmptyingInOneFrameEndTheRunOnce) {
  Load();
  // Read before the run ends, because ending it moves the button up by 113.
  const float restartDown = restart->anchoredPosition.y;
  At(6.0);
  // No step separates this from the next line, so both bars run empty in the same frame and ask
  // for the end twice. Handling both would play the sound twice and move the button by 226 instead
  // of 113.
  ui->ReduceHealth(10000);
  water->DecrementSliderValue(1.0f);
  EXPECT_EQ(gc->state, GameState::kGameStateEnded);
  EXPECT_EQ(CountSources(clips.gameOver), 1);
  EXPECT_EQ(restart->anchoredPosition.y, restartDown + 113.0f);
  // Not every boss is down yet, so there is nothing to reset.
  EXPECT_FALSE(resetBosses->gameObject()->activeSelf());
  EXPECT_FALSE(joystick->activeSelf());

  // A later request only hides the joystick again.
  joystick->SetActive(true);
  // The joystick was switched on by hand just before, so finding it hidden shows that the repeated
  // request still does that much, while the button and the sound stay as they were.
  gc->ShowGameOverItems(-1);
  EXPECT_FALSE(joystick->activeSelf());
  EXPECT_EQ(restart->anchoredPosition.y, restartDown + 113.0f);
  EXPECT_EQ(CountSources(clips.gameOver), 1);
  // The world runs on behind the game-over screen.
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(GameControllerTest, JoystickSteersOnlyWhileTheRunIsStarted) {
  Load();
  platform::JoystickEvent e;
  e.vector = {0.0f, 1.0f};
  // Raised straight on the stick's event, past any input, so what is tested is whether the
  // controller listens in its present state.
  stick->onMoveStart.Raise(e);
  EXPECT_FALSE(gc->UsingControls());

  At(6.0);
  stick->onMoveStart.Raise(e);
  EXPECT_TRUE(gc->UsingControls());
  gc->MenuPressed();
  EXPECT_EQ(gc->state, GameState::kGameStatePaused);
  // Released while paused: ignored, so the controls still count as held.
  stick->onMoveEnd.Raise(e);
  EXPECT_TRUE(gc->UsingControls());
  gc->PauseGame(false);
  // The same event that was ignored a moment ago counts now, which leaves the pause as the reason
  // it was ignored.
  stick->onMoveEnd.Raise(e);
  EXPECT_FALSE(gc->UsingControls());
}

TEST_F(GameControllerTest, BackKeyQuitsFromAnyState) {
  Load();
  // Press and release get a frame each; without the release, a second tap would not be a new
  // press.
  auto tapEscape = [&] {
    platform::Input::PostKey(platform::KeyCode::kEscape, true);
    tw.StepFrames(1);
    platform::Input::PostKey(platform::KeyCode::kEscape, false);
    tw.StepFrames(1);
  };
  // A phone's back key leaves at once.
  platform::Application::SetPlatform(platform::PlatformKind::kAndroid);
  for (GameState s : {GameState::kGameStateNotStarted, GameState::kGameStateStarted,
                      GameState::kGameStatePaused, GameState::kGameStateEnded}) {
    // The state is set by hand, so one loaded scene serves all four cases without playing through
    // to each.
    gc->state = s;
    // A quit request stays set until cleared, and one left from the round before would let this
    // round pass by itself.
    platform::Application::ClearQuit();
    tapEscape();
    EXPECT_TRUE(platform::Application::quitRequested()) << static_cast<int>(s);
  }
  // On a desktop the first press opens the pause menu and the second, there, quits.
  platform::Application::SetPlatform(platform::PlatformKind::kDesktop);
  for (GameState s : {GameState::kGameStateNotStarted, GameState::kGameStateStarted,
                      GameState::kGameStatePaused, GameState::kGameStateEnded}) {
    gc->state = s;
    // Hidden again so that the first press of each round finds no menu open; the round before left
    // it showing.
    menu->SetActive(false);
    platform::Application::ClearQuit();
    tapEscape();
    EXPECT_FALSE(platform::Application::quitRequested()) << static_cast<int>(s);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    tapEscape();
    EXPECT_TRUE(platform::Application::quitRequested()) << static_cast<int>(s);
  }
}

TEST_F(GameControllerTest, MenuPausesAndRestartResumesNormalTime) {
  Load();
  At(6.0);
  // The map page was open when the menu closed: it opens with the menu again.
  gc->SetShowingMap(true);
  gc->MenuPressed();
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(gameUI->activeSelf());
  EXPECT_TRUE(fullMap->activeSelf());
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);

  // Needed because gc is filled anew when the scene is rebuilt. The handle stays with the first
  // controller and turns empty once that is destroyed, which proves the restart replaced it.
  platform::Handle<GameController> old(gc);
  gc->RestartPressed();
  tw.StepFrames(1);
  ASSERT_FALSE(old);
  EXPECT_EQ(GameController::SharedController(), gc);
  // The menu left the global time scale at 0, and it outlives the scene; unless the restart sets
  // it back, the new run would stand still.
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_EQ(gc->state, GameState::kGameStateNotStarted);
  EXPECT_EQ(Controller::GetGamePlayCount(), 2);
}

TEST_F(GameControllerTest, UpgradesLeaveForTheMenuSceneAskingForItsUpgradesPage) {
  bool menuBuilt = false;
  world.RegisterScene("MenuScene", [&] { menuBuilt = true; });
  Load();
  gc->UpgradesPressed();
  tw.StepFrames(1);
  EXPECT_TRUE(menuBuilt);
  // A static flag, so the request survives the change of scene that destroys the controller.
  EXPECT_TRUE(Controller::shouldSwitchToUpgrades);
  EXPECT_EQ(GameController::SharedController(), nullptr);
}

TEST_F(GameControllerTest, AdventurePlayStartsAWaitingRunOrRestartsWithTheNextAdventure) {
  Load();
  // The run is still waiting, so this click starts it and leaves the adventure number at 0.
  gc->AdventuresPlayClicked();
  EXPECT_EQ(gc->state, GameState::kGameStateStarted);
  EXPECT_EQ(Controller::adventureNumber, 0);

  struct Row {
    int before, after;
  };
  // Below 12 the number goes up by one, 0 to 1 and 11 to 12; at 12 it stays.
  for (Row r : {Row{0, 1}, Row{11, 12}, Row{12, 12}}) {
    Controller::adventureNumber = r.before;
    gc->AdventuresPlayClicked();
    tw.StepFrames(1);  // the scene is loaded anew
    EXPECT_EQ(Controller::adventureNumber, r.after) << r.before;
    EXPECT_EQ(gc->state, GameState::kGameStateNotStarted);
    // The reload left the run waiting, where a click would just start it as at the top of this
    // test. Marked as started, it makes the next click restart with another adventure.
    gc->state = GameState::kGameStateStarted;
  }
}

TEST_F(GameControllerTest, ShadowsFollowTheStoredQualityAndThePlatform) {
  struct Row {
    Constants::Quality quality;
    platform::PlatformKind kind;
    platform::LightShadows shadows;
  };
  const Row rows[] = {
      {Constants::Quality::kQualityHigh, platform::PlatformKind::kDesktop,
       platform::LightShadows::kSoft},
      {Constants::Quality::kQualityHigh, platform::PlatformKind::kAndroid,
       platform::LightShadows::kNone},
      {Constants::Quality::kQualityMedium, platform::PlatformKind::kDesktop,
       platform::LightShadows::kNone},
      {Constants::Quality::kQualityLow, platform::PlatformKind::kDesktop,
       platform::LightShadows::kNone},
  };
  Load();
  // One scene serves all rows. The first turns the shadows on, so the second shows that they are
  // also taken away again; soft shadows need both High and the desktop.
  for (const Row& r : rows) {
    Controller::SetQuality(r.quality);
    platform::Application::SetPlatform(r.kind);
    // Quality and platform are both set by now, since the shadows are settled in this call.
    gc->ChangeQuality(true);
    EXPECT_EQ(sun->shadows, r.shadows)
        << static_cast<int>(r.quality) << "/" << static_cast<int>(r.kind);
  }
}

// Without a graphics card the game starts at Low for a player who never chose, and keeps that
// to itself: the same save on a machine with a card starts at High there. A quality the player
// picks is theirs on every machine.
TEST_F(GameControllerTest, TheQualityPickedForASoftwareRendererIsNotStored) {
  // The renderer flag is global. Putting it back in a destructor works however the test ends, so
  // later tests do not start at Low.
  struct Reset {
    ~Reset() { platform::RenderQuality::SetSoftwareRenderer(false); }
  } reset;
  platform::RenderQuality::SetSoftwareRenderer(true);
  Load();
  EXPECT_EQ(platform::RenderQuality::level(), platform::RenderQuality::Level::kLow);
  EXPECT_EQ(platform::Screen::renderWidth(), platform::Screen::width() / 2);
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("qkla-2eowpq"));

  platform::RenderQuality::SetSoftwareRenderer(false);
  // High is reported without another Load, so the quality for a player who never chose follows the
  // renderer at the time of asking.
  EXPECT_EQ(Controller::GetQuality(), Constants::Quality::kQualityHigh);

  platform::RenderQuality::SetSoftwareRenderer(true);
  Controller::SetQuality(Constants::Quality::kQualityMedium);
  EXPECT_TRUE(platform::PlayerPrefs::HasKey("qkla-2eowpq"));
  platform::RenderQuality::SetSoftwareRenderer(false);
  // Loaded without the software renderer, where High would be the start for a player who never
  // chose; Medium shows that the choice made under the other renderer was kept.
  Load();
  EXPECT_EQ(Controller::GetQuality(), Constants::Quality::kQualityMedium);
  EXPECT_EQ(platform::RenderQuality::level(), platform::RenderQuality::Level::kMedium);
}

TEST_F(GameControllerTest, ProgressAnnouncementsReachOnlyALiveController) {
  Load();
  EXPECT_EQ(Controller::announcer(), gc);
  platform::GameObject::Destroy(gc->gameObject());
  // Destruction takes effect with the frame, so both pointers are checked after it. An announcer
  // left set would send the next progress message to a dead object.
  tw.StepFrames(1);
  EXPECT_EQ(GameController::SharedController(), nullptr);
  EXPECT_EQ(Controller::announcer(), nullptr);
}

TEST_F(GameControllerTest, DamageGoesToTheEnergyBar) {
  Load();
  gc->ApplyPlayerDamage(50);
  EXPECT_EQ(health->value(), 200.0f);
  // From 200 this ends at 250, the full bar, and not above it.
  gc->HealPlayer(0.5f);
  EXPECT_EQ(health->value(), 250.0f);
  // Brings the energy down to 150 and the next line empties the stamina, so the refill has
  // something to restore in both.
  gc->ApplyPlayerDamage(100);
  stamina->SetValue(0.0f);
  gc->RefillEverything();
  EXPECT_EQ(health->value(), 250.0f);
  EXPECT_EQ(water->value(), 1.0f);
  EXPECT_EQ(stamina->value(), 1.0f);
}

}  // namespace

namespace {

// With the creature itself in the scene.
class GameControllerWithCreatureTest : public hud::HudTest {
 protected:
  // Six seconds take the run past its start at 5.5 s. If it has not started, the assertion stops
  // the test here instead of letting it fail later for a less obvious reason.
  void SetUp() override {
    Load({.withPlayer = true});
    tw.Step(6.0);
    ASSERT_TRUE(gc->CanInteract());
    // The opening camera flight is over: the stick steers from now on.
    player->isCameraRotationComplete = true;
  }
};

TEST_F(GameControllerWithCreatureTest, LoadingFreezesTheCreaturesRotationOnly) {
  // Compared for equality, so a constraint on position in addition to rotation would fail too.
  EXPECT_EQ(body->constraints(), platform::RigidbodyConstraints::kFreezeRotation);
}

TEST_F(GameControllerWithCreatureTest, StickReachesTheCreatureOnlyWhileStarted) {
  platform::JoystickEvent e;
  e.axis = {0.0f, 1.0f};
  e.vector = {0.0f, 2.0f};
  stick->onMoveStart.Raise(e);
  EXPECT_EQ(player->movingVec, platform::Vector2(0.0f, 2.0f));
  gc->PauseGame(true);
  e.vector = {0.0f, 6.0f};
  // A stronger push of 6 during the pause must not get through: the creature keeps the 2 from
  // before.
  stick->onMove.Raise(e);
  EXPECT_EQ(player->movingVec, platform::Vector2(0.0f, 2.0f));
  gc->PauseGame(false);
  // The event still carries the 6, yet the creature's movement must become zero: letting go
  // counts, not the vector sent with it.
  stick->onMoveEnd.Raise(e);
  EXPECT_EQ(player->movingVec, platform::Vector2(0.0f));
}

// The real stick held forward through the input, as a player holds it.
class HeldStickTest : public GameControllerWithCreatureTest {
 protected:
  // The base set-up comes first because it loads the scene that player and stick belong to.
  void SetUp() override {
    GameControllerWithCreatureTest::SetUp();
    player->runningClip = platform::AudioClip::Silent("run", 1.0f);
    player->flyingClip = platform::AudioClip::Silent("fly", 1.0f);
    // Starts the source on the running clip, so that FlyingSoundOn turns true only if the game
    // itself changes to the flying one. The two clips are separate for the same reason.
    player->runningSource->SetClip(player->runningClip);
    platform::Input::PostGamepadStick({0.0f, 1.0f});
    // Gives the posted input a few frames to reach the stick and, through it, the creature; the
    // assertions below make sure it did.
    tw.StepFrames(3);
    ASSERT_TRUE(stick->isHeld());
    ASSERT_EQ(player->State(), Constants::PlayerState::kPlayerRunning);
    ASSERT_TRUE(FlyingSoundOn());
  }
  // Posted input belongs to the platform rather than to this scene, so a stick left forward could
  // steer the next test's creature.
  void TearDown() override { platform::Input::PostGamepadStick({0.0f, 0.0f}); }
  bool FlyingSoundOn() const {
    auto* s = player->runningSource.Get();
    return s->isPlaying() && s->clip() == player->flyingClip;
  }
};

TEST_F(HeldStickTest, CreatureThatDiesWithTheStickHeldStaysDead) {
  // Dying hides the joystick while it is held, and a hidden stick sends a move-end. That event
  // must not bring the dead creature back to resting.
  ui->ReduceHealth(1000);
  EXPECT_EQ(gc->state, GameState::kGameStateEnded);
  EXPECT_FALSE(joystick->activeSelf());
  EXPECT_EQ(player->State(), Constants::PlayerState::kPlayerDead);
  EXPECT_FALSE(gc->UsingControls());
  // A second more with the gamepad still forward, to catch a revival that happens in a later
  // frame.
  tw.Step(1.0);
  EXPECT_EQ(player->State(), Constants::PlayerState::kPlayerDead);
  EXPECT_FALSE(player->runningSource->isPlaying());
  // A later game-over request, which hides the stick again, changes nothing either.
  joystick->SetActive(true);
  // The gamepad is still pushed forward, so these frames let the stick shown again take hold
  // before the next request hides it, which may send another move-end.
  tw.StepFrames(2);
  gc->ShowGameOverItems(-1);
  tw.StepFrames(2);
  EXPECT_EQ(player->State(), Constants::PlayerState::kPlayerDead);
}

TEST_F(HeldStickTest, PauseMenuOpeningWithTheStickHeldStopsTheFlyingSoundForGood) {
  gc->MenuPressed();
  // Checked before any frame passes, because the move-end arrives inside MenuPressed itself; the
  // check after the next frame catches a sound started late.
  EXPECT_FALSE(FlyingSoundOn()) << "the hidden stick's move-end restarted the flying sound";
  tw.StepFrames(1);
  EXPECT_FALSE(player->runningSource->isPlaying());
  EXPECT_FALSE(gc->UsingControls());

  // Back from the menu with the stick let go: the creature rests instead of running on.
  platform::Input::PostGamepadStick({0.0f, 0.0f});
  // Resumes the game without touching the screens, so the next two lines swap the menu for the
  // display by hand.
  gc->PauseGame(false);
  menu->SetActive(false);
  gameUI->SetActive(true);
  tw.Step(0.5);
  EXPECT_EQ(player->movingVec, platform::Vector2(0.0f));
  EXPECT_EQ(player->State(), Constants::PlayerState::kPlayerIdle);
  EXPECT_FALSE(player->runningSource->isPlaying());
}

TEST_F(GameControllerWithCreatureTest, InvincibleCreatureTakesNoDamage) {
  player->isInvincible = true;
  gc->ApplyPlayerDamage(100);
  EXPECT_EQ(health->value(), 250.0f);
  player->isInvincible = false;
  // The same damage as before, now taking 250 to 150, which shows that the flag and nothing else
  // held it off.
  gc->ApplyPlayerDamage(100);
  EXPECT_EQ(health->value(), 150.0f);
}

TEST_F(GameControllerWithCreatureTest, EmptyBarKillsTheCreatureAndADeadOneGetsNoHelp) {
  // Four times the full bar of 250, so the creature is sure to die from one blow.
  ui->ReduceHealth(1000);
  EXPECT_EQ(player->State(), Constants::PlayerState::kPlayerDead);
  EXPECT_EQ(gc->state, GameState::kGameStateEnded);
  // Asked for after the run has ended, so no help text may appear for a creature that is already
  // dead.
  gc->AnswerCallForHelp(Constants::HelpState::kHelpOn);
  EXPECT_FALSE(HelpShown());
}

}  // namespace
