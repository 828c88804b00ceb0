/*
 * Drives the OpenAL backend through two OpenAL Soft drivers that need no sound card, one that
 * writes a WAV file and one that discards the sound. Each test hands a body to a forked child,
 * gets one string back over a pipe, and turns it into a pass, a skip or a failure. The wave cases
 * write a configuration file, play a tone for about a second, close the backend and then measure
 * the loudest sample in the file. The null cases collect log lines and judge by those. The driver
 * settings go into the environment before the backend is opened, because later changes would not
 * be read.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/openal/OpenAlBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace platform;

namespace {

// OpenAL Soft reads its configuration and drivers once per process, so each case runs in a child
// process of its own with its own settings. The child answers with one line: empty when all is
// well, "skip: ..." or a failure.
struct ChildResult {
  // True just for an empty answer from a child that exited with 0. A skipped child leaves it false
  // too, so look at skipped first.
  bool ok = false;
  bool skipped = false;
  std::string text;
};

// The body works on a copy of the process, so its environment, log sink and world never reach the
// parent; the returned string is what crosses. A gtest assertion that fails inside the body would
// be recorded in the child and lost, which is why bodies return their failures as text.
ChildResult RunInChild(const std::function<std::string()>& body) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {false, false, "no pipe"};
  // Text still waiting in the stdio buffers would be copied by fork and could be printed by both
  // processes.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) return {false, false, "no fork"};
  if (pid == 0) {
    close(pipeEnds[0]);
    std::string answer;
    try {
      answer = body();
    } catch (const std::exception& e) {
      answer = std::string("exception: ") + e.what();
    }
#if defined(__SANITIZE_ADDRESS__)
    // The child leaves by _exit, past the leak check at exit: run it here.
    if (answer.empty() && __lsan_do_recoverable_leak_check() != 0) answer = "memory leaked";
#endif
    // An empty answer writes 0 bytes and still counts as complete. A short or failed write makes
    // the exit code 3, so the parent does not take a cut-off answer for the whole one.
    ssize_t written = write(pipeEnds[1], answer.data(), answer.size());
    close(pipeEnds[1]);
    // Leaves without running the exit handlers and static destructors copied from the test runner,
    // and without returning into the runner's own loop.
    _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 3);
  }
  // The parent has to drop its copy of the write end: read reports the end of the data when no
  // writer is left, so the loop below would otherwise wait forever.
  close(pipeEnds[1]);
  std::string answer;
  char buffer[512];
  ssize_t n;
  // Reads to the end before waiting for the child. The other way round, an answer larger than the
  // pipe's buffer would block the child in write while the parent blocked in waitpid.
  while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
    answer.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A crash by signal and a nonzero exit both land here. The number printed is the raw wait
  // status, not the exit code: on Linux, exit code 3 shows as 768.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return {false, false,
            "the child process died (status " + std::to_string(status) + ") " + answer};
  }
  // The prefix is six characters long, so substr(6) leaves just the reason.
  if (answer.rfind("skip: ", 0) == 0) return {false, true, answer.substr(6)};
  return {answer.empty(), false, answer};
}

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper function it
// would leave the helper and the test would go on. The argument is evaluated once, into r_, so the
// child runs once.
#define EXPECT_CHILD_OK(result)              \
  do {                                       \
    ChildResult r_ = (result);               \
    if (r_.skipped) GTEST_SKIP() << r_.text; \
    EXPECT_TRUE(r_.ok) << r_.text;           \
  } while (0)

// A 440 Hz sine with a peak of 0.5. For 0.5 s it makes 11025 samples holding 220 whole cycles, so
// a looped clip joins up without a jump.
AudioClipPtr ToneClip(float seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * 22050));
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / 22050.0f);
  }
  return std::make_shared<const AudioClip>("tone", std::move(samples), 22050);
}

// Steps the world alongside the device's own clock, which writes the file in real time.
void PlayFor(testing_support::TestWorld& tw, int frames) {
  for (int i = 0; i < frames; ++i) {
    tw.StepFrames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(16667));
  }
}

// The loudest sample of the float WAV that the wave driver wrote, or nullopt when it is not one.
std::optional<float> PeakOfWaveOutput(const std::string& path, std::string* why) {
  // A file that cannot be opened gives an empty buffer, which the size check below reports.
  std::ifstream in(path, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](size_t at) {
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
  };
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0) {
    *why = "no RIFF file at " + path;
    return std::nullopt;
  }
  // The first 12 bytes are the RIFF header. After it come chunks, each with a 4-byte id, a 4-byte
  // size and its content, and the loop hops from one to the next until it meets "data".
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::uint32_t size = u32(at + 4);
    if (std::memcmp(b.data() + at, "data", 4) == 0) {
      // A size field that claims more than the file holds is cut back to the real end, so the
      // sample loop stays inside the buffer.
      size_t end = std::min(b.size(), at + 8 + static_cast<size_t>(size));
      float peak = 0.0f;
      // Reads each 4 bytes as a float without looking at the format chunk, so it depends on the
      // float32 sample type set in the test's configuration. Channels are not told apart; the peak
      // is over all of them.
      for (size_t i = at + 8; i + 4 <= end; i += 4) {
        float s;
        std::memcpy(&s, b.data() + i, 4);
        peak = std::max(peak, std::abs(s));
      }
      // Demands at least 35280 bytes of samples. Without a minimum, an empty data chunk would give
      // a peak of 0 and pass as the silence some cases expect.
      if (end - (at + 8) < 4 * 2 * 4410) {
        *why = "the file holds less than a tenth of a second of sound";
        return std::nullopt;
      }
      return peak;
    }
    at += 8 + size;
  }
  *why = "no data chunk in " + path;
  return std::nullopt;
}

// One row of the table: name becomes the test's suffix, setUp runs in the child on a source that
// already has a looping clip, and heard picks which peak limit applies.
struct WaveCase {
  const char* name;
  std::function<void(AudioSource*)> setUp;
  bool heard;
};

// gtest finds this by argument type and prints the name; otherwise it would dump the bytes of the
// struct on a failure.
void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

class OpenAlWaveTest : public ::testing::TestWithParam<WaveCase> {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so it needs a writable string. The directory is made
    // in the parent, before the fork, so TearDown can remove it even when the child dies.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "moonpixy-openal-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    // With an error code the removal reports trouble there instead of throwing out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
};

TEST_P(OpenAlWaveTest, WhatPlaysReachesTheFile) {
  const WaveCase& c = GetParam();
  const std::string conf = dir + "/alsoft.conf";
  const std::string wav = dir + "/out.wav";
  // The temporary stream is closed at the end of the statement, so the configuration is complete
  // on disk before the child starts.
  std::ofstream(conf) << "[general]\ndrivers = wave\nsample-type = float32\nfrequency = 22050\n"
                      << "[wave]\nfile = " << wav << "\n";
  EXPECT_CHILD_OK(RunInChild([&]() -> std::string {
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    // This variable takes precedence over the drivers line of the configuration file, so a value
    // inherited from the shell would replace the wave driver.
    unsetenv("ALSOFT_DRIVERS");
    testing_support::TestWorld tw;
    std::string why;
    std::unique_ptr<OpenAlBackend> backend = OpenAlBackend::Open({}, &why);
    if (!backend) return "skip: OpenAL's wave output could not be opened here: " + why;
    AudioModule& audio = tw.world().Module<AudioModule>();
    audio.SetBackend(std::move(backend));
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    // Leaves the start to the case's setUp; in the one-shot case the looping clip must stay quiet,
    // or it would hide a one-shot that never sounded.
    source->playOnAwake = false;
    source->SetClip(ToneClip(0.5f));
    // The clip lasts 0.5 s and the playing about 1 s, so it has to repeat.
    source->SetLoop(true);
    c.setUp(source);
    PlayFor(tw, 60);
    audio.SetBackend(nullptr);  // closes the device, which finishes the file
    std::optional<float> peak = PeakOfWaveOutput(wav, &why);
    if (!peak) return why;
    // The tone peaks at 0.5, so the lower limit leaves room for panning and mixing losses. A peak
    // between the limits, such as 0.01, fails whichever result is expected.
    if (c.heard && *peak < 0.05f) return "silent output, peak " + std::to_string(*peak);
    if (!c.heard && *peak > 1e-4f) return "expected silence, peak " + std::to_string(*peak);
    return "";
  }));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenAlWaveTest,
    ::testing::Values(WaveCase{"FlatSource", [](AudioSource* s) { s->Play(); }, true},
                      WaveCase{"MutedSource",
                               [](AudioSource* s) {
                                 // Muted before it plays: even a brief audible start would lift
                                 // the peak over the silence limit.
                                 s->SetMute(true);
                                 s->Play();
                               },
                               false},
                      WaveCase{"OneShot",
                               [](AudioSource* s) { s->PlayOneShot(ToneClip(0.8f), 1.0f); }, true},
                      WaveCase{"SpatialSourceNearTheListener",
                               [](AudioSource* s) {
                                 s->SetSpatialBlend(1.0f);
                                 s->SetRolloffMode(AudioRolloffMode::kLinear);
                                 s->SetMinDistance(5.0f);
                                 s->SetMaxDistance(20.0f);
                                 // About 2.24 from the origin (the root of 1 + 4), well within the
                                 // minimum distance of 5.
                                 s->transform()->SetPosition(Vector3(1.0f, 0.0f, 2.0f));
                                 s->Play();
                               },
                               true},
                      WaveCase{"SpatialSourceBeyondItsMaxDistance",
                               [](AudioSource* s) {
                                 s->SetSpatialBlend(1.0f);
                                 s->SetRolloffMode(AudioRolloffMode::kLinear);
                                 s->SetMinDistance(1.0f);
                                 s->SetMaxDistance(10.0f);
                                 // 40 from the origin, four times the maximum distance, where
                                 // linear rolloff is expected to have reached zero.
                                 s->transform()->SetPosition(Vector3(0.0f, 0.0f, 40.0f));
                                 s->Play();
                               },
                               false}),
    [](const ::testing::TestParamInfo<WaveCase>& info) { return std::string(info.param.name); });

// The null driver makes no sound but runs the whole path; every OpenAL error is logged by the
// backend, so a quiet console means OpenAL took every call.
TEST(OpenAlNullTest, PlaysEverythingWithoutAnError) {
  EXPECT_CHILD_OK(RunInChild([]() -> std::string {
    setenv("ALSOFT_DRIVERS", "null", 1);
    unsetenv("ALSOFT_CONF");
    std::vector<std::string> lines;
    Log::SetSink([&](const std::string& l) { lines.push_back(l); });
    testing_support::TestWorld tw;
    std::string why;
    OpenAlOptions options;
    options.oneShotVoices = 2;  // four one-shots below: the oldest make way
    std::unique_ptr<OpenAlBackend> backend = OpenAlBackend::Open(options, &why);
    if (!backend) return "the null device did not open: " + why;
    AudioModule& audio = tw.world().Module<AudioModule>();
    audio.SetBackend(std::move(backend));

    auto* flat = GameObject::Create("flat")->AddComponent<AudioSource>();
    flat->playOnAwake = false;
    flat->SetClip(ToneClip(0.2f));
    flat->Play();
    auto* spatial = GameObject::Create("spatial")->AddComponent<AudioSource>();
    spatial->playOnAwake = false;
    spatial->SetClip(ToneClip(1.0f));
    spatial->SetLoop(true);
    spatial->SetSpatialBlend(0.5f);
    spatial->Play();
    for (int i = 0; i < 4; ++i) flat->PlayOneShot(ToneClip(0.3f), 0.5f);
    tw.StepFrames(3);
    // Covers a one-shot on a source whose own clip is paused, then changes blend, pitch, volume
    // and position while the clip is under way.
    spatial->Pause();
    spatial->PlayOneShot(ToneClip(0.1f));
    tw.StepFrames(2);
    spatial->UnPause();
    spatial->SetSpatialBlend(1.0f);
    spatial->SetPitch(1.5f);
    spatial->SetVolume(0.3f);
    spatial->transform()->SetPosition(Vector3(3.0f, 0.0f, -4.0f));
    PlayFor(tw, 30);  // the short clips end on the device as well
    // Swaps the clip under a looping source, then destroys the object while the new clip plays, so
    // voices are given up in mid-sound.
    spatial->SetClip(ToneClip(0.4f));
    spatial->Play();
    tw.StepFrames(2);
    GameObject::Destroy(spatial->gameObject());
    tw.StepFrames(2);
    // Closed while the sink is still in place, so errors logged during shutdown also land in
    // lines.
    audio.SetBackend(nullptr);
    Log::SetSink(nullptr);
    // Whatever was logged becomes the failure text; no lines means an empty answer and a pass.
    std::string said;
    for (const std::string& l : lines) said += l + "\n";
    return said;
  }));
}

// Open reports a failure with a null pointer, but CreateOpenAlBackend must still hand back a
// backend, one of another type, and log a single line that mentions silence.
TEST(OpenAlNullTest, NoDeviceMeansSilenceAndOneLine) {
  EXPECT_CHILD_OK(RunInChild([]() -> std::string {
    setenv("ALSOFT_DRIVERS", "null", 1);
    unsetenv("ALSOFT_CONF");
    std::vector<std::string> lines;
    Log::SetSink([&](const std::string& l) { lines.push_back(l); });
    OpenAlOptions options;
    options.deviceName = "a device that is not there";
    std::unique_ptr<AudioBackend> backend = CreateOpenAlBackend(options);
    Log::SetSink(nullptr);
    if (!backend) return "no backend at all";
    // The cast succeeds just for a real OpenAL backend, which would mean the unknown device name
    // had been ignored.
    if (dynamic_cast<OpenAlBackend*>(backend.get())) return "opened a device that is not there";
    if (lines.size() != 1) return "said " + std::to_string(lines.size()) + " lines";
    if (lines[0].find("silent") == std::string::npos) return "unclear line: " + lines[0];
    return "";
  }));
}

}  // namespace
