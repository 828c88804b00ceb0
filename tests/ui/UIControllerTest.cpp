/*
 * Drives a HUD scene through simulated time and checks what its bars, messages, buttons and game
 * state do. Unlocks and power stocks a test needs are set through Controller before Load(), so the
 * scene comes up with them in place. After that a test acts on the widgets or on ui, moves time on
 * with tw where the effect needs it, and reads the same widgets back. Two parameterized suites
 * repeat one body over a table, for the drain times and for the level line.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "ui/HudScene.h"

using GameState = Constants::GameState;

namespace {

class UIControllerTest : public hud::HudTest {};

TEST_F(UIControllerTest, FreshSceneStartsFullWithWaterAtThreeQuarters) {
  Load();
  EXPECT_EQ(health->slider->maxValue(), 250.0f);
  EXPECT_EQ(health->value(), 250.0f);
  EXPECT_FLOAT_EQ(water->value(), 0.75f);
  EXPECT_FALSE(queen->gameObject()->activeSelf());
  // The display beside the queen bar sits at x = 100 while that bar is hidden; the next test finds
  // it at 30 once the bar is shown.
  EXPECT_EQ(besideQueenBar->localPosition().x, 100.0f);
  EXPECT_FALSE(drink->gameObject()->activeSelf());
}

TEST_F(UIControllerTest, UnlockedKingGetsAFullBarAndRoomOnTheDisplay) {
  Controller::UnlockQueen();
  Load();
  EXPECT_TRUE(queen->gameObject()->activeSelf());
  EXPECT_EQ(queen->value(), 1.0f);
  EXPECT_EQ(besideQueenBar->localPosition().x, 30.0f);
  EXPECT_EQ(besideQueenBar->localPosition().y, 20.0f);
}

// When a draining bar warns and when it ends the run, without food or drink.
struct DrainCase {
  // GoogleTest finds this by argument-dependent lookup and prints the case by name instead of
  // dumping its bytes.
  friend void PrintTo(const DrainCase& c, std::ostream* os) { *os << c.name; }
  std::string name;
  bool king;
  // World times in seconds, not spans counted from one another: the King's 800 and 1000 are 200
  // seconds apart.
  double warnAt, overAt;
  std::string warning;
};

class DrainTimings : public UIControllerTest, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(DrainTimings, WarnThenEndTheRun) {
  const DrainCase& c = GetParam();
  if (c.king) Controller::UnlockQueen();
  Load();
  // Keep the water up while the King's bar is watched.
  if (c.king) ui->isDrinkButtonPressed = true;
  // Turns a moment in world time into the span still to go, so time already spent in Load() or
  // earlier steps does not shift the later checks.
  auto stepTo = [&](double t) { tw.Step(t - world.time(), 0.1); };

  // Each moment is bracketed half a second either side. For the Water case the checks fall at
  // 149.5, 150.5, 249.5 and 250.5, so an event that comes early fails as surely as a late one.
  stepTo(c.warnAt - 0.5);
  EXPECT_NE(msg->text, c.warning);
  stepTo(c.warnAt + 0.5);
  EXPECT_EQ(msg->text, c.warning);
  stepTo(c.overAt - 0.5);
  EXPECT_NE(gc->state, GameState::kGameStateEnded);
  EXPECT_FALSE(gameOverItems->activeSelf());
  stepTo(c.overAt + 0.5);
  EXPECT_EQ(gc->state, GameState::kGameStateEnded);
  EXPECT_TRUE(gameOverItems->activeSelf());
}

// Water starts at 0.75, so an even drain that empties it in 250 seconds takes 0.003 a second and
// stands at 0.3 when the warning is due at 150. The King's bar starts at 1, which makes 0.001 a
// second and 0.2 left at 800. The lambda puts the case name into the test name, where GoogleTest
// accepts no spaces and no duplicates.
INSTANTIATE_TEST_SUITE_P(
    Bars, DrainTimings,
    ::testing::Values(DrainCase{"Water", false, 150, 250, "Your Moonpixy is getting hungry!"},
                      DrainCase{"King", true, 800, 1000, "Your King is getting hungry!"}),
    [](const auto& info) { return info.param.name; });

TEST_F(UIControllerTest, KingOutOfEnergyTellsWhyTheRunEnded) {
  Controller::UnlockQueen();
  Load();
  // The bar starts at 1, so this takes all of it; the short step after it gives the scene time to
  // react.
  queen->DecrementSliderValue(1.0f);
  tw.Step(0.1);
  EXPECT_EQ(gc->state, GameState::kGameStateEnded);
  EXPECT_EQ(msg->text, "Your King is out of energy. Game over!");
}

TEST_F(UIControllerTest, NothingDrainsWhilePaused) {
  Controller::UnlockQueen();
  Load();
  // Half full leaves room to move both ways, so a refill during the pause would show as well as a
  // drain.
  stamina->SetValue(0.5f);
  gc->PauseGame(true);
  const float waterBefore = water->value();
  tw.Step(30.0);
  EXPECT_EQ(water->value(), waterBefore);
  EXPECT_EQ(queen->value(), 1.0f);
  EXPECT_EQ(stamina->value(), 0.5f);
  // Without this second half the test would also pass on bars that never move at all.
  gc->PauseGame(false);
  tw.Step(1.0);
  EXPECT_LT(water->value(), waterBefore);
  EXPECT_GT(stamina->value(), 0.5f);
}

TEST_F(UIControllerTest, HitToZeroEndsTheRunAtOnce) {
  Load();
  // More than the 250 the bar holds, so the value has to stop at 0. No time is stepped before the
  // checks: the run must end within this call.
  ui->ReduceHealth(1000);
  EXPECT_EQ(gc->state, GameState::kGameStateEnded);
  EXPECT_TRUE(gameOverItems->activeSelf());
  EXPECT_EQ(health->value(), 0.0f);
}

// The energy warning compares against 0.2 units of a bar of 250 or more, so whole-number
// damage never finds the bar strictly between 0 and 0.2: the warning as wired never comes.
TEST_F(UIControllerTest, EnergyWarningNeedsAFractionBelowTwoTenths) {
  Load();
  tw.Step(6.0);
  // Leaves 250 - 249 = 1, which is low but still above 0.2.
  ui->ReduceHealth(249);
  tw.Step(0.5);
  EXPECT_NE(msg->text, "Energy Low,\nHunt Now!");
  // Only a fractional change, as a heal could make, reaches below 0.2.
  health->slider->SetValue(0.5f);
  // Leaves about 0.1, inside the range between 0 and 0.2.
  health->DecrementSliderValue(0.4f);
  tw.Step(0.5);
  EXPECT_EQ(msg->text, "Energy Low,\nHunt Now!");
}

struct LevelLineCase {
  friend void PrintTo(const LevelLineCase& c, std::ostream* os) { *os << c.total << " points"; }
  int total;
  std::string line;
  // Ends of the progress bar for the level, not limits on the total.
  float minimum, maximum;
  std::string level;
};

class LevelLine : public UIControllerTest, public ::testing::WithParamInterface<LevelLineCase> {};

TEST_P(LevelLine, ShowsTotalAndNextThreshold) {
  const LevelLineCase& c = GetParam();
  Load();
  // The total goes both into the stored progress and to the game controller, so the two agree when
  // the line is drawn.
  Controller::UpdateCurrency(c.total);
  gc->UpdateData(c.total, Constants::EnemyType::kEnemyNone, Constants::ExtraType::kExtraNone);
  EXPECT_EQ(currency->text, c.line);
  EXPECT_EQ(levelProgress->minValue(), c.minimum);
  EXPECT_EQ(levelProgress->maxValue(), c.maximum);
  EXPECT_EQ(levelProgress->value(), static_cast<float>(c.total));
  EXPECT_EQ(level->text, c.level);
}

// Levels are 1000 points wide and the threshold belongs to the higher one: 999 still reads level
// 1, while 1000 reads level 2 with a bar from 1000 to 2000.
INSTANTIATE_TEST_SUITE_P(Points, LevelLine,
                         ::testing::Values(LevelLineCase{0, "0/1000", 0, 1000, "1"},
                                           LevelLineCase{999, "999/1000", 0, 1000, "1"},
                                           LevelLineCase{1000, "1000/2000", 1000, 2000, "2"},
                                           LevelLineCase{2500, "2500/3000", 2000, 3000, "3"}));

// Holds double run: asks for stamina on every movement step, as the creature does.
class DoubleRunner : public platform::Component {
 public:
  void FixedUpdate() override {
    // The component exists before the test hands it ui, so a step without one does nothing.
    if (!ui) return;
    if (ui->DepleteStaminaBar()) lastDoubled = platform::Time::time();
  }
  UIController* ui = nullptr;
  // Stays at -1 if no step was ever granted, which puts the difference checked below far from 0.5.
  double lastDoubled = -1;
};

TEST_F(UIControllerTest, DoubleRunLastsWhileStaminaIsLeft) {
  Load();
  // A net loss of 0.15 - 0.05 = 0.1 a second empties 0.05 in half a second, well inside the two
  // seconds stepped.
  stamina->SetValue(0.05f);
  auto* runner = platform::GameObject::Create("Runner")->AddComponent<DoubleRunner>();
  const double start = world.time();
  runner->ui = ui;
  tw.Step(2.0);
  // 0.15 a second spent, 0.05 a second refilled: half a second of doubled steps.
  EXPECT_NEAR(runner->lastDoubled - start, 0.5, 0.05);
  EXPECT_LT(stamina->value(), 0.01f);
}

TEST_F(UIControllerTest, SameMessageTextDoesNotFadeAgain) {
  Load();
  ui->SetMessageText("Fed the King");
  tw.Step(1.0);
  // These two are ASSERTs because the rest only means something once the message is fully shown.
  ASSERT_EQ(msg->text, "Fed the King");
  ASSERT_EQ(msg->alpha(), 1.0f);
  ui->SetMessageText("Fed the King");
  tw.StepFrames(2);
  EXPECT_EQ(msg->alpha(), 1.0f);
  ui->SetMessageText("Something else");
  // Two frames are enough to catch a new fade under way, before the alpha is back at 1.
  tw.StepFrames(2);
  EXPECT_LT(msg->alpha(), 1.0f);
}

TEST_F(UIControllerTest, DrinkButtonComesAndGoesWithTheWater) {
  Load();
  ui->ShowDrinkButton(true);
  EXPECT_TRUE(drink->gameObject()->activeSelf());
  ui->DrinkButtonPressed();
  EXPECT_TRUE(ui->isDrinkButtonPressed);
  EXPECT_TRUE(sound->drinkSource->isPlaying());
  const float before = water->value();
  tw.Step(1.0);
  // The gain is net of any drain: from 0.75 the bar should stand near 0.80 after one second.
  EXPECT_NEAR(water->value(), before + 0.05f, 0.005f);
  // Leaving the water while the button is held lets go of it.
  ui->ShowDrinkButton(false);
  EXPECT_FALSE(drink->gameObject()->activeSelf());
  EXPECT_FALSE(ui->isDrinkButtonPressed);
  EXPECT_FALSE(sound->drinkSource->isPlaying());
}

TEST_F(UIControllerTest, PowerButtonsShowWhileTheirStockLasts) {
  Controller::UpdateInvincibilites(1);
  Controller::UpdateFireballs(3);
  Load();
  ui->UpdateGameUI();
  // Only slots 0 and 2 have stock here, one invincibility and three fireballs.
  const bool shownBefore[4] = {true, false, true, false};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(powers[i]->gameObject()->activeSelf(), shownBefore[i]) << i;
  // One press uses up the single invincibility and hides its button, while two fireballs remain
  // and keep theirs. The buttons must follow without another call to UpdateGameUI().
  ui->InvincibilityPressed();
  ui->FireballPressed();
  EXPECT_EQ(Controller::GetInvincibilites(), 0);
  EXPECT_EQ(Controller::GetFireballs(), 2);
  EXPECT_FALSE(powers[0]->gameObject()->activeSelf());
  EXPECT_TRUE(powers[2]->gameObject()->activeSelf());
}

}  // namespace
