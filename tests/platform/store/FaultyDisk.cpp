/*
 * Registers an SQLite VFS that stands in front of the platform's default one. Opening a file
 * builds a File wrapper whose method table points at the functions here; each unwraps the real
 * file and forwards the call, unless a switch tells it to answer with an error or end the process.
 * The switches and the write counter are globals, because SQLite calls plain functions, and
 * FaultyDisk sets them. The constructor must run before the database is opened, and connections
 * must be closed before the destructor takes the VFS away.
 */
#include "tests/platform/store/FaultyDisk.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cassert>

namespace platform::storetest {
namespace {

// Lives in memory SQLite allocates. `base` must stay first, since SQLite holds a pointer to it
// that is cast back to File. `database` is true for a main database file and false for journals.
struct File {
  sqlite3_file base;
  sqlite3_file* real;
  bool database;
};

sqlite3_vfs gVfs;
// The default VFS while a FaultyDisk lives, null otherwise; the constructor's assertion relies on
// that.
sqlite3_vfs* gReal = nullptr;
sqlite3_io_methods gMethods;
std::atomic<int> gWriteFailure{0};
std::atomic<bool> gSharedMemoryFailure{false};
std::atomic<int> gWrites{0};
std::atomic<bool> gEndAtDatabaseWrite{false};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

int Close(sqlite3_file* file) { return Real(file)->pMethods->xClose(Real(file)); }
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
// The order matters: a refused write is neither counted nor able to end the process. Journal
// writes pass the second check, so the journal is written before the first database write exits.
// _exit skips destructors and SQLite's own cleanup, which would remove that journal.
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  if (int code = gWriteFailure.load()) return code;
  if (gEndAtDatabaseWrite.load() && reinterpret_cast<File*>(file)->database) _exit(0);
  ++gWrites;
  return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
// Can be made to fail like a write, but does not add to the write count.
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  if (int code = gWriteFailure.load()) return code;
  return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
  if (int code = gWriteFailure.load()) return code;
  ++gWrites;
  return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) { return Real(file)->pMethods->xLock(Real(file), level); }
int Unlock(sqlite3_file* file, int level) {
  return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
  return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
  return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }
int DeviceCharacteristics(sqlite3_file* file) {
  return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
// Fails on every call while the switch is on, not just on those that extend the index, so a
// write-ahead database cannot map its index at all.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
  if (gSharedMemoryFailure.load()) return SQLITE_IOERR_SHMSIZE;
  return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
  return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
  return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
  return Real(file)->pMethods->xUnfetch(Real(file), offset, page);
}

// Opens the real file in the space right behind the wrapper. The first parameter is the wrapping
// VFS, so gReal is passed on in its place.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  File* wrapped = reinterpret_cast<File*>(file);
  wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
  // Stays null if the real open leaves no methods, which tells SQLite there is nothing to close.
  wrapped->base.pMethods = nullptr;
  wrapped->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  int code = gReal->xOpen(gReal, name, wrapped->real, flags, outFlags);
  // The unix files this wraps all speak version 3 of the methods.
  if (wrapped->real->pMethods != nullptr) {
    // gMethods promises version 3, so the shared-memory and fetch calls are forwarded without
    // checking that the real file has them.
    assert(wrapped->real->pMethods->iVersion >= 3);
    wrapped->base.pMethods = &gMethods;
  }
  return code;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  if (int code = gWriteFailure.load()) return code;
  return gReal->xDelete(gReal, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return gReal->xAccess(gReal, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return gReal->xFullPathname(gReal, name, size, out);
}

}  // namespace

FaultyDisk::FaultyDisk() {
  assert(gReal == nullptr);
  gReal = sqlite3_vfs_find(nullptr);
  // Starting from a copy keeps the real functions for everything not replaced below, such as
  // randomness, sleeping and time.
  gVfs = *gReal;
  gVfs.zName = "faulty-disk";
  // SQLite allocates this many bytes per file: the wrapper plus the real VFS's own file, laid out
  // as Open expects.
  gVfs.szOsFile = static_cast<int>(sizeof(File)) + gReal->szOsFile;
  gVfs.pNext = nullptr;
  gVfs.xOpen = Open;
  gVfs.xDelete = Delete;
  gVfs.xAccess = Access;
  gVfs.xFullPathname = FullPathname;
  gMethods = sqlite3_io_methods{3,
                                Close,
                                Read,
                                Write,
                                Truncate,
                                Sync,
                                FileSize,
                                Lock,
                                Unlock,
                                CheckReservedLock,
                                FileControl,
                                SectorSize,
                                DeviceCharacteristics,
                                ShmMap,
                                ShmLock,
                                ShmBarrier,
                                ShmUnmap,
                                Fetch,
                                Unfetch};
  // The globals outlive each FaultyDisk, so faults left by an earlier one are cleared before
  // registration makes this VFS the default.
  gWriteFailure = 0;
  gSharedMemoryFailure = false;
  gWrites = 0;
  gEndAtDatabaseWrite = false;
  sqlite3_vfs_register(&gVfs, 1);
}

FaultyDisk::~FaultyDisk() {
  sqlite3_vfs_unregister(&gVfs);
  // The real VFS was never unregistered; registering it again only makes it the default once more.
  sqlite3_vfs_register(gReal, 1);
  gReal = nullptr;
}

void FaultyDisk::FailWrites(int code) { gWriteFailure = code; }
void FaultyDisk::FailSharedMemory(bool fail) { gSharedMemoryFailure = fail; }
void FaultyDisk::EndProcessAtDatabaseWrite() { gEndAtDatabaseWrite = true; }
// Reads and clears in one atomic step, so a write counted meanwhile is not lost.
int FaultyDisk::TakeWriteCount() { return gWrites.exchange(0); }

}  // namespace platform::storetest
