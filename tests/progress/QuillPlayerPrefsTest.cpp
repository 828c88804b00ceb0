/*
 * Checks how QuillPlayerPrefs takes over values saved by an older store. The migration tests
 * publish older entries with GiveOldEntries, read a key, then look in store() to see what was
 * copied and which older name was deleted. The launch tests start with UpgradePrefs and follow the
 * entries to its completion, which comes at once on desktop, after a LegacyPrefsLibrary listener
 * is answered on Android, and after FetchediOSPrefs on the other mobile platform. Entries,
 * platform and store outlive a single call, so looping tests clear what could leak from one case
 * into the next.
 */
#include <atomic>
#include <climits>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progress/OldHashExtension.h"
#include "tests/progress/ProgressFixture.h"

namespace progress_test {
namespace {

using platform::PlatformKind;

// Zero is the answer for text without a known hash, and matching is exact: a lower-case first
// letter or a trailing space is enough to turn a known key into an unknown one. Older keys carry
// this number as text, so a changed value would leave saved records unfound.
TEST(OldHashExtensionTest, KnowsOnlyItsBaseKeysExactly) {
  const std::pair<const char*, int32_t> cases[] = {
      {"FLKasdpwpwoeop", -1268758382},
      {"fDDLKSalsdalsk", -1286313715},
      {"ECLdklasdklakalsdklasdkasldkl", 1168529319},
      {"BKDLKas2oepweqwe@@!#@!#_kBossPlantMonster", 2072551467},
      {"SBKDLKao2pe12op21pwqoeqqWEQWOpoppo_kBossPlantMonster", 1385465974},
      {"BKDLKas2oepweqwe@@!#@!#_kBossSpider", 0},
      {"flkasdpwpwoeop", 0},
      {"FLKasdpwpwoeop ", 0},
      {"", 0},
  };
  for (const auto& [text, hash] : cases)
    EXPECT_EQ(OldHashExtension::GetOldHashCode(text), hash) << text;
}

// Older keys were saved with some characters percent-encoded, so a lookup must encode the same
// ones and leave the rest alone: '@', '#' and ';' change, while '!', '`' and '-' stay.
TEST(QuillPlayerPrefsTest, OlderKeysAndValuesAreReadInTheirOwnSpelling) {
  EXPECT_EQ(QuillPlayerPrefs::GetUnicodeParsedKey("BKDLKas2oepweqwe@@!#@!#_kBossSpider"),
            "BKDLKas2oepweqwe%40%40!%23%40!%23_kBossSpider");
  EXPECT_EQ(QuillPlayerPrefs::GetUnicodeParsedKey("St;sadlwpadoasp"), "St%3Bsadlwpadoasp");
  EXPECT_EQ(QuillPlayerPrefs::GetUnicodeParsedKey("WKCKslada00```-1203-"), "WKCKslada00```-1203-");

  // The number sits between the first separator and an optional second one, each written as "$" or
  // "%24": "int%24-7%24x" gives -7. Blanks around it and a plus sign are accepted. Without a
  // separator, with trailing letters, or beyond 32 bits the result is 0, not a partial or clamped
  // number.
  const std::pair<const char*, int32_t> values[] = {
      {"int$250", 250},
      {"int%24250", 250},
      {"int$250$ignored", 250},
      {"int%24-7%24x", -7},
      {"int$ 42 ", 42},
      {"int$+5", 5},
      {"250", 0},
      {"int$", 0},
      {"int$abc", 0},
      {"int$12ab", 0},
      {"int$99999999999", 0},
      {"", 0},
      {"$2147483647", INT_MAX},
      {"a$-2147483648", INT_MIN},
  };
  for (const auto& [text, value] : values)
    EXPECT_EQ(QuillPlayerPrefs::GetOldValue(text), value) << text;
}

class QuillPlayerPrefsMigrationTest : public ProgressTest {};

TEST_F(QuillPlayerPrefsMigrationTest, AKeyKnownNowhereReadsZeroAndWritesNothing) {
  GiveOldEntries({{"something%3Belse", "int$5"}});
  // A miss must not store its zero: a key present in the store answers before the older entries
  // do, so the zero would hide a value published later.
  EXPECT_EQ(QuillPlayerPrefs::GetInt("Sqwedas"), 0);
  EXPECT_FALSE(store().HasKey("Sqwedas"));
}

TEST_F(QuillPlayerPrefsMigrationTest, AnOlderValueMovesOverOnceAndItsOlderNameIsDeleted) {
  // 77 differs from the entry's 250, so the read shows that the value comes from the older entry
  // and not from this leftover.
  store().SetInt("pref.St%3Bsadlwpadoasp", 77);  // the older name, left in the engine store
  GiveOldEntries({{"pref.St%3Bsadlwpadoasp", "int%24250%24extra"}});

  EXPECT_EQ(QuillPlayerPrefs::GetInt("St;sadlwpadoasp"), 250);
  EXPECT_EQ(store().GetInt("St;sadlwpadoasp"), 250);
  EXPECT_FALSE(store().HasKey("pref.St%3Bsadlwpadoasp"));
  EXPECT_EQ(QuillPlayerPrefs::oldEntries()->size(), 1u);  // the older entry itself stays

  // From now on the current store answers, whatever the older entries say.
  GiveOldEntries({{"pref.St%3Bsadlwpadoasp", "int$999"}});
  EXPECT_EQ(QuillPlayerPrefs::GetInt("St;sadlwpadoasp"), 250);
  EXPECT_EQ(QuillPlayerPrefs::GetLong("St;sadlwpadoasp"), 250);
}

// Lookup is by containment, which makes order matter: the older key for 11 begins with the whole
// older key for 1. Both are the base key, its hash -1268758382 and the number written twice, so
// "...8211" is also found inside "...821111".
TEST_F(QuillPlayerPrefsMigrationTest, TheFirstContainingOlderKeyInTheOrderReceivedWins) {
  const std::string member1 = "FLKasdpwpwoeop-126875838211";
  const std::string member11 = "FLKasdpwpwoeop-12687583821111";
  struct Case {
    std::vector<std::pair<std::string, std::string>> entries;
    int32_t member1Reads;
  };
  const Case cases[] = {
      {{{member11, "i$11"}, {member1, "i$1"}}, 11},
      {{{member1, "i$1"}, {member11, "i$11"}}, 1},
  };
  for (const Case& c : cases) {
    // Without this the value migrated by the first case would answer the second, and the reversed
    // order would go untested.
    store().DeleteAll();
    GiveOldEntries(c.entries);
    EXPECT_EQ(QuillPlayerPrefs::GetOldIntKey(member1), c.entries[0].first);
    EXPECT_EQ(QuillPlayerPrefs::GetInt(member1), c.member1Reads);
  }
}

TEST_F(QuillPlayerPrefsMigrationTest, SearchesEncodedKeysOnlyAndNeverTheCurrentStore) {
  // The first entry matches the raw key letter for letter yet is passed over, because the search
  // text is the encoded "a%3Bb%40c%23d". The second contains that text between a prefix and a
  // suffix.
  GiveOldEntries({{"a;b@c#d", "i$1"}, {"x_a%3Bb%40c%23d_y", "i$2"}});
  EXPECT_EQ(QuillPlayerPrefs::GetOldIntKey("a;b@c#d"), "x_a%3Bb%40c%23d_y");
  EXPECT_TRUE(QuillPlayerPrefs::ContainsKey("a;b@c#d"));
  EXPECT_EQ(QuillPlayerPrefs::GetInt("a;b@c#d"), 2);

  store().SetInt("onlyNow", 5);
  EXPECT_FALSE(QuillPlayerPrefs::ContainsKey("onlyNow"));
  EXPECT_EQ(QuillPlayerPrefs::GetOldIntKey("onlyNow"), "");
}

// The copy is made even though the text holds no number, so the key counts as migrated from then
// on and the 3 under the older name is dropped, not used.
TEST_F(QuillPlayerPrefsMigrationTest, AMalformedOlderValueMigratesAsZero) {
  store().SetInt("old_Tkasldasjdasj", 3);
  GiveOldEntries({{"old_Tkasldasjdasj", "no separator"}});
  EXPECT_EQ(QuillPlayerPrefs::GetInt("Tkasldasjdasj"), 0);
  EXPECT_TRUE(store().HasKey("Tkasldasjdasj"));
  EXPECT_FALSE(store().HasKey("old_Tkasldasjdasj"));
}

// Deleting the older name after the copy would here delete the value just written, since both
// names are the same string.
TEST_F(QuillPlayerPrefsMigrationTest, AnOlderKeySpelledLikeTheCurrentOneKeepsTheMigratedValue) {
  GiveOldEntries({{"Sqwedas", "i$330"}});
  EXPECT_EQ(QuillPlayerPrefs::GetInt("Sqwedas"), 330);
  EXPECT_EQ(store().GetInt("Sqwedas"), 330);
}

TEST_F(QuillPlayerPrefsMigrationTest, AFailedCopyKeepsTheOlderNameAndTriesAgainNextRead) {
  store().SetInt("old_Sqwedas", 1);
  GiveOldEntries({{"old_Sqwedas", "i$330"}});
  // The copy is the write that fails. The read still gives 330 from the older entry, and the older
  // name must stay until a copy has succeeded.
  store().FailNextWrites(1);
  EXPECT_EQ(QuillPlayerPrefs::GetInt("Sqwedas"), 330);
  EXPECT_FALSE(store().HasKey("Sqwedas"));
  EXPECT_TRUE(store().HasKey("old_Sqwedas"));
  EXPECT_EQ(QuillPlayerPrefs::GetInt("Sqwedas"), 330);
  EXPECT_EQ(store().GetInt("Sqwedas"), 330);

  // A failed SetInt reports false and leaves the earlier value in place.
  store().FailNextWrites(1);
  EXPECT_FALSE(QuillPlayerPrefs::SetInt("Sqwedas", 2));
  EXPECT_EQ(QuillPlayerPrefs::GetInt("Sqwedas"), 330);
}

TEST_F(QuillPlayerPrefsMigrationTest, SetLongKeepsTheLowerThirtyTwoBits) {
  // The upper half is cut off and the rest read as signed: 0x100000005 becomes 5, and 0xFFFFFFFF
  // becomes -1.
  const std::pair<int64_t, int32_t> cases[] = {
      {5, 5},   {0x1'0000'0005LL, 5},       {0xFFFF'FFFFLL, -1}, {0x8000'0000LL, INT_MIN},
      {-1, -1}, {-0x1'0000'0000LL - 2, -2},
  };
  for (const auto& [given, kept] : cases) {
    EXPECT_TRUE(QuillPlayerPrefs::SetLong("long", given));
    EXPECT_EQ(QuillPlayerPrefs::GetLong("long"), kept) << given;
  }
  QuillPlayerPrefs::SetString("name", "Quill");
  EXPECT_TRUE(QuillPlayerPrefs::Reset());
  EXPECT_FALSE(store().HasKey("long"));
  EXPECT_EQ(QuillPlayerPrefs::GetString("name"), "");
}

// Records when and on which thread the launch completion ran.
struct Completion {
  // Both fields are atomic because the callback may run on a worker while the test thread polls
  // them.
  std::atomic<int> calls{0};
  std::atomic<std::thread::id> thread{};
  // The callback holds a pointer to this object, which must therefore outlive any answer still to
  // come.
  std::function<void()> Callback() {
    return [this] {
      // The thread is stored before the count rises, so whoever sees a nonzero count also sees the
      // right thread.
      thread = std::this_thread::get_id();
      ++calls;
    };
  }
};

// Stands in for the Android-side library; answers how the test says.
class FakeLegacyLibrary : public LegacyPrefsLibrary {
 public:
  enum class Mode { kLater, kBeforeReturning, kFromAnotherThreadBeforeReturning };

