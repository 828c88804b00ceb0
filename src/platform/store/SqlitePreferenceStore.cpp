#include "platform/store/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <utility>

#include "platform/core/Log.h"

namespace platform {
namespace {

// The row types of the file. They are part of the file format: never renumber them.
constexpr int kIntRow = 1;
constexpr int kFloatRow = 2;
constexpr int kStringRow = 3;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "ivalue INTEGER, fvalue REAL, svalue TEXT)";

// How long a read at open waits for another program holding the file before it gives up.
constexpr int kOpenBusyMilliseconds = 200;
// The writer is off the frame's thread, so it can wait longer for a backup tool to let go.
constexpr int kWriteBusyMilliseconds = 1000;
constexpr std::chrono::milliseconds kFirstRetry{1000};
constexpr std::chrono::milliseconds kLongestRetry{30000};
constexpr std::chrono::milliseconds kIdleLook{100};

// The files SQLite keeps beside the database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// -1 when there is no such file.
long long SizeOf(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

std::string FolderOf(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return folder.empty() ? "." : folder.string();
}

// Only these say the file itself is broken; anything else (full, locked, read-only, an I/O error,
// no memory) is about its surroundings and is never a reason to move a player's save.
bool MeansDamaged(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Failures a later try may get past.
bool MayPass(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
    case SQLITE_PROTOCOL:
    case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

std::string Explain(sqlite3* db, int code) {
  std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  if (int system = db != nullptr ? sqlite3_system_errno(db) : 0; system != 0) {
    text += std::string(": ") + std::strerror(system);
  }
  return text;
}

// What the player can do about a write that failed with `code`.
std::string Advice(int code, int system) {
  if ((code & 0xff) == SQLITE_FULL || system == ENOSPC || system == EDQUOT) {
    return "the disk is full: free some space; the changes are kept and written as soon as they "
           "fit";
  }
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program is holding the file: close it (a backup or sync tool?); the "
             "changes are kept and written again";
    case SQLITE_IOERR:
      return "the disk reported an error: check the drive; the changes are kept and written "
             "again";
    case SQLITE_NOMEM:
      return "the computer is short of memory: close other programs; the changes are kept and "
             "written again";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
      return "the file or its folder can no longer be written: give write permission back and "
             "restart the game; nothing more is saved this run";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return "the file was damaged while the game ran: restart the game, which checks it and "
             "moves it aside if it is; nothing more is saved this run";
    default:
      return "restart the game; nothing more is saved this run";
  }
}

// What the player can do about a file that could be opened only for reading, after `code`.
std::string OpenAdvice(int code, int system) {
  if ((code & 0xff) == SQLITE_FULL || code == SQLITE_IOERR_SHMSIZE || system == ENOSPC ||
      system == EDQUOT) {
    return "the disk may be full: free some space, then start the game again";
  }
  switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
      return "give the game write permission there, then start it again";
    case SQLITE_IOERR:
      return "check the drive, then start the game again";
    default:
      return "start the game again";
  }
}

// Runs `sql` and hands each row to `row`; an SQLite result code.
template <typename Row>
int Query(sqlite3* db, const char* sql, Row&& row) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  while (code == SQLITE_OK) {
    int step = sqlite3_step(statement);
    if (step == SQLITE_ROW) {
      row(statement);
    } else {
      if (step != SQLITE_DONE) code = step;
      break;
    }
  }
  sqlite3_finalize(statement);
  return code;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text == nullptr ? std::string()
                         : std::string(reinterpret_cast<const char*>(text),
                                       sqlite3_column_bytes(statement, column));
}

// Checks that the file holds nothing but this store's table (or nothing at all, for a new file),
// before anything is written to it. Returns an SQLite code; `*problem` is set for a foreign file.
int CheckSchema(sqlite3* db, std::string* problem) {
  std::vector<std::string> objects;
  int code = Query(
      db, "SELECT type, name FROM sqlite_schema WHERE substr(name, 1, 7) <> 'sqlite_'",
      [&](sqlite3_stmt* row) { objects.push_back(ColumnText(row, 0) + " " + ColumnText(row, 1)); });
  if (code != SQLITE_OK || objects.empty()) return code;
  if (objects.size() != 1 || objects[0] != "table prefs") {
    std::string list;
    for (const std::string& object : objects) list += (list.empty() ? "" : ", ") + object;
    *problem = "it holds another program's data: " + list;
    return SQLITE_OK;
  }
  std::vector<std::string> columns;
  code = Query(
      db, "SELECT name, upper(type), pk FROM pragma_table_info('prefs') ORDER BY cid",
      [&](sqlite3_stmt* row) {
        columns.push_back(ColumnText(row, 0) + " " + ColumnText(row, 1) + " " + ColumnText(row, 2));
      });
  const std::vector<std::string> expected = {"key TEXT 1", "type INTEGER 0", "ivalue INTEGER 0",
                                             "fvalue REAL 0", "svalue TEXT 0"};
  if (code == SQLITE_OK && columns != expected) {
    *problem = "its prefs table has columns this game does not know";
  }
  return code;
}

int CreateParentFolder(const std::string& path, std::string* reason) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) return 0;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) *reason = "could not create the folder " + folder.string() + ": " + error.message();
  return error.value();
}

