// The save under faults of its surroundings: a file that is fine but cannot be written now stays
// where it is, unchanged, and is read; journals that are not the file's own are not applied.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/PreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "tests/platform/store/FaultyDisk.h"
#include "tests/platform/store/LogCapture.h"
#include "tests/platform/store/ScratchFolder.h"
#include "tests/platform/store/StoreFiles.h"

namespace platform::storetest {
namespace {

namespace fs = std::filesystem;
using SaveStatus = PreferenceStore::SaveStatus;

// Every file in `folder` with the size and a digest of its bytes, to tell that nothing was
// touched.
std::vector<std::string> Snapshot(const std::string& folder) {
  std::vector<std::string> files;
  for (const std::string& file : FilesStartingWith(folder, "")) {
    const std::string bytes = ReadBytes(file);
    files.push_back(fs::path(file).filename().string() + " " + std::to_string(bytes.size()) +
                    " bytes, digest " + std::to_string(std::hash<std::string>()(bytes)));
  }
  return files;
}

// A played game's save, closed cleanly.
void MakeSave(const std::string& path) {
  auto store = OpenQuietly(path);
  ASSERT_TRUE(store->SetInt("coins", 120));
  ASSERT_TRUE(store->SetString("name", "Quill"));
}

// What a second look at an opened read-only save finds wrong; "" when all is as it should be.
std::string CheckReadOnly(const std::string& path, const std::string& expectInMessage) {
  std::string message;
  auto store = SqlitePreferenceStore::Open(path, &message);
  if (!store) return "no store: " + message;
  std::string wrong;
  if (message.find(expectInMessage) == std::string::npos || message.find(path) == std::string::npos)
    wrong += "message \"" + message + "\" does not name the cause; ";
  if (store->Status() != SaveStatus::kReadOnly) wrong += "not read-only; ";
  if (store->GetInt("coins") != 120 || store->GetString("name") != "Quill")
    wrong += "values not read; ";
  if (store->SetInt("coins", 7) || store->DeleteKey("name")) wrong += "a write was accepted; ";
  if (store->GetInt("coins") != 120 || !store->HasKey("name")) wrong += "memory changed; ";
  return wrong;
}

// Runs `check` without the right to write where `readOnly` is taken away. As root (who may write
// anywhere) it runs in a child process that becomes the unprivileged user "nobody".
std::string WithoutWriteRights(const std::string& readOnly, const std::string& folder,
                               const std::function<std::string()>& check) {
  if (geteuid() != 0) {
    struct stat before;
    stat(readOnly.c_str(), &before);
    chmod(readOnly.c_str(), before.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH));
    std::string wrong = check();
    chmod(readOnly.c_str(), before.st_mode);
    return wrong;
  }
  // Nobody may enter the folder and read the file, and write only what is not taken away.
  chmod(folder.c_str(), readOnly == folder ? 0755 : 0777);
  for (const std::string& file : FilesStartingWith(folder, "")) chmod(file.c_str(), 0644);
  int ends[2];
  if (pipe(ends) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    std::string wrong = setresgid(65534, 65534, 65534) == 0 && setresuid(65534, 65534, 65534) == 0
                            ? check()
                            : "could not become nobody";
    if (write(ends[1], wrong.data(), wrong.size()) < 0) _exit(3);
    _exit(0);
  }
  close(ends[1]);
  std::string wrong;
  char buffer[512];
  for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) wrong.append(buffer, got);
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) wrong += "the child failed";
  chmod(folder.c_str(), 0700);
  return wrong;
}

TEST(SaveSurroundingsTest, ReadOnlyFileOrFolderIsReadAndLeftByteForByte) {
  for (bool folderReadOnly : {false, true}) {
    SCOPED_TRACE(folderReadOnly ? "read-only folder" : "read-only file");
    ScratchFolder folder;
    const std::string path = folder.File("moonpixy.db");
    MakeSave(path);
    const std::vector<std::string> before = Snapshot(folder.Path());
    const std::string wrong =
        WithoutWriteRights(folderReadOnly ? folder.Path() : path, folder.Path(),
                           [&] { return CheckReadOnly(path, "cannot be written"); });
    EXPECT_EQ(wrong, "");
    EXPECT_EQ(Snapshot(folder.Path()), before);
  }
}

// The window shows the player what the console says: that progress is not being kept, and why.
TEST(SaveSurroundingsTest, TheWindowsWarningSaysWhyProgressIsNotKept) {
  ScratchFolder folder;
  const std::string path = folder.File("moonpixy.db");
  MakeSave(path);
  auto first = OpenQuietly(path);
  LogCapture quiet;
  std::string message;
  struct StoreReset {
    ~StoreReset() { platform::PlayerPrefs::SetStore(nullptr); }
  } reset;
  platform::PlayerPrefs::SetStore(SqlitePreferenceStore::Open(path, &message));
  const std::string warning = platform::PlayerPrefs::SaveWarning();
  EXPECT_NE(warning.find("not being saved"), std::string::npos) << warning;
  EXPECT_NE(warning.find("another copy"), std::string::npos) << warning;

  platform::PlayerPrefs::SetStore(std::move(first));
  EXPECT_EQ(platform::PlayerPrefs::SaveWarning(), "");
}

TEST(SaveSurroundingsTest, SecondCopyOfTheGameReadsTheSaveAndWritesNothing) {
  ScratchFolder folder;
  const std::string path = folder.File("moonpixy.db");
  MakeSave(path);
  auto first = OpenQuietly(path);
  EXPECT_EQ(CheckReadOnly(path, "another copy"), "");
  // The first copy goes on saving, and once it is gone the next start writes again.
  EXPECT_TRUE(first->SetInt("coins", 121));
  EXPECT_TRUE(first->Flush());
  first.reset();
  auto next = OpenQuietly(path);
  EXPECT_EQ(next->Status(), SaveStatus::kSaving);
  EXPECT_EQ(next->GetInt("coins"), 121);
}