  void fetchAllKeys(void*, std::shared_ptr<Listener> callback) override {
    ++calls;
    // Stored before any answer is given, because Answer calls through this field.
    listener = std::move(callback);
    if (mode == Mode::kBeforeReturning) Answer();
    if (mode == Mode::kFromAnotherThreadBeforeReturning) {
      std::thread worker([this] { Answer(); });
      // Taken before the join, after which the thread object no longer has an id.
      answeredOn = worker.get_id();
      worker.join();
    }
  }
  // Keys and values are matched by position. The "k_" prefix means that they are found by
  // containment, not equality.
  void Answer() { listener->onFetchedKeys({"k_Sqwedas", "k_Tkasldasjdasj"}, {"i$310", "i$1500"}); }

  Mode mode = Mode::kLater;
  int calls = 0;
  std::shared_ptr<Listener> listener;
  std::thread::id answeredOn;
};

class UpgradePrefsTest : public ProgressTest {
 protected:
  FakeLegacyLibrary& InstallLibrary(FakeLegacyLibrary::Mode mode) {
    auto owned = std::make_unique<FakeLegacyLibrary>();
    // Moving the owning pointer leaves the object where it is, so this reference remains usable
    // while the library stays installed.
    FakeLegacyLibrary& library = *owned;
    library.mode = mode;
    LegacyPrefsLibrary::SetCurrent(std::move(owned));
    return library;
  }
  Completion done;
};

TEST_F(UpgradePrefsTest, OnDesktopCompletesAtOnceOnAnObjectThatSurvivesSceneLoads) {
  FakeLegacyLibrary& library = InstallLibrary(FakeLegacyLibrary::Mode::kBeforeReturning);
  QuillPlayerPrefs::UpgradePrefs(done.Callback());
  EXPECT_EQ(done.calls, 1);
  EXPECT_EQ(library.calls, 0);
  EXPECT_TRUE(QuillPlayerPrefs::oldEntries()->empty());

  platform::Handle<QuillPlayerPrefs> instance = QuillPlayerPrefs::sharedInstance();
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->gameObject()->name(), "QuillPlayerPrefs");
  tw.world().RegisterScene("Elsewhere", [] {});
  tw.world().LoadSceneNow("Elsewhere");
  EXPECT_TRUE(instance);
  EXPECT_EQ(platform::GameObject::Find("QuillPlayerPrefs"), instance->gameObject());