// Never replaces an existing file, even one that appeared since the name was chosen.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system cannot refuse to replace; the name was checked to be free just before.
  if (Exists(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void SyncFolderOf(const std::string& path) {
  int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

std::string Stamp() {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

// Renames `path` to a free `<path><label><stamp>[-n]`, and with it the files whose names are
// `path` followed by one of `companions`. Returns the new name, or "" with `*error` set.
std::string RenameAside(const std::string& path, const std::string& label,
                        const std::vector<std::string>& companions, std::string* error) {
  const std::string base = path + label + Stamp();
  for (int counter = 1; counter < 1000; ++counter) {
    const std::string target = counter == 1 ? base : base + "-" + std::to_string(counter);
    bool taken = Exists(target);
    for (const std::string& suffix : companions) taken = taken || Exists(target + suffix);
    if (taken) continue;
    if (int code = RenameNoReplace(path, target); code != 0) {
      if (code == EEXIST) continue;
      *error = std::strerror(code);
      return {};
    }
    for (const std::string& suffix : companions) {
      if (!Exists(path + suffix)) continue;
      if (int code = RenameNoReplace(path + suffix, target + suffix); code != 0) {
        *error = "moved the file to " + target + " but not its " + suffix +
                 " file: " + std::strerror(code);
        return {};
      }
    }
    SyncFolderOf(path);
    return target;
  }
  *error = "every name for the moved file is taken";
  return {};
}

// A journal left behind would be replayed into the fresh store, so it moves with the file.
std::string MoveAside(const std::string& path, std::string* error) {
  return RenameAside(path, ".damaged-", {"-wal", "-shm", "-journal"}, error);
}

std::uint32_t BigEndian(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
  return value;
}

// Reads up to `count` bytes from the start of `path`; fewer when the file is shorter.
std::string Head(const std::string& path, size_t count) {
  std::string bytes(count, '\0');
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  ssize_t got = pread(fd, bytes.data(), count, 0);
  close(fd);
  bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return bytes;
}

// What the file's own header says about it; zeros when it has none yet.
struct DatabaseHeader {
  std::uint32_t pageSize = 0;
  bool walMode = false;
};

DatabaseHeader ReadDatabaseHeader(const std::string& path) {
  DatabaseHeader header;
  const std::string bytes = Head(path, 100);
  if (bytes.size() < 100 || bytes.compare(0, 16, std::string("SQLite format 3\0", 16)) != 0) {
    return header;
  }
  const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
  header.pageSize = BigEndian(raw + 16, 2);
  if (header.pageSize == 1) header.pageSize = 65536;
  header.walMode = raw[18] == 2 || raw[19] == 2;
  return header;
}

// Why the -journal beside a file with `db` as its header cannot be the file's own; "" when it
// may be (or is not one SQLite would replay).
std::string JournalMismatch(const std::string& journal, const DatabaseHeader& db) {
  if (SizeOf(journal) <= 0) return {};
  const std::string bytes = Head(journal, 28);
  static const unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
  if (bytes.size() < 28 || std::memcmp(bytes.data(), kMagic, 8) != 0) {
    // A journal whose header was zeroed is one SQLite finished with and never replays.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == 0; })) return {};
    return "it is not a journal SQLite wrote";
  }
  if (db.pageSize == 0) return "the file it would be rolled into is empty or missing";
  if (db.walMode) return "the file keeps its changes in a write-ahead journal, never in this one";
  const std::uint32_t pageSize =
      BigEndian(reinterpret_cast<const unsigned char*>(bytes.data()) + 24, 4);
  if (pageSize != db.pageSize) return "its page size does not match the file's";
  return {};
}

// Why the -wal beside a file with `db` as its header cannot be the file's own; "" when it may be.
std::string WalMismatch(const std::string& wal, const DatabaseHeader& db) {
  if (SizeOf(wal) <= 0) return {};
  const std::string bytes = Head(wal, 32);
  const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 32) return "it is too short to be a write-ahead journal";
  const std::uint32_t magic = BigEndian(raw, 4);
  if ((magic != 0x377f0682 && magic != 0x377f0683) || BigEndian(raw + 4, 4) != 3007000) {
    return "it is not a write-ahead journal SQLite wrote";
  }
  if (db.pageSize == 0) return "the file it would be rolled into is empty or missing";
  if (!db.walMode) return "the file does not use a write-ahead journal";
  if (BigEndian(raw + 8, 4) != db.pageSize) return "its page size does not match the file's";
  return {};
}

// Renames a -journal or -wal that cannot belong to the file at `path`, before SQLite sees it.
// Returns the lines to tell; false when one could not be set aside (the file is then not opened,
// so it is not applied).
bool SetAsideStrays(const std::string& path, std::string* told) {
  const DatabaseHeader db = ReadDatabaseHeader(path);
  // A file that is not a database at all is damaged; its journals go aside with it, unjudged.
  if (db.pageSize == 0 && SizeOf(path) > 0) return true;
  struct Stray {
    const char* suffix;
    std::string why;
  };
  const Stray strays[] = {{"-journal", JournalMismatch(path + "-journal", db)},
                          {"-wal", WalMismatch(path + "-wal", db)}};
  for (const Stray& stray : strays) {
    if (stray.why.empty()) continue;
    const std::string file = path + stray.suffix;
    std::string error;
    const std::string moved = RenameAside(file, ".stray-", {}, &error);
    if (moved.empty()) {
      *told += "Preferences: " + file + " does not belong to " + path + " (" + stray.why +
               ") and could not be set aside (" + error +
               "); neither file was opened or changed. Move " + file +
               " away, then start the game again.";
      return false;
    }
    // The shared-memory index describes the journal set aside; it goes with it.
    if (std::string(stray.suffix) == "-wal" && Exists(path + "-shm")) {
      std::string ignored;
      RenameAside(path + "-shm", ".stray-", {}, &ignored);
    }
    *told += (told->empty() ? "" : "\n") + std::string("Preferences: ") + file +
             " does not belong to " + path + " (" + stray.why +
             "); it was set aside, unapplied, as " + moved + ".";
  }
  return true;
}

// Takes the lock that tells copies of the game apart, on the file itself (created empty when
// missing, which SQLite takes for a new database). -1 when there is no file to lock; sets
// `*inUse` when another copy holds it. Closing a descriptor of the file drops every lock this
// process holds on it, SQLite's included, so the one kept is closed only after the store's
// connection, and a process keeps one store per file.
int LockSaveFile(const std::string& path, bool* inUse) {
  *inUse = false;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    *inUse = errno == EWOULDBLOCK;
    close(fd);
    return -1;
  }
  return fd;
}

// Why the file at `path` cannot be written by this program now; "" when it can.
std::string WhyNotWritable(const std::string& path) {
  const std::string folder = FolderOf(path);
  if (access(folder.c_str(), W_OK) != 0) {
    return "its folder " + folder + " cannot be written (" + std::strerror(errno) + ")";
  }
  if (Exists(path) && access(path.c_str(), W_OK) != 0) {
    return "the file cannot be written (" + std::string(std::strerror(errno)) + ")";
  }
  return {};
}

std::string Uri(const std::string& path, const char* query) {
  std::string uri = "file:";
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  for (char c : (error ? std::filesystem::path(path) : absolute).string()) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

int BindKey(sqlite3_stmt* statement, const std::string& key) {
  return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : path_(std::move(path)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  if (writer_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    writer_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    if (!pending_.Empty()) {
      Tell("Preferences: the last changes could not be written to " + path_ + " (" +
           statusMessage_ + "); they are lost.");
    }
  }
  ReportNews();
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_finalize(removeAll_);
  sqlite3_close(db_);
  if (lockFd_ >= 0) close(lockFd_);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path,
                                                                   std::string* message) {
  std::string unused;
  std::string& said = message != nullptr ? *message : unused;
  said.clear();
  std::string reason;
  if (path.empty()) {
    said = "Preferences: no file was named for the store.";
    return nullptr;
  }
  if (CreateParentFolder(path, &reason) != 0) {
    said = "Preferences: cannot keep the store at " + path + " (" + reason + ").";
    return nullptr;
  }
  bool inUse = false;
  auto withNotes = [&](const std::string& line) { said += (said.empty() ? "" : "\n") + line; };
  auto readOnly = [&](const std::string& why,
                      const std::string& advice) -> std::unique_ptr<SqlitePreferenceStore> {
    Failure failure;
    auto store = ConnectReadOnly(path, inUse, why + "; " + advice, &failure);
    if (store) {
      withNotes("Preferences: " + path + " is used read-only this run: " + why +
                ". Your progress in it is loaded, but nothing new is saved; " + advice + ".");
    } else {
      withNotes("Preferences: could not open " + path + " (" + why + "; reading it failed too: " +
                failure.reason + "); it was left untouched. " + advice + ".");
    }
    return store;
  };

  const int lockFd = LockSaveFile(path, &inUse);
  if (inUse) {
    return readOnly("another copy of the game is using it",
                    "close that copy, then start this one again to keep playing with saving");
  }
  if (!SetAsideStrays(path, &said)) {
    if (lockFd >= 0) close(lockFd);
    return nullptr;
  }
  auto keepLock = [&](std::unique_ptr<SqlitePreferenceStore> store) {
    if (store) {
      store->lockFd_ = lockFd;
    } else if (lockFd >= 0) {
      close(lockFd);
    }
    return store;
  };
  if (const std::string why = WhyNotWritable(path); !why.empty()) {
    return keepLock(readOnly(why, "give the game write permission there, then start it again"));
  }

  const bool hadWal = Exists(path + "-wal");
  const bool hadShm = Exists(path + "-shm");
  Failure failure;
  std::unique_ptr<SqlitePreferenceStore> store = Connect(path, Mode::kWrite, &failure);
  if (store) {
    store->StartWriter();
    return keepLock(std::move(store));
  }
  // An attempt that failed leaves nothing of its own beside the file.
  if (!hadWal && SizeOf(path + "-wal") == 0) unlink((path + "-wal").c_str());
  if (!hadShm && SizeOf(path + "-shm") == 0) unlink((path + "-shm").c_str());
  if (!failure.damaged) {
    if ((failure.code & 0xff) == SQLITE_BUSY || (failure.code & 0xff) == SQLITE_LOCKED ||
        !Exists(path)) {
      withNotes("Preferences: could not open " + path + " (" + failure.reason +
                "); it was left untouched.");
      return keepLock(nullptr);
    }
    return keepLock(readOnly(failure.reason, OpenAdvice(failure.code, failure.system)));
  }
  // The lock goes with the damaged file; the fresh one takes its own.
  if (lockFd >= 0) close(lockFd);
  std::string moveError;
  const std::string moved = MoveAside(path, &moveError);
  if (moved.empty()) {
    withNotes("Preferences: " + path + " cannot be used (" + failure.reason +
              ") and could not be moved aside (" + moveError + "); it was left untouched.");
    return nullptr;
  }
  Failure fresh;
  const int freshLock = LockSaveFile(path, &inUse);
  store = Connect(path, Mode::kWrite, &fresh);
  if (!store) {
    if (freshLock >= 0) close(freshLock);
    withNotes("Preferences: " + path + " cannot be used (" + failure.reason +
              "); it was moved, unchanged, to " + moved +
              ", but a fresh store could not be created in its place (" + fresh.reason + ").");
    return nullptr;
  }
  store->lockFd_ = freshLock;
  store->StartWriter();
  withNotes("Preferences: " + path + " cannot be used (" + failure.reason +
            "). It was moved, unchanged, to " + moved + "; starting with fresh preferences.");
  return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::ConnectReadOnly(
    const std::string& path, bool othersWrite, const std::string& why, Failure* failure) {
  // With no write-ahead journal holding changes the file lacks, and nobody else writing it, the
  // file alone is the whole truth: it is read as it lies, and nothing is made beside it.
  const bool fileIsWhole = SizeOf(path + "-wal") <= 0 && !othersWrite;
  std::unique_ptr<SqlitePreferenceStore> store =
      Connect(path, fileIsWhole ? Mode::kImmutable : Mode::kReadOnly, failure);
  if (!store && fileIsWhole && !failure->damaged) store = Connect(path, Mode::kReadOnly, failure);
  if (!store) return nullptr;
  store->refusal_ = why;
  store->status_.store(SaveStatus::kReadOnly, std::memory_order_release);
  store->statusMessage_ = why;
  return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Connect(const std::string& path,
                                                                      Mode mode, Failure* failure) {
  sqlite3* db = nullptr;
  int code = SQLITE_OK;
  if (mode == Mode::kWrite) {
    code =
        sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  } else {
    code =
        sqlite3_open_v2(Uri(path, mode == Mode::kImmutable ? "immutable=1" : "mode=ro").c_str(),
                        &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  // From here the store owns the connection and closes it on every way out.
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path));
  store->db_ = db;
  auto fail = [&](int failed, std::string why) -> std::unique_ptr<SqlitePreferenceStore> {
    failure->code = failed;
    failure->system = db != nullptr ? sqlite3_system_errno(db) : 0;
    failure->damaged = MeansDamaged(failed);
    failure->reason = std::move(why);
    return nullptr;
  };
  if (code != SQLITE_OK) return fail(code, Explain(db, code));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kOpenBusyMilliseconds);
  // Until the file is known to be ours, closing must not fold a journal into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (mode == Mode::kWrite && sqlite3_db_readonly(db, "main") == 1) {
    return fail(SQLITE_READONLY, "the file cannot be written");
  }

  std::string check;
  code = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
    if (check.empty()) check = ColumnText(row, 0);
  });
  if (code != SQLITE_OK) return fail(code, Explain(db, code));
  if (check != "ok") return fail(SQLITE_CORRUPT, "its integrity check failed: " + check);
  std::string foreign;
  code = CheckSchema(db, &foreign);
  if (code != SQLITE_OK) return fail(code, Explain(db, code));
  if (!foreign.empty()) return fail(SQLITE_NOTADB, foreign);

  std::string journal = "wal";
  if (mode == Mode::kWrite) {
    code = Query(db, "PRAGMA journal_mode=WAL",
                 [&](sqlite3_stmt* row) { journal = ColumnText(row, 0); });
    if (code == SQLITE_OK)
      code = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) code = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  }
  if (code == SQLITE_OK) code = store->Start(mode);
  if (code != SQLITE_OK) return fail(code, Explain(db, code));
  if (journal != "wal") {
    Log::Line("Preferences: " + path + " could not use a write-ahead journal (it uses \"" +
              journal + "\"); every batch is still made durable when it is written.");
  }
  if (mode == Mode::kWrite) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return store;
}

int SqlitePreferenceStore::Start(Mode mode) {
  if (mode == Mode::kWrite) {
    constexpr unsigned kKeep = SQLITE_PREPARE_PERSISTENT;
    int code = sqlite3_prepare_v3(
        db_,
        "INSERT INTO prefs(key, type, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ivalue = excluded.ivalue, "
        "fvalue = excluded.fvalue, svalue = excluded.svalue",
        -1, kKeep, &upsert_, nullptr);
    if (code == SQLITE_OK)
      code =
          sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, kKeep, &remove_, nullptr);
    if (code == SQLITE_OK)
      code = sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, kKeep, &removeAll_, nullptr);
    if (code != SQLITE_OK) return code;
  } else {
    // A file with no table yet (a new file) simply has no values.
    bool hasTable = false;
    int code = Query(db_, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'",
                     [&](sqlite3_stmt*) { hasTable = true; });
    if (code != SQLITE_OK || !hasTable) return code;
  }

  return Query(db_, "SELECT key, type, ivalue, fvalue, svalue FROM prefs", [&](sqlite3_stmt* row) {
    const std::string key = ColumnText(row, 0);
    const int type = sqlite3_column_int(row, 1);
    if (type == kIntRow && sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(row, 2);
      if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
        copy_.SetInt(key, static_cast<int>(value));
        return;
      }
    } else if (type == kFloatRow) {
      // SQLite keeps a NaN as NULL.
      copy_.SetFloat(key, sqlite3_column_type(row, 3) == SQLITE_NULL
                              ? std::numeric_limits<float>::quiet_NaN()
                              : static_cast<float>(sqlite3_column_double(row, 3)));
      return;
    } else if (type == kStringRow) {
      copy_.SetString(key, ColumnText(row, 4));
      return;
    }
    // Left in the file as it is; a later write of the key replaces it.
    unreadRows_.insert(key);
    Log::Line("Preferences: ignoring " + Quoted(key) + " in " + path_ +
              ": its stored value is not one this game writes (type " + ColumnText(row, 1) + ").");
  });
}

