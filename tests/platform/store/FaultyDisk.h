#pragma once

namespace platform::storetest {

// While it lives, every SQLite file opened goes through a thin layer over the real one that can
// be told to fail the way a full or failing disk does. Real files, real SQLite: only the answers
// of the chosen calls are replaced. One at a time.
class FaultyDisk {
 public:
  FaultyDisk();
  ~FaultyDisk();
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  // Every write, truncation and sync of a file answers `code` (an SQLite result code such as
  // SQLITE_FULL); 0 lets them through again.
  void FailWrites(int code);
  // Growing the shared-memory index fails as it does when the disk is full.
  void FailSharedMemory(bool fail);
  // The process ends (as a crash or a power cut would end it) at its first write to a database
  // file itself, after its journal is on disk: the way to leave a hot journal behind. For a
  // child process only.
  void EndProcessAtDatabaseWrite();
  // Writes and syncs that reached the real disk since the last call.
  int TakeWriteCount();
};

}  // namespace platform::storetest
