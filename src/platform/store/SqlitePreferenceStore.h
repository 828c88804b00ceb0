#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The desktop store: one SQLite file in WAL mode with full sync. Every value is loaded into a
// copy at open and reads are served from that copy only. A write changes the copy at once and is
// queued, nothing more, so the frame never waits; at the end of the frame (FrameEnded) a writer
// thread of the store's own is woken and commits whatever is queued as one transaction. A change
// therefore waits for the end of its frame, the commit in progress and its own commit; with no
// frame to end (a tool) the writer looks for work every 100 ms. Setting a key to the value it
// holds queues nothing. A committed batch survives a crash or a power cut.
//
// When a commit fails the transaction rolls back (the file keeps its previous values), the log and
// Status() say so, and the game plays on from the copy:
// - full disk, locked by another program, an I/O error or lack of memory may pass: the changes
//   stay queued and are tried again after 1 s, then 2 s, 4 s ... up to 30 s, and at each Flush;
//   Set* go on returning true meanwhile;
// - a file or folder that can no longer be written, or a file found damaged, will not mend itself
//   this run: writing stops, what was queued stays in memory only, and Set* return false.
// The store is used from one thread (the frame's); the writer thread is its own business.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // Opens the store at `path`, creating its folder and the file when they are missing.
  // A file that is damaged (not a database, failing its check, holding another program's tables)
  // is never changed: it is renamed, with its -wal and -shm files, to
  // `<path>.damaged-<YYYYmmdd-HHMMSS>` (plus "-2", "-3"... when taken) and a fresh store starts at
  // `path`. A file that is fine but cannot be written now (full disk, read-only file or folder,
  // another copy of the game using it) stays where it is, untouched, and is opened read-only when
  // it can be read: its values are there, writes are refused. A -journal or -wal beside the file
  // that cannot belong to it is renamed to `<path>-journal.stray-<stamp>` (or -wal) and not
  // applied.
  // `*message` is left empty when all went well, else holds the lines for the console saying what
  // happened, where a moved file now is and what to do; the caller logs it (Open logs only rows
  // it skips). Returns nullptr, with the message, when no store can be kept or read at `path`; the
  // caller then keeps preferences in memory and says so.
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, std::string* message);

  // Writes what is queued (one last try) and closes the file.
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  const std::string& Path() const { return path_; }

  bool HasKey(const std::string& key) const override { return copy_.HasKey(key); }
  ValueType TypeOf(const std::string& key) const override { return copy_.TypeOf(key); }
  int GetInt(const std::string& key) const override { return copy_.GetInt(key); }
  float GetFloat(const std::string& key) const override { return copy_.GetFloat(key); }
  std::string GetString(const std::string& key) const override { return copy_.GetString(key); }

  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;

  // Changes are handed over at the end of the frame; Save only passes on the store's news.
  void Save() override { ReportNews(); }
  bool Flush() override;
  SaveStatus Status() const override { return status_.load(std::memory_order_acquire); }
  std::string StatusMessage() const override;
  void FrameEnded() override;

 private:
  enum class Mode { kWrite, kReadOnly, kImmutable };
  // One queued change of a key: a value, or (type kNone) a deletion.
  struct Change {
    ValueType type = ValueType::kNone;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string text;
  };
  // What one transaction writes: optionally every row deleted first, then each change.
  struct Batch {
    bool clearFirst = false;
    std::unordered_map<std::string, Change> changes;
    bool Empty() const { return !clearFirst && changes.empty(); }
  };
  // Why a connection could not be made.
  struct Failure {
    int code = 0;
    int system = 0;
    std::string reason;
    bool damaged = false;
  };

  explicit SqlitePreferenceStore(std::string path);

  // One attempt at `path` in `mode`, with no moving aside.
  static std::unique_ptr<SqlitePreferenceStore> Connect(const std::string& path, Mode mode,
                                                        Failure* failure);
  // Opens `path` without writing, for the reason `why`; `othersWrite` when another copy of the
  // game may be writing it meanwhile. nullptr with `*failure` when it cannot be read either.
  static std::unique_ptr<SqlitePreferenceStore> ConnectReadOnly(const std::string& path,
                                                                bool othersWrite,
                                                                const std::string& why,
                                                                Failure* failure);
  // Prepares the statements (when writing) and fills the copy; an SQLite result code.
  int Start(Mode mode);
  void StartWriter();

  // A write of `key` (nullptr: of every key) refused because the store cannot write now; always
  // false.
  bool Refuse(const std::string& what, const std::string* key);
  // Queues `change` of `key` for the writer.
  void Queue(const std::string& key, Change change);
  bool Writing() const;

  void WriterLoop();
  // Writes `batch` as one transaction; an SQLite result code. When it is not SQLITE_OK the
  // transaction rolled back and `*why`, `*system` say what went wrong.
  int Commit(const Batch& batch, std::string* why, int* system);
  // Under mutex_: a line for the log at the next ReportNews.
  void Tell(std::string line);
  // Logs, on the caller's thread, what the writer had to say since the last call.
  void ReportNews();

  std::string path_;
  sqlite3* db_ = nullptr;
  // Held for as long as the store lives, so a second copy of the game sees the file is in use.
  int lockFd_ = -1;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
  MemoryPreferenceStore copy_;
  // Keys whose rows the copy could not take; a delete must still reach them.
  std::unordered_set<std::string> unreadRows_;
  // Why writes are refused; empty while writing.
  std::string refusal_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable settled_;
  Batch pending_;
  std::uint64_t queued_ = 0;     // changes queued so far, counted
  std::uint64_t committed_ = 0;  // the count reached by the last commit that succeeded
  std::uint64_t failures_ = 0;   // commits that failed so far
  bool flushNow_ = false;
  bool stop_ = false;
  std::chrono::steady_clock::time_point retryAt_{};
  std::chrono::milliseconds retryDelay_{0};
  std::string statusMessage_;
  std::vector<std::string> news_;
  std::atomic<bool> hasNews_{false};
  // Something was queued since the writer was last woken.
  std::atomic<bool> queuedSinceWake_{false};
  std::atomic<SaveStatus> status_{SaveStatus::kSaving};
  std::thread writer_;
};

}  // namespace platform