void SqlitePreferenceStore::StartWriter() {
  sqlite3_busy_timeout(db_, kWriteBusyMilliseconds);
  writer_ = std::thread([this] { WriterLoop(); });
}

bool SqlitePreferenceStore::Writing() const {
  const SaveStatus status = Status();
  return status == SaveStatus::kSaving || status == SaveStatus::kRetrying;
}

bool SqlitePreferenceStore::Refuse(const std::string& what, const std::string* key) {
  ReportNews();
  std::string why;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    why = refusal_.empty() ? statusMessage_ : refusal_;
  }
  Log::Line("Preferences: could not " + what + (key != nullptr ? " " + Quoted(*key) : "") + " in " +
            path_ + " (" + why + "); " +
            (key != nullptr ? "it keeps its value." : "every value stays."));
  return false;
}

void SqlitePreferenceStore::Queue(const std::string& key, Change change) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.changes.insert_or_assign(key, std::move(change));
    ++queued_;
  }
  queuedSinceWake_.store(true, std::memory_order_relaxed);
}

void SqlitePreferenceStore::FrameEnded() {
  // Waking a thread is a system call, so it is done once a frame rather than once a write.
  if (queuedSinceWake_.exchange(false, std::memory_order_relaxed)) wake_.notify_one();
  ReportNews();
}

