/*
 * Pins down the behaviour of a typed key-value store, first for the in-memory base class and the
 * SQLite backend alike, then for a backend that fails, then on real files. Writes land in memory,
 * commit() or closing the store puts them in the prefs table, and a second store or a raw SQLite
 * connection reads back what was kept. Many tests scope a store in an inner block, because a file
 * must be closed before another store may open it. The crash and lock tests fork children and
 * judge the file from the parent.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "platform/store/PreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/EngineTestSupport.h"

using namespace engine;
using engine::testing::TempDir;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// helpers

std::string read_file(const std::string& path) {
  // Binary mode keeps every byte as it is. A file that cannot be opened gives an empty string, not
  // an error.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::string& path, const std::string& bytes) {
  // Truncation replaces the old contents entirely, and writing by size keeps NUL bytes in the
  // data.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string garbage(std::size_t n, unsigned seed) {
  // The standard fixes this generator's output for a given seed, so a failing input can be rebuilt
  // from its size and seed.
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(rng() & 0xff);
  return s;
}

std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  // Directory iteration has no specified order, so the names are sorted before tests compare whole
  // lists.
  std::sort(out.begin(), out.end());
  return out;
}

// Runs SQL on a file through an independent connection (fixtures / inspection).
void raw_sql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT returns from this helper only, which is why it is void; the calling test
  // carries on.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  // The message is copied first, since the next line frees SQLite's buffer.
  const std::string msg = err ? err : "";
  sqlite3_free(err);
  // Closed before the result is asserted. When this is the last connection to a WAL database,
  // closing also folds the log into the main file, so callers can read the full contents from that
  // file.
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// Returns the first column of the first row as text. "<error>" stands for SQL that fails to
// prepare or yields no row, "<null>" for an SQL NULL.
std::string raw_query_text(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  std::string out = "<error>";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    // The text belongs to the statement, so it is copied into the result before the statement is
    // finalized.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    out = t ? t : "<null>";
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

// Compares file contents without dumping binary blobs into the failure message.
::testing::AssertionResult same_bytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  // Where one string is a prefix of the other, this ends at the shorter length, which is then
  // reported as the first difference.
  std::size_t i = 0;
  while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
  return ::testing::AssertionFailure() << "contents differ: sizes " << actual.size() << " vs "
                                       << expected.size() << ", first difference at byte " << i;
}

// Compares representations, not numbers: 0.0f and -0.0f differ here, while a NaN equals a NaN with
// the same bits.
bool bits_equal(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string printable(const std::string& s) {
  std::string out;
  // Iterating as unsigned char keeps bytes from 0x80 up positive, so 0xc3 prints as \xc3 and not
  // as a sign-extended number.
  for (unsigned char c : s) {
    if (c >= 0x20 && c < 0x7f)
      out += static_cast<char>(c);
    else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// Contract tests run against both backends.

enum class Backend { Memory, Sqlite };

class StoreContract : public ::testing::TestWithParam<Backend> {
 protected:
  // For SQLite each call opens the same file, so the earlier store has to be destroyed first; a
  // second one on a file in use is refused. For the memory backend each call yields an empty
  // store.
  std::unique_ptr<PreferenceStore> open() {
    if (GetParam() == Backend::Memory) return std::make_unique<PreferenceStore>();
    return std::make_unique<SqlitePreferenceStore>(dir_.file("prefs.db"));
  }
  // A fixture object lives for one test, so stores opened within that test share this folder.
  TempDir dir_;
};

struct ReadCase {
  const char* name;
  std::optional<PreferenceValue> stored;  // nullopt: key never written
  PreferenceType read_as;
  PreferenceValue with_implicit_default;  // expected result of get_x(key)
  PreferenceValue with_explicit_default;  // expected result of get_x(key, 7 / 2.5f / "dflt")
};

// Type rules: a read of the stored type returns the value, anything else the default.
const ReadCase kReadCases[] = {
    {"int_as_int", PreferenceValue{42}, PreferenceType::Int, PreferenceValue{42},
     PreferenceValue{42}},
    {"int_as_float", PreferenceValue{42}, PreferenceType::Float, PreferenceValue{0.0f},
     PreferenceValue{2.5f}},
    {"int_as_string", PreferenceValue{42}, PreferenceType::String, PreferenceValue{""s},
     PreferenceValue{"dflt"s}},
    {"float_as_int", PreferenceValue{1.5f}, PreferenceType::Int, PreferenceValue{0},
     PreferenceValue{7}},
    {"float_as_float", PreferenceValue{1.5f}, PreferenceType::Float, PreferenceValue{1.5f},
     PreferenceValue{1.5f}},
    {"float_as_string", PreferenceValue{1.5f}, PreferenceType::String, PreferenceValue{""s},
     PreferenceValue{"dflt"s}},
    {"string_as_int", PreferenceValue{"12"s}, PreferenceType::Int, PreferenceValue{0},
     PreferenceValue{7}},
    {"string_as_float", PreferenceValue{"1.5"s}, PreferenceType::Float, PreferenceValue{0.0f},
     PreferenceValue{2.5f}},
    {"string_as_string", PreferenceValue{"hi"s}, PreferenceType::String, PreferenceValue{"hi"s},
     PreferenceValue{"hi"s}},
    {"empty_string_as_string", PreferenceValue{""s}, PreferenceType::String, PreferenceValue{""s},
     PreferenceValue{""s}},
    {"zero_int_as_int", PreferenceValue{0}, PreferenceType::Int, PreferenceValue{0},
     PreferenceValue{0}},
    {"missing_as_int", std::nullopt, PreferenceType::Int, PreferenceValue{0}, PreferenceValue{7}},
    {"missing_as_float", std::nullopt, PreferenceType::Float, PreferenceValue{0.0f},
     PreferenceValue{2.5f}},
    {"missing_as_string", std::nullopt, PreferenceType::String, PreferenceValue{""s},
     PreferenceValue{"dflt"s}},
};

// The explicit defaults 7, 2.5f and "dflt" are the ones the table's last column is written
// against; change both together.
PreferenceValue read_as(const PreferenceStore& s, const std::string& key, PreferenceType t,
                        bool explicit_default) {
  switch (t) {
    case PreferenceType::Int:
      return explicit_default ? s.get_int(key, 7) : s.get_int(key);
    case PreferenceType::Float:
      return explicit_default ? s.get_float(key, 2.5f) : s.get_float(key);
    case PreferenceType::String:
      return explicit_default ? s.get_string(key, "dflt") : s.get_string(key);
  }
  // Not reached for the three listed types, which all return above.
  return {};
}

TEST_P(StoreContract, TypeRulesAndDefaultsTable) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    auto store = open();
    if (c.stored) store->set("k", *c.stored);
    // Presence does not depend on type: a key read as the wrong type gives the default but is
    // still contained.
    EXPECT_EQ(store->contains("k"), c.stored.has_value());
    EXPECT_EQ(read_as(*store, "k", c.read_as, false), c.with_implicit_default);
    EXPECT_EQ(read_as(*store, "k", c.read_as, true), c.with_explicit_default);
    // The SQLite file outlives this iteration's store, so it is emptied for the next row; a
    // leftover "k" would break the rows for missing keys.
    store->clear();
  }
}

struct OverwriteCase {
  const char* name;
  std::vector<PreferenceValue> writes;  // applied in order to one key
};

TEST_P(StoreContract, WritingAnotherTypeReplacesTheValueTable) {
  const OverwriteCase cases[] = {
      {"float_then_int", {PreferenceValue{1.5f}, PreferenceValue{3}}},
      {"int_then_float", {PreferenceValue{3}, PreferenceValue{1.5f}}},
      {"int_then_string", {PreferenceValue{3}, PreferenceValue{"three"s}}},
      {"string_then_int", {PreferenceValue{"three"s}, PreferenceValue{3}}},
      {"string_then_float", {PreferenceValue{"x"s}, PreferenceValue{-0.0f}}},
      {"int_float_string_int",
       {PreferenceValue{1}, PreferenceValue{2.0f}, PreferenceValue{"3"s}, PreferenceValue{4}}},
      {"same_type_twice", {PreferenceValue{1}, PreferenceValue{2}}},
      {"same_value_twice", {PreferenceValue{"a"s}, PreferenceValue{"a"s}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = open();
    // With SQLite the key written by the previous case is still in the file and would otherwise be
    // the starting state.
    store->clear();
    for (const auto& v : c.writes) store->set("key", v);
    const PreferenceValue& last = c.writes.back();
    ASSERT_EQ(store->type_of("key"), preference_type(last));
    ASSERT_NE(store->find("key"), nullptr);
    EXPECT_TRUE(same_preference(*store->find("key"), last));
    // A key has one slot whatever its type, so changing the type must not add a second entry.
    EXPECT_EQ(store->size(), 1u);
    // The other two types read as their defaults.
    for (PreferenceType t : {PreferenceType::Int, PreferenceType::Float, PreferenceType::String}) {
      if (t == preference_type(last)) continue;
      // Indexed by the enum's value below, so the order must follow Int, Float, String as 0, 1, 2.
      const PreferenceValue defaults[] = {PreferenceValue{7}, PreferenceValue{2.5f},
                                          PreferenceValue{"dflt"s}};
      EXPECT_EQ(read_as(*store, "key", t, true), defaults[static_cast<int>(t)]);
    }
    if (GetParam() == Backend::Sqlite) {
      // The reset has to come first: a plain assignment would construct the new store while the
      // old one still holds the file, and that open would be refused.
      store.reset();
      store = open();
      ASSERT_NE(store->find("key"), nullptr);
      EXPECT_TRUE(same_preference(*store->find("key"), last));
    }
  }
}

TEST_P(StoreContract, ContainsEraseClear) {
  auto store = open();
  EXPECT_FALSE(store->contains("a"));
  // The result tells whether the key was there, so erasing an absent key is an ordinary false and
  // not an error.
  EXPECT_FALSE(store->erase("a"));
  store->set_int("a", 1);
  store->set_float("b", 2.0f);
  store->set_string("c", "3");
  EXPECT_TRUE(store->contains("a"));
  EXPECT_EQ(store->size(), 3u);
  EXPECT_TRUE(store->erase("a"));
  EXPECT_FALSE(store->contains("a"));
  // The default of -1 differs from the stored 1, so a value left behind would show.
  EXPECT_EQ(store->get_int("a", -1), -1);
  EXPECT_FALSE(store->erase("a"));
  // clear() returns how many entries it removed: three were set and "a" was erased, which leaves
  // two.
  EXPECT_EQ(store->clear(), 2u);
  EXPECT_TRUE(store->empty());
  EXPECT_EQ(store->clear(), 0u);
  store->set_int("a", 5);  // usable after clear
  EXPECT_EQ(store->get_int("a"), 5);
}

TEST_P(StoreContract, EntriesAreSortedBytewiseWithTypes) {
  auto store = open();
  store->set_string("b", "bee");
  store->set_int("a", 1);
  store->set_float("B", 0.5f);
  store->set_int("", -1);
  store->set_int("a\0z"s, 2);
  store->set_string("\xc3\xa9", "e-acute");
  const auto entries = store->entries();
  std::vector<std::string> keys;
  for (const auto& e : entries) keys.push_back(e.key);
  // Order is by unsigned byte: "B" (0x42) comes before "a" (0x61), "a" before its extension
  // "a\0z", and the key starting with 0xc3 last. The empty key sorts ahead of them all.
  EXPECT_EQ(keys, (std::vector<std::string>{"", "B", "a", "a\0z"s, "b", "\xc3\xa9"}));
  // Index 1 is "B", although it was written third; entries follow key order, not write order.
  EXPECT_EQ(entries[1].type, PreferenceType::Float);
  EXPECT_EQ(entries[1].value, PreferenceValue{0.5f});
  EXPECT_EQ(entries[4].type, PreferenceType::String);
  EXPECT_EQ(describe_preference(entries[4].value), "bee");
  EXPECT_EQ(entries[0].type, PreferenceType::Int);
  EXPECT_EQ(preference_type_name(entries[0].type), "int"s);
}

TEST_P(StoreContract, KeysAreStringViewsAndNeedNoTerminator) {
  auto store = open();
  const std::string buffer = "volumeXYZ";
  store->set_int(std::string_view(buffer).substr(0, 6), 7);  // "volume", not NUL-terminated
  EXPECT_EQ(store->get_int("volume"), 7);
  EXPECT_EQ(store->get_int(std::string_view(buffer).substr(0, 6)), 7);
  // The buffer goes on after the six viewed characters, so a store that ignored the view's length
  // would have saved this longer key.
  EXPECT_FALSE(store->contains(buffer));
  // The s suffix keeps the embedded NUL, making a three-character key; a plain C string would end
  // after "a".
  const std::string with_nul = "a\0b"s;
  store->set_float(with_nul, 1.5f);
  EXPECT_FALSE(store->contains("a"));  // "a" is not "a\0b"
  EXPECT_EQ(store->get_float(with_nul), 1.5f);
  if (GetParam() == Backend::Sqlite) {
    store.reset();
    store = open();
    EXPECT_EQ(store->get_int("volume"), 7);
    EXPECT_EQ(store->get_float(with_nul), 1.5f);
    EXPECT_FALSE(store->contains("a"));
  }
}

TEST_P(StoreContract, ListenerSeesEverySuccessfulWrite) {
  auto store = open();
  std::vector<PreferenceChange> seen;
  // Each change is copied into the list, so it can still be inspected after the callback has
  // returned.
  store->set_listener([&](const PreferenceChange& c) { seen.push_back(c); });

  store->set_int("a", 1);
  store->set_int("a", 1);  // unchanged value: still a write, still reported
  store->set_float("a", 2.0f);
  store->set_string("b", "x");
  EXPECT_FALSE(store->erase("missing"));  // nothing changed: not reported
  store->erase("a");
  store->clear();
  store->clear();  // already empty: not reported

  using K = PreferenceChange::Kind;
  // Eight calls, six reports: erasing the missing key and clearing the empty store are the two
  // silent ones.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0].kind, K::Set);
  EXPECT_EQ(seen[0].key, "a");
  EXPECT_EQ(seen[0].value, PreferenceValue{1});
  // The previous value is unset for a new key; later writes to the same key carry the value they
  // replaced, whatever its type.
  EXPECT_FALSE(seen[0].previous.has_value());
  EXPECT_EQ(seen[1].previous, PreferenceValue{1});
  EXPECT_EQ(seen[2].value, PreferenceValue{2.0f});
  EXPECT_EQ(seen[2].previous, PreferenceValue{1});
  EXPECT_EQ(seen[3].key, "b");
  EXPECT_EQ(seen[4].kind, K::Erase);
  EXPECT_EQ(seen[4].key, "a");
  EXPECT_EQ(seen[4].previous, PreferenceValue{2.0f});
  EXPECT_EQ(seen[5].kind, K::Clear);
  // Only "b" was left when the store was cleared, since "a" had been erased just before.
  EXPECT_EQ(seen[5].removed, 1u);

  // The listener runs after the write: it observes the new state.
  store->set_listener([&](const PreferenceChange& c) { EXPECT_EQ(store->get_int(c.key), 9); });
  store->set_int("z", 9);

  // It may remove itself while running.
  int calls = 0;
  store->set_listener([&](const PreferenceChange&) {
    ++calls;
    // Replaces the callback from inside its own call. The store has to tolerate that, and the
    // second write below then goes unreported, leaving the count at 1.
    store->set_listener({});
  });
  store->set_int("z", 10);
  store->set_int("z", 11);
  EXPECT_EQ(calls, 1);
}

TEST_P(StoreContract, SqlLookingKeysAndValuesRoundTrip) {
  const std::vector<std::string> keys = {
      "a'); DROP TABLE prefs;--",
      "'; DELETE FROM prefs; --",
      "\" OR 1=1 --",
      "?1",
      ":key",
      "@x $y %z _",
      "prefs",
      "a\0b"s,
      "",
      "x'y\"z`w",
      "\xf0\x9f\x8e\xae controller",
      std::string(5000, 'k'),
  };
  {
    auto store = open();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      // Each value is the next key in the list, wrapping at the end: with twelve keys, the last
      // one stores the text of the first. Every awkward string is so tried as key and as value.
      store->set_string(keys[i], keys[(i + 1) % keys.size()]);  // SQL-ish values too
    }
    store->set_int("survivor", 1);
    // The key is matched as plain text: one entry goes, and the rest of the table stays.
    ASSERT_TRUE(store->erase("'; DELETE FROM prefs; --"));
    ASSERT_TRUE(store->contains("survivor"));
  }
  // The inner block has closed the first store, so this one gets its contents from the file alone.
  // In memory mode it is a new, empty store, hence the early return.
  auto store = open();
  if (GetParam() == Backend::Memory) return;  // nothing persisted to re-read
  EXPECT_EQ(store->get_int("survivor"), 1);
  // Twelve keys, minus the erased one, plus "survivor", make twelve again.
  EXPECT_EQ(store->size(), keys.size());  // all but the erased one, plus survivor
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Only the first 40 bytes are traced, with unprintable ones escaped, so the 5000-character key
    // and the NUL stay readable in a report.
    SCOPED_TRACE(printable(keys[i].substr(0, 40)));
    if (keys[i] == "'; DELETE FROM prefs; --") {
      EXPECT_FALSE(store->contains(keys[i]));
      continue;
    }
    // The default is no key in the list, so a lost entry cannot pass for a stored value, not even
    // for the key whose value is empty.
    EXPECT_EQ(store->get_string(keys[i], "<missing>"), keys[(i + 1) % keys.size()]);
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreContract,
                         ::testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const ::testing::TestParamInfo<Backend>& param_info) {
                           // GoogleTest allows only letters, digits and underscores here; the
                           // result is the last part of each test's name.
                           return param_info.param == Backend::Memory ? "Memory" : "Sqlite";
                         });

// ---------------------------------------------------------------------------
// Write ordering in the base class, with a backend that can fail.

class FailingStore : public PreferenceStore {
 public:
  // Switched on in mid-test, so that a store already holding data meets its first failure.
  bool fail = false;
  // Counts the backend calls that succeeded, whichever of the three operations made them.
  int writes = 0;

 protected:
  void persist_set(std::string_view, const PreferenceValue&) override { hit(); }
  void persist_erase(std::string_view) override { hit(); }
  void persist_clear() override { hit(); }

 private:
  void hit() {
    // Thrown before the count goes up, so a failed call leaves no trace in it.
    if (fail) throw PreferenceStoreError("mem", "disk full");
    ++writes;
  }
};

TEST(PreferenceStoreBase, FailedBackendWriteLeavesMemoryAndListenerUntouched) {
  FailingStore store;
  int notified = 0;
  store.set_listener([&](const PreferenceChange&) { ++notified; });
  store.set_int("a", 1);
  store.fail = true;
  EXPECT_THROW(store.set_int("a", 2), PreferenceStoreError);
  EXPECT_THROW(store.set_string("b", "x"), PreferenceStoreError);
  EXPECT_THROW(store.erase("a"), PreferenceStoreError);
  EXPECT_THROW(store.clear(), PreferenceStoreError);
  // The old value survives because the backend is called before memory changes. Were the order
  // reversed, a failed write would be readable until restart and then vanish.
  EXPECT_EQ(store.get_int("a"), 1);
  EXPECT_FALSE(store.contains("b"));
  // The one notice is for the first write; none of the four failed calls may announce a change
  // that did not happen.
  EXPECT_EQ(notified, 1);
}

TEST(PreferenceStoreBase, IdenticalRewriteSkipsTheBackend) {
  FailingStore store;
  store.set_int("a", 1);
  store.set_int("a", 1);
  store.set_float("f", -0.0f);
  store.set_float("f", -0.0f);
  // 0.0f == -0.0f holds numerically, so a plain comparison would wrongly skip this write.
  store.set_float("f", 0.0f);  // different bits: written
  // A NaN never equals itself, so a plain comparison would write the second, identical one again.
  store.set_float("n", std::nanf(""));
  store.set_float("n", std::nanf(""));
  store.set_string("s", "x");
  store.set_string("s", "x");
  // Nine calls, five writes: one for "a", two for "f" (-0.0f, then 0.0f), one for "n" and one for
  // "s".
  EXPECT_EQ(store.writes, 5);
}

TEST(PreferenceStoreBase, FormatValue) {
  EXPECT_EQ(describe_preference(PreferenceValue{-12}), "-12");
  // Nine significant digits are enough for any float to be parsed back to the same bits, at the
  // price of showing 0.1f as 0.100000001.
  EXPECT_EQ(describe_preference(PreferenceValue{0.1f}), "0.100000001");
  EXPECT_EQ(std::strtof(describe_preference(PreferenceValue{1.0f / 3.0f}).c_str(), nullptr),
            1.0f / 3.0f);
  EXPECT_EQ(describe_preference(PreferenceValue{"a b"s}), "a b");
}

// ---------------------------------------------------------------------------
// SQLite backend

TEST(SqlitePreferenceStore, ReopenPersistsAllThreeTypesExactly) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  // Covers the edges of the format: both zeros, both infinities, the largest, smallest normal and
  // smallest denormal values. 16777217 is 2^24 + 1, which a float cannot hold; the literal is
  // already rounded before it is stored.
  const std::vector<float> floats = {0.1f,
                                     -0.0f,
                                     0.0f,
                                     1.0f / 3.0f,
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::min(),
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     16777217.0f,
                                     3.0f};
  const std::vector<int> ints = {0, 1, -1, INT_MAX, INT_MIN, 123456789};
  // Includes an empty string, embedded and trailing NULs, a long value and bytes that are not
  // valid UTF-8; each must come back with its exact length and bytes.
  const std::vector<std::string> strings = {"",
                                            "plain",
                                            "a\0b\0"s,
                                            std::string(100000, 'x'),
                                            "\xe6\x97\xa5\xe6\x9c\xac",
                                            "\xff\xfe not utf8"};
  {
    // There is no commit() in this block: closing the store must write what is still pending.
    SqlitePreferenceStore store(path);
    EXPECT_FALSE(store.recovered_from().has_value());
    for (std::size_t i = 0; i < floats.size(); ++i)
      store.set_float("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < ints.size(); ++i) store.set_int("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < strings.size(); ++i)
      store.set_string("s" + std::to_string(i), strings[i]);
    store.set_float("nan", std::numeric_limits<float>::quiet_NaN());
    // Erased before the file is closed, so it must not come back on reopening.
    store.set_int("gone", 1);
    store.erase("gone");
    store.set_float("retyped", 1.0f);
    store.set_string("retyped", "now a string");
  }
  SqlitePreferenceStore store(path);
  EXPECT_FALSE(store.recovered_from().has_value());
  for (std::size_t i = 0; i < floats.size(); ++i) {
    const std::string key = "f" + std::to_string(i);
    ASSERT_EQ(store.type_of(key), PreferenceType::Float) << key;
    // Compared by bits, since == would accept 0.0f where -0.0f was stored.
    EXPECT_TRUE(bits_equal(store.get_float(key), floats[i])) << key << " " << floats[i];
  }
  for (std::size_t i = 0; i < ints.size(); ++i) {
    const std::string key = "i" + std::to_string(i);
    ASSERT_EQ(store.type_of(key), PreferenceType::Int) << key;
    EXPECT_EQ(store.get_int(key), ints[i]);
  }
  for (std::size_t i = 0; i < strings.size(); ++i) {
    const std::string key = "s" + std::to_string(i);
    ASSERT_EQ(store.type_of(key), PreferenceType::String) << key;
    EXPECT_EQ(store.get_string(key), strings[i]);
  }
  // The default is a number, so a NaN here can only have come from the file.
  EXPECT_TRUE(std::isnan(store.get_float("nan", 1.0f)));
  EXPECT_FALSE(store.contains("gone"));
  EXPECT_EQ(store.get_string("retyped"), "now a string");
  // The earlier float under this key is gone for good: reading that type gives the default even
  // after reopening.
  EXPECT_EQ(store.get_float("retyped", -1.0f), -1.0f);
  // 12 floats, 6 ints and 6 strings, plus "nan" and "retyped", make 26.
  EXPECT_EQ(store.size(), floats.size() + ints.size() + strings.size() + 2);
}

TEST(SqlitePreferenceStore, ClearPersists) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  {
    SqlitePreferenceStore store(path);
    for (int i = 0; i < 50; ++i) store.set_int("k" + std::to_string(i), i);
    EXPECT_EQ(store.clear(), 50u);
    // Written after the clear but before anything is committed; the order of the two has to hold
    // in the file as well.
    store.set_int("after", 1);
  }
  SqlitePreferenceStore store(path);
  ASSERT_EQ(store.entries().size(), 1u);
  EXPECT_EQ(store.entries()[0].key, "after");
}

TEST(SqlitePreferenceStore, WritesReachTheFileWhenCommitted) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  SqlitePreferenceStore store(path);
  EXPECT_EQ(store.journal_mode(), "wal");
  // WAL mode is recorded in the database file, so an unrelated connection reports it too.
  EXPECT_EQ(raw_query_text(path, "PRAGMA journal_mode"), "wal");
  store.set_int("volume", 7);
  EXPECT_EQ(store.get_int("volume"), 7);  // read at once
  // The table is there but the row is not yet visible outside: the write is pending until
  // commit(), although the store itself already reads 7.
  EXPECT_EQ(raw_query_text(path, "SELECT count(*) FROM prefs"), "0");
  store.commit();
  // Another connection sees it while the store is still open.
  EXPECT_EQ(raw_query_text(path, "SELECT value FROM prefs WHERE key = 'volume'"), "7");
  store.set_string("volume", "loud");
  store.commit();
  // The new value has another type but the same key, so it replaces the row; the column's text
  // form is read either way.
  EXPECT_EQ(raw_query_text(path, "SELECT value FROM prefs WHERE key = 'volume'"), "loud");
  store.erase("volume");
  store.commit();
  EXPECT_EQ(raw_query_text(path, "SELECT count(*) FROM prefs"), "0");
  store.commit();  // nothing to commit
}

TEST(SqlitePreferenceStore, ReadsAreServedFromMemory) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  SqlitePreferenceStore store(path);
  store.set_int("k", 1);
  // Without this the row would not be in the table yet, and the UPDATE below would have nothing to
  // change.
  store.commit();
  // Changing the file behind the store's back is not seen: reads never query SQLite.
  raw_sql(path, "UPDATE prefs SET value = 99");
  EXPECT_EQ(store.get_int("k"), 1);
}

TEST(SqlitePreferenceStore, FileThatCannotBeCreatedThrowsWithPath) {
  TempDir dir;
  const std::string missing = dir.file("no/such/dir/prefs.db");
  try {
    SqlitePreferenceStore store(missing);
    FAIL() << "expected PreferenceStoreError";
  } catch (const PreferenceStoreError& e) {
    // The path must be in the text, for a person reading it, and in path(), for code that handles
    // the error.
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    EXPECT_EQ(e.path(), missing);
  }
  // Opening a store creates no parent folders, not even the first one, before it fails.
  EXPECT_FALSE(fs::exists(dir.file("no")));

  // A directory where the file should be: an error, not "corruption".
  const std::string as_dir = dir.file("isdir.db");
  fs::create_directory(as_dir);
  try {
    SqlitePreferenceStore store(as_dir);
    FAIL() << "expected PreferenceStoreError";
  } catch (const PreferenceStoreError& e) {
    EXPECT_NE(std::string(e.what()).find(as_dir), std::string::npos) << e.what();
  }
  EXPECT_TRUE(fs::is_directory(as_dir));
  // The folder is the only thing here: nothing was renamed aside and no journal files were left.
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"isdir.db"}));
}

TEST(SqlitePreferenceStore, UnwritableDirectoryThrowsWithPath) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores directory permissions";
  TempDir dir;
  const std::string sub = dir.file("locked");
  fs::create_directory(sub);
  ::chmod(sub.c_str(), 0555);
  const std::string path = sub + "/prefs.db";
  try {
    SqlitePreferenceStore store(path);
    ::chmod(sub.c_str(), 0755);
    // FAIL() returns from the test at once, so the folder's mode is put back just before it as
    // well as after the catch.
    FAIL() << "expected PreferenceStoreError";
  } catch (const PreferenceStoreError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  ::chmod(sub.c_str(), 0755);
}

TEST(SqlitePreferenceStore, ReadOnlyFileThrowsWithPathAndIsLeftAlone) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  {
    SqlitePreferenceStore store(path);
    store.set_int("k", 1);
  }
  // Taken after the store has closed, when the file is complete, and before the permissions
  // change.
  const std::string bytes = read_file(path);
  ::chmod(path.c_str(), 0444);
  try {
    SqlitePreferenceStore store(path);
    FAIL() << "expected PreferenceStoreError";
  } catch (const PreferenceStoreError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  // A file that may not be written is an error for the caller, not corruption: replacing it with
  // an empty store would lose good data.
  EXPECT_TRUE(same_bytes(read_file(path), bytes));
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"prefs.db"}));  // nothing moved aside
}

// --- recovery ---------------------------------------------------------------

struct Recovered {
  // Diagnostics in the order in which the store delivered them while opening.
  std::vector<std::string> messages;
  // Full path of the file that was set aside; unset when the store opened without recovery.
  std::optional<std::string> aside;
};

// Opens `path`, which must be unreadable, and checks the recovery contract.
Recovered open_expecting_recovery(const TempDir& dir, const std::string& path,
                                  const std::string& original_bytes) {
  Recovered r;
  {
    SqlitePreferenceStore store(path, [&](std::string m) { r.messages.push_back(std::move(m)); });
    r.aside = store.recovered_from();
    EXPECT_TRUE(r.aside.has_value());
    // Everything below dereferences this path. Callers that use it make the same check, because a
    // failure here does not stop them.
    if (!r.aside) return r;
    EXPECT_FALSE(store.recovery_reason().empty());
    EXPECT_TRUE(store.empty());
    // fresh, working store at the original path
    store.set_int("fresh", 1);
    store.set_string("s", "ok");
  }
  // The old file stays in its own folder, where it can be found next to the store that replaced
  // it.
  EXPECT_EQ(fs::path(*r.aside).parent_path(), fs::path(path).parent_path());
  const std::string name = fs::path(*r.aside).filename().string();
  // Eight digits, six digits and, when that name is taken, a further number. The pattern spells
  // out prefs.db, so callers must use that file name.
  EXPECT_TRUE(std::regex_match(name, std::regex(R"(prefs\.db\.corrupt-\d{8}-\d{6}(-\d+)?)")))
      << name;
  EXPECT_TRUE(same_bytes(read_file(*r.aside), original_bytes)) << "moved-aside file must be intact";
  // One message per recovery, and it names both files, so the log alone is enough to find the old
  // data.
  EXPECT_EQ(r.messages.size(), 1u);
  if (!r.messages.empty()) {
    EXPECT_NE(r.messages[0].find(path), std::string::npos) << r.messages[0];
    EXPECT_NE(r.messages[0].find(*r.aside), std::string::npos) << r.messages[0];
  }
  // The fresh store persisted, and reopening it needs no recovery.
  std::vector<std::string> later;
  // The first store is closed by now. A recovery here would mean that the replacement file was
  // itself unreadable.
  SqlitePreferenceStore again(path, [&](std::string m) { later.push_back(std::move(m)); });
  EXPECT_FALSE(again.recovered_from().has_value());
  EXPECT_TRUE(later.empty());
  EXPECT_EQ(again.get_int("fresh"), 1);
  EXPECT_EQ(again.get_string("s"), "ok");
  (void)dir;
  return r;
}

TEST(SqlitePreferenceStoreRecovery, GarbageFileIsMovedAsideAndAFreshStoreStarts) {
  // SQLite's file header is 100 bytes long, so 5 and 99 do not even fill it; the larger sizes have
  // room for one but hold noise.
  for (std::size_t size : {5u, 99u, 4096u, 70000u}) {
    SCOPED_TRACE(size);
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    const std::string bytes = garbage(size, static_cast<unsigned>(size));
    write_file(path, bytes);
    const Recovered r = open_expecting_recovery(dir, path, bytes);
    ASSERT_TRUE(r.aside);
    // Nothing but the two stores remains (the sidecars of the live one are gone on close).
    EXPECT_EQ(names_in(dir.path()),
              (std::vector<std::string>{"prefs.db", fs::path(*r.aside).filename().string()}));
  }
}

TEST(SqlitePreferenceStoreRecovery, TextFileIsMovedAside) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  const std::string bytes = "volume=7\nfullscreen=1\n";
  write_file(path, bytes);
  open_expecting_recovery(dir, path, bytes);
}

TEST(SqlitePreferenceStoreRecovery, DatabaseOfAnotherSchemaIsMovedAside) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  // This is a healthy SQLite file, so it is turned down for lacking the store's own table and not
  // for being damaged.
  raw_sql(path,
          "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
  const std::string bytes = read_file(path);
  const Recovered r = open_expecting_recovery(dir, path, bytes);
  ASSERT_TRUE(r.aside);
  // The file set aside still works as a database, and its owner's row can be read from it.
  EXPECT_EQ(raw_query_text(*r.aside, "SELECT points FROM scores"), "1");
}

TEST(SqlitePreferenceStoreRecovery, OwnSchemaWithWrongShapeOrRowsIsMovedAside) {
  struct Case {
    const char* name;
    const char* sql;  // applied to a valid store file
  };
  // Each row breaks one rule of the format: the version, the table's shape, a known type code, or
  // a value that fits its code. 8589934592 is 2^33, beyond a 32-bit int, and x'6b' is the letter k
  // as a blob where text is expected.
  const Case cases[] = {
      {"future_version", "PRAGMA user_version = 2;"},
      {"missing_table", "DROP TABLE prefs;"},
      {"extra_column", "ALTER TABLE prefs ADD COLUMN extra;"},
      {"unknown_type_code", "INSERT INTO prefs VALUES('k', 9, 1);"},
      {"int_too_wide", "INSERT INTO prefs VALUES('k', 1, 8589934592);"},
      {"int_as_text", "INSERT INTO prefs VALUES('k', 1, 'seven');"},
      {"string_as_blob", "INSERT INTO prefs VALUES('k', 3, x'00ff');"},
      {"blob_key", "INSERT INTO prefs VALUES(x'6b', 1, 1);"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
      SqlitePreferenceStore store(path);
      // A valid entry that is not salvaged: one bad row sends the whole file aside, and the helper
      // expects the new store to be empty.
      store.set_int("old", 1);
    }
    raw_sql(path, c.sql);
    const std::string bytes = read_file(path);
    // Confirms that closing folded the log into the main file, so the bytes just read are the
    // complete database.
    ASSERT_FALSE(fs::exists(path + "-wal"));
    const Recovered r = open_expecting_recovery(dir, path, bytes);
    ASSERT_TRUE(r.aside);
  }
}

TEST(SqlitePreferenceStoreRecovery, CorruptPagesAreMovedAside) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  {
    SqlitePreferenceStore store(path);
    // 400 values of 200 bytes come to 80000 bytes, well over the four pages asserted below.
    for (int i = 0; i < 400; ++i)
      store.set_string("key" + std::to_string(i), std::string(200, 'v'));
  }
  std::string bytes = read_file(path);
  // The junk covers bytes 4096 up to 16384, so the file must be longer than that or the
  // replacement would change its length.
  ASSERT_GT(bytes.size(), 4u * 4096u);
  // Scribble over the middle of the B-tree pages, leaving the header intact.
  const std::string junk = garbage(3 * 4096, 7);
  bytes.replace(4096, junk.size(), junk);
  write_file(path, bytes);
  const Recovered r = open_expecting_recovery(dir, path, bytes);
  ASSERT_TRUE(r.aside);
}

TEST(SqlitePreferenceStoreRecovery, QuickCheckFailureIsMovedAside) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  {
    SqlitePreferenceStore store(path);
    for (int i = 0; i < 100; ++i)
      store.set_string("key" + std::to_string(i), std::string(300, 'v'));
  }
  std::string bytes = read_file(path);
  // Claim freelist pages that do not exist: the header stays valid, the file
  // opens and the schema reads, only PRAGMA quick_check objects.
  bytes[36] = 0;
  bytes[37] = 0;
  bytes[38] = 0;
  // The field is a big-endian 32-bit number in bytes 36 to 39, so this last byte alone makes the
  // count 5.
  bytes[39] = 5;
  write_file(path, bytes);
  std::vector<std::string> messages;
  std::optional<std::string> aside;
  {
    SqlitePreferenceStore store(path, [&](std::string m) { messages.push_back(m); });
    aside = store.recovered_from();
    // The reason has to name the check that objected, which proves that the earlier steps of
    // opening accepted the file.
    EXPECT_NE(store.recovery_reason().find("quick_check"), std::string::npos)
        << store.recovery_reason();
  }
  ASSERT_TRUE(aside);
  EXPECT_TRUE(same_bytes(read_file(*aside), bytes));
}

TEST(SqlitePreferenceStoreRecovery, SidecarFilesMoveWithTheStore) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  // Three different seeds and sizes, so a mix-up between the main file and its sidecars would show
  // in the comparison.
  const std::string bytes = garbage(8192, 1);
  const std::string wal = garbage(5000, 2);
  const std::string shm = garbage(32768, 3);
  write_file(path, bytes);
  write_file(path + "-wal", wal);
  write_file(path + "-shm", shm);
  const Recovered r = open_expecting_recovery(dir, path, bytes);
  ASSERT_TRUE(r.aside);
  // The suffix follows the new name because SQLite finds a log by adding -wal to the database's
  // path; left behind, it would be taken for the log of the fresh store.
  EXPECT_TRUE(same_bytes(read_file(*r.aside + "-wal"), wal));
  EXPECT_TRUE(same_bytes(read_file(*r.aside + "-shm"), shm));
}

// A WAL-mode store whose main file fails quick_check while its -wal still holds
// committed frames: both must be moved aside untouched (no checkpoint on close).
TEST(SqlitePreferenceStoreRecovery, UncheckpointedWalIsNotFoldedIntoACorruptFile) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  {
    SqlitePreferenceStore store(path);
    for (int i = 0; i < 100; ++i)
      store.set_string("key" + std::to_string(i), std::string(300, 'v'));
  }
  {
    // Leave one committed, un-checkpointed transaction in the -wal.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // By default the last connection to close folds the log into the database and deletes it; with
    // this setting the log stays on disk.
    ASSERT_EQ(sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 'w' WHERE key = 'key5'", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  // Guards the setup: without a log that has content, the final comparison would prove nothing.
  ASSERT_GT(fs::file_size(path + "-wal"), 0u);
  std::string bytes = read_file(path);
  bytes[36] = 0;
  bytes[37] = 0;
  bytes[38] = 0;
  bytes[39] = 5;  // bogus freelist count
  write_file(path, bytes);
  // Read before the store opens, so it is the state that has to survive unchanged.
  const std::string wal = read_file(path + "-wal");

  std::optional<std::string> aside;
  {
    SqlitePreferenceStore store(path);
    aside = store.recovered_from();
  }
  ASSERT_TRUE(aside);
  EXPECT_TRUE(same_bytes(read_file(*aside), bytes));
  EXPECT_TRUE(same_bytes(read_file(*aside + "-wal"), wal));
}

TEST(SqlitePreferenceStoreRecovery, AsideNamesNeverOverwrite) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  // Occupy the plain names for this second and the next two.
  std::vector<std::string> occupied;
  // The names are built from UTC time, as the store's must be, or they would not collide; three
  // seconds are covered because the clock moves on while the test runs.
  const std::time_t now = std::time(nullptr);
  for (int d = 0; d < 3; ++d) {
    const std::time_t t = now + d;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    occupied.push_back(path + ".corrupt-" + buf);
    // Each file has its own contents, so an overwritten or swapped one is detected at the end.
    write_file(occupied.back(), "occupied " + std::to_string(d));
  }
  std::vector<std::string> asides;
  for (int round = 0; round < 3; ++round) {
    const std::string bytes = "garbage round " + std::to_string(round) + std::string(200, '!');
    write_file(path, bytes);
    // Closed at the end of each round, so the next one can overwrite the file and open it again.
    SqlitePreferenceStore store(path);
    ASSERT_TRUE(store.recovered_from());
    asides.push_back(*store.recovered_from());
    EXPECT_EQ(read_file(asides.back()), bytes);
    EXPECT_EQ(std::count(occupied.begin(), occupied.end(), asides.back()), 0);
    EXPECT_TRUE(std::regex_match(asides.back(), std::regex(R"(.*\.corrupt-\d{8}-\d{6}-\d+)")))
        << asides.back();  // the plain name was taken: "-N" suffix
                           // the fresh store gets corrupted again next round
  }
  // std::unique only removes neighbours that are equal, so the list is sorted before duplicates
  // are looked for.
  std::sort(asides.begin(), asides.end());
  EXPECT_EQ(std::unique(asides.begin(), asides.end()), asides.end());
  for (int d = 0; d < 3; ++d) EXPECT_EQ(read_file(occupied[d]), "occupied " + std::to_string(d));
}

TEST(SqlitePreferenceStoreRecovery, WorksWithoutADiagnosticCallbackAndIgnoresThrowingOnes) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  write_file(path, garbage(1000, 3));
  {
    SqlitePreferenceStore store(path);
    EXPECT_TRUE(store.recovered_from());
  }
  write_file(path, garbage(1000, 4));
  // The exception must not leave the constructor: by then the old file has been set aside, and a
  // failing log should not cost the caller the store.
  SqlitePreferenceStore store(path, [](std::string) { throw std::runtime_error("log down"); });
  EXPECT_TRUE(store.recovered_from());
  store.set_int("k", 1);
}

TEST(SqlitePreferenceStoreRecovery, EmptyFileIsAFreshStoreNotCorruption) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  // SQLite treats a zero-byte file as a new database, so there is nothing to set aside or report.
  write_file(path, "");
  std::vector<std::string> messages;
  SqlitePreferenceStore store(path, [&](std::string m) { messages.push_back(m); });
  EXPECT_FALSE(store.recovered_from());
  EXPECT_TRUE(messages.empty());
  store.set_int("k", 1);
}

// --- kill test ----------------------------------------------------------------

PreferenceValue kill_test_value(int i) {
  switch (i % 3) {
    case 0:
      return PreferenceValue{i};
    case 1:
      return PreferenceValue{static_cast<float>(i) + 0.25f};
    default:
      return PreferenceValue{"v" + std::to_string(i) +
                             std::string(static_cast<std::size_t>(i % 7) * 1500, 's')};
  }
}

// The round is part of the key, so all rounds share one file without overwriting each other's
// entries.
std::string kill_test_key(int round, int i) {
  return "r" + std::to_string(round) + "-" + std::to_string(i);
}

// Child: writes key i then counter=i+1, commits both, then reports i+1 on the pipe. Never
// returns.
[[noreturn]] void kill_test_child(const std::string& path, int round, int fd) {
  // Exit codes: 2 for an exception, 3 for a failed report, 0 if the loop ran out. The parent
  // accepts none of them, since it expects death by SIGKILL.
  int code = 0;
  try {
    SqlitePreferenceStore store(path);
    for (int i = 0; i < 1000000; ++i) {
      store.set(kill_test_key(round, i), kill_test_value(i));
      store.set_int("counter-" + std::to_string(round), i + 1);
      // Must come before the report. The other way round, the parent could be told of a write that
      // the kill then destroys.
      store.commit();
      const std::int32_t n = i + 1;
      // Pipe writes this small are atomic, so the parent reads whole numbers and never half of
      // one.
      if (::write(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
        code = 3;
        break;
      }
    }
  } catch (...) {
    code = 2;
  }
  ::_exit(code);
}

TEST(SqlitePreferenceStoreKill, EveryReportedWriteSurvivesSigkill) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  const unsigned seed = static_cast<unsigned>(std::time(nullptr));
  std::mt19937 rng(seed);
  // The kill points come from this seed, so printing it with a failure lets the same choices be
  // repeated.
  SCOPED_TRACE("seed " + std::to_string(seed));
  constexpr int kRounds = 6;
  // Kept for all rounds, because later crashes must not damage what earlier rounds stored.
  std::vector<int> reported_per_round;

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Gives a kill after 1 to 150 reports, and the next line a further delay of 0 to 3999
    // microseconds.
    const int kill_after = 1 + static_cast<int>(rng() % 150);
    const auto extra_delay_us = static_cast<useconds_t>(rng() % 4000);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Empties the output buffers, which fork() would otherwise duplicate in the child.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      kill_test_child(path, round, fds[1]);
    }
    ::close(fds[1]);

    std::int32_t reported = 0;
    bool killed = false;
    for (;;) {
      pollfd p{fds[0], POLLIN, 0};
      // Waits at most 30 seconds; a timeout (0) and an error (-1) both end the round as a failure
      // instead of hanging the test.
      const int pr = ::poll(&p, 1, 30000);
      if (pr <= 0) {
        ::kill(pid, SIGKILL);
        killed = true;
        ADD_FAILURE() << "child stopped reporting";
        break;
      }
      std::int32_t n = 0;
      const ssize_t got = ::read(fds[0], &n, sizeof n);
      // Only possible because the parent closed its own write end after the fork; while any copy
      // stays open, read() would block.
      if (got == 0) break;  // EOF: child is gone
      ASSERT_EQ(got, static_cast<ssize_t>(sizeof n));
      ASSERT_EQ(n, reported + 1);
      reported = n;
      // The flag limits this to one kill, while the loop goes on until the pipe is empty.
      if (!killed && reported >= kill_after) {
        ::usleep(extra_delay_us);  // land the kill anywhere inside a later write
        ::kill(pid, SIGKILL);
        killed = true;
        // keep draining: reports sent before the kill still count
      }
    }
    ::close(fds[0]);
    int status = 0;
    // The child must be gone before the file is reopened; until then it would still hold the
    // store.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child exited by itself, status " << status;
    ASSERT_GE(reported, kill_after);
    reported_per_round.push_back(reported);

    // Reopen: everything reported is there, nothing beyond the one in flight.
    std::vector<std::string> messages;
    SqlitePreferenceStore store(path, [&](std::string m) { messages.push_back(m); });
    // An interrupted write is normal for SQLite and is handled by its log, so it must not be
    // mistaken for corruption.
    EXPECT_FALSE(store.recovered_from()) << store.recovery_reason();
    EXPECT_TRUE(messages.empty());
    for (int r = 0; r <= round; ++r) {
      const int count = reported_per_round[static_cast<std::size_t>(r)];
      // With 5 reports, the entries 0 to 4 must be there with their exact values.
      for (int i = 0; i < count; ++i) {
        const PreferenceValue* v = store.find(kill_test_key(r, i));
        ASSERT_NE(v, nullptr) << "lost reported write " << kill_test_key(r, i);
        ASSERT_TRUE(same_preference(*v, kill_test_value(i))) << kill_test_key(r, i);
      }
      const int counter = store.get_int("counter-" + std::to_string(r), -1);
      // After 5 reports the counter is 5, or 6 if the child died between the sixth commit and its
      // report.
      EXPECT_TRUE(counter == count || counter == count + 1) << "counter " << counter;
      // The child starts entry count + 1 only after reporting the one before it, and that report
      // would have been counted.
      EXPECT_FALSE(store.contains(kill_test_key(r, count + 1)));
      if (const PreferenceValue* in_flight = store.find(kill_test_key(r, count))) {
        EXPECT_TRUE(same_preference(*in_flight, kill_test_value(count)));
      }
      // The key and the counter were committed together: both or neither.
      EXPECT_EQ(store.contains(kill_test_key(r, count)), counter == count + 1);
    }
  }
}

// --- one frame, one transaction ----------------------------------------------

// Runs `body` in a child process and returns its exit code, or 128 + the signal that ended it.
int in_child(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    int code = 100;
    // No exception may get past this point, or the child would go on running the parent's tests;
    // 101 marks that case.
    try {
      code = body();
    } catch (...) {
      code = 101;
    }
    ::_exit(code);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// A level won in one frame grants the money and opens the next level: a crash keeps both or
// neither, wherever in the frame it strikes.
TEST(SqlitePreferenceStoreKill, AFrameIsKeptWholeOrNotAtAll) {
  struct Case {
    const char* name;
    int kill_after;  // writes of the second frame done when the process dies; 3: and committed
    int money;
    int level;
  };
  const Case cases[] = {
      {"before the first write", 0, 100, 1},
      {"between the two writes", 1, 100, 1},
      {"before the frame's end", 2, 100, 1},
      {"after the frame's end", 3, 250, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    const int code = in_child([&] {
      SqlitePreferenceStore store(path);
      store.set_int("MoneyAmount", 100);
      store.set_int("Level", 1);
      // Commits the first frame, so 100 and 1 are the values to fall back to.
      store.commit();
      // SIGKILL cannot be caught, so the process ends without running the store's destructor. An
      // ordinary exit from this scope would save the pending writes and hide the difference.
      const auto die_at = [&](int step) {
        if (step == c.kill_after) ::raise(SIGKILL);
      };
      die_at(0);
      store.set_int("MoneyAmount", 250);
      die_at(1);
      store.set_int("Level", 2);
      die_at(2);
      // The single point at which both values change on disk: a death at step 2 leaves 100 and 1,
      // at step 3 it leaves 250 and 2.
      store.commit();
      die_at(3);
      // Reached only if no step matched the case, and then the assertion on the exit code fails.
      return 0;
    });
    ASSERT_EQ(code, 128 + SIGKILL);
    SqlitePreferenceStore store(path);
    EXPECT_FALSE(store.recovered_from());
    EXPECT_EQ(store.get_int("MoneyAmount"), c.money);
    EXPECT_EQ(store.get_int("Level"), c.level);
  }
}

TEST(SqlitePreferenceStore, TheEngineCommitsAtTheEndOfEveryFrame) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  engine::testing::TestScene t;
  // The engine takes ownership of the store, so the test reaches it through prefs() from here on.
  t.engine.set_prefs(std::make_unique<SqlitePreferenceStore>(path));
  t.engine.prefs().set_int("MoneyAmount", 250);
  t.engine.prefs().set_int("Level", 2);
  EXPECT_EQ(t.engine.prefs().get_int("Level"), 2);
  // Read from outside, the table is still empty: both writes wait for the end of the frame.
  EXPECT_EQ(raw_query_text(path, "SELECT count(*) FROM prefs"), "0");
  t.run(1);
  EXPECT_EQ(raw_query_text(path, "SELECT count(*) FROM prefs"), "2");
  t.run(1);  // a frame without writes has nothing to commit
  EXPECT_EQ(raw_query_text(path, "SELECT value FROM prefs WHERE key = 'Level'"), "2");
}

// --- one store per file --------------------------------------------------------

// Holds a store on `path` in a child process for as long as it lives.
class StoreHeldElsewhere {
 public:
  // Uses two pipes: the child sends one byte on "ready" once its store is open and committed, then
  // blocks on "release" until the parent closes its end. The constructor returns after that byte
  // or after the child has ended, so a test never races with the opening.
  explicit StoreHeldElsewhere(const std::string& path) {
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("pipe");
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      int code = 0;
      try {
        // Local to the try block, so the store is closed properly before _exit(), which would run
        // no destructors.
        SqlitePreferenceStore store(path);
        store.set_int("coins", 5);
        store.commit();
        char byte = 1;
        if (::write(ready[1], &byte, 1) != 1) code = 2;
        (void)::read(release[0], &byte, 1);  // until the parent closes its end
      } catch (...) {
        code = 1;
      }
      ::_exit(code);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char byte = 0;
    // If the child fails before sending its byte, its end of the pipe closes and read() returns 0,
    // so the object reports that nothing is held.
    held_ = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  // Closing the pipe comes first, as it is what lets the child finish; waiting before it would
  // never end. After the wait the file is free again.
  ~StoreHeldElsewhere() {
    ::close(release_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  bool held() const { return held_; }

 private:
  pid_t pid_ = -1;
  // Write end of the release pipe; the child keeps its store for as long as this stays open.
  int release_ = -1;
  bool held_ = false;
};

// Returns the error text, or "<opened>" if there was none. The write of 9 is a marker: had the
// open succeeded, later checks on "coins" would find it.
std::string store_error(const std::string& path) {
  try {
    SqlitePreferenceStore store(path);
    store.set_int("coins", 9);
  } catch (const PreferenceStoreError& e) {
    EXPECT_EQ(e.path(), path);
    return e.what();
  }
  return "<opened>";
}

TEST(SqlitePreferenceStoreLock, AStoreInUseByAnotherProcessIsRefusedAndLeftAlone) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  {
    StoreHeldElsewhere other(path);
    ASSERT_TRUE(other.held());
    // Taken while the other store is open, so it includes any journal files, which the refused
    // open must neither remove nor add to.
    const std::vector<std::string> files = names_in(dir.path());
    EXPECT_EQ(store_error(path), "preference store '" + path + "' is in use by another process");
    EXPECT_EQ(names_in(dir.path()), files);
  }
  SqlitePreferenceStore store(path);  // free again once the other process has closed it
  // Still the other process's 5 and not the 9 of the refused attempt.
  EXPECT_EQ(store.get_int("coins"), 5);
}

TEST(SqlitePreferenceStoreLock, ASecondStoreInThisProcessIsRefusedAndTheFirstGoesOn) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  SqlitePreferenceStore store(path);
  store.set_int("coins", 5);
  EXPECT_EQ(store_error(path),
            "preference store '" + path + "' is in use by another store of this process");
  // The refused attempt must leave the first store able to write and commit, not just to read.
  store.set_int("coins", 6);
  store.commit();
  EXPECT_EQ(raw_query_text(path, "SELECT value FROM prefs WHERE key = 'coins'"), "6");
}

// Two runs adding to one total: each addition is kept, or the run is refused at its start.
TEST(SqlitePreferenceStoreLock, TwoProcessesAddingToOneStoreLoseNothing) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  constexpr int kAdditions = 2000;
  // A code of its own, apart from 1 for other store errors and 2 for other exceptions, so the
  // parent can tell the one allowed refusal.
  constexpr int kRefused = 10;
  // A starting gate: the children block reading it and are released together when the parent
  // closes the write end. Each child closes its own copy of that end, or it would wait for itself.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < 2; ++i) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(go[1]);
      char byte;
      (void)::read(go[0], &byte, 1);  // both start together
      int code = 0;
      try {
        SqlitePreferenceStore store(path);
        for (int n = 0; n < kAdditions; ++n) {
          // The old total is read from this process's memory. With two stores open at once, each
          // would add to its own copy and overwrite the other's sum.
          store.set_int("total", store.get_int("total") + 1);
          store.commit();
        }
      } catch (const PreferenceStoreError& e) {
        code = std::string(e.what()).find("is in use by another process") != std::string::npos
                   ? kRefused
                   : 1;
      } catch (...) {
        code = 2;
      }
      ::_exit(code);
    }
    children.push_back(pid);
  }
  ::close(go[0]);
  ::close(go[1]);
  int completed = 0;
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    EXPECT_TRUE(code == 0 || code == kRefused) << "exit code " << code;
    completed += code == 0 ? 1 : 0;
  }
  // One must always get through; both do when the second opens the store only after the first has
  // finished.
  EXPECT_GE(completed, 1);
  SqlitePreferenceStore store(path);
  // 2000 if one child was refused and 4000 if both ran; a sum in between would mean lost
  // additions.
  EXPECT_EQ(store.get_int("total"), completed * kAdditions);
}

// --- paths that cannot hold a store ------------------------------------------

TEST(SqlitePreferenceStorePath, WhatCannotHoldAStoreIsRefusedAtOnceAndUntouched) {
  TempDir dir;
  const std::string fifo = dir.file("pipe.db");
  // Opening a FIFO can block until another process opens its other end, so its kind has to be
  // checked before it is opened.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::string folder = dir.file("folder.db");
  fs::create_directory(folder);
  const std::string link_to_fifo = dir.file("link.db");
  // The link is followed to find out what it leads to, but the message names the path the caller
  // gave.
  fs::create_symlink(fifo, link_to_fifo);
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {"", "a preference store needs a file name, and the path is empty"},
      {fifo, "preference store '" + fifo + "' is a FIFO, not a regular file"},
      {link_to_fifo, "preference store '" + link_to_fifo + "' is a FIFO, not a regular file"},
      {folder, "preference store '" + folder + "' is a folder, not a regular file"},
      {"/dev/null", "preference store '/dev/null' is a character device, not a regular file"},
  };
  // Compared again after the loop, to show that no refusal created, renamed or removed an entry.
  const std::vector<std::string> files = names_in(dir.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(store_error(c.path), c.message);
  }
  EXPECT_EQ(names_in(dir.path()), files);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST(SqlitePreferenceStorePath, AWritableFileInAFolderThatIsNotSaysSo) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores directory permissions";
  TempDir dir;
  const std::string sub = dir.file("locked");
  fs::create_directory(sub);
  const std::string path = sub + "/prefs.db";
  {
    // Created while the folder still allows it, so that afterwards only the folder is locked and
    // the file itself stays writable.
    SqlitePreferenceStore store(path);
    store.set_int("k", 1);
  }
  ::chmod(sub.c_str(), 0555);
  // The result is kept so that the folder's mode is restored before the comparison can fail.
  const std::string message = store_error(path);
  ::chmod(sub.c_str(), 0755);
  // Without the folder named, the error would puzzle a user whose file has the right permissions;
  // the text in brackets is the system's reason.
  EXPECT_EQ(message, "preference store '" + path + "' is writable but its folder '" + sub +
                         "' is not (Permission denied): SQLite keeps its journal files beside "
                         "the store");
}

}  // namespace
