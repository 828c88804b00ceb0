#pragma once

#include <memory>
#include <string>

#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The desktop store: one SQLite file in WAL mode with full sync, so that every write, made as its
// own transaction, survives a crash or a power cut. Every value is loaded into a copy at open and
// reads are served from that copy only.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // Opens the store at `path`, creating its folder and the file when they are missing.
  // A file that cannot be opened or is damaged (not a database, failing its check, holding
  // another program's tables) is never changed: it is renamed, with its -wal and -shm files, to
  // `<path>.damaged-<YYYYmmdd-HHMMSS>` (plus "-2", "-3"... when taken) and a fresh store starts at
  // `path`. A file that is only busy (locked by another program, disk full) is left where it is.
  // `*message` is left empty when all went well, else holds one line for the console saying what
  // happened and where a moved file now is; the caller logs it (Open logs only rows it skips).
  // Returns nullptr, with the message, when no store can be kept at `path`; the caller then keeps
  // preferences in memory and says so.
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, std::string* message);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  const std::string& Path() const { return path_; }

  bool HasKey(const std::string& key) const override { return copy_.HasKey(key); }
  ValueType TypeOf(const std::string& key) const override { return copy_.TypeOf(key); }
  int GetInt(const std::string& key) const override { return copy_.GetInt(key); }
  float GetFloat(const std::string& key) const override { return copy_.GetFloat(key); }
  std::string GetString(const std::string& key) const override { return copy_.GetString(key); }

  // The file is written first; the copy changes only once the write is durable.
  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;

  // Every write is already durable when it returns.
  void Save() override {}

 private:
  enum class Write { kSave, kDelete, kDeleteAll };

  SqlitePreferenceStore(std::string path, sqlite3* db);

  // One attempt at `path`, with no moving aside. On failure returns nullptr, tells why in
  // `*reason` and whether the file itself is at fault (`*damaged`) rather than busy.
  static std::unique_ptr<SqlitePreferenceStore> Connect(const std::string& path, bool* damaged,
                                                        std::string* reason);
  // Prepares the statements and fills the copy; an SQLite result code.
  int Start();
  // Runs a prepared write whose parameters were bound with result `bound`; a failure is logged
  // with what it means for `key`. Clears the bindings either way.
  bool Run(sqlite3_stmt* statement, int bound, Write write, const std::string& key);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
  MemoryPreferenceStore copy_;
};

}  // namespace platform