bool SqlitePreferenceStore::SetInt(const std::string& key, int value) {
  if (!Writing()) return Refuse("save", &key);
  if (copy_.Holds(key, value)) return true;
  copy_.SetInt(key, value);
  Change change;
  change.type = ValueType::kInt;
  change.intValue = value;
  Queue(key, std::move(change));
  return true;
}

bool SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
  if (!Writing()) return Refuse("save", &key);
  if (copy_.Holds(key, value)) return true;
  copy_.SetFloat(key, value);
  Change change;
  change.type = ValueType::kFloat;
  change.floatValue = value;
  Queue(key, std::move(change));
  return true;
}

bool SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
  if (!Writing()) return Refuse("save", &key);
  if (copy_.Holds(key, value)) return true;
  copy_.SetString(key, value);
  Change change;
  change.type = ValueType::kString;
  change.text = value;
  Queue(key, std::move(change));
  return true;
}

bool SqlitePreferenceStore::DeleteKey(const std::string& key) {
  if (!Writing()) return Refuse("delete", &key);
  if (!copy_.HasKey(key) && unreadRows_.erase(key) == 0) return true;
  copy_.DeleteKey(key);
  Queue(key, Change{});
  return true;
}

bool SqlitePreferenceStore::DeleteAll() {
  if (!Writing()) return Refuse("delete every preference", nullptr);
  copy_.DeleteAll();
  unreadRows_.clear();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.changes.clear();
    pending_.clearFirst = true;
    ++queued_;
  }
  queuedSinceWake_.store(true, std::memory_order_relaxed);
  return true;
}

