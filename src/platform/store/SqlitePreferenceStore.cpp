#include "platform/store/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Stamped in the database header so a store is told apart from other SQLite files.
constexpr int kApplicationId = 0x50524546;  // "PREF"
constexpr int kSchemaVersion = 1;

// Row type codes in the `type` column.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

// The files the stores of this process hold locked, by device and inode.
std::set<std::pair<dev_t, ino_t>>& files_locked_here() {
  static std::set<std::pair<dev_t, ino_t>> files;
  return files;
}

// The file exists but is not a readable store: recover by moving it aside.
class Unreadable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

bool is_corruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string describe(sqlite3* db, int rc) {
  std::string out = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  out += " (sqlite code " + std::to_string(rc);
  if (db) {
    const int sys = sqlite3_system_errno(db);
    if (sys != 0) out += ", " + std::string(std::strerror(sys));
  }
  out += ")";
  return out;
}

std::string quoted(const std::string& path) { return "'" + path + "'"; }

// Printable, bounded rendering of a game-supplied key for error messages.
std::string key_for_message(std::string_view key) {
  std::string out = "\"";
  for (char c : key.substr(0, 80)) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f)
      out += '?';
    else
      out += c;
  }
  if (key.size() > 80) out += "...";
  return out + "\"";
}

// Throws Unreadable for corruption codes and PreferenceStoreError for the rest.
[[noreturn]] void fail(sqlite3* db, int rc, const std::string& path, const std::string& what) {
  if (is_corruption(rc)) throw Unreadable(what + ": " + describe(db, rc));
  throw PreferenceStoreError(
      path, "preference store " + quoted(path) + ": " + what + ": " + describe(db, rc));
}

struct StmtGuard {
  sqlite3_stmt* stmt = nullptr;
  StmtGuard() = default;
  StmtGuard(const StmtGuard&) = delete;
  StmtGuard& operator=(const StmtGuard&) = delete;
  ~StmtGuard() { sqlite3_finalize(stmt); }
};

void prepare(sqlite3* db, const std::string& path, const char* sql, sqlite3_stmt** out) {
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
  if (rc != SQLITE_OK) fail(db, rc, path, std::string("preparing \"") + sql + "\"");
}

void exec(sqlite3* db, const std::string& path, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(db, rc, path, std::string("running \"") + sql + "\"");
}

// Runs `sql` and returns every row's first column as text.
std::vector<std::string> query_column(sqlite3* db, const std::string& path, const char* sql,
                                      std::size_t max_rows = SIZE_MAX) {
  StmtGuard g;
  prepare(db, path, sql, &g.stmt);
  std::vector<std::string> rows;
  for (;;) {
    const int rc = sqlite3_step(g.stmt);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) fail(db, rc, path, std::string("running \"") + sql + "\"");
    if (rows.size() < max_rows) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(g.stmt, 0));
      rows.emplace_back(text ? text : "");
    }
  }
  return rows;
}

std::int64_t query_int(sqlite3* db, const std::string& path, const char* sql) {
  StmtGuard g;
  prepare(db, path, sql, &g.stmt);
  const int rc = sqlite3_step(g.stmt);
  if (rc != SQLITE_ROW) {
    fail(db, rc == SQLITE_DONE ? SQLITE_ERROR : rc, path, std::string("running \"") + sql + "\"");
  }
  return sqlite3_column_int64(g.stmt, 0);
}

bool path_exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// Reads the 16-byte SQLite magic without involving SQLite, so that a file that is
// plainly not a database is moved aside with it and its sidecars untouched.
// Returns true for an empty file (a fresh store) or a good magic.
bool has_sqlite_magic_or_is_empty(int fd) {
  static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                      'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  struct stat st;
  if (::fstat(fd, &st) != 0 || st.st_size == 0) return true;
  char head[16] = {};
  const ssize_t got = ::pread(fd, head, sizeof head, 0);
  return got == static_cast<ssize_t>(sizeof head) && std::memcmp(head, kMagic, sizeof head) == 0;
}