TEST(SaveSurroundingsTest, FullDiskAtOpenLeavesTheSaveInPlaceAndReadsItWhereItCan) {
  struct Case {
    const char* name;
    bool journalLeftByACrash;
  };
  for (const Case& c : {Case{"closed cleanly", false}, Case{"journal left by a crash", true}}) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder.File("moonpixy.db");
    MakeSave(path);
    if (c.journalLeftByACrash) {
      // The latest change sits in the write-ahead journal only, as after a power cut.
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      char* error = nullptr;
      EXPECT_EQ(sqlite3_exec(db, "UPDATE prefs SET ivalue = 121 WHERE key = 'coins'", nullptr,
                             nullptr, &error),
                SQLITE_OK)
          << (error ? error : "");
      sqlite3_free(error);
      EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
      ASSERT_GT(fs::file_size(path + "-wal"), 0u);
    }
    const std::vector<std::string> before = Snapshot(folder.Path());
    std::string message;
    {
      FaultyDisk disk;
      disk.FailSharedMemory(true);
      disk.FailWrites(SQLITE_FULL);
      if (c.journalLeftByACrash) {
        // Its changes cannot be read without the index, and nothing is read without them.
        EXPECT_EQ(SqlitePreferenceStore::Open(path, &message), nullptr);
        EXPECT_NE(message.find("left untouched"), std::string::npos) << message;
      } else {
        EXPECT_EQ(CheckReadOnly(path, "full"), "");
      }
    }
    EXPECT_EQ(Snapshot(folder.Path()), before);
  }
}

// A real full disk: a small memory file system filled to the brim. Needs the right to mount.
TEST(SaveSurroundingsTest, OnARealFullDiskTheSaveStaysAndIsRead) {
  ScratchFolder folder;
  const std::string disk = folder.File("disk");
  fs::create_directory(disk);
  if (geteuid() != 0 || mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0) {
    GTEST_SKIP() << "a small file system cannot be mounted here";
  }
  struct Unmount {
    std::string path;
    ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
  } unmount{disk};
  const std::string path = disk + "/moonpixy.db";
  MakeSave(path);
  {
    // Fill what is left.
    FILE* filler = std::fopen((disk + "/filler").c_str(), "wb");
    const std::string block(4096, 'f');
    while (filler != nullptr && std::fwrite(block.data(), 1, block.size(), filler) == block.size())
      ;
    if (filler != nullptr) std::fclose(filler);
  }
  const std::string bytes = ReadBytes(path);
  EXPECT_EQ(CheckReadOnly(path, "full"), "");
  EXPECT_EQ(ReadBytes(path), bytes);
  EXPECT_TRUE(FilesStartingWith(disk, "moonpixy.db.damaged-").empty());
}

// Another save of the same game, in the old rollback mode, whose latest change was cut short
// by a crash after its journal was written: `path`-journal is left hot.
void MakeHotJournal(const std::string& path) {
  RunSql(path,
         "PRAGMA journal_mode=DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type "
         "INTEGER NOT NULL, ivalue INTEGER, fvalue REAL, svalue TEXT); INSERT INTO prefs "
         "VALUES('coins', 1, 5, NULL, NULL);");
  const pid_t child = fork();
  if (child == 0) {
    FaultyDisk disk;
    disk.EndProcessAtDatabaseWrite();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "UPDATE prefs SET ivalue = 7", nullptr, nullptr, nullptr);
    _exit(1);  // not reached when the crash came as it should
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_GT(fs::file_size(path + "-journal"), 0u);
}

TEST(SaveSurroundingsTest, JournalsThatAreNotTheSavesOwnAreSetAsideUnapplied) {
  struct Case {
    const char* name;
    const char* suffix;
    // Leaves, at `other`, a journal file for `other` (a database of its own).
    std::function<void(const std::string& other)> make;
  };
  const std::vector<Case> cases = {
      {"hot rollback journal beside a write-ahead save", "-journal", MakeHotJournal},
      {"write-ahead journal of pages of another size", "-wal",
       [](const std::string& other) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
         sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
         ASSERT_EQ(sqlite3_exec(db,
                                "PRAGMA page_size=8192; PRAGMA journal_mode=WAL; CREATE TABLE "
                                "prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                                "ivalue INTEGER, fvalue REAL, svalue TEXT); INSERT INTO prefs "
                                "VALUES('coins', 1, 5, NULL, NULL);",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder.File("moonpixy.db");
    MakeSave(path);
    const std::string other = folder.File("other.db");
    c.make(other);
    const std::string stray = ReadBytes(other + c.suffix);
    ASSERT_FALSE(stray.empty());
    WriteBytes(path + c.suffix, stray);

    std::string message;
    auto store = SqlitePreferenceStore::Open(path, &message);
    ASSERT_NE(store, nullptr) << message;
    const std::vector<std::string> aside =
        FilesStartingWith(folder.Path(), std::string("moonpixy.db") + c.suffix + ".stray-");
    ASSERT_EQ(aside.size(), 1u) << message;
    EXPECT_EQ(ReadBytes(aside.front()), stray);
    EXPECT_NE(message.find(aside.front()), std::string::npos) << message;
    EXPECT_EQ(store->Status(), SaveStatus::kSaving);
    EXPECT_EQ(store->GetInt("coins"), 120);
    EXPECT_EQ(store->GetString("name"), "Quill");
    EXPECT_TRUE(FilesStartingWith(folder.Path(), "moonpixy.db.damaged-").empty());
  }
}

}  // namespace
}  // namespace platform::storetest