bool SqlitePreferenceStore::Flush() {
  bool done = true;
  if (writer_.joinable()) {
    std::unique_lock<std::mutex> lock(mutex_);
    const std::uint64_t target = queued_;
    const std::uint64_t failuresBefore = failures_;
    flushNow_ = true;
    queuedSinceWake_.store(false, std::memory_order_relaxed);
    wake_.notify_one();
    // One try is enough: a failure that may pass is tried again later, not waited out here.
    settled_.wait(lock, [&] {
      return committed_ >= target || failures_ != failuresBefore ||
             status_.load(std::memory_order_relaxed) == SaveStatus::kStopped;
    });
    done = committed_ >= target;
  }
  ReportNews();
  return done;
}

std::string SqlitePreferenceStore::StatusMessage() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return Status() == SaveStatus::kSaving ? std::string() : statusMessage_;
}

void SqlitePreferenceStore::Tell(std::string line) {
  news_.push_back(std::move(line));
  hasNews_.store(true, std::memory_order_release);
}

void SqlitePreferenceStore::ReportNews() {
  if (!hasNews_.load(std::memory_order_acquire)) return;
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    lines.swap(news_);
    hasNews_.store(false, std::memory_order_relaxed);
  }
  for (const std::string& line : lines) Log::Line(line);
}