  // A second upgrade keeps the same instance but runs its own completion.
  QuillPlayerPrefs::UpgradePrefs(done.Callback());
  EXPECT_EQ(QuillPlayerPrefs::sharedInstance(), instance);
  EXPECT_EQ(done.calls, 2);

  platform::GameObject::Destroy(instance->gameObject());
  tw.StepFrames(1);
  EXPECT_FALSE(QuillPlayerPrefs::sharedInstance());
}

TEST_F(UpgradePrefsTest, OnAndroidCompletesWhenTheLibraryAnswersHoweverItAnswers) {
  const FakeLegacyLibrary::Mode modes[] = {
      FakeLegacyLibrary::Mode::kLater, FakeLegacyLibrary::Mode::kBeforeReturning,
      FakeLegacyLibrary::Mode::kFromAnotherThreadBeforeReturning};
  platform::Application::SetPlatform(PlatformKind::kAndroid);
  for (FakeLegacyLibrary::Mode mode : modes) {
    SCOPED_TRACE(static_cast<int>(mode));
    // Values migrated under the previous mode would otherwise satisfy the reads at the end of this
    // one.
    QuillPlayerPrefs::ForgetSession();
    store().DeleteAll();
    Completion completion;
    FakeLegacyLibrary& library = InstallLibrary(mode);

    QuillPlayerPrefs::UpgradePrefs(completion.Callback());
    EXPECT_EQ(library.calls, 1);
    if (mode == FakeLegacyLibrary::Mode::kLater) {
      EXPECT_EQ(completion.calls, 0);
      library.Answer();
    }
    EXPECT_EQ(completion.calls, 1);
    // The completion runs on whichever thread answered; it is not handed over to the main thread.
    const std::thread::id expected =
        mode == FakeLegacyLibrary::Mode::kFromAnotherThreadBeforeReturning
            ? library.answeredOn
            : std::this_thread::get_id();
    EXPECT_EQ(completion.thread.load(), expected);
    EXPECT_EQ(Controller::GetStrength(), 310);
    EXPECT_EQ(Controller::GetTotalCurrency(), 1500);
  }
}

TEST_F(UpgradePrefsTest, AnAndroidAnswerFromAnotherThreadWhileTheGameReadsIsSafe) {
  platform::Application::SetPlatform(PlatformKind::kAndroid);
  FakeLegacyLibrary& library = InstallLibrary(FakeLegacyLibrary::Mode::kLater);
  QuillPlayerPrefs::UpgradePrefs(done.Callback());

  std::thread worker([&library] { library.Answer(); });
  const std::thread::id workerId = worker.get_id();
  // The main thread keeps reading while the entries are published; each read sees either no
  // entries or all of them.
  while (done.calls == 0) {
    const size_t seen = QuillPlayerPrefs::oldEntries()->size();
    EXPECT_TRUE(seen == 0u || seen == 2u) << seen;
    // The result depends on timing, so only the call itself matters here.
    QuillPlayerPrefs::ContainsKey("Sqwedas");
  }
  worker.join();
  EXPECT_EQ(done.calls, 1);
  EXPECT_EQ(done.thread.load(), workerId);
  EXPECT_EQ(QuillPlayerPrefs::GetInt("Sqwedas"), 310);
}

// Nobody will answer in this case, so UpgradePrefs has to complete by itself or the launch would
// wait forever.
TEST_F(UpgradePrefsTest, WithNoLibraryInstalledAndroidStillStarts) {
  platform::Application::SetPlatform(PlatformKind::kAndroid);
  QuillPlayerPrefs::UpgradePrefs(done.Callback());
  EXPECT_EQ(done.calls, 1);
  EXPECT_TRUE(QuillPlayerPrefs::oldEntries()->empty());
}

TEST_F(UpgradePrefsTest, OnTheOtherMobilePlatformTheNativeAnswerCompletesGoodOrBad) {
  platform::Application::SetPlatform(PlatformKind::kOtherMobile);
  struct Case {
    const char* response;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  // One "^" divides keys from values, and "~" divides the items of each half. With no "^", or with
  // two, there are no entries at all, but the completion still runs.
  const Case cases[] = {
      {"k_Sqwedas~k_Tkasldasjdasj^i$310~i$1500",
       {{"k_Sqwedas", "i$310"}, {"k_Tkasldasjdasj", "i$1500"}}},
      {"a~b~c^i$1~i$2", {{"a", "i$1"}, {"b", "i$2"}}},  // uneven halves: the pairs that exist
      {"", {}},
      {"a~b", {}},
      {"a^b^c", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.response);
    QuillPlayerPrefs::ForgetSession();
    Completion completion;
    QuillPlayerPrefs::UpgradePrefs(completion.Callback());
    EXPECT_EQ(completion.calls, 0);
    QuillPlayerPrefs::FetchediOSPrefs(c.response);
    EXPECT_EQ(completion.calls, 1);
    EXPECT_EQ(QuillPlayerPrefs::oldEntries()->items(), c.entries);
  }
}

}  // namespace
}  // namespace progress_test
