#include "platform/store/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <vector>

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

// How long a write waits for another program holding the file (a backup tool, say) before it
// counts as failed. Nothing else of ours ever holds it.
constexpr int kBusyMilliseconds = 200;

// The files SQLite keeps beside the database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// Locked, full or out of memory says nothing about the file itself, so it is not moved for that.
bool FileIsAtFault(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
      return false;
    default:
      return true;
  }
}

std::string Explain(sqlite3* db, int code) {
  std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  if (int system = db != nullptr ? sqlite3_system_errno(db) : 0; system != 0) {
    text += std::string(": ") + std::strerror(system);
  }
  return text;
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
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Renames `path` and its companion files to a free `<path>.damaged-<stamp>[-n]`. Returns the new
// name of the main file, or "" with `*error` set.
std::string MoveAside(const std::string& path, std::string* error) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + ".damaged-" + stamp;
  for (int counter = 1; counter < 1000; ++counter) {
    const std::string target = counter == 1 ? base : base + "-" + std::to_string(counter);
    bool taken = Exists(target);
    for (const char* suffix : kCompanionSuffixes) taken = taken || Exists(target + suffix);
    if (taken) continue;
    if (int code = RenameNoReplace(path, target); code != 0) {
      if (code == EEXIST) continue;
      *error = std::strerror(code);
      return {};
    }
    for (const char* suffix : kCompanionSuffixes) {
      // A journal left behind would be replayed into the fresh store, so it must move too.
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

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, sqlite3* db)
    : path_(std::move(path)), db_(db) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_finalize(removeAll_);
  sqlite3_close(db_);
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
  bool damaged = false;
  std::unique_ptr<SqlitePreferenceStore> store = Connect(path, &damaged, &reason);
  if (store) return store;
  if (!damaged || !Exists(path)) {
    said = "Preferences: could not open " + path + " (" + reason + "); it was left untouched.";
    return nullptr;
  }
  std::string moveError;
  const std::string moved = MoveAside(path, &moveError);
  if (moved.empty()) {
    said = "Preferences: " + path + " cannot be used (" + reason +
           ") and could not be moved aside (" + moveError + "); it was left untouched.";
    return nullptr;
  }
  std::string freshReason;
  store = Connect(path, &damaged, &freshReason);
  if (!store) {
    said = "Preferences: " + path + " cannot be used (" + reason +
           "); it was moved, unchanged, to " + moved +
           ", but a fresh store could not be created in its place (" + freshReason + ").";
    return nullptr;
  }
  said = "Preferences: " + path + " cannot be used (" + reason + "). It was moved, unchanged, to " +
         moved + "; starting with fresh preferences.";
  return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Connect(const std::string& path,
                                                                      bool* damaged,
                                                                      std::string* reason) {
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(
      path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // From here the store owns the connection and closes it on every way out.
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, db));
  auto fail = [&](int failure, std::string why) -> std::unique_ptr<SqlitePreferenceStore> {
    *damaged = FileIsAtFault(failure);
    *reason = std::move(why);
    return nullptr;
  };
  if (code != SQLITE_OK) return fail(code, Explain(db, code));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyMilliseconds);
  // Until the file is known to be ours, closing must not fold a journal into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(db, "main") == 1) {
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

  std::string journal;
  code = Query(db, "PRAGMA journal_mode=WAL",
               [&](sqlite3_stmt* row) { journal = ColumnText(row, 0); });
  if (code == SQLITE_OK)
    code = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) code = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) code = store->Start();
  if (code != SQLITE_OK) return fail(code, Explain(db, code));
  if (journal != "wal") {
    Log::Line("Preferences: " + path + " could not use a write-ahead journal (it uses \"" +
              journal + "\"); every write is still made durable before it returns.");
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return store;
}

int SqlitePreferenceStore::Start() {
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
    Log::Line("Preferences: ignoring " + Quoted(key) + " in " + path_ +
              ": its stored value is not one this game writes (type " + ColumnText(row, 1) + ").");
  });
}

bool SqlitePreferenceStore::Run(sqlite3_stmt* statement, int bound, Write write,
                                const std::string& key) {
  int code = bound == SQLITE_OK ? sqlite3_step(statement) : bound;
  const bool done = code == SQLITE_DONE;
  if (!done) {
    const std::string why = bound == SQLITE_OK ? Explain(db_, code) : sqlite3_errstr(bound);
    switch (write) {
      case Write::kSave:
        Log::Line("Preferences: could not save " + Quoted(key) + " to " + path_ + " (" + why +
                  "); it keeps its previous value.");
        break;
      case Write::kDelete:
        Log::Line("Preferences: could not delete " + Quoted(key) + " from " + path_ + " (" + why +
                  "); it keeps its value.");
        break;
      case Write::kDeleteAll:
        Log::Line("Preferences: could not delete every preference in " + path_ + " (" + why +
                  "); every value stays.");
        break;
    }
  }
  sqlite3_reset(statement);
  // Unbinds the caller's strings, which the statement only borrowed.
  sqlite3_clear_bindings(statement);
  return done;
}

namespace {

int BindKey(sqlite3_stmt* statement, const std::string& key) {
  return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int BindKeyAndType(sqlite3_stmt* statement, const std::string& key, int type) {
  int code = BindKey(statement, key);
  return code == SQLITE_OK ? sqlite3_bind_int(statement, 2, type) : code;
}

}  // namespace

bool SqlitePreferenceStore::SetInt(const std::string& key, int value) {
  int bound = BindKeyAndType(upsert_, key, kIntRow);
  if (bound == SQLITE_OK) bound = sqlite3_bind_int(upsert_, 3, value);
  if (!Run(upsert_, bound, Write::kSave, key)) return false;
  copy_.SetInt(key, value);
  return true;
}

bool SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
  int bound = BindKeyAndType(upsert_, key, kFloatRow);
  if (bound == SQLITE_OK) bound = sqlite3_bind_double(upsert_, 4, value);
  if (!Run(upsert_, bound, Write::kSave, key)) return false;
  copy_.SetFloat(key, value);
  return true;
}

bool SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
  int bound = BindKeyAndType(upsert_, key, kStringRow);
  if (bound == SQLITE_OK) {
    bound = sqlite3_bind_text64(upsert_, 5, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  if (!Run(upsert_, bound, Write::kSave, key)) return false;
  copy_.SetString(key, value);
  return true;
}

bool SqlitePreferenceStore::DeleteKey(const std::string& key) {
  if (!Run(remove_, BindKey(remove_, key), Write::kDelete, key)) return false;
  copy_.DeleteKey(key);
  return true;
}

bool SqlitePreferenceStore::DeleteAll() {
  if (!Run(removeAll_, SQLITE_OK, Write::kDeleteAll, {})) return false;
  copy_.DeleteAll();
  return true;
}

}  // namespace platform