std::string parent_dir(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

const char* file_kind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

PreferenceStoreError not_a_file(const std::string& path, mode_t mode) {
  return PreferenceStoreError(
      path, "preference store " + quoted(path) + " is " + file_kind(mode) + ", not a regular file");
}

// Refuses, before anything opens it, a path that cannot hold a store: opening a FIFO or a
// device could block or act on the device, and SQLite creates its journal beside the file.
void check_store_path(const std::string& path) {
  if (path.empty()) {
    throw PreferenceStoreError(path, "a preference store needs a file name, and the path is empty");
  }
  struct stat st;
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (const int err = errno; !exists && err != ENOENT) {
    throw PreferenceStoreError(
        path, "cannot open preference store " + quoted(path) + ": " + std::strerror(err));
  }
  if (exists && !S_ISREG(st.st_mode)) throw not_a_file(path, st.st_mode);
  const std::string folder = parent_dir(path);
  if (::access(folder.c_str(), W_OK | X_OK) == 0) return;
  const int err = errno;
  if (!exists) {
    throw PreferenceStoreError(path, "cannot create preference store " + quoted(path) +
                                         " in the folder " + quoted(folder) + ": " +
                                         std::strerror(err));
  }
  if (::access(path.c_str(), W_OK) == 0) {
    throw PreferenceStoreError(path, "preference store " + quoted(path) +
                                         " is writable but its folder " + quoted(folder) +
                                         " is not (" + std::strerror(err) +
                                         "): SQLite keeps its journal files beside the store");
  }
}

// Makes renames/creations in the directory durable; best effort.
void sync_parent_dir(const std::string& path) {
  const int fd = ::open(parent_dir(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

std::string utc_stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Renames `from` to `to` only if `to` does not exist. Returns false if it does.
bool rename_no_replace(const std::string& from, const std::string& to) {
  // link() refuses to overwrite atomically; fall back to check-then-rename on
  // filesystems without hard links.
  if (::link(from.c_str(), to.c_str()) == 0) {
    if (::unlink(from.c_str()) != 0) {
      const int err = errno;
      ::unlink(to.c_str());  // the second name only; `from` is untouched
      throw PreferenceStoreError(from,
                                 "cannot move " + quoted(from) + " aside: " + std::strerror(err));
    }
    return true;
  }
  const int err = errno;
  if (err == EEXIST) return false;
  if (err == EPERM || err == EOPNOTSUPP || err == EXDEV || err == EMLINK || err == ENOSYS) {
    if (path_exists(to)) return false;
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    throw PreferenceStoreError(
        from, "cannot move " + quoted(from) + " to " + quoted(to) + ": " + std::strerror(errno));
  }
  throw PreferenceStoreError(
      from, "cannot move " + quoted(from) + " to " + quoted(to) + ": " + std::strerror(err));
}

// Moves `path` (and its SQLite sidecar files) to a fresh
// "<path>.corrupt-<UTC stamp>[-N]" name and returns that name.
std::string move_aside(const std::string& path) {
  const std::string base = path + ".corrupt-" + utc_stamp();
  for (int n = 0; n < 10000; ++n) {
    const std::string target = n == 0 ? base : base + "-" + std::to_string(n);
    bool taken = false;
    for (const char* suffix : kSidecars) taken = taken || path_exists(target + suffix);
    if (taken || !rename_no_replace(path, target)) continue;
    for (const char* suffix : kSidecars) {
      const std::string from = path + suffix;
      if (!path_exists(from)) continue;
      if (::rename(from.c_str(), (target + suffix).c_str()) != 0) {
        // A stale -wal left at `path` would be replayed into the fresh
        // store: refuse to go on.
        throw PreferenceStoreError(path, "moved " + quoted(path) + " to " + quoted(target) +
                                             " but cannot move " + quoted(from) + ": " +
                                             std::strerror(errno));
      }
    }
    sync_parent_dir(path);
    return target;
  }
  throw PreferenceStoreError(path, "cannot find a free name to move " + quoted(path) + " aside");
}

}  // namespace

void SqlitePreferenceStore::DbCloser::operator()(sqlite3* db) const noexcept {
  sqlite3_close_v2(db);
}
void SqlitePreferenceStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const noexcept {
  sqlite3_finalize(stmt);
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, Diagnostic diagnostic)
    : path_(std::move(path)), diagnostic_(std::move(diagnostic)) {
  check_store_path(path_);
  lock_ = lock_store_file(path_);
  try {
    open_and_load();
    return;
  } catch (const Unreadable& e) {
    recovery_reason_ = e.what();
  }
  // No checkpoint on close: folding the -wal into a corrupt file (and deleting
  // the -wal) would alter the evidence we are about to move aside.
  if (db_) sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  close();
  forget_all();
  // Moved while still locked, so that no other store opens it meanwhile; the lock stays with
  // the moved file until the fresh one is locked.
  recovered_from_ = move_aside(path_);
  lock_ = lock_store_file(path_);
  report("preference store " + quoted(path_) + " could not be read (" + recovery_reason_ +
         "); moved it aside to " + quoted(*recovered_from_) + " and started a fresh store");
  try {
    open_and_load();
  } catch (const Unreadable& e) {
    throw PreferenceStoreError(path_, "preference store " + quoted(path_) +
                                          ": fresh store unreadable after moving the old one to " +
                                          quoted(*recovered_from_) + ": " + e.what());
  }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  try {
    persist_commit();
  } catch (const PreferenceStoreError& e) {
    report(e.what());
  }
  close();
}

SqlitePreferenceStore::LockedFile::LockedFile(LockedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      device_(other.device_),
      inode_(other.inode_),
      noted_(std::exchange(other.noted_, false)) {}

SqlitePreferenceStore::LockedFile& SqlitePreferenceStore::LockedFile::operator=(
    LockedFile&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
    device_ = other.device_;
    inode_ = other.inode_;
    noted_ = std::exchange(other.noted_, false);
  }
  return *this;
}

SqlitePreferenceStore::LockedFile::~LockedFile() { release(); }

void SqlitePreferenceStore::LockedFile::release() noexcept {
  if (noted_) files_locked_here().erase({device_, inode_});
  noted_ = false;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

SqlitePreferenceStore::LockedFile SqlitePreferenceStore::lock_store_file(const std::string& path) {
  // A store that was locked and then moved aside by its owner leaves the path naming another
  // file: the lock must be on the file the path names once it is held.
  for (int attempt = 0; attempt < 8; ++attempt) {
    struct stat before;
    if (::stat(path.c_str(), &before) == 0 &&
        files_locked_here().count({before.st_dev, before.st_ino}) > 0) {
      throw PreferenceStoreError(
          path, "preference store " + quoted(path) + " is in use by another store of this process");
    }
    LockedFile file;
    file.fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (file.fd_ < 0) {
      const int err = errno;
      throw PreferenceStoreError(path, "cannot open or create preference store " + quoted(path) +
                                           " for writing: " + std::strerror(err));
    }
    struct stat locked;
    if (::fstat(file.fd_, &locked) != 0) {
      const int err = errno;
      throw PreferenceStoreError(path, "cannot read the status of preference store " +
                                           quoted(path) + ": " + std::strerror(err));
    }
    if (!S_ISREG(locked.st_mode)) throw not_a_file(path, locked.st_mode);
    if (::flock(file.fd_, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      if (err == EWOULDBLOCK) {
        throw PreferenceStoreError(
            path, "preference store " + quoted(path) + " is in use by another process");
      }
      throw PreferenceStoreError(
          path, "cannot lock preference store " + quoted(path) + ": " + std::strerror(err));
    }
    struct stat named;
    if (::stat(path.c_str(), &named) == 0 && named.st_dev == locked.st_dev &&
        named.st_ino == locked.st_ino) {
      file.device_ = locked.st_dev;
      file.inode_ = locked.st_ino;
      file.noted_ = files_locked_here().insert({locked.st_dev, locked.st_ino}).second;
      return file;
    }
  }
  throw PreferenceStoreError(
      path, "preference store " + quoted(path) + " was replaced every time it was locked");
}

void SqlitePreferenceStore::close() noexcept {
  begin_.reset();
  commit_.reset();
  rollback_.reset();
  upsert_.reset();
  delete_one_.reset();
  delete_all_.reset();
  db_.reset();
}

void SqlitePreferenceStore::report(const std::string& message) const {
  if (!diagnostic_) return;
  try {
    diagnostic_(message);
  } catch (...) {
    // A failing log sink must not make the store unusable.
  }
}

void SqlitePreferenceStore::open_and_load() {
  if (!has_sqlite_magic_or_is_empty(lock_.fd())) {
    throw Unreadable("file is not an SQLite database (bad header)");
  }
  {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path_.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(raw);  // a handle is returned even on failure and must be closed
    if (rc != SQLITE_OK) {
      throw PreferenceStoreError(path_, "cannot open or create preference store " + quoted(path_) +
                                            ": " + describe(raw, rc));
    }
  }
  sqlite3* db = db_.get();
  sqlite3_extended_result_codes(db, 1);
  if (sqlite3_db_readonly(db, "main") == 1) {
    throw PreferenceStoreError(path_, "preference store " + quoted(path_) +
                                          " can only be opened read-only (permissions?)");
  }
  sqlite3_busy_timeout(db, 5000);

  // 1. Is it a sound database at all? (NOTADB / CORRUPT surface here.)
  const auto check = query_column(db, path_, "PRAGMA quick_check", 5);
  if (check.empty() || check.front() != "ok") {
    std::string why = "PRAGMA quick_check failed:";
    for (const auto& line : check) why += " " + line;
    throw Unreadable(why);
  }

  // 2. Is it one of ours (or an empty database we may initialise)?
  const auto app_id = query_int(db, path_, "PRAGMA application_id");
  const auto version = query_int(db, path_, "PRAGMA user_version");
  const auto objects = query_int(db, path_, "SELECT count(*) FROM sqlite_master");
  const bool fresh = objects == 0 && app_id == 0 && version == 0;
  if (!fresh) {
    if (app_id != kApplicationId) {
      throw Unreadable("wrong schema: not a preference store (application_id " +
                       std::to_string(app_id) + ")");
    }
    if (version != kSchemaVersion) {
      throw Unreadable("wrong schema: unsupported version " + std::to_string(version));
    }
    StmtGuard g;
    prepare(db, path_, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", &g.stmt);
    std::string columns;
    for (int rc; (rc = sqlite3_step(g.stmt)) != SQLITE_DONE;) {
      if (rc != SQLITE_ROW) fail(db, rc, path_, "reading the schema");
      columns += reinterpret_cast<const char*>(sqlite3_column_text(g.stmt, 0));
      columns += sqlite3_column_int(g.stmt, 1) == 1 ? "*," : ",";
    }
    if (columns != "key*,type,value,") {
      throw Unreadable("wrong schema: table prefs has columns [" + columns + "]");
    }
  }

  // 3. Durability settings. journal_mode=WAL persists in the file.
  const auto mode = query_column(db, path_, "PRAGMA journal_mode=WAL");
  journal_mode_ = mode.empty() ? "" : mode.front();
  if (journal_mode_ != "wal") {
    report("preference store " + quoted(path_) +
           ": WAL journal refused by the filesystem, using '" + journal_mode_ +
           "' (writes stay durable with synchronous=FULL)");
  }
  exec(db, path_, "PRAGMA synchronous=FULL");

  if (fresh) {
    exec(db, path_, "BEGIN IMMEDIATE");
    try {
      exec(db, path_,
           "CREATE TABLE IF NOT EXISTS prefs("
           " key TEXT PRIMARY KEY NOT NULL,"
           " type INTEGER NOT NULL,"
           " value"  // no declared type: values are stored exactly as bound
           ") WITHOUT ROWID");
      exec(db, path_, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
      exec(db, path_, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
      exec(db, path_, "COMMIT");
    } catch (...) {
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
    sync_parent_dir(path_);
  }

  // 4. Statements kept open for the writes and their transactions.
  sqlite3_stmt* raw = nullptr;
  prepare(db, path_, "BEGIN IMMEDIATE", &raw);
  begin_.reset(raw);
  prepare(db, path_, "COMMIT", &raw);
  commit_.reset(raw);
  prepare(db, path_, "ROLLBACK", &raw);
  rollback_.reset(raw);
  prepare(db, path_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", &raw);
  upsert_.reset(raw);
  prepare(db, path_, "DELETE FROM prefs WHERE key = ?1", &raw);
  delete_one_.reset(raw);
  prepare(db, path_, "DELETE FROM prefs", &raw);
  delete_all_.reset(raw);

  // 5. Load everything; reads are served from memory from now on.
  StmtGuard g;
  prepare(db, path_, "SELECT key, type, value FROM prefs", &g.stmt);
  for (int rc; (rc = sqlite3_step(g.stmt)) != SQLITE_DONE;) {
    if (rc != SQLITE_ROW) fail(db, rc, path_, "loading preferences");
    sqlite3_stmt* s = g.stmt;
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) throw Unreadable("bad row: key is not text");
    const auto* key_data = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    std::string key(key_data ? key_data : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    const int type = sqlite3_column_int(s, 1);
    const int storage = sqlite3_column_type(s, 2);
    const std::string where = "bad row for key " + key_for_message(key) + ": ";
    switch (type) {
      case kTypeInt: {
        const auto v = sqlite3_column_int64(s, 2);
        if (storage != SQLITE_INTEGER || v < INT_MIN || v > INT_MAX) {
          throw Unreadable(where + "int value is not a 32-bit integer");
        }
        restore_entry(std::move(key), PreferenceValue{static_cast<int>(v)});
        break;
      }
      case kTypeFloat: {
        float f;
        if (storage == SQLITE_FLOAT)
          f = static_cast<float>(sqlite3_column_double(s, 2));
        else if (storage == SQLITE_NULL)
          f = std::numeric_limits<float>::quiet_NaN();
        else
          throw Unreadable(where + "float value is not REAL");
        restore_entry(std::move(key), PreferenceValue{f});
        break;
      }
      case kTypeString: {
        if (storage != SQLITE_TEXT) throw Unreadable(where + "string value is not TEXT");
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        std::string text(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
        restore_entry(std::move(key), PreferenceValue{std::move(text)});
        break;
      }
      default:
        throw Unreadable(where + "unknown type code " + std::to_string(type));
    }
  }
}

void SqlitePreferenceStore::run_write(sqlite3_stmt* stmt, const char* what,
                                      const std::string_view* key) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);  // drop the SQLITE_STATIC pointers into the caller's strings
  if (rc != SQLITE_DONE) {
    std::string message = "preference store " + quoted(path_) + ": " + what;
    if (key) message += " " + key_for_message(*key);
    throw PreferenceStoreError(path_, message + " failed: " + describe(db_.get(), rc));
  }
}

void SqlitePreferenceStore::begin_if_committed() {
  if (sqlite3_get_autocommit(db_.get()))
    run_write(begin_.get(), "beginning a transaction", nullptr);
}

void SqlitePreferenceStore::persist_commit() {
  if (!db_ || sqlite3_get_autocommit(db_.get())) return;
  try {
    run_write(commit_.get(), "committing the writes", nullptr);
  } catch (const PreferenceStoreError&) {
    // A commit that fails may leave the transaction open: end it, so that the next write
    // begins afresh.
    if (!sqlite3_get_autocommit(db_.get())) {
      sqlite3_step(rollback_.get());
      sqlite3_reset(rollback_.get());
    }
    throw;
  }
}

void SqlitePreferenceStore::persist_set(std::string_view key, const PreferenceValue& value) {
  begin_if_committed();
  sqlite3_stmt* s = upsert_.get();
  int rc = sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  switch (preference_type(value)) {
    case PreferenceType::Int:
      if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, kTypeInt);
      if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 3, std::get<int>(value));
      break;
    case PreferenceType::Float: {
      const float f = std::get<float>(value);
      if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, kTypeFloat);
      // SQLite turns NaN into NULL anyway; do it explicitly (read back as NaN).
      if (rc == SQLITE_OK) {
        rc = std::isnan(f) ? sqlite3_bind_null(s, 3)
                           : sqlite3_bind_double(s, 3, static_cast<double>(f));
      }
      break;
    }
    case PreferenceType::String: {
      const auto& text = std::get<std::string>(value);
      if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, kTypeString);
      if (rc == SQLITE_OK) {
        rc = sqlite3_bind_text64(s, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
      }
      break;
    }
  }
  if (rc != SQLITE_OK) {
    sqlite3_clear_bindings(s);
    throw PreferenceStoreError(path_, "preference store " + quoted(path_) + ": binding key " +
                                          key_for_message(key) +
                                          " failed: " + describe(db_.get(), rc));
  }
  run_write(s, "writing key", &key);
}

void SqlitePreferenceStore::persist_erase(std::string_view key) {
  begin_if_committed();
  sqlite3_stmt* s = delete_one_.get();
  const int rc = sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc != SQLITE_OK) {
    throw PreferenceStoreError(path_, "preference store " + quoted(path_) + ": binding key " +
                                          key_for_message(key) +
                                          " failed: " + describe(db_.get(), rc));
  }
  run_write(s, "deleting key", &key);
}

void SqlitePreferenceStore::persist_clear() {
  begin_if_committed();
  run_write(delete_all_.get(), "erasing all keys", nullptr);
}

}  // namespace engine
