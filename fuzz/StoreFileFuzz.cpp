// Opens arbitrary bytes as a preference store, with what stands at the store's path picked by
// the first byte: the file, the file and a -wal beside it (the rest split in two), a FIFO, a
// folder, a link to the file, a link loop. A path that cannot hold a store is refused at once
// (blocking on it is a hang); any file opens, or is moved aside for a fresh store; an opened
// store keeps what it commits across a reopen.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/store/SqlitePreferenceStore.h"

namespace fs = std::filesystem;

namespace {

enum Kind { kFile, kFileAndWal, kFifo, kFolder, kLink, kLinkLoop, kKinds };

const fs::path& scratch() {
  static const fs::path dir = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/store-fuzz-XXXXXX";
    if (!::mkdtemp(templ.data())) std::abort();
    return fs::path(templ);
  }();
  return dir;
}

void write(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto kind = static_cast<Kind>(data[0] % kKinds);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const fs::path& dir = scratch();
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
  const fs::path path = dir / "prefs.db";
  switch (kind) {
    case kFile:
      write(path, bytes);
      break;
    case kFileAndWal:
      write(path, bytes.substr(0, bytes.size() / 2));
      write(dir / "prefs.db-wal", bytes.substr(bytes.size() / 2));
      break;
    case kFifo:
      if (::mkfifo(path.c_str(), 0644) != 0) std::abort();
      break;
    case kFolder:
      fs::create_directory(path);
      break;
    case kLink:
      write(dir / "target.db", bytes);
      fs::create_symlink("target.db", path);
      break;
    case kLinkLoop:
    case kKinds:
      fs::create_symlink("prefs.db", path);
      break;
  }
  const bool usable = kind == kFile || kind == kFileAndWal || kind == kLink;

  try {
    engine::SqlitePreferenceStore store(path.string());
    if (!usable) __builtin_trap();
    const int count = static_cast<int>(store.size());
    (void)store.entries();
    store.set_int("fuzz count", count);
    store.set_string("fuzz text", std::string(bytes.substr(0, 64)));
    store.commit();
  } catch (const engine::PreferenceStoreError&) {
    // Refused: expected for a path that cannot hold a store; the fuzzed bytes may also
    // describe a database SQLite will not write to.
    return 0;
  }
  engine::SqlitePreferenceStore again(path.string());
  if (again.recovered_from() || !again.contains("fuzz count") ||
      again.get_string("fuzz text") != bytes.substr(0, 64)) {
    __builtin_trap();
  }
  return 0;
}
