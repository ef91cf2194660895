#pragma once

// SqlitePreferenceStore: PreferenceStore persisted in one SQLite file.
//
//  * Open loads every row into memory; reads never touch SQLite.
//  * One store per file: open takes an exclusive lock (flock) on the file and keeps it until
//    the store is closed, so a second store on the same file throws PreferenceStoreError
//    ("... is in use by another process", or "by another store of this process") before
//    reading or writing anything.
//  * Writes go into one transaction, begun by the first write after a commit and ended by
//    commit() (the engine commits at the end of every frame) or by closing the store (WAL
//    journal, synchronous=FULL, prepared statements kept open). A process killed at any point
//    keeps every committed write and none of the writes after the last commit. A write that
//    fails can take the uncommitted ones with it (SQLite rolls the transaction back on a full
//    disk or an I/O error); memory keeps them.
//  * A file that cannot be read as a store (not a database, corrupt, failing
//    PRAGMA quick_check, wrong schema or bad rows) is renamed aside to
//    "<path>.corrupt-<UTC yyyymmdd-hhmmss>[-N]" (with its -wal/-shm/-journal
//    sidecars, renamed the same way), reported through the diagnostic callback,
//    and a fresh store is started at <path>. Nothing is ever deleted. A file without
//    the SQLite header is judged before SQLite opens it, so it and its sidecars move
//    byte for byte; a file that SQLite must open to judge is closed without a
//    checkpoint, so its -wal is not folded in (SQLite may still roll back a hot
//    rollback journal and rebuild the -shm index while reading it: its own crash
//    recovery).
//  * A path that cannot be a store throws PreferenceStoreError with the path in its
//    message, at once and without touching it: an empty path, a folder, a FIFO, a device,
//    a missing or unwritable folder (SQLite keeps its journal beside the file), a file that
//    cannot be written. Busy/locked/I/O errors are never treated as corruption.
//  * Keys and values reach SQL only as bound parameters.
//  * Floats are stored as REAL and read back bit-identical; NaN is stored as
//    NULL (SQLite cannot hold NaN) and reads back as a quiet NaN.
#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore : public PreferenceStore {
 public:
  using Diagnostic = std::function<void(std::string)>;

  // Opens (or creates) the store at `path`. Throws PreferenceStoreError when the
  // file cannot be opened/created, is in use, or a recovery cannot be carried out.
  explicit SqlitePreferenceStore(std::string path, Diagnostic diagnostic = {});
  // Commits what is left; a failure then goes to the diagnostic callback.
  ~SqlitePreferenceStore() override;

  const std::string& path() const noexcept { return path_; }
  // Where an unreadable file found at open was moved to, if that happened.
  const std::optional<std::string>& recovered_from() const noexcept { return recovered_from_; }
  // Why it was judged unreadable (empty when no recovery happened).
  const std::string& recovery_reason() const noexcept { return recovery_reason_; }
  // "wal" normally; something else only if the filesystem refused WAL (reported).
  const std::string& journal_mode() const noexcept { return journal_mode_; }

 protected:
  void persist_set(std::string_view key, const PreferenceValue& value) override;
  void persist_erase(std::string_view key) override;
  void persist_clear() override;
  void persist_commit() override;

 private:
  struct DbCloser {
    void operator()(sqlite3* db) const noexcept;
  };
  struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const noexcept;
  };
  using Db = std::unique_ptr<sqlite3, DbCloser>;
  using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

  // The open store file holding the lock; closing it releases the lock. The files locked in
  // this process are noted, so that a second store refuses one without opening it: closing any
  // descriptor of a file drops the locks SQLite holds on it for the process.
  class LockedFile {
   public:
    LockedFile() = default;
    LockedFile(LockedFile&& other) noexcept;
    LockedFile& operator=(LockedFile&& other) noexcept;
    ~LockedFile();
    int fd() const noexcept { return fd_; }

   private:
    friend class SqlitePreferenceStore;
    void release() noexcept;

    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    bool noted_ = false;
  };
  static LockedFile lock_store_file(const std::string& path);

  void open_and_load();
  void close() noexcept;
  void report(const std::string& message) const;
  void run_write(sqlite3_stmt* stmt, const char* what, const std::string_view* key);
  void begin_if_committed();

  std::string path_;
  Diagnostic diagnostic_;
  std::optional<std::string> recovered_from_;
  std::string recovery_reason_;
  std::string journal_mode_;

  // Declared in the order of opening, so that the database closes before the lock is released
  // and the statements are finalized before the database closes.
  LockedFile lock_;
  Db db_;
  Stmt begin_;
  Stmt commit_;
  Stmt rollback_;
  Stmt upsert_;
  Stmt delete_one_;
  Stmt delete_all_;
};

}  // namespace engine
