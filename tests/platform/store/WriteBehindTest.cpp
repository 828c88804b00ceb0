// The SQLite store writes behind the frame: memory first, the disk a moment later, in batches.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/store/PreferenceStoreModule.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "tests/platform/store/FaultyDisk.h"
#include "tests/platform/store/LogCapture.h"
#include "tests/platform/store/ScratchFolder.h"
#include "tests/platform/store/StoreFiles.h"

namespace platform::storetest {
namespace {

using SaveStatus = PreferenceStore::SaveStatus;

// The value of `key` in the file itself, as another program would read it.
std::string OnDisk(const std::string& path, const std::string& key) {
  const std::string sql =
      "SELECT coalesce(ivalue, fvalue, svalue, 'null') FROM prefs WHERE key = '" + key + "'";
  const std::vector<std::string> rows = QueryRows(path, sql.c_str());
  return rows.empty() ? "absent" : rows.front();
}

TEST(WriteBehindTest, ValuesReadBackAtOnceAndSettingWhatIsHeldWritesNothing) {
  ScratchFolder folder;
  const std::string path = folder.File("moonpixy.db");
  FaultyDisk disk;
  auto store = OpenQuietly(path);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  ASSERT_TRUE(store->SetInt("coins", 120));
  ASSERT_TRUE(store->SetFloat("volume", nan));
  ASSERT_TRUE(store->SetString("name", "Quill"));
  EXPECT_EQ(store->GetInt("coins"), 120);
  EXPECT_TRUE(std::isnan(store->GetFloat("volume")));
  EXPECT_EQ(store->GetString("name"), "Quill");
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(OnDisk(path, "coins"), "120");
  EXPECT_GT(disk.TakeWriteCount(), 0);

  const std::vector<std::pair<const char*, std::function<bool()>>> unchanged = {
      {"same int", [&] { return store->SetInt("coins", 120); }},
      {"same NaN", [&] { return store->SetFloat("volume", nan); }},
      {"same text", [&] { return store->SetString("name", "Quill"); }},
      {"absent key deleted", [&] { return store->DeleteKey("never set"); }},
  };
  for (const auto& [what, write] : unchanged) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(write());
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(disk.TakeWriteCount(), 0);
  }
  // The same number as another type is a change.
  ASSERT_TRUE(store->SetFloat("coins", 120.0f));
  ASSERT_TRUE(store->Flush());
  EXPECT_GT(disk.TakeWriteCount(), 0);
  EXPECT_EQ(store->TypeOf("coins"), PreferenceStore::ValueType::kFloat);
}

TEST(WriteBehindTest, ChangesMadeTogetherReachTheDiskInOrderAndWhole) {
  ScratchFolder folder;
  const std::string path = folder.File("moonpixy.db");
  auto store = OpenQuietly(path);
  ASSERT_TRUE(store->SetInt("old", 1));
  // Queued while the writer may be busy: the last word on each key wins, a delete-all clears only
  // what came before it.
  ASSERT_TRUE(store->SetInt("coins", 1));
  ASSERT_TRUE(store->SetString("coins", "two"));
  ASSERT_TRUE(store->DeleteAll());
  ASSERT_TRUE(store->SetInt("coins", 3));
  ASSERT_TRUE(store->SetInt("gone", 4));
  ASSERT_TRUE(store->DeleteKey("gone"));
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(QueryRows(path, "SELECT key || '=' || ivalue FROM prefs ORDER BY key"),
            (std::vector<std::string>{"coins=3"}));
}

TEST(WriteBehindTest, FailedCommitLeavesTheFileAsItWasAndIsReported) {
  struct Case {
    const char* name;
    int failure;
    SaveStatus status;
    // Whether the store still takes changes while it cannot write.
    bool takesChanges;
  };
  const std::vector<Case> cases = {
      {"full disk", SQLITE_FULL, SaveStatus::kRetrying, true},
      {"failing drive", SQLITE_IOERR_WRITE, SaveStatus::kRetrying, true},
      {"file made read-only", SQLITE_READONLY, SaveStatus::kStopped, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder.File("moonpixy.db");
    FaultyDisk disk;
    auto store = OpenQuietly(path);
    ASSERT_TRUE(store->SetInt("coins", 120));
    ASSERT_TRUE(store->Flush());

    disk.FailWrites(c.failure);
    LogCapture log;
    ASSERT_TRUE(store->SetInt("coins", 7));
    ASSERT_TRUE(store->SetString("story", "told"));
    EXPECT_FALSE(store->Flush());
    disk.FailWrites(0);
    // The game plays on from memory; the file kept its previous values.
    EXPECT_EQ(store->GetInt("coins"), 7);
    EXPECT_EQ(OnDisk(path, "coins"), "120");
    EXPECT_EQ(OnDisk(path, "story"), "absent");
    EXPECT_EQ(store->Status(), c.status);
    EXPECT_NE(store->StatusMessage(), "");
    EXPECT_TRUE(log.Has("could not write") && log.Has(path)) << log.Text();
    EXPECT_EQ(store->SetInt("later", 1), c.takesChanges);

    // A failure that may pass is tried again; the other kind stops writing for the run.
    const bool written = store->Flush();
    EXPECT_EQ(written, c.takesChanges);
    EXPECT_EQ(OnDisk(path, "coins"), c.takesChanges ? "7" : "120");
    EXPECT_EQ(OnDisk(path, "later"), c.takesChanges ? "1" : "absent");
    EXPECT_EQ(store->Status(), c.takesChanges ? SaveStatus::kSaving : SaveStatus::kStopped);
  }
}

// Each way the game hands the store over to the disk at once, with a store that would otherwise
// wait a second before trying again.
TEST(WriteBehindTest, FocusLossQuitAndSceneChangeWriteEverythingAtOnce) {
  struct Case {
    const char* name;
    std::function<void(World&)> cause;
  };
  const std::vector<Case> cases = {
      {"focus lost", [](World&) { Application::SetFocus(false); }},
      {"quit", [](World&) { Application::Quit(); }},
      {"scene change", [](World& world) { world.LoadSceneNow("Other"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder.File("moonpixy.db");
    FaultyDisk disk;
    World world;
    world.Module<PreferenceStoreModule>();
    world.RegisterScene("One", [] {});
    world.RegisterScene("Other", [] {});
    world.LoadSceneNow("One");
    PlayerPrefs::SetStore(OpenQuietly(path));
    PreferenceStore& store = PlayerPrefs::Store();

    disk.FailWrites(SQLITE_FULL);
    {
      LogCapture log;
      ASSERT_TRUE(store.SetInt("coins", 7));
      ASSERT_FALSE(store.Flush());
    }
    disk.FailWrites(0);
    world.Frame(1.0 / 60.0);
    c.cause(world);
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(OnDisk(path, "coins"), "7");
    EXPECT_EQ(store.Status(), SaveStatus::kSaving);

    Application::SetFocus(true);
    Application::ClearQuit();
    PlayerPrefs::SetStore(nullptr);
  }
}

}  // namespace
}  // namespace platform::storetest
