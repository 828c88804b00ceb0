/*
 * Checks the game's sounds from recipe to loaded clip. Recipes are rendered in memory and measured
 * for loudness, length and clean ends; WAV bytes are encoded, damaged and decoded; and the library
 * is pointed at a temporary folder to see whether it takes a file or falls back on the recipe. The
 * last test compares the files made by the build with fresh renders. The sound directory and the
 * log sink are shared by the whole program, so tests that change them must not leave them pointing
 * at their own folder or fixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/sounds/SoundLibrary.h"
#include "content/sounds/SoundRecipe.h"
#include "platform/core/Log.h"
#include "tools/synth/WavFile.h"

namespace {

// Every clip the sound manager and the creature ask for.
const char* const kNeeded[] = {"dayBackgroundClip",
                               "nightBackgroundClip",
                               "caveClip",
                               "battleStartClip",
                               "gameOverClip",
                               "familyClip",
                               "bossClip",
                               "eatClip",
                               "lowEnergyClip",
                               "taskClip",
                               "levelUpClip",
                               "fireClip",
                               "logTouchClip",
                               "drinkClip",
                               "bossAttackClip",
                               "mushroomClip",
                               "bossDefeatClip",
                               "clanBossDefeatClip",
                               "allBossesDefeatClip",
                               "allSuperBossesDefeatClip",
                               "invincibilityClip",
                               "homeCompleteClip",
                               "gameWonClip",
                               "healthRechargeClip",
                               "callClip",
                               "clanFoundClip",
                               "wiseClip",
                               "workerFoundClip",
                               "soliderFoundClip",
                               "queenArriveClip",
                               "queenFedClip",
                               "instructionCompleteClip",
                               "partCompleteClip",
                               "invasionClip",
                               "runningClip",
                               "flyingClip",
                               "attackingClip0",
                               "attackingClip1",
                               "attackingClip2",
                               "deathClip",
                               "startingClip0",
                               "startingClip1",
                               "randomSoundClip0",
                               "randomSoundClip1",
                               "randomSoundClip2",
                               "eatingClip",
                               "foodPickUpClip",
                               "foodDropClip"};

// Both ends are allowed lengths.
struct Range {
  float shortest, longest;
};

// The switch has no default, so a compiler with switch warnings on can point out a kind that was
// added without a range.
Range LengthFor(SoundKind kind) {
  switch (kind) {
    case SoundKind::kMusic:
      return {20.0f, 40.0f};
    case SoundKind::kLoop:
      return {0.25f, 4.0f};
    case SoundKind::kEffect:
      return {0.1f, 3.0f};
    case SoundKind::kFanfare:
      return {3.0f, 5.0f};
  }
  // Reached by a kind without a case; no sound of any length fits 0 to 0, so its recipe fails the
  // length check instead of slipping through.
  return {0.0f, 0.0f};
}

TEST(SoundRecipeTest, EveryNeededNameHasARecipe) {
  std::set<std::string> names(SoundNames().begin(), SoundNames().end());
  // The set folds repeated names, so a smaller set than list means a duplicate.
  EXPECT_EQ(names.size(), SoundNames().size()) << "a name is used twice";
  // Checked in one direction: a needed name must have a recipe, while a recipe that is not in the
  // list above is allowed.
  for (const char* name : kNeeded) EXPECT_TRUE(names.count(name)) << name;
}

// Renders every sound once and checks what a listener would notice first: silence, clipping,
// a wrong length, a click where a loop comes round, music that drowns the effects.
TEST(SoundRecipeTest, EverySoundIsAudibleUnclippedAndOfItsLength) {
  double musicRms = 0.0, effectRms = 0.0;
  int music = 0, effects = 0;
  for (const SoundRecipe& recipe : SoundRecipe::All()) {
    SCOPED_TRACE(recipe.name);
    synth::Track track = recipe.Render();
    // Refers to samples held by the track, so the track has to outlive it.
    const std::vector<float>& s = track.samples();
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(track.sampleRate(), 22050);
    const Range range = LengthFor(recipe.kind);
    EXPECT_GE(track.length(), range.shortest);
    EXPECT_LE(track.length(), range.longest);
    // Written as "within 1" and not as "none above 1" because every comparison with NaN is false:
    // a NaN sample fails this form but would pass the other.
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::abs(v) <= 1.0f; }))
        << "NaN or clipped samples";
    EXPECT_GT(track.Peak(), 0.3f);
    // Peak and RMS catch different faults: one loud click in a silent track reaches the peak but
    // leaves the average level near zero.
    EXPECT_GT(track.Rms(), 0.02f);
    // The track's own loop flag decides, not the recipe's kind, so any track that repeats is held
    // to the seam rule.
    if (track.loop()) {
      // Coming round may jump no further than the sound jumps anywhere inside it.
      float steepest = 0.0f;
      for (size_t i = 1; i < s.size(); ++i)
        steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
      // For samples 0, 0.2, 0.1 the steepest step is 0.2 and the jump from last back to first is
      // 0.1, so the loop passes. A fixed limit would be too strict for noisy sounds and too loose
      // for smooth ones.
      EXPECT_LE(std::abs(s.front() - s.back()), steepest);
    } else {
      EXPECT_LT(std::abs(s.back()), 0.01f) << "the sound is cut off at its end";
    }
    // Loops and fanfares stay out of the balance; it weighs music against plain effects.
    if (recipe.kind == SoundKind::kMusic) {
      musicRms += track.Rms();
      ++music;
    } else if (recipe.kind == SoundKind::kEffect) {
      effectRms += track.Rms();
      ++effects;
    }
  }
  // Both counts are divisors below, so the test stops here if either is zero.
  ASSERT_GT(music, 0);
  ASSERT_GT(effects, 0);
  // Compares average RMS with a fifth to spare: effects averaging 0.10 allow music up to 0.12.
  EXPECT_LE(musicRms / music, 1.2 * effectRms / effects) << "the music is louder than the effects";
}

TEST(SoundRecipeTest, RenderingIsTheSameEveryTime) {
  for (const char* name : {"fireClip", "caveClip", "attackingClip1"}) {
    const SoundRecipe* recipe = SoundRecipe::Find(name);
    ASSERT_NE(recipe, nullptr);
    // Samples must be exactly equal, so a recipe may not draw on the clock or on random state
    // carried over from an earlier render. The comparison with the built files further down leans
    // on this too.
    EXPECT_EQ(recipe->Render().samples(), recipe->Render().samples()) << name;
  }
}

// The two samples outside the range, 1.7 and -3.0, must come back as 1.0 and -1.0 and not wrap
// round to the other sign.
TEST(WavFileTest, RoundTripKeepsTheSoundAndClampsOverload) {
  std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f, 0.123f};
  std::string error;
  std::optional<synth::WavData> wav =
      synth::WavFile::Decode(synth::WavFile::Encode(samples, 22050), &error);
  ASSERT_TRUE(wav) << error;
  EXPECT_EQ(wav->sampleRate, 22050);
  const std::vector<float> expected = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.0f, -1.0f, 0.123f};
  // Stops on a wrong count, so the loop never indexes past the decoded samples.
  ASSERT_EQ(wav->samples.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(wav->samples[i], expected[i], 1.0 / 32767);
}

// Four 16-bit samples make 8 bytes of sound after a 44-byte header, 52 bytes in all; the damaged
// cases below count on this layout.
std::vector<std::uint8_t> GoodWav() {
  return synth::WavFile::Encode({0.1f, 0.2f, 0.3f, 0.4f}, 22050);
}

// Writes the low byte first, as WAV stores its numbers: 3 becomes 03 00. Both at and at + 1 must
// lie inside the buffer.
void Put16(std::vector<std::uint8_t>& b, size_t at, std::uint16_t v) {
  b[at] = v & 0xff;
  b[at + 1] = v >> 8;
}

struct BadWav {
  const char* what;
  std::vector<std::uint8_t> bytes;
  const char* reason;  // a part of the message
};

TEST(WavFileTest, MalformedFilesAreRefusedWithTheReason) {
  // Each change works on a new copy of the good file, so every case has just its own damage.
  auto with = [](auto change) {
    std::vector<std::uint8_t> b = GoodWav();
    change(b);
    return b;
  };
  // The offsets are those of the plain header: 20 is the format, 22 the channels, 24 to 27 the
  // sample rate, 34 the bits per sample, 40 the size of the sound data. Cutting 3 bytes leaves 5
  // of the 8 promised; cutting to 36 ends the file right after the format chunk, before any data
  // chunk.
  const BadWav cases[] = {
      {"empty", {}, "RIFF/WAVE"},
      {"text", with([](auto& b) { b[0] = 'X'; }), "RIFF/WAVE"},
      {"float samples", with([](auto& b) { Put16(b, 20, 3); }), "not plain PCM"},
      {"stereo", with([](auto& b) { Put16(b, 22, 2); }), "2 channels"},
      {"8-bit", with([](auto& b) { Put16(b, 34, 8); }), "8-bit"},
      {"no rate", with([](auto& b) { b[24] = b[25] = b[26] = b[27] = 0; }), "sample rate 0"},
      {"truncated", with([](auto& b) { b.resize(b.size() - 3); }), "truncated"},
      {"half a sample", with([](auto& b) {
         // The stated size drops from 8 to 7 while enough bytes still follow, so the odd size is
         // at fault and not a short file.
         b[40] = 7;
         b.push_back(0);
       }),
       "half a sample"},
      {"no data", with([](auto& b) { b.resize(36); }), "no sound data"},
  };
  for (const BadWav& c : cases) {
    std::string error;
    EXPECT_FALSE(synth::WavFile::Decode(c.bytes, &error)) << c.what;
    // Looks for a part of the message, so the wording around it may change freely.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

class SoundLibraryTest : public ::testing::Test {
 protected:
  // The setup is here and not in a constructor because ASSERT leaves its function with a plain
  // return, which a constructor does not allow.
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "moonpixy-sounds-XXXXXX").string();
    // mkdtemp creates the folder and writes its real name over the X's in place, so pattern holds
    // the path only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    SetSoundDirectory(dir);
    platform::Log::SetSink([this](const std::string& l) { lines.push_back(l); });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture and must be gone before the fixture is.
    platform::Log::SetSink(nullptr);
    SetSoundDirectory("");
    // With an error code, a failed clean-up is ignored and does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // The result of Find is used unchecked, so the name must have a recipe.
  std::vector<float> Recipe(const std::string& name) {
    return SoundRecipe::Find(name)->Render().samples();
  }
  std::string dir;
  std::vector<std::string> lines;
};

TEST_F(SoundLibraryTest, ReadsTheRenderedFileOnceAndSharesTheClip) {
  std::string error;
  // The samples and the 11025 rate differ from the 22050 of the recipes, so a clip with these
  // values can only have come from the file.
  ASSERT_TRUE(synth::WavFile::Write(dir + "/eatClip.wav", {0.25f, -0.25f, 0.5f}, 11025, &error));
  platform::AudioClipPtr clip = LoadSound("eatClip");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->sampleRate(), 11025);
  ASSERT_EQ(clip->sampleCount(), 3);
  EXPECT_NEAR(clip->samples()[2], 0.5f, 1e-4);
  // Compares pointers, not samples: the second call must hand back the very same clip.
  EXPECT_EQ(LoadSound("eatClip"), clip);
  EXPECT_TRUE(lines.empty());
}

TEST_F(SoundLibraryTest, AMissingOrDamagedFileIsMadeFromItsRecipeWithOneLine) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // clip is asked for. No file is written for callClip, which makes it the missing case.
  std::ofstream(dir + "/taskClip.wav") << "not a sound at all";
  struct Case {
    const char* name;
    const char* said;
  };
  for (const Case& c : {Case{"taskClip", "not a usable sound file"}, Case{"callClip", "missing"}}) {
    lines.clear();
    platform::AudioClipPtr clip = LoadSound(c.name);
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_EQ(clip->samples(), Recipe(c.name)) << c.name;
    // A second request must add nothing to the log; the count of one below covers both calls.
    LoadSound(c.name);
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_NE(lines[0].find(dir + "/" + c.name + ".wav"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
  }
}

TEST_F(SoundLibraryTest, AMissingFolderIsSaidOnceForAllItsSounds) {
  SetSoundDirectory(dir + "/nowhere");
  EXPECT_EQ(LoadSound("wiseClip")->samples(), Recipe("wiseClip"));
  EXPECT_EQ(LoadSound("fireClip")->samples(), Recipe("fireClip"));
  // Two sounds were asked for, so a line for each missing file would give two.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(dir + "/nowhere"), std::string::npos) << lines[0];
}

TEST_F(SoundLibraryTest, AnUnknownNameIsASilenceWithALine) {
  platform::AudioClipPtr clip = LoadSound("noSuchClip");
  // An unknown name still yields a clip that can be used, not null, and the log line is what tells
  // of the mistake.
  ASSERT_NE(clip, nullptr);
  EXPECT_GT(clip->length(), 0.0f);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("noSuchClip"), std::string::npos);
}

// The build renders the files with the tool; the game must hear the same sounds from them as it
// would make itself.
TEST(RenderedSoundsTest, BuildFilesMatchTheRecipes) {
  SetSoundDirectory("");
  const std::string dir = SoundDirectory();
  // The stamp marks a finished rendering; without it the test is skipped, since the sounds are a
  // build target of their own.
  if (!std::filesystem::exists(dir + "/rendered.stamp")) {
    GTEST_SKIP() << "no rendered sounds in " << dir << " (build the moonpixy_sounds target)";
  }
  for (const SoundRecipe& recipe : SoundRecipe::All()) {
    std::string error;
    std::optional<synth::WavData> wav =
        synth::WavFile::Read(dir + "/" + recipe.name + ".wav", &error);
    ASSERT_TRUE(wav) << recipe.name << ": " << error;
    const std::vector<float> made = recipe.Render().samples();
    // Equal lengths are required first, as the loop uses one index for both.
    ASSERT_EQ(wav->samples.size(), made.size()) << recipe.name;
    float worst = 0.0f;
    for (size_t i = 0; i < made.size(); ++i)
      worst = std::max(worst, std::abs(wav->samples[i] - made[i]));
    // The files hold 16-bit samples and the recipe floats, so one step of 1/32767 is allowed for
    // rounding; the largest difference in the whole sound is what counts.
    EXPECT_LE(worst, 1.0f / 32767) << recipe.name << " differs from its recipe: rebuild the sounds";
  }
}

}  // namespace