void SqlitePreferenceStore::WriterLoop() {
  // The frame comes first: the writer yields the core when both want it.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    auto ready = [&] {
      if (stop_ || (flushNow_ && !pending_.Empty())) return true;
      if (pending_.Empty()) return false;
      return status_.load(std::memory_order_relaxed) != SaveStatus::kRetrying ||
             std::chrono::steady_clock::now() >= retryAt_;
    };
    if (status_.load(std::memory_order_relaxed) == SaveStatus::kRetrying && !pending_.Empty()) {
      wake_.wait_until(lock, retryAt_, ready);
    } else {
      // Nobody may end a frame (a tool), so the writer also looks for work now and then.
      wake_.wait_for(lock, kIdleLook, ready);
    }
    if (!ready()) continue;
    flushNow_ = false;
    if (pending_.Empty()) break;  // stopping, with nothing left to write

    Batch batch = std::move(pending_);
    pending_ = Batch{};
    const std::uint64_t reached = queued_;
    lock.unlock();
    std::string why;
    int system = 0;
    const int code = Commit(batch, &why, &system);
    lock.lock();

    const SaveStatus was = status_.load(std::memory_order_relaxed);
    if (code == SQLITE_OK) {
      committed_ = reached;
      retryDelay_ = std::chrono::milliseconds(0);
      if (was == SaveStatus::kRetrying) {
        Tell("Preferences: saving to " + path_ + " works again; every change is written.");
        statusMessage_.clear();
        status_.store(SaveStatus::kSaving, std::memory_order_release);
      }
    } else {
      ++failures_;
      statusMessage_ = why + ": " + Advice(code, system);
      if (MayPass(code)) {
        // Older than whatever was queued meanwhile, so the newer changes win.
        if (!pending_.clearFirst) {
          for (auto& [key, change] : pending_.changes)
            batch.changes.insert_or_assign(key, std::move(change));
          pending_ = std::move(batch);
        }
        retryDelay_ = std::min(kLongestRetry, std::max(kFirstRetry, retryDelay_ * 2));
        retryAt_ = std::chrono::steady_clock::now() + retryDelay_;
        if (was != SaveStatus::kRetrying) {
          Tell("Preferences: could not write the latest changes to " + path_ + " (" +
               statusMessage_ + "). The file keeps its previous values; the game goes on.");
        }
        status_.store(SaveStatus::kRetrying, std::memory_order_release);
      } else {
        pending_ = Batch{};
        Tell("Preferences: could not write the latest changes to " + path_ + " (" + statusMessage_ +
             "). The file keeps its previous values; the game goes on.");
        status_.store(SaveStatus::kStopped, std::memory_order_release);
      }
    }
    settled_.notify_all();
    // When stopping, what was queued meanwhile still goes; a failure ends it.
    if ((stop_ && code != SQLITE_OK) ||
        status_.load(std::memory_order_relaxed) == SaveStatus::kStopped) {
      break;
    }
  }
  settled_.notify_all();
}

