/*
 * Runs one set of tests against two stores through the Harness interface, which hides how each is
 * reopened and how its writes are made to fail. The parameter names a kind and makes its harness,
 * and the fixture builds a new one for each test, so tests share no saved values. Most tests
 * write, call Reopen, then read, so that the SQLite store must answer from its file and not from
 * memory. The failure test depends on an order: AllowWrites, then Reopen, before writing again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "tests/platform/store/LogCapture.h"
#include "tests/platform/store/ScratchFolder.h"

// The behaviour every store shares, run against the memory store and the SQLite store alike.

namespace platform::storetest {
namespace {

using ValueType = PreferenceStore::ValueType;

// One store under test, with the few things only its kind knows how to do.
class Harness {
 public:
  // Virtual because the fixture destroys harnesses through a pointer to this base.
  virtual ~Harness() = default;
  virtual PreferenceStore& Store() = 0;
  // Closes the store and opens it again from what it saved; the memory store keeps its object.
  virtual void Reopen() = 0;
  // Every write fails until AllowWrites.
  virtual void BlockWrites() = 0;
  // Only removes the obstacle. A store that opened read-only needs a Reopen afterwards to write
  // again.
  virtual void AllowWrites() = 0;
};

class MemoryHarness : public Harness {
 public:
  PreferenceStore& Store() override { return store_; }
  void Reopen() override {}
  // The memory store takes a count of writes to fail, so the largest int stands for "until told
  // otherwise"; 0 ends it.
  void BlockWrites() override { store_.FailNextWrites(std::numeric_limits<int>::max()); }
  void AllowWrites() override { store_.FailNextWrites(0); }

 private:
  MemoryPreferenceStore store_;
};

class SqliteHarness : public Harness {
 public:
  // A virtual call in a constructor runs this class's own version, which is the one wanted here.
  SqliteHarness() { Reopen(); }

  PreferenceStore& Store() override { return *store_; }

  void Reopen() override {
    // The old store must let go of the file first, or the new one would find it held and open
    // read-only.
    store_.reset();
    std::string message;
    store_ = SqlitePreferenceStore::Open(folder_.File("moonpixy.db"), &message);
    // Throws because a fatal assertion would only return from this function, leaving store_ null
    // for the next Store() call to dereference.
    if (!store_) throw std::runtime_error("the store did not open: " + message);
    EXPECT_EQ(message, "");
  }

  // Another copy of the game holds the file, so this one reopens it read-only: it knows at once
  // that it cannot write.
  void BlockWrites() override {
    // Taken before the reset below destroys the store that is asked for it.
    const std::string path = store_->Path();
    store_.reset();
    std::string message;
    // The first to open gets the right to write, so this copy must come before the store under
    // test.
    otherCopy_ = SqlitePreferenceStore::Open(path, &message);
    ASSERT_NE(otherCopy_, nullptr) << message;
    store_ = SqlitePreferenceStore::Open(path, &message);
    ASSERT_NE(store_, nullptr) << message;
    ASSERT_EQ(store_->Status(), PreferenceStore::SaveStatus::kReadOnly) << message;
  }

  void AllowWrites() override { otherCopy_.reset(); }

 private:
  // Declared first and so destroyed last, after both stores have closed their files in it.
  ScratchFolder folder_;
  std::unique_ptr<SqlitePreferenceStore> store_;
  std::unique_ptr<SqlitePreferenceStore> otherCopy_;
};

struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<Harness>()> make;
};

// Names the kind in test listings instead of dumping its bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

class PreferenceStoreTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override { harness_ = GetParam().make(); }
  PreferenceStore& Store() { return harness_->Store(); }

  std::unique_ptr<Harness> harness_;
};

// Keys the game forms, and keys that would break a store that pasted them into its queries.
const std::vector<std::string> kKeys = {
    "coins",
    "a;b",
    "@home",
    "#3",
    "`tick`",
    "it's",
    "say \"hi\"",
    "  spaced  key ",
    "",
    "x'); DROP TABLE prefs; --",
    "%3B%40%23",
    "line\nbreak\ttab",
    std::string("nul\0inside", 10),
    "ключ",
    "月の光",
    "🐝 bee",
    "BKDLKas2oepweqwe@@!#@!#_kBossPlantMonster",
};

// Puts the two int limits at indexes 1 and 2; the rest follow the formula, so index 0 gives -7 and
// index 3 gives 2993.
int IntFor(size_t index) {
  if (index == 1) return std::numeric_limits<int>::min();
  if (index == 2) return std::numeric_limits<int>::max();
  return static_cast<int>(index) * 1000 - 7;
}

// Distinct fractions for each key: index 0 gives about 0.1 and index 2 about 2.84.
float FloatFor(size_t index) { return 0.1f + static_cast<float>(index) * 1.37f; }

// Contains the key and its index, so a value stored under the wrong key shows up. Quotes,
// separators and a non-ASCII arrow test the value's text as the keys test theirs.
std::string StringFor(size_t index) { return kKeys[index] + " ;@#`'\" → " + std::to_string(index); }

// Covers int to float, float to string and string back to int. All keys are written before the
// reopen, so keys that were confused with each other would overwrite one another and fail the
// reads.
TEST_P(PreferenceStoreTest, KeysOfAnyTextKeepTheirValueAndTypeAcrossReopen) {
  // Each round replaces every key's value with one of another type.
  for (ValueType type : {ValueType::kInt, ValueType::kFloat, ValueType::kString, ValueType::kInt}) {
    for (size_t i = 0; i < kKeys.size(); ++i) {
      bool saved = type == ValueType::kInt     ? Store().SetInt(kKeys[i], IntFor(i))
                   : type == ValueType::kFloat ? Store().SetFloat(kKeys[i], FloatFor(i))
                                               : Store().SetString(kKeys[i], StringFor(i));
      ASSERT_TRUE(saved) << kKeys[i];
    }
    harness_->Reopen();
    for (size_t i = 0; i < kKeys.size(); ++i) {
      SCOPED_TRACE("key \"" + kKeys[i] + "\", type " + std::to_string(static_cast<int>(type)));
      EXPECT_TRUE(Store().HasKey(kKeys[i]));
      EXPECT_EQ(Store().TypeOf(kKeys[i]), type);
      if (type == ValueType::kInt) {
        EXPECT_EQ(Store().GetInt(kKeys[i]), IntFor(i));
      } else if (type == ValueType::kFloat) {
        EXPECT_EQ(Store().GetFloat(kKeys[i]), FloatFor(i));
      } else {
        EXPECT_EQ(Store().GetString(kKeys[i]), StringFor(i));
      }
    }
  }
  // Keys differing only in case or in a trailing space stay apart.
  EXPECT_FALSE(Store().HasKey("Coins"));
  EXPECT_FALSE(Store().HasKey("coins "));
}

// Compares with EXPECT_EQ, not a tolerance, so any rounding on the way to storage and back fails,
// including at the limits, the smallest denormal and the infinities.
TEST_P(PreferenceStoreTest, FloatsComeBackExactly) {
  const std::vector<float> values = {0.1f,
                                     -2.5f,
                                     1.0f / 3.0f,
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity()};
  for (size_t i = 0; i < values.size(); ++i)
    ASSERT_TRUE(Store().SetFloat("f" + std::to_string(i), values[i]));
  // Kept out of the list because NaN never equals itself and needs isnan.
  ASSERT_TRUE(Store().SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
  harness_->Reopen();
  for (size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(Store().GetFloat("f" + std::to_string(i)), values[i]) << i;
  EXPECT_EQ(Store().TypeOf("nan"), ValueType::kFloat);
  EXPECT_TRUE(std::isnan(Store().GetFloat("nan")));
}

// Sets one key per case, then reads each as all three types. Floats drop their fraction as ints
// (-2.75 reads as -2), numbers read as strings give "", and text is not parsed: "12" reads as 0.
TEST_P(PreferenceStoreTest, ReadsOfAnotherTypeConvert) {
  struct Case {
    const char* key;
    std::function<bool(PreferenceStore&)> set;
    int asInt;
    float asFloat;
    std::string asString;
  };
  // Beyond the int range, whose top is 2147483647, so reading it as an int must stop at the limit
  // on either side.
  const float kHuge = 3.0e9f;
  const std::vector<Case> cases = {
      {"int", [](PreferenceStore& s) { return s.SetInt("int", -7); }, -7, -7.0f, ""},
      {"float", [](PreferenceStore& s) { return s.SetFloat("float", -2.75f); }, -2, -2.75f, ""},
      {"huge", [&](PreferenceStore& s) { return s.SetFloat("huge", kHuge); },
       std::numeric_limits<int>::max(), kHuge, ""},
      {"huge below", [&](PreferenceStore& s) { return s.SetFloat("huge below", -kHuge); },
       std::numeric_limits<int>::min(), -kHuge, ""},
      {"nan", [](PreferenceStore& s) { return s.SetFloat("nan", std::nanf("")); }, 0, std::nanf(""),
       ""},
      {"number text", [](PreferenceStore& s) { return s.SetString("number text", "12"); }, 0, 0.0f,
       "12"},
      {"absent", [](PreferenceStore&) { return true; }, 0, 0.0f, ""},
  };
  for (const Case& c : cases) ASSERT_TRUE(c.set(Store())) << c.key;
  harness_->Reopen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Store().GetInt(c.key), c.asInt);
    if (std::isnan(c.asFloat)) {
      EXPECT_TRUE(std::isnan(Store().GetFloat(c.key)));
    } else {
      EXPECT_EQ(Store().GetFloat(c.key), c.asFloat);
    }
    EXPECT_EQ(Store().GetString(c.key), c.asString);
  }
  // Reading with a default must not create the key.
  EXPECT_EQ(Store().TypeOf("absent"), ValueType::kNone);
  EXPECT_FALSE(Store().HasKey("absent"));
}

TEST_P(PreferenceStoreTest, DeletedKeysReadAsAbsentAfterReopen) {
  ASSERT_TRUE(Store().SetInt("kept", 5));
  ASSERT_TRUE(Store().SetFloat("gone;float", 1.5f));
  ASSERT_TRUE(Store().SetString("gone@text", "x"));
  ASSERT_TRUE(Store().DeleteKey("gone;float"));
  ASSERT_TRUE(Store().DeleteKey("gone@text"));
  // Deleting a key that does not exist counts as success.
  EXPECT_TRUE(Store().DeleteKey("never there"));
  harness_->Reopen();
  for (const char* key : {"gone;float", "gone@text", "never there"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(Store().HasKey(key));
    EXPECT_EQ(Store().TypeOf(key), ValueType::kNone);
    EXPECT_EQ(Store().GetInt(key), 0);
    EXPECT_EQ(Store().GetFloat(key), 0.0f);
    EXPECT_EQ(Store().GetString(key), "");
  }
  EXPECT_EQ(Store().GetInt("kept"), 5);

  ASSERT_TRUE(Store().DeleteAll());
  // Checked before and after the reopen: the deletion must show at once and also have been saved.
  EXPECT_FALSE(Store().HasKey("kept"));
  harness_->Reopen();
  EXPECT_FALSE(Store().HasKey("kept"));
  // The store goes on working after being emptied.
  ASSERT_TRUE(Store().SetString("kept", "again"));
  harness_->Reopen();
  EXPECT_EQ(Store().GetString("kept"), "again");
}

// A refused write must return false, log one line and change nothing, neither in the open store
// nor in what a reopen finds. Otherwise the game would show values that are lost at the next
// start.
TEST_P(PreferenceStoreTest, FailedWriteReportsAndKeepsEveryPreviousValue) {
  // Run after every refused write and once more after the reopen, so a partial change is pinned to
  // the write that made it.
  auto expectUnchanged = [&] {
    EXPECT_EQ(Store().TypeOf("coins"), ValueType::kInt);
    EXPECT_EQ(Store().GetInt("coins"), 120);
    EXPECT_EQ(Store().GetFloat("volume"), 0.5f);
    EXPECT_EQ(Store().GetString("name;1"), "Quill");
    EXPECT_FALSE(Store().HasKey("new"));
  };
  ASSERT_TRUE(Store().SetInt("coins", 120));
  ASSERT_TRUE(Store().SetFloat("volume", 0.5f));
  ASSERT_TRUE(Store().SetString("name;1", "Quill"));

  struct Write {
    const char* what;
    // Text the log line must contain: the quoted key, or the words used when everything was to be
    // deleted.
    const char* logged;
    std::function<bool(PreferenceStore&)> run;
  };
  const std::vector<Write> writes = {
      {"int over int", "\"coins\"", [](PreferenceStore& s) { return s.SetInt("coins", 7); }},
      {"float over int", "\"coins\"", [](PreferenceStore& s) { return s.SetFloat("coins", 7.5f); }},
      {"string over float", "\"volume\"",
       [](PreferenceStore& s) { return s.SetString("volume", "loud"); }},
      {"new key", "\"new\"", [](PreferenceStore& s) { return s.SetInt("new", 1); }},
      {"delete", "\"name;1\"", [](PreferenceStore& s) { return s.DeleteKey("name;1"); }},
      {"delete all", "every preference", [](PreferenceStore& s) { return s.DeleteAll(); }},
  };
  // Comes after the three values are saved, as the SQLite harness closes and reopens the store
  // here.
  harness_->BlockWrites();
  for (const Write& write : writes) {
    SCOPED_TRACE(write.what);
    // New for each write, so the count of one line covers that write alone and not messages from
    // opening the store.
    LogCapture log;
    EXPECT_FALSE(write.run(Store()));
    EXPECT_EQ(log.Lines().size(), 1u) << log.Text();
    EXPECT_TRUE(log.Has("could not") && log.Has(write.logged)) << log.Text();
    expectUnchanged();
  }
  harness_->AllowWrites();
  harness_->Reopen();
  expectUnchanged();
  // Shows that the failures left the store usable: 121 is accepted and survives another reopen.
  EXPECT_TRUE(Store().SetInt("coins", 121));
  harness_->Reopen();
  EXPECT_EQ(Store().GetInt("coins"), 121);
}

// Runs each test above once per kind. The last argument turns the kind's name into the test's
// suffix, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStoreTest,
    ::testing::Values(
        StoreKind{"Memory", [] { return std::unique_ptr<Harness>(new MemoryHarness()); }},
        StoreKind{"Sqlite", [] { return std::unique_ptr<Harness>(new SqliteHarness()); }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::storetest
