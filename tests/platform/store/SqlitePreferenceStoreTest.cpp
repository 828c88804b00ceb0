/*
 * Drives SqlitePreferenceStore against real files in a scratch folder and checks both what the
 * store answers and what is left on disk. The cases cover damaged, locked and unreachable files,
 * rows the store cannot use, a commit stopped by a size limit, and a writer process killed while
 * it runs. The usual path is to prepare a file with raw bytes or SQL, open the store, then look
 * again through a separate SQLite connection or a reopened store. Closing the first store before
 * reopening matters, because only then do the values have to come from the file rather than from
 * memory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/store/SqlitePreferenceStore.h"
#include "tests/platform/store/LogCapture.h"
#include "tests/platform/store/ScratchFolder.h"
#include "tests/platform/store/StoreFiles.h"

namespace platform::storetest {
namespace {

namespace fs = std::filesystem;

struct Damage {
  const char* name;
  // Writes the damaged file (and any companion files) at `path`.
  std::function<void(const std::string& path)> make;
};

const std::vector<Damage> kDamages = {
    {"random bytes with journal files",
     [](const std::string& path) {
       // The seeds differ so the three files differ from each other, yet each run writes the same
       // bytes.
       WriteBytes(path, RandomBytes(3 * 4096, 1));
       WriteBytes(path + "-wal", RandomBytes(5000, 2));
       WriteBytes(path + "-shm", RandomBytes(32768, 3));
     }},
    {"a line of text", [](const std::string& path) { WriteBytes(path, "coins=120\n"); }},
    {"a store cut short",
     [](const std::string& path) {
       {
         // The inner block destroys the store before the file is read and rewritten, so no open
         // connection is still working on it when it is cut.
         auto store = OpenQuietly(path);
         for (int i = 0; i < 300; ++i)
           store->SetString("key" + std::to_string(i), std::string(60, 'a' + i % 26));
       }
       std::string whole = ReadBytes(path);
       // More than 32768 bytes before the cut leaves more than 16384 after it, so the file is a
       // sizeable fragment of a store and not an almost empty one. A failed ASSERT here returns
       // from the lambda only.
       ASSERT_GT(whole.size(), 8u * 4096u);
       WriteBytes(path, whole.substr(0, whole.size() / 2));
     }},
    {"another program's database",
     [](const std::string& path) {
       RunSql(path,
              "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes(text) "
              "VALUES('keep me');");
     }},
    {"a prefs table of another shape",
     [](const std::string& path) {
       // The table name matches the store's own but the type, ivalue, fvalue and svalue columns
       // are absent, so finding a table called prefs is not enough to accept a file.
       RunSql(path,
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs "
              "VALUES('coins', '120');");
     }},
};

TEST(SqlitePreferenceStoreTest, DamagedFileIsMovedAsideUnchangedAndAFreshStoreStarts) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    ScratchFolder folder;
    const std::string path = folder.File("moonpixy.db");
    damage.make(path);
    // The bytes have to be taken before Open, which is expected to rename the file and put a fresh
    // store at the same path.
    const std::string before = ReadBytes(path);
    const bool hadWal = fs::exists(path + "-wal");
    const std::string walBefore = hadWal ? ReadBytes(path + "-wal") : "";

    LogCapture log;
    std::string message;
    auto store = SqlitePreferenceStore::Open(path, &message);
    ASSERT_NE(store, nullptr) << message;

    // The damaged file and whatever journal files SQLite keeps beside it move together.
    std::vector<std::string> moved;
    // The prefix also matches the companions, whose names end in -wal and -shm. Dropping those
    // must leave exactly one main file per damage.
    for (const std::string& file : FilesStartingWith(folder.Path(), "moonpixy.db.damaged-")) {
      if (!file.ends_with("-wal") && !file.ends_with("-shm")) moved.push_back(file);
    }
    ASSERT_EQ(moved.size(), 1u) << message;
    EXPECT_NE(message.find("moved"), std::string::npos) << message;
    EXPECT_NE(message.find(moved.front()), std::string::npos) << message;
    EXPECT_EQ(ReadBytes(moved.front()), before);
    // The -wal file is compared byte for byte, while for the -shm file it is enough that it moved
    // along.
    if (hadWal) {
      EXPECT_EQ(ReadBytes(moved.front() + "-wal"), walBefore);
      EXPECT_TRUE(fs::exists(moved.front() + "-shm"));
    }
    // The move is told through `message` alone; nothing may be logged as well.
    EXPECT_TRUE(log.Lines().empty()) << log.Text();

    // Some of the damaged files held "coins" or "key0", so their absence shows that nothing was
    // carried over into the fresh store.
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_FALSE(store->HasKey("key0"));
    ASSERT_TRUE(store->SetInt("coins", 9));
    store.reset();
    store = OpenQuietly(path);
    EXPECT_EQ(store->GetInt("coins"), 9);
  }
}

TEST(SqlitePreferenceStoreTest, EachDamagedFileGetsItsOwnName) {
  ScratchFolder folder;
  const std::string path = folder.File("moonpixy.db");
  const std::vector<std::string> contents = {RandomBytes(4096, 10), RandomBytes(4096, 11),
                                             RandomBytes(4096, 12)};
  // The store returned by Open is a temporary that is gone by the end of the statement, so the
  // next round overwrites a closed file at the same path.
  for (const std::string& bytes : contents) {
    WriteBytes(path, bytes);
    std::string message;
    ASSERT_NE(SqlitePreferenceStore::Open(path, &message), nullptr) << message;
  }
  std::vector<std::string> kept;
  // Companions are not filtered out here, so the folder must hold exactly three files with this
  // prefix, one for each content.
  for (const std::string& file : FilesStartingWith(folder.Path(), "moonpixy.db.damaged-"))
    kept.push_back(ReadBytes(file));
  // Both lists are sorted by content because the order of the file names need not be the order in
  // which the files were damaged.
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> expected = contents;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(kept, expected);
}

TEST(SqlitePreferenceStoreTest, FileLockedByAnotherProgramIsLeftWhereItIs) {
  ScratchFolder folder;
  const std::string path = folder.File("moonpixy.db");
  RunSql(path,
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, "
         "fvalue REAL, svalue TEXT); INSERT INTO prefs VALUES('coins', 1, 120, NULL, NULL);");
  // Read before the lock is taken. On POSIX systems, opening and closing the file elsewhere in
  // this process would drop the lock that `other` holds.
  const std::string before = ReadBytes(path);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // An exclusive transaction keeps other connections from reading the file as well as from writing
  // it, so Open cannot tell whether the content is good and must not treat it as damaged.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::string message;
  EXPECT_EQ(SqlitePreferenceStore::Open(path, &message), nullptr);
  // The lock has to go before the checks below, since the last one opens the store normally and
  // expects the old value of 120.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_NE(message.find("left untouched"), std::string::npos) << message;
  EXPECT_TRUE(FilesStartingWith(folder.Path(), "moonpixy.db.damaged-").empty());
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(OpenQuietly(path)->GetInt("coins"), 120);
}

TEST(SqlitePreferenceStoreTest, MissingFoldersAreCreated) {
  ScratchFolder folder;
  const std::string path = folder.File("xdg/data/moonpixy/moonpixy.db");
  {
    auto store = OpenQuietly(path);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->SetString("name", "Quill"));
  }
  EXPECT_EQ(OpenQuietly(path)->GetString("name"), "Quill");
}

TEST(SqlitePreferenceStoreTest, NoStoreWhenItsFolderCannotBeMade) {
  ScratchFolder folder;
  // A regular file named "data" stands where a folder is needed, so "data/moonpixy" cannot be
  // created.
  WriteBytes(folder.File("data"), "a file where the folder should be");
  const std::string path = folder.File("data/moonpixy/moonpixy.db");
  std::string message;
  EXPECT_EQ(SqlitePreferenceStore::Open(path, &message), nullptr);
  EXPECT_NE(message.find(path), std::string::npos) << message;
  EXPECT_EQ(ReadBytes(folder.File("data")), "a file where the folder should be");
}

TEST(SqlitePreferenceStoreTest, ValuesAreKeptTypedInTheFile) {
  ScratchFolder folder;
  const std::string path = folder.File("moonpixy.db");
  {
    auto store = OpenQuietly(path);
    store->SetInt("i", 42);
    store->SetFloat("f", 0.25f);
    store->SetString("s", "text");
  }
  const std::vector<std::string> rows =
      QueryRows(path,
                "SELECT key || ' ' || type || ' ' || typeof(ivalue) || ' ' || typeof(fvalue) || ' "
                "' || typeof(svalue) "
                "FROM prefs ORDER BY key");
  // The type column holds 1 for an int, 2 for a float and 3 for a string, and just the matching
  // value column is filled. Sorting by key puts f before i and s.
  EXPECT_EQ(rows, (std::vector<std::string>{"f 2 null real null", "i 1 integer null null",
                                            "s 3 null null text"}));
}

TEST(SqlitePreferenceStoreTest, RowsOfUnknownKindAreReportedSkippedAndLeftInTheFile) {
  ScratchFolder folder;
  const std::string path = folder.File("moonpixy.db");
  // The temporary store closes at the end of this statement, leaving a file with the store's own
  // table for the SQL below to add to.
  OpenQuietly(path)->SetInt("coins", 120);
  // The row "odd" has type 9, which is none of the kinds 1 to 3. The row "wide" claims to be an
  // int, but 5000000000 is above the 32-bit maximum of 2147483647.
  RunSql(path,
         "INSERT INTO prefs VALUES('odd', 9, 1, NULL, NULL);"
         "INSERT INTO prefs VALUES('wide', 1, 5000000000, NULL, NULL);");
  LogCapture log;
  {
    // OpenQuietly insists on an empty message, so the two bad rows may be reported in the log
    // only.
    auto store = OpenQuietly(path);
    EXPECT_EQ(store->GetInt("coins"), 120);
    EXPECT_FALSE(store->HasKey("odd"));
    EXPECT_FALSE(store->HasKey("wide"));
  }
  EXPECT_EQ(log.Lines().size(), 2u) << log.Text();
  EXPECT_TRUE(log.Has("\"odd\"") && log.Has("\"wide\"")) << log.Text();
  EXPECT_TRUE(FilesStartingWith(folder.Path(), "moonpixy.db.damaged-").empty());
  EXPECT_EQ(QueryRows(path, "SELECT key FROM prefs ORDER BY key"),
            (std::vector<std::string>{"coins", "odd", "wide"}));
}

// Caps the size of any file this process writes, the way a full disk stops a write part way.
class FileSizeCap {
 public:
  explicit FileSizeCap(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that SQLite can report.
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit cap = saved_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    cap.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &cap);
  }
  ~FileSizeCap() {
    // The limit is lifted before the signal handler comes back, so the default action is never in
    // force while the cap is.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  sighandler_t previous_ = SIG_DFL;
};

TEST(SqlitePreferenceStoreTest, CommitCutShortByAFullDiskLeavesTheFileAsItWasAndIsTriedAgain) {
  ScratchFolder folder;
  const std::string path = folder.File("moonpixy.db");
  auto store = OpenQuietly(path);
  ASSERT_TRUE(store->SetInt("coins", 120));
  ASSERT_TRUE(store->SetString("name", "Quill"));
  ASSERT_TRUE(store->Flush());
  const std::string big(4 << 20, 'x');
  {
    // The cap leaves 64 KiB above the larger of the two files, far less than the two 4 MiB strings
    // need, so the commit starts but cannot finish. file_size throws if the -wal file is absent,
    // so the store must still be open here.
    FileSizeCap cap(std::max(fs::file_size(path), fs::file_size(path + "-wal")) + 64 * 1024);
    // The game plays on from memory while the disk is full.
    EXPECT_TRUE(store->SetString("coins", big));
    EXPECT_TRUE(store->SetString("story", big));
    EXPECT_EQ(store->GetString("coins"), big);
    LogCapture log;
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(log.Has("could not write") && log.Has(path)) << log.Text();
    EXPECT_EQ(store->Status(), PreferenceStore::SaveStatus::kRetrying);
    // In the query below, coalesce shows the int itself or the length of the text. "name=5"
    // therefore stands for "Quill", and "coins=120" shows that the big string did not replace the
    // int.
    EXPECT_NE(store->StatusMessage(), "");
    // The transaction rolled back whole: the file keeps every previous value.
    EXPECT_EQ(QueryRows(path,
                        "SELECT key || '=' || coalesce(ivalue, length(svalue)) FROM prefs "
                        "ORDER BY key"),
              (std::vector<std::string>{"coins=120", "name=5"}));
  }
  // Once there is room again the changes kept in memory are written.
  LogCapture log;
  // The cap ended with the block above, so this Flush needs no new changes to succeed; it writes
  // the ones still waiting in memory.
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->Status(), PreferenceStore::SaveStatus::kSaving);
  EXPECT_TRUE(log.Has("works again")) << log.Text();
  store.reset();
  store = OpenQuietly(path);
  EXPECT_EQ(store->GetString("coins"), big);
  EXPECT_EQ(store->GetString("story"), big);
  EXPECT_EQ(store->GetString("name"), "Quill");
}

// What the writer below stores in round `i`; the checker expects the same.
bool WriteRound(SqlitePreferenceStore& store, int i) {
  const std::string key = "k" + std::to_string(i);
  // The kinds take turns: round 0 stores the int 1, round 1 the float 1.5, and round 2 a text with
  // quotes and punctuation that must survive unaltered.
  bool saved = i % 3 == 0   ? store.SetInt(key, i * 7 + 1)
               : i % 3 == 1 ? store.SetFloat(key, static_cast<float>(i) + 0.5f)
                            : store.SetString(key, "round " + std::to_string(i) + " ;@#`'\"");
  // The marker is set after the round's own key, so a file that names round i must also hold k0 up
  // to ki if changes are kept in order.
  return saved && store.SetInt("last round", i);
}

// Whether round `i` is in `store` as it was written; "" when it is, else what is wrong.
std::string CheckRound(const SqlitePreferenceStore& store, int i) {
  const std::string key = "k" + std::to_string(i);
  const bool right = i % 3 == 0 ? store.GetInt(key) == i * 7 + 1
                     : i % 3 == 1
                         ? store.GetFloat(key) == static_cast<float>(i) + 0.5f
                         : store.GetString(key) == "round " + std::to_string(i) + " ;@#`'\"";
  // HasKey is asked too, so that a getter's answer for an absent key cannot pass for a stored
  // value.
  return right && store.HasKey(key) ? "" : key + " is missing or wrong";
}

TEST(SqlitePreferenceStoreTest, WriterKilledMidRunLosesNoWriteItSavedAndNoBatchInPart) {
  struct Case {
    const char* name;
    // Waits for the disk after each round, as at quit or focus loss; else only ends frames.
    bool flushEachRound;
  };
  for (const Case& c : {Case{"saved each round", true}, Case{"frames only", false}}) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder.File("moonpixy.db");
    int pipeEnds[2];
    // The pipe must exist before the fork so that both processes share it; the child uses it to
    // report each round it has finished.
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      // The child never returns into the test framework.
      close(pipeEnds[0]);
      std::string message;
      auto store = SqlitePreferenceStore::Open(path, &message);
      // The exit codes tell the failures apart in the parent's message: 2 for no store, 3 for a
      // refused write or flush, 4 for a broken pipe.
      if (!store) _exit(2);
      for (int i = 0;; ++i) {
        if (!WriteRound(*store, i)) _exit(3);
        if (c.flushEachRound) {
          if (!store->Flush()) _exit(3);
        } else {
          store->FrameEnded();
          usleep(200);
        }
        // The round number is sent only after Flush or FrameEnded returned. When flushing, a
        // number in the pipe therefore means that the round was already saved.
        if (write(pipeEnds[1], &i, sizeof i) != sizeof i) _exit(4);
      }
    }
    // The parent must close its own copy of the write end. Otherwise the reads after the kill
    // would wait forever instead of seeing the end of the pipe.
    close(pipeEnds[1]);
    int finished = -1;
    int round = 0;
    while (finished < 400 && read(pipeEnds[0], &round, sizeof round) == sizeof round)
      finished = round;
    // The writer goes on between the last read and the kill, so rounds still in the pipe are
    // drained after waitpid to bring `finished` up to date.
    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    while (read(pipeEnds[0], &round, sizeof round) == sizeof round) finished = round;
    close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "writer ended with status " << status;
    ASSERT_GE(finished, 400);

    auto store = OpenQuietly(path);
    ASSERT_NE(store, nullptr);
    // Batches are whole and in order: the file holds every round up to the last one it names,
    // and nothing after it.
    const int last = store->HasKey("last round") ? store->GetInt("last round") : -1;
    if (c.flushEachRound) {
      // The kill may land after a flush but before its report. If 412 was the last report, the
      // file may name 412 or 413, but not 411, which would be a lost save.
      EXPECT_TRUE(last == finished || last == finished + 1) << last << " after " << finished;
    } else {
      // Without a flush the file may lag behind by any number of rounds, so only the upper bound
      // holds. If nothing was written, `last` is -1, the loop below does nothing and k0 must be
      // absent.
      EXPECT_LE(last, finished + 1);
    }
    for (int i = 0; i <= last; ++i) ASSERT_EQ(CheckRound(*store, i), "");
    EXPECT_FALSE(store->HasKey("k" + std::to_string(last + 1)));
  }
}

}  // namespace
}  // namespace platform::storetest