int SqlitePreferenceStore::Commit(const Batch& batch, std::string* why, int* system) {
  int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  auto run = [&](sqlite3_stmt* statement, int bound) {
    int step = bound == SQLITE_OK ? sqlite3_step(statement) : bound;
    sqlite3_reset(statement);
    // Unbinds the batch's strings, which the statement only borrowed.
    sqlite3_clear_bindings(statement);
    return step == SQLITE_DONE ? SQLITE_OK : step;
  };
  if (code == SQLITE_OK && batch.clearFirst) code = run(removeAll_, SQLITE_OK);
  for (auto it = batch.changes.begin(); code == SQLITE_OK && it != batch.changes.end(); ++it) {
    const std::string& key = it->first;
    const Change& change = it->second;
    if (change.type == ValueType::kNone) {
      code = run(remove_, BindKey(remove_, key));
      continue;
    }
    int bound = BindKey(upsert_, key);
    switch (change.type) {
      case ValueType::kInt:
        if (bound == SQLITE_OK) bound = sqlite3_bind_int(upsert_, 2, kIntRow);
        if (bound == SQLITE_OK) bound = sqlite3_bind_int(upsert_, 3, change.intValue);
        break;
      case ValueType::kFloat:
        if (bound == SQLITE_OK) bound = sqlite3_bind_int(upsert_, 2, kFloatRow);
        if (bound == SQLITE_OK) bound = sqlite3_bind_double(upsert_, 4, change.floatValue);
        break;
      default:
        if (bound == SQLITE_OK) bound = sqlite3_bind_int(upsert_, 2, kStringRow);
        if (bound == SQLITE_OK) {
          bound = sqlite3_bind_text64(upsert_, 5, change.text.data(), change.text.size(),
                                      SQLITE_STATIC, SQLITE_UTF8);
        }
        break;
    }
    code = run(upsert_, bound);
  }
  if (code == SQLITE_OK) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    *why = Explain(db_, code);
    *system = sqlite3_system_errno(db_);
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return code;
}

}  // namespace platform
