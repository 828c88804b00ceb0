/*
 * Checks audio sources without any sound output: a spy takes the backend's place in the world's
 * audio module and writes what the module tells it into a journal. Tests make sources, call them
 * and step the test world, then compare playback state, position and gain with hand-computed
 * values and the journal with the expected order of messages. Playback runs on real time, so
 * positions advance even when the game's time scale is 0. Moves of a source or of the listener
 * reach the backend when a frame runs, while a volume change is passed on at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// Writes what reaches the output into a journal, with the gain the engine computes for it.
class SpyBackend : public AudioBackend {
 public:
  // Neither pointer is owned, so the module and the journal must outlive the spy.
  SpyBackend(AudioModule* module, std::vector<std::string>* journal)
      : module_(module), journal_(journal) {}
  void SourceStarted(const AudioSource& s) override { Note("start", s); }
  void SourceStopped(const AudioSource& s) override { Note("stop", s); }
  void SourcePaused(const AudioSource& s, bool paused) override {
    Note(paused ? "pause" : "resume", s);
  }
  void SourceChanged(const AudioSource& s) override {
    Note("change", s);
    // The gain is taken while the message is handled, so a test sees the value that belongs to
    // that change.
    lastGain = module_->EffectiveGain(s);
  }
  void SourceRemoved(const AudioSource& s) override { Note("remove", s); }
  void OneShotStarted(const AudioSource& s, const AudioClipPtr& clip, float) override {
    Note("oneshot " + clip->name(), s);
  }
  // Listener moves are kept out of the journal, so the expected lists hold source messages only.
  void ListenerMoved(const Vector3& p, const Quaternion&) override { listenerAt = p; }

  // No gain is negative, so -1 shows that no change has been reported yet.
  float lastGain = -1.0f;
  Vector3 listenerAt{-1.0f};

 private:
  void Note(const std::string& what, const AudioSource& s) {
    // An entry is the event followed by the object's name, such as "start music" or "oneshot pop
    // sfx".
    journal_->push_back(what + " " + s.gameObject()->name());
  }
  AudioModule* module_;
  std::vector<std::string>* journal_;
};

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    auto spy = std::make_unique<SpyBackend>(&audio, &journal);
    // The module takes ownership of the spy below, so the plain pointer is taken first to let
    // tests read its fields.
    backend = spy.get();
    audio.SetBackend(std::move(spy));
  }

  // Turns play-on-awake off, so that a start in the journal comes from the test's own Play call. A
  // null clip is fine for a source that plays one-shots only.
  AudioSource* MakeSource(const std::string& name, AudioClipPtr clip) {
    auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->SetClip(std::move(clip));
    return s;
  }

  // Declared before the world so that it is destroyed after it, as the spy may still write while
  // the world is torn down. The two references below are initialized from tw and must follow it.
  std::vector<std::string> journal;
  testing_support::TestWorld tw;
  World& world = tw.world();
  AudioModule& audio = world.Module<AudioModule>();
  SpyBackend* backend = nullptr;
};

TEST_F(AudioTest, ClipLengthIsSamplesOverRate) {
  EXPECT_FLOAT_EQ(AudioClip("beep", std::vector<float>(11025), 22050).length(), 0.5f);
  EXPECT_FLOAT_EQ(AudioClip::Silent("wait", 1.5f)->length(), 1.5f);
  std::vector<std::string> lines;
  Log::SetSink([&](const std::string& l) { lines.push_back(l); });
  // A sample rate of 0 would mean a division by zero. The clip reports a length of 0 instead and
  // logs one line with its name.
  AudioClip broken("broken", std::vector<float>(100), 0);
  // The sink refers to a local vector, so it is cleared before that goes out of scope.
  Log::SetSink(nullptr);
  EXPECT_EQ(broken.length(), 0.0f);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"broken\""), std::string::npos);
}

TEST_F(AudioTest, ClipEndsAfterItsLengthInRealTimeWhileTheGameIsPaused) {
  auto* s = MakeSource("music", AudioClip::Silent("tune", 1.0f));
  world.SetTimeScale(0);
  s->Play();
  tw.Step(0.9);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.9f, 1e-3f);
  // At 1.05 s the clip has run out. A natural end also reports a stop and puts the position back
  // to 0.
  tw.Step(0.15);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"start music", "stop music"}));
}

// A sound started in the middle of a frame starts at that frame's end and lasts its full length.
class PlaysOnFrame : public Component {
 public:
  void Update() override {
    // The count goes up before the comparison, so this plays during the second Update and not
    // again.
    if (++frames == 2) GetComponent<AudioSource>()->Play();
  }
  int frames = 0;
};

TEST_F(AudioTest, SoundStartedDuringAFrameLastsItsWholeLength) {
  auto* s = MakeSource("horn", AudioClip::Silent("honk", 0.45f));
  s->gameObject()->AddComponent<PlaysOnFrame>();
  tw.StepFrames(2, 0.1);  // plays in the second frame
  // Four full frames give 0.4 s of the 0.45 s clip, so it still plays. If the frame in which it
  // started counted as well, it would be at 0.5 s and already over.
  tw.StepFrames(4, 0.1);
  EXPECT_TRUE(s->isPlaying());
  tw.StepFrames(1, 0.1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, LoopingClipWrapsAndPitchSpeedsItUp) {
  auto* s = MakeSource("wind", AudioClip::Silent("gust", 0.5f));
  s->SetLoop(true);
  s->Play();
  // 1.25 s is two full passes of 0.5 s plus 0.25 s.
  tw.Step(1.25, 0.05);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.25f, 1e-3f);

  s->SetPitch(2.0f);
  s->SetLoop(false);
  tw.Step(0.1, 0.05);  // 0.25 + 0.2
  EXPECT_NEAR(s->time(), 0.45f, 1e-3f);
  // At double pitch 0.05 s adds 0.1 s, from 0.45 to 0.55, past the end of a clip that no longer
  // loops.
  tw.Step(0.05, 0.05);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapEachWithItsOwnPositionAndStopEndsThemAll) {
  auto* s = MakeSource("sfx", nullptr);
  auto pop = AudioClip::Silent("pop", 1.0f);
  s->PlayOneShot(pop);
  tw.Step(0.5);
  s->PlayOneShot(pop, 0.5f);
  EXPECT_EQ(s->oneShotCount(), 2);
  tw.Step(0.6);  // the first has ended, the second is at 0.6
  EXPECT_EQ(s->oneShotCount(), 1);
  EXPECT_TRUE(s->isPlaying());
  tw.Step(0.5);
  EXPECT_FALSE(s->isPlaying());
  // No stop is written when the first one-shot ends. The single stop comes once the source has
  // nothing left to play.
  EXPECT_EQ(journal, (std::vector<std::string>{"oneshot pop sfx", "oneshot pop sfx", "stop sfx"}));

  // Beside a main clip, and all silenced by one Stop.
  journal.clear();
  s->SetClip(AudioClip::Silent("tune", 5.0f));
  s->Play();
  s->PlayOneShot(pop);
  s->PlayOneShot(pop);
  tw.Step(0.2);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->oneShotCount(), 0);
  EXPECT_EQ(journal.back(), "stop sfx");
}

TEST_F(AudioTest, PauseHoldsThePositionAndPlayRestarts) {
  auto* s = MakeSource("music", AudioClip::Silent("tune", 2.0f));
  s->Play();
  tw.Step(0.5);
  s->Pause();
  // The wait is longer than the whole clip, so a position that still advanced would show up as an
  // ended sound.
  tw.Step(3.0);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
  s->UnPause();
  tw.Step(0.5);
  EXPECT_NEAR(s->time(), 1.0f, 1e-3f);
  // Play on a playing source starts over from 0, and the backend hears it as a stop followed by a
  // start.
  s->Play();
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"start music", "pause music", "resume music",
                                               "stop music", "start music"}));
}

TEST_F(AudioTest, DeactivationAndDestructionStopTheSource) {
  auto* parent = GameObject::Create("enemy");
  auto* s = parent->AddComponent<AudioSource>();
  s->SetClip(AudioClip::Silent("growl", 5.0f));
  s->Play();
  s->PlayOneShot(AudioClip::Silent("hit", 5.0f));
  tw.Step(0.1);
  // Ends the clip and the one-shot together, with one stop message for both.
  parent->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->oneShotCount(), 0);

  // Play on an inactive object is reported and ignored; reactivation does not replay it.
  std::vector<std::string> lines;
  Log::SetSink([&](const std::string& l) { lines.push_back(l); });
  s->Play();
  Log::SetSink(nullptr);
  EXPECT_EQ(lines.size(), 1u);
  parent->SetActive(true);
  tw.Step(0.1);
  EXPECT_FALSE(s->isPlaying());

  s->Play();
  GameObject::Destroy(parent);
  // The destroyed object is gone after the frame. Its source reports the stop before the removal.
  tw.StepFrames(1);
  EXPECT_TRUE(audio.sources().empty());
  EXPECT_EQ(journal, (std::vector<std::string>{"start enemy", "oneshot hit enemy", "stop enemy",
                                               "start enemy", "stop enemy", "remove enemy"}));
}

TEST_F(AudioTest, PlayOnAwakePlaysTheFirstTimeTheSourceIsEnabled) {
  auto clip = AudioClip::Silent("ambience", 10.0f);
  AudioSource *onStart = nullptr, *quiet = nullptr, *hidden = nullptr;
  // The clips and the playOnAwake flag are set after the component is added, yet they still count:
  // play-on-awake is decided after the scene has been built.
  world.RegisterScene("Fixture", [&] {
    onStart = GameObject::Create("campfire")->AddComponent<AudioSource>();
    onStart->SetClip(clip);
    quiet = GameObject::Create("drum")->AddComponent<AudioSource>();
    quiet->SetClip(clip);
    quiet->playOnAwake = false;
    auto* h = GameObject::Create("cave");
    // Made inactive before the source is added, so the source is not enabled during the load and
    // its first enabling is still to come.
    h->SetActive(false);
    hidden = h->AddComponent<AudioSource>();
    hidden->SetClip(clip);
  });
  world.LoadSceneNow("Fixture");
  EXPECT_TRUE(onStart->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());
  EXPECT_FALSE(hidden->isPlaying());

  hidden->gameObject()->SetActive(true);
  EXPECT_TRUE(hidden->isPlaying());
  hidden->gameObject()->SetActive(false);
  // The second enabling stays silent, since play-on-awake was used up by the first.
  hidden->gameObject()->SetActive(true);
  EXPECT_FALSE(hidden->isPlaying());
}

struct RolloffCase {
  const char* what;
  AudioRolloffMode mode;
  float min, max, distance, expected;
};

TEST_F(AudioTest, DistanceAttenuationTable) {
  using M = AudioRolloffMode;
  // Linear gain is (max - distance) / (max - min): at 6 in a range of 1 to 11 that is 5 / 10.
  // Logarithmic gain is min / distance, with the distance held at max: 2 / 10 for a source 40
  // away. Where max is not above min the linear formula has no usable range, so the gain drops
  // from 1 to 0 just past min.
  const RolloffCase cases[] = {
      {"linear, at the source", M::kLinear, 1, 11, 0, 1.0f},
      {"linear, at min", M::kLinear, 1, 11, 1, 1.0f},
      {"linear, half way", M::kLinear, 1, 11, 6, 0.5f},
      {"linear, at max", M::kLinear, 1, 11, 11, 0.0f},
      {"linear, beyond max", M::kLinear, 1, 11, 50, 0.0f},
      {"linear, empty range at min", M::kLinear, 5, 5, 5, 1.0f},
      {"linear, empty range past min", M::kLinear, 5, 5, 5.01f, 0.0f},
      {"linear, upside down inside min", M::kLinear, 8, 2, 4, 1.0f},
      {"linear, upside down past min", M::kLinear, 8, 2, 9, 0.0f},
      {"logarithmic, inside min", M::kLogarithmic, 2, 100, 1, 1.0f},
      {"logarithmic, four times min", M::kLogarithmic, 2, 100, 8, 0.25f},
      {"logarithmic, flat beyond max", M::kLogarithmic, 2, 10, 40, 0.2f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(AudioModule::DistanceAttenuation(c.mode, c.min, c.max, c.distance), c.expected)
        << c.what;
  }
}

TEST_F(AudioTest, EffectiveGainFollowsVolumeMuteBlendAndListenerDistance) {
  auto* ears = GameObject::Create("camera");
  ears->AddComponent<AudioListener>();
  ears->transform()->SetPosition({0, 0, 10});
  auto* s = MakeSource("bee", AudioClip::Silent("buzz", 10.0f));
  s->SetVolume(0.8f);
  s->SetRolloffMode(AudioRolloffMode::kLinear);
  s->SetMinDistance(2);
  s->SetMaxDistance(22);
  s->transform()->SetPosition({0, 0, -2});         // 12 from the listener: half way
  EXPECT_FLOAT_EQ(audio.EffectiveGain(*s), 0.8f);  // 2D ignores distance
  s->SetSpatialBlend(1.0f);
  // Half way through the range of 2 to 22 the attenuation is 0.5, so the full blend gives 0.8 *
  // 0.5. A blend of 0.5 lies midway between no attenuation and that, 0.75, which gives 0.6, and
  // the extra factor of 0.5 in the last call halves it to 0.3.
  EXPECT_FLOAT_EQ(audio.EffectiveGain(*s), 0.4f);
  s->SetSpatialBlend(0.5f);
  EXPECT_FLOAT_EQ(audio.EffectiveGain(*s), 0.6f);
  EXPECT_FLOAT_EQ(audio.EffectiveGain(*s, 0.5f), 0.3f);
  s->SetMute(true);
  EXPECT_EQ(audio.EffectiveGain(*s), 0.0f);
  // Volume is clamped to 1 when it is set.
  s->SetVolume(7.0f);
  EXPECT_EQ(s->volume(), 1.0f);
}

TEST_F(AudioTest, BackendHearsVolumeChangesAndMovesOfPlayingSources) {
  auto* ears = GameObject::Create("camera");
  ears->AddComponent<AudioListener>();
  auto* s = MakeSource("bee", AudioClip::Silent("buzz", 10.0f));
  s->SetRolloffMode(AudioRolloffMode::kLinear);
  s->SetMaxDistance(11);
  s->SetSpatialBlend(1.0f);
  s->Play();
  tw.StepFrames(1);
  // Drops the start and whatever the first frame reported, so that only the messages caused below
  // are counted.
  journal.clear();

  s->SetVolume(0.5f);
  EXPECT_EQ(journal, (std::vector<std::string>{"change bee"}));
  EXPECT_FLOAT_EQ(backend->lastGain, 0.5f);
  s->SetVolume(0.5f);  // no change, no message
  EXPECT_EQ(journal.size(), 1u);

  s->transform()->SetPosition({6, 0, 0});
  tw.StepFrames(1);
  EXPECT_EQ(journal.size(), 2u);
  // From 6 away, with the range ending at 11, the attenuation is 0.5, which halves the volume of
  // 0.5.
  EXPECT_FLOAT_EQ(backend->lastGain, 0.25f);

  ears->transform()->SetPosition({1, 2, 3});
  tw.StepFrames(1);
  EXPECT_EQ(backend->listenerAt, Vector3(1, 2, 3));
}

}  // namespace
