// The family panel on a set wall clock: what it shows of mates, eggs and young, its countdowns,
// and the hatching it does when an egg's time is up, also for time that passed while the game
// was closed.
#include "family/FamilyFixture.h"
#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIInput.h"

namespace family_test {
namespace {

class FamilyPanelTest : public FamilyTest {
 protected:
  FamilyPanel* Panel() const { return panel.panel; }
  // Mate `mate`'s egg of its own `index` (0 or 1).
  GameObject* EggFigure(int mate, int index) const {
    return (mate == 1 ? Panel()->family1Eggs : Panel()->family2Eggs)[index].Get();
  }
  GameObject* Young(int mate, int index) const {
    return (mate == 1 ? Panel()->family1Babbies : Panel()->family2Babbies)[index].Get();
  }
  platform::Text* Label(int mate, int index) const {
    return (mate == 1 ? Panel()->family1TimeLabels : Panel()->family2TimeLabels)[index].Get();
  }
  GameObject* MateFigure(int mate) const {
    return (mate == 1 ? Panel()->familyMember1 : Panel()->familyMember2).Get();
  }
  bool LabelShown(int mate, int index) const {
    return Label(mate, index)->gameObject()->activeSelf();
  }
  // A mate found at wall time `at`, as its bump would have done it.
  static void FoundAt(int mate, double at) {
    platform::Clock::SetWallSeconds(at);
    Controller::UnlockFamilyMember(mate);
    Controller::SetEggLayTime(mate == 1 ? 1 : 3, 0);
  }
  // Opens the panel with the display's Family button, then plays one frame.
  void OpenAt(double wall) {
    platform::Clock::SetWallSeconds(wall);
    display.familyButton->Click();
    tw.StepFrames(1);
  }
  // Game time and the wall clock going on together, as they do in play.
  void Play(double seconds) {
    const double frame = testing_support::TestWorld::kFrame;
    for (double t = 0.0; t < seconds - 1e-9; t += frame) {
      platform::Clock::AdvanceWall(frame);
      tw.StepFrames(1);
    }
  }
  static int32_t At(double wall) { return static_cast<int32_t>(wall); }
};

TEST_F(FamilyPanelTest, SixtySecondsAfterLayingTheFirstFrameShowsFourFiftyNine) {
  FoundAt(1, kT);
  Load();
  ASSERT_EQ(Controller::GetEggHatchTime(1), At(kT + 360));
  OpenAt(kT + 60);
  EXPECT_TRUE(panel.object->activeInHierarchy());
  EXPECT_TRUE(Panel()->canUpdate);
  EXPECT_EQ(Label(1, 0)->text, "04:59");
  EXPECT_TRUE(LabelShown(1, 0));
  EXPECT_TRUE(Active(EggFigure(1, 0)));
  EXPECT_FALSE(Active(Young(1, 0)));
  // The second egg is not laid yet, and mate 2 is not found at all.
  EXPECT_FALSE(Active(EggFigure(1, 1)));
  EXPECT_FALSE(LabelShown(1, 1));
  EXPECT_TRUE(Active(MateFigure(1)));
  EXPECT_FALSE(Active(MateFigure(2)));
  EXPECT_TRUE(Active(Panel()->family2Missing.Get()));
  EXPECT_FALSE(Active(Panel()->family1Missing.Get()));
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(Active(EggFigure(2, i)));
    EXPECT_FALSE(Active(Young(2, i)));
    EXPECT_FALSE(LabelShown(2, i));
  }
}

// The game closed at T and opened at T + 400: egg 1 hatched while it was closed, egg 2 was laid
// the moment egg 1 hatched and has been counting since.
TEST_F(FamilyPanelTest, TimePassedWhileClosedHatchesTheFirstEggAndLaysTheSecondWhenItHatched) {
  FoundAt(1, kT);
  Load();
  OpenAt(kT + 400);
  EXPECT_TRUE(Controller::GetEggHatched(1));
  EXPECT_EQ(Controller::GetEggLayTime(2), At(kT + 360));
  EXPECT_EQ(Controller::GetEggHatchTime(2), At(kT + 3060));
  EXPECT_FALSE(Controller::GetEggHatched(2));
  EXPECT_EQ(Said("family 1 hatched"), 1);
  EXPECT_FALSE(Active(EggFigure(1, 0)));
  EXPECT_TRUE(Active(Young(1, 0)));
  EXPECT_FALSE(LabelShown(1, 0));
  EXPECT_TRUE(Active(EggFigure(1, 1)));
  EXPECT_FALSE(Active(Young(1, 1)));
  EXPECT_TRUE(LabelShown(1, 1));
  EXPECT_EQ(Label(1, 1)->text, "44:19");  // 2660 s left, less the first frame
}

TEST_F(FamilyPanelTest, LongEnoughClosedBothEggsOfAMateHatchInOnePass) {
  FoundAt(1, kT);
  Load();
  OpenAt(kT + 3100);
  EXPECT_TRUE(Controller::GetEggHatched(1));
  EXPECT_TRUE(Controller::GetEggHatched(2));
  EXPECT_EQ(Controller::GetEggLayTime(2), At(kT + 360));
  EXPECT_EQ(Said("family 1 hatched"), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(Active(Young(1, i))) << i;
    EXPECT_FALSE(Active(EggFigure(1, i))) << i;
    EXPECT_FALSE(LabelShown(1, i)) << i;
  }
}

TEST_F(FamilyPanelTest, TheLastEggShowsEightyNineFiftyNineRightAfterItIsLaid) {
  FoundAt(2, kT);
  Controller::SetEggHatched(3);
  Controller::SetEggLayTime(4, 0);
  Load();
  OpenAt(kT);
  EXPECT_EQ(Label(2, 1)->text, "89:59");
  EXPECT_TRUE(Active(Young(2, 0)));
  EXPECT_TRUE(Active(EggFigure(2, 1)));
}

// While it is open the panel counts down in game time; an egg whose time runs out hatches there
// and then, and the second egg is laid at that moment.
TEST_F(FamilyPanelTest, AnEggWhoseTimeRunsOutWhileItIsOpenHatchesThere) {
  FoundAt(1, kT);
  Load();
  OpenAt(kT + 357);
  EXPECT_EQ(Label(1, 0)->text, "00:02");
  Play(1.0);
  EXPECT_EQ(Label(1, 0)->text, "00:01");
  EXPECT_FALSE(Controller::GetEggHatched(1));
  Play(2.5);
  EXPECT_TRUE(Controller::GetEggHatched(1));
  EXPECT_EQ(Said("time up hatch family 1 the egg"), 1);
  EXPECT_EQ(Said("family 1 hatched"), 0) << "hatched by the countdown, not by a new reckoning";
  const int32_t laid = Controller::GetEggLayTime(2);
  EXPECT_GE(laid, At(kT + 359));
  EXPECT_LE(laid, At(kT + 361));
  EXPECT_TRUE(Active(Young(1, 0)));
  EXPECT_TRUE(Active(EggFigure(1, 1)));
  EXPECT_TRUE(LabelShown(1, 1));
}

// Paused (time scale 0), the countdown on screen stands still while the wall clock goes on; the
// stored times do not move, and the focus coming back puts the countdown right: at once where
// the panel stays in view, on resuming where the lost focus brought up the pause menu (on the
// desktop), which hides it with the display.
TEST_F(FamilyPanelTest, PausedTheCountdownStandsStillUntilTheFocusComesBack) {
  FoundAt(1, kT);
  Load();
  OpenAt(kT + 60);
  ASSERT_EQ(Label(1, 0)->text, "04:59");
  platform::Time::SetTimeScale(0.0f);
  Play(100.0);
  platform::Clock::SetWallSeconds(kT + 160);
  EXPECT_EQ(Label(1, 0)->text, "04:59");
  EXPECT_EQ(Controller::GetEggHatchTime(1), At(kT + 360));

  platform::Application::SetPlatform(platform::PlatformKind::kAndroid);
  platform::Application::SetFocus(false);
  platform::Application::SetFocus(true);
  tw.StepFrames(1);
  EXPECT_EQ(Label(1, 0)->text, "03:20");
  platform::Application::SetPlatform(platform::PlatformKind::kDesktop);

  platform::Time::SetTimeScale(1.0f);
  platform::Application::SetFocus(false);
  tw.StepFrames(1);
  ASSERT_FALSE(panel.object->activeInHierarchy()) << "the pause menu hides the display";
  Play(50.0);
  platform::Clock::SetWallSeconds(kT + 210);
  platform::Application::SetFocus(true);
  platform::FindWidget<platform::Button>("ResumeButton")->Click();
  tw.StepFrames(1);
  ASSERT_TRUE(panel.object->activeInHierarchy());
  EXPECT_EQ(Label(1, 0)->text, "02:29");
}

// A killed mate lies dead on the panel, and its eggs hatch all the same.
TEST_F(FamilyPanelTest, AKilledMateLiesDeadWhileItsEggsKeepHatching) {
  FoundAt(1, kT);
  Controller::KillFamilyMember(1);
  FoundAt(2, kT);
  Load();
  OpenAt(kT + 400);
  auto* clips = MateFigure(1)->GetComponent<platform::Animation>();
  ASSERT_NE(clips, nullptr);
  EXPECT_TRUE(clips->IsPlaying("Dead"));
  EXPECT_TRUE(MateFigure(2)->GetComponent<platform::Animation>()->IsPlaying("Idle"));
  EXPECT_TRUE(Controller::GetEggHatched(1));
  EXPECT_EQ(Controller::GetEggLayTime(2), At(kT + 360));
  EXPECT_TRUE(Active(Young(1, 0)));
}

// Closed, it stops counting and hatches nothing; the Family key opens it and closes it again, and
// so does the panel's close button.
TEST_F(FamilyPanelTest, TheFamilyKeyAndTheCloseButtonOpenAndCloseIt) {
  FoundAt(1, kT);
  Load();
  platform::Clock::SetWallSeconds(kT + 300);
  auto tap = [this] {
    platform::Input::PostKey(platform::KeyCode::kH, true);
    tw.StepFrames(1);
    platform::Input::PostKey(platform::KeyCode::kH, false);
    tw.StepFrames(1);
  };
  tap();
  ASSERT_TRUE(panel.panelSwitch->IsOpen());
  EXPECT_TRUE(Panel()->canUpdate);
  tap();
  EXPECT_FALSE(panel.panelSwitch->IsOpen()) << "both the button and the close button heard it";
  EXPECT_FALSE(Panel()->canUpdate);
  const std::string shown = Label(1, 0)->text;
  Play(70.0);
  EXPECT_EQ(Label(1, 0)->text, shown);
  EXPECT_FALSE(Controller::GetEggHatched(1));

  display.familyButton->Click();
  tw.StepFrames(1);
  EXPECT_TRUE(panel.panelSwitch->IsOpen());
  panel.closeButton->Click();
  tw.StepFrames(1);
  EXPECT_FALSE(panel.panelSwitch->IsOpen());
  EXPECT_FALSE(Panel()->canUpdate);
}

TEST(FamilyPanelTimes, MinutesAndSecondsOfTwoDigitsAtLeast) {
  const struct {
    float left;
    const char* shown;
  } cases[] = {{299.98f, "04:59"}, {5399.5f, "89:59"}, {60.0f, "01:00"},   {59.99f, "00:59"},
               {0.4f, "00:00"},    {-3.5f, "00:00"},   {6000.0f, "100:00"}};
  for (const auto& c : cases) EXPECT_EQ(FamilyPanel::FormatTime(c.left), c.shown) << c.left;
}

}  // namespace
}  // namespace family_test
