#pragma once

// The persistent preference store: a flat map from string keys to one 32-bit
// int, one 32-bit float or one string per key.
//
// This class is the complete in-memory backend. Persistent backends (SqlitePreferenceStore)
// derive from it and override the protected persist_* hooks; reads never reach a backend, they
// are one hash lookup here (components re-read keys every frame).
//
// Rules
//  * A key holds exactly one type. Writing a value of another type replaces the value and its
//    type.
//  * Reading with the wrong type, or a missing key, returns the caller's default, itself
//    0 / 0.0f / "". Nothing is converted.
//  * Keys are arbitrary byte strings (empty, embedded NUL, any UTF-8).
//  * A write runs the backend first (persist_*), then changes memory, then calls the listener.
//    If the backend throws, memory is unchanged and the listener is not called.
//  * Reads see every write at once. A persistent backend makes the writes since the last
//    commit() durable together: a crash keeps all of them or none. The engine commits at the
//    end of every frame, so that one frame's writes belong together.
//  * The listener is called after every successful set (also one that rewrites the same value:
//    it is still a write; the backend is skipped then, the value is already stored), and after
//    erase / clear only when they removed something.
//  * Not thread-safe: one store, used from the engine's main thread.

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

enum class PreferenceType { Int, Float, String };

// Alternative index order matches PreferenceType.
using PreferenceValue = std::variant<int, float, std::string>;

PreferenceType preference_type(const PreferenceValue& value);
const char* preference_type_name(PreferenceType type);  // "int", "float", "string"
// Text for logs and runners: ints in decimal, floats with %.9g (the text reads back as the
// same float), strings verbatim.
std::string describe_preference(const PreferenceValue& value);
// Same type and same content; floats compare by bit pattern (NaN equals NaN, -0.0f differs
// from 0.0f).
bool same_preference(const PreferenceValue& a, const PreferenceValue& b);

struct PreferenceEntry {
  std::string key;
  PreferenceType type;
  PreferenceValue value;
};

// What one successful write changed, handed to the listener.
struct PreferenceChange {
  enum class Kind { Set, Erase, Clear };
  Kind kind;
  std::string key;                          // empty for Clear
  std::optional<PreferenceValue> value;     // Set: the value written
  std::optional<PreferenceValue> previous;  // Set / Erase: the value the key held, if any
  std::size_t removed = 0;                  // Clear: how many entries were removed
};

// A store file that cannot be opened, created or written. what() contains the path.
class PreferenceStoreError : public std::runtime_error {
 public:
  PreferenceStoreError(std::string path, const std::string& message);
  const std::string& path() const noexcept { return path_; }

 private:
  std::string path_;
};

class PreferenceStore {
 public:
  using Listener = std::function<void(const PreferenceChange&)>;

  PreferenceStore() = default;
  virtual ~PreferenceStore() = default;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // ---- reads (memory only, no allocation)
  int get_int(std::string_view key, int fallback = 0) const;
  float get_float(std::string_view key, float fallback = 0.0f) const;
  std::string get_string(std::string_view key, std::string fallback = {}) const;
  // nullptr when the key is missing (find_string: or holds another type).
  const PreferenceValue* find(std::string_view key) const;
  const std::string* find_string(std::string_view key) const;

  bool contains(std::string_view key) const;
  std::optional<PreferenceType> type_of(std::string_view key) const;
  std::size_t size() const noexcept { return values_.size(); }
  bool empty() const noexcept { return values_.empty(); }
  // Every entry sorted by key (bytewise): a snapshot for tests and for runners that print it.
  std::vector<PreferenceEntry> entries() const;

  // ---- writes (durable at the next commit, for a persistent backend)
  void set_int(std::string_view key, int value);
  void set_float(std::string_view key, float value);
  void set_string(std::string_view key, std::string value);
  void set(std::string_view key, PreferenceValue value);
  bool erase(std::string_view key);  // true when the key existed
  std::size_t clear();               // erase all; returns how many entries were removed

  // Makes every write since the last commit durable, all of them or none. Throws
  // PreferenceStoreError when the backend cannot; the writes stay in memory then.
  void commit() { persist_commit(); }

  // The one write listener; an empty function removes it. It runs synchronously after the
  // write, may read and write the store, and may replace itself.
  void set_listener(Listener listener) { listener_ = std::move(listener); }

 protected:
  // Backend hooks, run before memory changes; throwing aborts the write. No-ops here.
  virtual void persist_set(std::string_view key, const PreferenceValue& value);
  virtual void persist_erase(std::string_view key);
  virtual void persist_clear();
  virtual void persist_commit();

  // For backends loading stored data: fills memory without persist_* or listener.
  void restore_entry(std::string key, PreferenceValue value);
  void forget_all() noexcept { values_.clear(); }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };

  void notify(const PreferenceChange& change);

  std::unordered_map<std::string, PreferenceValue, KeyHash, std::equal_to<>> values_;
  Listener listener_;
};

}  // namespace engine
