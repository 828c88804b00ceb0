/*
 * Runs a SoundManager in a small test world with silent clips and checks which audio sources
 * exist, where they sit, how loud they are and when they end. The fixture stores the volumes,
 * places the objects and steps one frame so the manager starts; each test then calls the manager,
 * steps time and looks at the sources. Short sounds are found by their clip, lasting ones through
 * the manager's own fields. The stored volumes are static state in Controller, shared between
 * tests, so the fixture resets them on both sides of each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "content/scenes/SoundManagerBuilder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "progress/Controller.h"
#include "support/TestWorld.h"

using platform::AudioClip;
using platform::AudioClipPtr;
using platform::AudioSource;
using platform::GameObject;

namespace {

// Hears the effects volume.
class VolumeSpy : public platform::Component {
 public:
  // Keeps each volume in the order it arrived, so a test can check the number of calls as well as
  // the value.
  void OnVolume(float v) { heard.push_back(v); }
  std::vector<float> heard;
};

class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() { Controller::ResetClassValues(); }
  ~SoundManagerTest() override { Controller::ResetClassValues(); }

  // A camera (unless told otherwise) and a started manager, volumes as stored.
  void Build(float sfx, float music, bool withCamera = true) {
    // The volumes must be stored before the frame below, because the manager is expected to start
    // with them.
    Controller::SetSFXValue(sfx);
    Controller::SetMusicValue(music);
    {
      platform::World::BuildScope scope(world);
      Place(withCamera);
    }
    tw.StepFrames(1);  // the manager starts
  }

  // Without a camera, `camera` stays null and the manager's object has to carry the sources. The
  // clips are assigned here, before the first frame, so they are in place when the manager starts.
  void Place(bool withCamera) {
    if (withCamera) {
      camera = GameObject::Create("Main Camera");
      camera->SetTag("MainCamera");
      camera->AddComponent<platform::Camera>();
    }
    managerObject = GameObject::Create("SoundManager");
    sound = BuildSoundManager(managerObject, {.clips = false});
    ambient = GameObject::Create("Crickets")->AddComponent<AudioSource>();
    sound->extraBackgroundSources = {ambient};
    sound->levelUpClip = levelUp;
    sound->eatClip = eat;
    sound->gameWonClip = gameWon;
    sound->dayBackgroundClip = day;
    sound->nightBackgroundClip = night;
    sound->caveClip = cave;
  }

  // Finds the live sources holding this very clip, on whatever object they sit. Objects and
  // components already on their way out are skipped, so a finished temporary source does not
  // count.
  std::vector<AudioSource*> SourcesWith(const AudioClipPtr& clip) {
    std::vector<AudioSource*> out;
    for (auto& o : world.objects()) {
      if (o->isBeingDestroyed()) continue;
      for (auto* s : o->GetComponents<AudioSource>()) {
        if (s->IsAlive() && s->clip() == clip) out.push_back(s);
      }
    }
    return out;
  }

  testing_support::TestWorld tw;
  // Refers into `tw`, so it has to be declared after it: members are initialised in declaration
  // order.
  platform::World& world = tw.world();
  // The lengths set the timings in the tests: one-second effects, a four-second winning tune, and
  // music far longer than any background case runs.
  AudioClipPtr levelUp = AudioClip::Silent("levelUp", 1.0f);
  AudioClipPtr eat = AudioClip::Silent("eat", 1.0f);
  AudioClipPtr gameWon = AudioClip::Silent("gameWon", 4.0f);
  AudioClipPtr day = AudioClip::Silent("day", 30.0f);
  AudioClipPtr night = AudioClip::Silent("night", 30.0f);
  AudioClipPtr cave = AudioClip::Silent("cave", 30.0f);
  GameObject* camera = nullptr;
  GameObject* managerObject = nullptr;
  SoundManager* sound = nullptr;
  AudioSource* ambient = nullptr;
};

TEST_F(SoundManagerTest, TemporarySoundsOverlapAndPersistentOnesRestart) {
  Build(1.0f, 1.0f);
  sound->PlayLevelUpSound();
  tw.Step(0.3);
  sound->PlayLevelUpSound();
  // Now 0.4 s after the first call and 0.1 s after the second, so both one-second copies are still
  // playing.
  tw.Step(0.1);
  auto copies = SourcesWith(levelUp);
  ASSERT_EQ(copies.size(), 2u);
  for (AudioSource* s : copies) {
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->gameObject(), camera);
  }
  tw.Step(0.7);  // the first copy's clip is over
  EXPECT_EQ(SourcesWith(levelUp).size(), 1u);
  // The second copy began at 0.3 s and ends at 1.3 s; this step reaches 1.5 s.
  tw.Step(0.4);
  EXPECT_TRUE(SourcesWith(levelUp).empty());

  sound->PlayEatSound();
  tw.Step(0.5);
  sound->PlayEatSound();
  tw.Step(0.1);
  auto eats = SourcesWith(eat);
  ASSERT_EQ(eats.size(), 1u);
  EXPECT_TRUE(eats[0]->isPlaying());
  // A restarted clip stands near 0.1 s here; one that had played on would be near 0.6 s.
  EXPECT_LT(eats[0]->time(), 0.2f);
}

TEST_F(SoundManagerTest, WithoutACameraTheSourcesLiveOnTheManager) {
  Build(1.0f, 1.0f, false);
  sound->PlayLevelUpSound();
  ASSERT_EQ(SourcesWith(levelUp).size(), 1u);
  EXPECT_EQ(SourcesWith(levelUp)[0]->gameObject(), managerObject);
  EXPECT_EQ(sound->eatSource->gameObject(), managerObject);
}

TEST_F(SoundManagerTest, SilentEffectsStaySilentUntilTheVolumeIsApplied) {
  Build(0.0f, 0.6f);
  auto* spy = GameObject::Create("Creature")->AddComponent<VolumeSpy>();
  sound->AdjustVolume.Add(spy, &VolumeSpy::OnVolume);
  sound->PlayLevelUpSound();
  AudioSource* temporary = SourcesWith(levelUp).at(0);
  EXPECT_EQ(temporary->volume(), 0.0f);
  EXPECT_EQ(sound->eatSource->volume(), 0.0f);
  EXPECT_FLOAT_EQ(sound->backgroundSource->volume(), 0.6f);
  EXPECT_FLOAT_EQ(ambient->volume(), 0.6f);

  Controller::SetSFXValue(0.8f);
  sound->ApplyVolume();
  // Exactly one entry: neither adding the listener nor playing a sound sent it a volume.
  EXPECT_EQ(spy->heard, (std::vector<float>{0.8f}));
  for (auto* source :
       {&sound->eatSource, &sound->lowEnergySource, &sound->taskSource, &sound->fireSource,
        &sound->logTouchSource, &sound->drinkSource, &sound->bossAttackSource,
        &sound->mushroomSource, &sound->invincibilitySource, &sound->healthRechargeSource,
        &sound->callSource, &sound->clanFoundSource, &sound->wiseSource,
        &sound->instructionCompleteSource}) {
    EXPECT_FLOAT_EQ((*source)->volume(), 0.8f);
  }
  // Music and sounds already playing keep theirs.
  EXPECT_FLOAT_EQ(sound->backgroundSource->volume(), 0.6f);
  // No frame has passed since the sound was played, so the pointer to the temporary source is
  // still good.
  EXPECT_EQ(temporary->volume(), 0.0f);

  // A listener that left hears nothing more.
  sound->AdjustVolume.Remove(spy, &VolumeSpy::OnVolume);
  sound->ApplyVolume();
  EXPECT_EQ(spy->heard.size(), 1u);
}

TEST_F(SoundManagerTest, MusicSliderMovesTheLoopsButStoresNothing) {
  Build(1.0f, 1.0f);
  sound->AdjustBackgroundVolume(0.25f);
  EXPECT_FLOAT_EQ(sound->backgroundSource->volume(), 0.25f);
  EXPECT_FLOAT_EQ(ambient->volume(), 0.25f);
  EXPECT_FLOAT_EQ(Controller::GetMusicValue(), 1.0f);
}

TEST_F(SoundManagerTest, GameWonPlaysThreeTimesThenGoes) {
  Build(1.0f, 1.0f);
  sound->PlayGameWonSound();
  ASSERT_TRUE(sound->winSource);
  AudioSource* win = sound->winSource.Get();
  // The first round counts as one, and each jump back of the play position adds another. Three
  // rounds of four seconds last 12 s, so the loop stops just short of that and the step after it
  // passes the end.
  int rounds = 1;
  float last = 0.0f;
  while (world.time() < 11.9) {
    tw.StepFrames(1);
    if (win->time() < last) ++rounds;
    last = win->time();
    ASSERT_TRUE(win->isPlaying()) << world.time();
  }
  EXPECT_EQ(rounds, 3);
  tw.Step(0.2);
  // The handle turns false once its source is gone, so the raw `win` pointer must not be used from
  // here on.
  EXPECT_FALSE(sound->winSource);
  EXPECT_TRUE(SourcesWith(gameWon).empty());
}

// `calls` holds the words the test turns into manager calls, half a second apart; a word it does
// not know would only let time pass. `clip` is the name of the clip expected at the end.
struct BackgroundCase {
  std::string name;
  std::vector<std::string> calls;
  std::string clip;
};

class BackgroundMusic : public SoundManagerTest,
                        public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BackgroundMusic, PlaysWhatWasLastAskedFor) {
  Build(1.0f, 1.0f);
  // Starting the manager does not start the music; that takes a call.
  EXPECT_FALSE(sound->backgroundSource->isPlaying());
  for (const std::string& call : GetParam().calls) {
    if (call == "day") sound->PlayBackgroundSound(true);
    if (call == "night") sound->PlayBackgroundSound(false);
    if (call == "cave") sound->PlayCaveSound();
    if (call == "normal") sound->PlayNormalBackgroundSound();
    tw.Step(0.5);
  }
  ASSERT_TRUE(sound->backgroundSource->clip());
  EXPECT_EQ(sound->backgroundSource->clip()->name(), GetParam().clip);
  EXPECT_TRUE(sound->backgroundSource->isPlaying());
  EXPECT_TRUE(sound->backgroundSource->loop());
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. Leaving the cave goes back to the last day or night asked for, and to night when
// neither was.
INSTANTIATE_TEST_SUITE_P(
    Calls, BackgroundMusic,
    ::testing::Values(BackgroundCase{"NormalBeforeAnyIsNight", {"normal"}, "night"},
                      BackgroundCase{"Day", {"day"}, "day"},
                      BackgroundCase{"CaveByDay", {"day", "cave"}, "cave"},
                      BackgroundCase{"LeavingTheCaveByDay", {"day", "cave", "normal"}, "day"},
                      BackgroundCase{
                          "LeavingTheCaveByNight", {"night", "cave", "normal"}, "night"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
