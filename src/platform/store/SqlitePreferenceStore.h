#pragma once

// SqlitePreferenceStore: PreferenceStore persisted in one SQLite file.
//
//  * Open loads every row into memory; reads never touch SQLite.
//  * Every write goes through to the file before it returns (WAL journal,
//    synchronous=FULL, one autocommit statement per write, prepared statements
//    kept open), so it survives the process being killed at any point.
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
//  * A file that cannot be opened or created at all (missing directory, no
//    permission, read-only, is a directory, ...) throws PreferenceStoreError
//    with the path in its message. Busy/locked/I/O errors are never treated as
//    corruption.
//  * Keys and values reach SQL only as bound parameters.
//  * Floats are stored as REAL and read back bit-identical; NaN is stored as
//    NULL (SQLite cannot hold NaN) and reads back as a quiet NaN.
//  * Assumes a single writer: another process changing the file while it is
//    open is not seen by this store.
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
  // file cannot be opened/created or a recovery cannot be carried out.
  explicit SqlitePreferenceStore(std::string path, Diagnostic diagnostic = {});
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

 private:
  struct DbCloser {
    void operator()(sqlite3* db) const noexcept;
  };
  struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const noexcept;
  };
  using Db = std::unique_ptr<sqlite3, DbCloser>;
  using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

  void open_and_load();
  void close() noexcept;
  void report(const std::string& message) const;
  void run_write(sqlite3_stmt* stmt, const char* what, const std::string_view* key);

  std::string path_;
  Diagnostic diagnostic_;
  std::optional<std::string> recovered_from_;
  std::string recovery_reason_;
  std::string journal_mode_;

  // Declared before the statements so it is destroyed after them.
  Db db_;
  Stmt upsert_;
  Stmt delete_one_;
  Stmt delete_all_;
};

}  // namespace engine
